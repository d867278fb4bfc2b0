// Writes the screenshots of a fleet entry, of the quick trip entry and of a
// trip of a sheet into the
// folder given as the argument (docs/). Run under a real X server, e.g.:
// xvfb-run -a ./capturatelas_frota_lancamentos docs

#include "apoiofrota.h"
#include "capturatela.h"
#include "sessaoteste.h"
#include "linhalancamentorapido.h"
#include "tfrmlancamentofrota.h"
#include "tfrmlancamentorapidofrota.h"
#include "tfrmviagemplanilhaviagens.h"

#include <QToolButton>

// One car and one driver serve all three captures: a stored fleet entry, the same trip typed into
// the quick entry, and a trip of a sheet whose cash is closed. The values are repeated from one to
// the next, so a change to the first usually concerns the others. Answers 1 only when no session
// starts.
int main(int argc, char *argv[])
{
    QApplication aplicacao(argc, argv);
    QString pasta;
    const std::unique_ptr<SessaoTeste> sessao = IniciarCapturaTelas(argc, argv, pasta);
    if (!sessao)
        return 1;
    // Inserted ahead of the car, which stores this key as its default reason; the entry uses it as
    // well.
    const int motivo =
        InserirRegistro(QStringLiteral("TBD_MotivosFrota"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Corrida")}});
    // Written out because NovoCarro takes only a description and a plate. The odometer, 15230, is
    // also the starting reading of the entry below.
    const int carro = InserirRegistro(QStringLiteral("TBD_Frota"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Spin")},
                                                                   {QStringLiteral("TPLACA"), QStringLiteral("QWE-4R21")},
                                                                   {QStringLiteral("NKM"), 15230},
                                                                   {QStringLiteral("NCHMOTIVO_UTILIZACAO_PADRAO"), motivo}});
    const int motorista = NovaPessoa(QStringLiteral("Roberto Alves"));
    const int cliente = NovaPessoa(QStringLiteral("Hotel Bela Vista"), 1);
    // A trip of 70 minutes and 88 km (15318 - 15230). Its times are full dates with hours, unlike
    // those of a sheet's trip, which are fractions of a day.
    const int entrada = InserirRegistro(
        QStringLiteral("TBD_LancamentosFrota"),
        {{QStringLiteral("NCHVEICULO"), carro},
         {QStringLiteral("NCHFUNCIONARIO"), motorista},
         {QStringLiteral("TDESCRICAO"), QStringLiteral("Roberto Alves")},
         {QStringLiteral("NCHCLIENTE"), cliente},
         {QStringLiteral("NCHMOTIVO_FROTA"), motivo},
         {QStringLiteral("NTIPO_LANCAMENTO"), 1},
         {QStringLiteral("TORIGEM"), QStringLiteral("Rua das Palmeiras, 120")},
         {QStringLiteral("TDESTINO"), QStringLiteral("Aeroporto, Campinas")},
         {QStringLiteral("DDATA_INICIAL"), QDateTime(QDate(2024, 3, 11), QTime(18, 30))},
         {QStringLiteral("DDATA_FINAL"), QDateTime(QDate(2024, 3, 11), QTime(19, 40))},
         {QStringLiteral("NKM_INICIAL"), 15230},
         {QStringLiteral("NKM_FINAL"), 15318},
         {QStringLiteral("NVALOR"), 185.0},
         {QStringLiteral("NVALOR_PEDAGIO"), 12.5},
         {QStringLiteral("LCAPTACAO_EXTERNA"), 1},
         {QStringLiteral("LPOSSUI_COMPROVANTE"), 1},
         {QStringLiteral("MOBSERVACOES"), QStringLiteral("Passageiro com duas malas.")}});
    {
        TfrmLancamentoFrota lancamento(nullptr, carro, entrada, false);
        lancamento.show();
        GravarTela(&lancamento, pasta, QStringLiteral("tfrmlancamentofrota"));
    }
    {
        TFrmLancamentoRapidoFrota rapido(nullptr);
        // The stopped clock always answers 18:30 on 15 January 2031, so what the form takes from
        // it is the same on every run. It is set before the driver and the car are chosen.
        rapido.DefinirRelogio(ApoioFrota::RelogioParado(QTime(18, 30)));
        rapido.EscolherMotorista(motorista);
        rapido.EscolherVeiculo(carro);
        LinhaLancamentoRapido *primeira = rapido.Linhas().constFirst();
        // The fields take text as a user types it, with a decimal comma: "185,00" and "12,50" are
        // the 185.0 and 12.5 of the stored entry.
        primeira->edtDestino->setText(QStringLiteral("Aeroporto, Campinas"));
        primeira->edtValor->setText(QStringLiteral("185,00"));
        primeira->edtKmFinal->setText(QStringLiteral("15318"));
        primeira->edtPedagio->setText(QStringLiteral("12,50"));
        primeira->edtCondicaoPagamento->setText(QStringLiteral("Personalizada"));
        // The click is expected to append a line, and Linhas() is asked again to reach it. If none
        // were added, the last line would still be the first, and "Rodoviária" would replace its
        // destination.
        primeira->btnAdicionar->click();
        rapido.Linhas().constLast()->edtDestino->setText(QStringLiteral("Rodoviária"));
        rapido.resize(1000, 560);
        rapido.show();
        GravarTela(&rapido, pasta, QStringLiteral("tfrmlancamentorapidofrota"));
    }
    // No shift is given, so NovaPlanilha uses 3 and the description becomes "Caixa 11/03/2024
    // (3)".
    const int planilha = ApoioFrota::NovaPlanilha(QDate(2024, 3, 11));
    // Puts the driver and the car on the sheet before a trip there names them.
    ApoioFrota::NovoMotorista(planilha, motorista, QStringLiteral("Roberto Alves"), carro);
    // The odometer goes on from the fleet entry's last reading, 15318, for another 12 km. The key
    // is needed only to record the payment; the form below is given the sheet instead.
    const int viagem = InserirRegistro(QStringLiteral("TBD_ViagensPlanilhaViagem"),
                                       {{QStringLiteral("NCHPLANILHA_VIAGEM"), planilha},
                                        {QStringLiteral("NCHVEICULO"), carro},
                                        {QStringLiteral("NCHFUNCIONARIO"), motorista},
                                        {QStringLiteral("TDESTINO"), QStringLiteral("Rodoviária")},
                                        {QStringLiteral("NHORA_INICIAL"), ApoioFrota::Hora(19, 10)},
                                        {QStringLiteral("NHORA_FINAL"), ApoioFrota::Hora(19, 35)},
                                        {QStringLiteral("LTERMINOU_VIAGEM"), true},
                                        {QStringLiteral("NKM_INICIAL"), 15318},
                                        {QStringLiteral("NKM_FINAL"), 15330},
                                        {QStringLiteral("NVALOR"), 32.5},
                                        {QStringLiteral("LCAPTACAO_EXTERNA"), true}});
    // One installment for the trip's whole value, 32.5, recorded while the cash is still open.
    ApoioFrota::RegistrarPagamentoViagem(viagem, 32.5, ApoioFrota::NovoTipoPagamentoDinheiro());
    // Must come before the form is built, which is to show the trip of a closed cash.
    ApoioFrota::FecharCaixa(planilha);
    {
        // The closed cash's trip, ready for its check.
        TfrmViagemPlanilhaViagens form(nullptr, planilha, 0, false);
        form.show();
        GravarTela(&form, pasta, QStringLiteral("tfrmviagemplanilhaviagens"));
    }
    return 0;
}
