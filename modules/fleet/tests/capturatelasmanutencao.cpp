// Writes the screenshots of the fixed-value destinations, the parts and
// services, the maintenances and the vehicle registry into the folder given as the argument
// (docs/). Run under a real X server, for example:
// xvfb-run -a ./capturatelas_frota_manutencao docs

#include "apoiofrota.h"
#include "capturatela.h"
#include "sessaoteste.h"
#include "tfrmcadastrodestinosvalorfixos.h"
#include "tfrmcadastrofrota.h"
#include "tfrmmanutencoesfrota.h"
#include "tfrmpecasservicosfrota.h"
#include "uorvikclientdataset.h"

#include <QDateEdit>
#include <QTabWidget>


// Records go in first, in an order set by their keys: parts, car and workshop before the
// maintenance, and the maintenance before its items. The forms are then opened one after another
// and each is saved as an image. The car's documents and trips are inserted only after three of
// the forms have closed, just before the vehicle registry needs them.
int main(int argc, char *argv[])
{
    QApplication aplicacao(argc, argv);
    QString pasta;
    // The session is declared after the application and before the forms, so the forms are
    // destroyed first, then the session, then the application. A null session ends the run with 1
    // before a record is written.
    const std::unique_ptr<SessaoTeste> sessao = IniciarCapturaTelas(argc, argv, pasta);
    if (!sessao)
        return 1;
    const QString destino = QStringLiteral("TBD_DestinosValorFixo");
    // Type 2 is the kind priced by a fixed value, so this record fills NVALOR_FIXO with 180 and
    // leaves the two bandeira values out. It also carries a map address and a custom route, which
    // the second destination lacks.
    InserirRegistro(destino, {{QStringLiteral("TDESCRICAO"), QStringLiteral("Aeroporto Internacional")},
                              {QStringLiteral("TENDERECO_MAPA"), QStringLiteral("Aeroporto Internacional, Guarulhos - SP")},
                              {QStringLiteral("NTIPO_VALOR"), 2},
                              {QStringLiteral("NVALOR_FIXO"), 180.0},
                              {QStringLiteral("NDISTANCIA"), 32.5},
                              {QStringLiteral("MROTA_PERSONALIZADA"), QStringLiteral("<rota/>")}});
    // Type 0 takes the opposite price fields: 35 and 42 for the two bandeiras and no fixed value,
    // so the two records show both ways of pricing.
    InserirRegistro(destino, {{QStringLiteral("TDESCRICAO"), QStringLiteral("Rodoviária")},
                              {QStringLiteral("NTIPO_VALOR"), 0},
                              {QStringLiteral("NVALOR_BANDEIRAI"), 35.0},
                              {QStringLiteral("NVALOR_BANDEIRAII"), 42.0},
                              {QStringLiteral("NDISTANCIA"), 8.0}});
    // Each entry holds the description, the km interval and the period count. The order matters,
    // because the maintenance items further down refer to these entries by position.
    const QList<std::tuple<const char *, int, int>> pecas{
        {"Óleo do motor", 10000, 6}, {"Filtro de óleo", 10000, 6}, {"Alinhamento e balanceamento", 20000, 12}};
    // Keys are appended in the order of pecas, so one index gives both the key and the name of a
    // part.
    QList<int> chavesPecas;
    for (const auto &[nome, km, meses] : pecas)
        chavesPecas.append(InserirRegistro(QStringLiteral("TBD_PecasServicosFrota"),
                                           {{QStringLiteral("TDESCRICAO"), QString::fromUtf8(nome)},
                                            {QStringLiteral("NKM_PERIODO_MANUTENCAO"), km},
                                            {QStringLiteral("NTIPO_PERIODO_MANUTENCAO"), 3},
                                            {QStringLiteral("NPERIODO_MANUTENCAO"), meses},
                                            {QStringLiteral("NTIPO_PERIODO_GARANTIA"), 3},
                                            {QStringLiteral("NPERIODO_GARANTIA"), 3},
                                            {QStringLiteral("NAVISAR_X_KM_ANTES"), 500},
                                            {QStringLiteral("NAVISAR_X_DIAS_ANTES"), 7}}));
    const int carro = ApoioFrota::NovoCarro(QStringLiteral("Spin"), QStringLiteral("FRT-2024"));
    const int oficina = NovaPessoa(QStringLiteral("Auto Center Lima"), teFornecedor);
    // The key returned here ties the items to this maintenance. The supplier's name is stored in
    // TDESCRICAO beside its key, so a change to the name given to NovaPessoa must be repeated
    // here.
    const int manutencao = InserirRegistro(QStringLiteral("TBD_ManutencoesFrota"),
                                           {{QStringLiteral("NCHFORNECEDOR"), oficina},
                                            {QStringLiteral("TDESCRICAO"), QStringLiteral("Auto Center Lima")},
                                            {QStringLiteral("NCHVEICULO"), carro},
                                            {QStringLiteral("NTIPO_MANUTENCAO"), 1},
                                            {QStringLiteral("DDATA_MANUTENCAO"), QDate(2024, 3, 11)},
                                            {QStringLiteral("NKM_MANUTENCAO"), 40210},
                                            {QStringLiteral("MOBSERVACOES"), QStringLiteral("Revisão dos 40 mil km.")}});
    // The first number is a position in pecas, not a database key: 0 is the oil, 1 the filter, 2
    // the alignment. Unit value and quantity follow.
    const QList<std::tuple<int, double, double>> itens{{0, 42.9, 4}, {1, 38.0, 1}, {2, 120.0, 1}};
    // The line total is worked out here and stored with the item, for example 42.9 x 4 = 171.6 for
    // the oil. An index outside pecas would read past the end of both lists.
    for (const auto &[peca, valor, quantidade] : itens)
        InserirRegistro(QStringLiteral("TBD_ItensManutencao"),
                        {{QStringLiteral("NCHMANUTENCAO_FROTA"), manutencao},
                         {QStringLiteral("NCHPECA_SERVICO_FROTA"), chavesPecas[peca]},
                         {QStringLiteral("TDESCRICAO"), QString::fromUtf8(std::get<0>(pecas[peca]))},
                         {QStringLiteral("NVALOR"), valor},
                         {QStringLiteral("NQUANTIDADE"), quantidade},
                         {QStringLiteral("NVALOR_TOTAL"), valor * quantidade}});
    {
        // Each form lives in its own block, so it is destroyed before the next one opens and
        // before more records are inserted.
        TfrmCadastroDestinosValorFixos destinos(nullptr);
        destinos.show();
        // The airport: its route was changed on the map.
        destinos.DataSetCadastro()->First();
        GravarTela(&destinos, pasta, QStringLiteral("tfrmcadastrodestinosvalorfixos"));
    }
    {
        TfrmPecasServicosFrota pecasServicos(nullptr);
        pecasServicos.show();
        GravarTela(&pecasServicos, pasta, QStringLiteral("tfrmpecasservicosfrota"));
    }
    {
        TfrmManutencoesFrota manutencoes(nullptr);
        manutencoes.show();
        GravarTela(&manutencoes, pasta, QStringLiteral("tfrmmanutencoesfrota"));
    }
    // The document has expiry control switched on and falls due on 1 March 2025, one year after
    // its date. It must exist before TfrmCadastroFrota is opened below.
    InserirRegistro(QStringLiteral("TBD_DocsVeiculo"), {{QStringLiteral("NCHVEICULO"), carro},
                                                        {QStringLiteral("TDESCRICAO"), QStringLiteral("Licenciamento 2024")},
                                                        {QStringLiteral("TNUMERO_DOCUMENTO"), QStringLiteral("01234567890")},
                                                        {QStringLiteral("DDATA_DOCUMENTO"), QDate(2024, 3, 1)},
                                                        {QStringLiteral("LCONTROLAR_VENCIMENTO"), true},
                                                        {QStringLiteral("DDATA_VENCIMENTO"), QDate(2025, 3, 1)}});
    // Each entry gives the place, the entry type, whether it was posted to the finances and the
    // value. The mix covers a posted trip, an open trip and an open entry of type 2.
    const QList<std::tuple<const char *, int, bool, double>> viagens{
        {"Aeroporto Internacional", 1, true, 180.0}, {"Rodoviária", 1, false, 42.0}, {"Abastecimento", 2, false, 250.0}};
    int hora = 8;
    for (const auto &[lugar, tipo, lancada, valor] : viagens) {
        // The start is built before hora moves on, so the entries begin at 8:00, 10:00 and 12:00.
        // Each ends 5400 seconds later, at 9:30, 11:30 and 13:30, and they never overlap.
        const QDateTime inicio(QDate(2024, 3, 12), QTime(hora, 0));
        hora += 2;
        InserirRegistro(QStringLiteral("TBD_LancamentosFrota"), {{QStringLiteral("NCHVEICULO"), carro},
                                                                 {QStringLiteral("TDESCRICAO"), QStringLiteral("Carlos Souza")},
                                                                 {QStringLiteral("TDESTINO"), QString::fromUtf8(lugar)},
                                                                 {QStringLiteral("NTIPO_LANCAMENTO"), tipo},
                                                                 {QStringLiteral("DDATA_INICIAL"), inicio},
                                                                 {QStringLiteral("DDATA_FINAL"), inicio.addSecs(5400)},
                                                                 {QStringLiteral("NVALOR"), valor},
                                                                 {QStringLiteral("LLANCADO_FINANCEIRO"), lancada}});
    }
    {
        // One form gives two images: the registry as it opens, then its trips after a query. They
        // need different file names, or the second would replace the first.
        TfrmCadastroFrota veiculos(nullptr);
        veiculos.show();
        GravarTela(&veiculos, pasta, QStringLiteral("tfrmcadastrofrota"));
        // The controls are found by object name and used at once, so a control renamed in the form
        // must be renamed here too. The period from 1 to 31 March takes in the entries of 12 March
        // and has to be set before the query runs.
        veiculos.findChild<QDateEdit *>(QStringLiteral("dtpViagensDe"))->setDate(QDate(2024, 3, 1));
        veiculos.findChild<QDateEdit *>(QStringLiteral("dtpViagensAte"))->setDate(QDate(2024, 3, 31));
        veiculos.btnConsultarViagensClick();
        // Tab indexes start at 0, so 2 is the third tab. It is brought to the front before the
        // image is taken, since a hidden page would not appear in it.
        veiculos.findChild<QTabWidget *>(QStringLiteral("pgcFrota"))->setCurrentIndex(2);
        GravarTela(&veiculos, pasta, QStringLiteral("tfrmcadastrofrota_viagens"));
    }
    return 0;
}
