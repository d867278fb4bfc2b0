// Writes the screenshots of the trip sheets' registry, the cars and drivers
// of a sheet, the drivers' queue, the sheet's main form and the check of a
// car's trips into the folder given as the argument
// (docs/). Run under a real X server, for example:
// xvfb-run -a ./capturatelas_frota docs

#include "apoiofrota.h"
#include "capturatela.h"
#include "sessaoteste.h"
#include "tfrmcadastroplanilhasviagens.h"
#include "tfrmconferenciaviagensveiculomotorista.h"
#include "tfrmfilamotoristas.h"
#include "tfrmplanilhaviagens.h"
#include "tfrmveiculosmotoristasplanilhaviagens.h"

#include <QTableView>

// Builds one evening's data in stages, and each form is captured once the records it needs exist:
// first the sheets and drivers for the registry, the cars and the queue, then trips, payments,
// closing and check for the last two forms. Answers 1 when no session starts and 0 otherwise,
// whatever the captures answer.
int main(int argc, char *argv[])
{
    // Qt needs the application before any widget. Being declared first, it is also destroyed last,
    // after the session.
    QApplication aplicacao(argc, argv);
    // As a Brazilian workstation shows dates (day names).
    QString pasta;
    const std::unique_ptr<SessaoTeste> sessao = IniciarCapturaTelas(argc, argv, pasta);
    if (!sessao)
        return 1;
    using ApoioFrota::Hora;
    // Both settings are written before the first form is built, because the forms read them from
    // the company's configuration.
    ApoioFrota::DefinirConfiguracao(QStringLiteral("LCONTROLAR_PERIODO_PLANILHA"), true);
    ApoioFrota::DefinirConfiguracao(QStringLiteral("LFILA_PLANILHA_MANUAL"), true);
    const int conferente = NovaPessoa(QStringLiteral("Marina Duarte"));
    const QDate dia(2024, 3, 11);
    int planilha = 0;
    // Shifts 0 to 2 of the same day, with an opening cash of 150, 200 and 250. planilha is
    // overwritten on each turn and ends as the key of the "Noite" sheet, to which the drivers,
    // trips and later forms belong.
    for (int periodo = 0; periodo < 3; ++periodo) {
        const QString turno = QStringList{QStringLiteral("Manhã"), QStringLiteral("Tarde"), QStringLiteral("Noite")}[periodo];
        // Written out column by column because NovaPlanilha takes neither the opening cash nor the
        // person who checked it.
        planilha = InserirRegistro(
            QStringLiteral("TBD_PlanilhasViagens"),
            {{QStringLiteral("TDESCRICAO"), QStringLiteral("Caixa 11/03/2024 - ") + turno},
             {QStringLiteral("DDATA_PLANILHA"), dia},
             {QStringLiteral("NTIPO_PERIODO_VIAGEM"), periodo},
             {QStringLiteral("NCHEMPRESA"), dm->Instancia()->InformacoesEmpresa.Codigo},
             {QStringLiteral("NVALOR_CAIXA_INICIAL"), 150.0 + 50 * periodo},
             {QStringLiteral("NCHFUNCIONARIO_CONF_INICIAL"), conferente}});
    }

    // Each entry holds the name, the car, the person type given to NovaPessoa and the extra
    // columns of the sheet's row. Times are fractions of a day: Hora(18, 0) is 1080 / 1440 = 0.75.
    // The rows differ so that the captures show several states: Sérgio has left for a break, while
    // Paulo has left and returned.
    const QList<std::tuple<const char *, const char *, int, CamposRegistro>> motoristas{
        {"Roberto Alves", "Spin", 6,
         {{QStringLiteral("LENTRADA"), true}, {QStringLiteral("NHORA_ENTRADA_REAL"), Hora(18, 5)}}},
        {"Sérgio Lima", "Cobalt", 6,
         {{QStringLiteral("LENTRADA"), true}, {QStringLiteral("NHORA_ENTRADA_REAL"), Hora(18, 0)},
          {QStringLiteral("LSAIU_INTERVALO"), true}, {QStringLiteral("NHORA_SAIDA_INTERVALO"), Hora(20, 15)}}},
        {"Paulo Mendes", "Gol", 3,
         {{QStringLiteral("NHORA_ENTRADA_TABELA"), Hora(18, 0)}, {QStringLiteral("LENTRADA"), true},
          {QStringLiteral("NHORA_ENTRADA_REAL"), Hora(18, 10)}, {QStringLiteral("NHORA_SAIDA_TABELA"), Hora(23, 59)},
          {QStringLiteral("LSAIU_INTERVALO"), true}, {QStringLiteral("NHORA_SAIDA_INTERVALO"), Hora(21, 0)},
          {QStringLiteral("LRETORNOU_INTERVALO"), true}, {QStringLiteral("NHORA_VOLTA_INTERVALO"), Hora(21, 30)},
          {QStringLiteral("LDEVOLVEU_CHAVE"), true}, {QStringLiteral("LDEVOLVEU_RADIO"), true}}},
        {"Luiz Fernandes", "Onix", 6,
         {{QStringLiteral("LENTRADA"), true}, {QStringLiteral("NHORA_ENTRADA_REAL"), Hora(18, 20)}}},
    };
    int linhaPaulo = 0;
    for (const auto &[nome, carro, tipo, campos] : motoristas) {
        // The names carry accents ("Sérgio"), so they are decoded as UTF-8; the car names are
        // plain ASCII, for which QLatin1String is enough.
        const QString motorista = QString::fromUtf8(nome);
        // The person and the car are inserted while the arguments are evaluated, and C++ does not
        // fix which comes first, so nothing may rely on the order of their keys.
        const int linha = ApoioFrota::NovoMotorista(planilha, NovaPessoa(motorista, tipo), motorista,
                                                    ApoioFrota::NovoCarro(QLatin1String(carro), QStringLiteral("FRT-2024")),
                                                    campos);
        // Paulo is the only entry of type 3, so linhaPaulo ends as the key of his row. Another
        // driver of that type further down would replace it.
        if (tipo == 3)
            linhaPaulo = linha;
    }
    {
        // Each form lives in a block of its own, so it is destroyed before the next one is built
        // or more records are written.
        TfrmCadastroPlanilhasViagens planilhas(nullptr);
        planilhas.show();
        GravarTela(&planilhas, pasta, QStringLiteral("tfrmcadastroplanilhasviagens"));
    }
    {
        TfrmVeiculosMotoristasPlanilhaViagens veiculos(nullptr, planilha, linhaPaulo, false);
        veiculos.show();
        GravarTela(&veiculos, pasta, QStringLiteral("tfrmveiculosmotoristasplanilhaviagens"));
    }
    {
        TfrmFilaMotoristas fila(nullptr, planilha);
        fila.show();
        // Rows count from 0, so this selects the second one. The grid is found by object name,
        // which must stay in step with the form's.
        fila.findChild<QTableView *>(QStringLiteral("grdFila"))->selectRow(1);
        GravarTela(&fila, pasta, QStringLiteral("tfrmfilamotoristas"));
    }
    // Trips of the evening: two checked after the closing, one lost, one
    // period without car.
    const int carro = ApoioFrota::NovoCarro(QStringLiteral("Spin"), QStringLiteral("QWE-4R21"));
    // A new person with a key of their own, although the name is also in the list above; the trips
    // below use this key and the new car's.
    const int motorista = NovaPessoa(QStringLiteral("Roberto Alves"));
    InserirRegistro(QStringLiteral("TBD_AuxiliaresPlanilhaViagem"),
                    {{QStringLiteral("NCHPLANILHA_VIAGEM"), planilha},
                     {QStringLiteral("NCHFUNCIONARIO"), conferente},
                     {QStringLiteral("TDESCRICAO"), QStringLiteral("Marina Duarte")},
                     {QStringLiteral("NHORA_ENTRADA"), Hora(18, 0)},
                     {QStringLiteral("NHORA_SAIDA"), Hora(23, 59)}});
    InserirRegistro(QStringLiteral("TBD_PeriodoSemCarro"),
                    {{QStringLiteral("NCHPLANILHA_VIAGEM"), planilha},
                     {QStringLiteral("TDESCRICAO"), QStringLiteral("Abastecimento")},
                     {QStringLiteral("NHORA_INICIO"), Hora(19, 40)},
                     {QStringLiteral("NHORA_FIM"), Hora(19, 55)}});
    // Destination, starting hour and minute, value, and whether the trip was lost. The lost one
    // has no value.
    const QList<std::tuple<const char *, int, int, double, bool>> viagens{
        {"Aeroporto", 18, 30, 85.0, false}, {"Rodoviária", 19, 10, 32.5, false}, {"Centro", 20, 5, 0.0, true},
        {"Shopping Norte", 21, 40, 27.0, false}};
    // Created once, outside the loop, since every call inserts another bank account and payment
    // type.
    const int dinheiro = ApoioFrota::NovoTipoPagamentoDinheiro();
    QList<int> chavesViagens;
    // Each trip runs 12 km and starts where the one before ended: 15230 to 15242, then 15242 to
    // 15254, up to 15278 after the fourth. The lost trip counts too.
    int km = 15230;
    for (const auto &[destino, h, m, valor, perdida] : viagens) {
        // The end is 15 minutes after the start. Hora only adds up minutes, so a sum past 59 would
        // still work: Hora(21, 65) is 1325 / 1440, which is 22:05.
        chavesViagens.append(InserirRegistro(QStringLiteral("TBD_ViagensPlanilhaViagem"),
                                             {{QStringLiteral("NCHPLANILHA_VIAGEM"), planilha},
                                              {QStringLiteral("NCHVEICULO"), carro},
                                              {QStringLiteral("NCHFUNCIONARIO"), motorista},
                                              {QStringLiteral("TDESTINO"), QString::fromUtf8(destino)},
                                              {QStringLiteral("NHORA_INICIAL"), Hora(h, m)},
                                              {QStringLiteral("NHORA_FINAL"), Hora(h, m + 15)},
                                              {QStringLiteral("LTERMINOU_VIAGEM"), true},
                                              {QStringLiteral("NKM_INICIAL"), km},
                                              {QStringLiteral("NKM_FINAL"), km + 12},
                                              {QStringLiteral("NVALOR"), valor},
                                              {QStringLiteral("LVIAGEM_PERDIDA"), perdida}}));
        // The key just appended is the trip being paid. The lost trip is left without a payment.
        if (!perdida)
            ApoioFrota::RegistrarPagamentoViagem(chavesViagens.constLast(), valor, dinheiro);
        km += 12;
    }
    // The closing comes after every payment is recorded and before the check. Keys 0 and 1 are
    // "Aeroporto" and "Rodoviária", both paid; the lost "Centro" is key 2 and stays out of the
    // batch.
    ApoioFrota::FecharCaixa(planilha);
    TMetodosRest::RestToBln(QStringLiteral("TdmServerFrota\\ConferirLancarViagensPlanilhaLote"),
                            {AddParamJSon(MatrizToJSON({chavesViagens[0], chavesViagens[1]}))}, true);
    {
        TfrmPlanilhaViagens principal(nullptr, planilha);
        // A fixed size, set before the form is shown, keeps the picture from depending on the
        // form's default size.
        principal.resize(1366, 740);
        principal.show();
        GravarTela(&principal, pasta, QStringLiteral("tfrmplanilhaviagens"));
    }
    {
        TfrmConferenciaViagensVeiculoMotorista conferencia(nullptr, planilha, carro);
        conferencia.show();
        auto *grade = conferencia.findChild<QTableView *>(QStringLiteral("grdViagens"));
        // This is the fifth row, counted from 0, while only four trips were inserted, so the
        // selection leans on the grid having a row beyond them.
        grade->selectRow(4);
        GravarTela(&conferencia, pasta, QStringLiteral("tfrmconferenciaviagensveiculomotorista"));
    }
    return 0;
}
