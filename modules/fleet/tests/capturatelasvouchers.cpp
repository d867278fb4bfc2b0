// Writes the screenshot of the voucher control into the folder given as the
// argument (docs/). Run under a real X server, e.g.:
// xvfb-run -a ./capturatelas_frota_vouchers docs

#include "apoiofrota.h"
#include "capturatela.h"
#include "sessaoteste.h"
#include "tfrmcontrolevouchersviagensfrota.h"
#include "untmetodosglobais.h"
#include "uobjmetodosrest.h"

#include <QDateEdit>
#include <QPushButton>

// Four paid trips are taken through the whole voucher path before the form opens: payment, closing
// of the cash, posting, and delivery of two of the vouchers. A step that reports failure ends the
// run with 1, so no image is written from half-prepared data.
int main(int argc, char *argv[])
{
    QApplication aplicacao(argc, argv);
    QString pasta;
    const std::unique_ptr<SessaoTeste> sessao = IniciarCapturaTelas(argc, argv, pasta);
    if (!sessao)
        return 1;
    const int carro = ApoioFrota::NovoCarro(QStringLiteral("Spin"), QStringLiteral("QWE-4R21"));
    const int tipo = ApoioFrota::NovoTipoPagamentoDinheiro();
    struct Viagem
    {
        const char *motorista;
        QTime partida;
        double valor;
        const char *voucher;
    };
    // Driver names are decoded as UTF-8 because of accents such as the one in Sílvia, while the
    // voucher numbers are plain ASCII and go through Latin-1.
    const Viagem viagens[] = {{"Roberto Alves", QTime(7, 40), 185, "TUR-004512"},
                              {"Marcos Pereira", QTime(9, 15), 62.5, "TUR-004513"},
                              {"Roberto Alves", QTime(13, 5), 240, "HTL-88120"},
                              {"Sílvia Campos", QTime(17, 30), 95, "TUR-004527"}};
    const int planilha = ApoioFrota::NovaPlanilha(QDate(2024, 3, 11));
    // The keys stay in the order of viagens, which lets chaves[0] and chaves[1] below mean the
    // first two trips.
    TMatrizInteiro chaves;
    for (const Viagem &v : viagens) {
        const int viagem = InserirRegistro(QStringLiteral("TBD_ViagensPlanilhaViagem"),
                                           {{QStringLiteral("NCHPLANILHA_VIAGEM"), planilha},
                                            {QStringLiteral("NCHVEICULO"), carro},
                                            {QStringLiteral("NCHFUNCIONARIO"), NovaPessoa(QString::fromUtf8(v.motorista))},
                                            {QStringLiteral("TDESTINO"), QStringLiteral("Aeroporto de Viracopos")},
                                            {QStringLiteral("NHORA_INICIAL"),
                                             ApoioFrota::Hora(v.partida.hour(), v.partida.minute())},
                                            {QStringLiteral("LTERMINOU_VIAGEM"), 1},
                                            {QStringLiteral("NVALOR"), v.valor}});
        if (!ApoioFrota::RegistrarPagamentoViagem(viagem, v.valor, tipo, QString::fromLatin1(v.voucher)))
            return 1;
        chaves.append(viagem);
    }
    // The || chain runs from left to right and stops at the first failure, so the posting is tried
    // only after the cash has closed, and the delivery date only after the posting. Delivery is
    // given for TUR-004512 and TUR-004513 alone, leaving the other two without it.
    if (!ApoioFrota::FecharCaixa(planilha)
        || !TMetodosRest::RestToBln(QStringLiteral("TdmServerFrota\\ConferirLancarViagensPlanilhaLote"),
                                    {AddParamJSon(MatrizToJSON(chaves))}, true)
        || !TMetodosRest::RestToBln(QStringLiteral("TdmServerFrota\\InformarDataEntregaVouchers"),
                                    {AddParamJSon(MatrizToJSON(TMatrizInteiro{chaves[0], chaves[1]})),
                                     AddParamDtH(QDateTime(QDate(2024, 3, 12), QTime(10, 30)))},
                                    true))
        return 1;
    TfrmControleVouchersViagensFrota vouchers(nullptr);
    // The filter must cover 11 March, the day of the sheet, and be set before the search button is
    // clicked.
    vouchers.findChild<QDateEdit *>(QStringLiteral("dtpDe"))->setDate(QDate(2024, 3, 1));
    vouchers.findChild<QDateEdit *>(QStringLiteral("dtpAte"))->setDate(QDate(2024, 3, 31));
    vouchers.show();
    vouchers.findChild<QPushButton *>(QStringLiteral("btnPesquisar"))->click();
    return GravarTela(&vouchers, pasta, QStringLiteral("tfrmcontrolevouchersviagensfrota")) ? 0 : 1;
}
