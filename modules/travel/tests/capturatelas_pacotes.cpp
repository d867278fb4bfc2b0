// Writes the screenshot of the travel packages form into the folder given
// as the argument (docs/). Run under a real X server, for example:
// xvfb-run -a -s "-screen 0 1366x768x24" ./capturatelas_pacotes docs

#include "capturatela.h"
#include "registrosteste.h"
#include "sessaoteste.h"
#include "tfrmcadastropacotesviagens.h"

#include <QApplication>
#include <QDateTime>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

// Seeds the records first and opens the form afterwards, so the form finds the package complete
// when it loads. The exit code is 0 only when the picture is written; a session that does not
// start or a forecast list that does not fill gives 1.
int main(int argc, char *argv[])
{
    QApplication aplicacao(argc, argv);
    QString pasta;
    const std::unique_ptr<SessaoTeste> sessao = IniciarCapturaTelas(argc, argv, pasta);
    if (!sessao)
        return 1;
    // A package priced in dollars, its costs in dollars and reais.
    const int real = InserirRegistro(QStringLiteral("TBD_Moedas"),
                                     {{QStringLiteral("TDESCRICAO"), QStringLiteral("Real")},
                                      {QStringLiteral("TSIMBOLO"), QStringLiteral("R$")}});
    const int dolar = InserirRegistro(QStringLiteral("TBD_Moedas"),
                                      {{QStringLiteral("TDESCRICAO"), QStringLiteral("Dólar americano")},
                                       {QStringLiteral("TSIMBOLO"), QStringLiteral("US$")}});
    // Dollar is the base currency and real the quoted one, so 5.2 reads as reais per dollar. The
    // pair matters because the third forecast below is in reais while the package is in dollars.
    InserirRegistro(QStringLiteral("TBD_CotacoesMoedas"),
                    {{QStringLiteral("DDATA_HORA_COTACAO"), QDateTime(QDate(2026, 1, 2), QTime(10, 0))},
                     {QStringLiteral("NCHMOEDA_BASE"), dolar},
                     {QStringLiteral("NCHMOEDA_COTACAO"), real},
                     {QStringLiteral("NVALOR"), 5.2}});
    const int pacote = InserirRegistro(QStringLiteral("TBD_PacotesViagens"),
                                       {{QStringLiteral("TDESCRICAO"), QStringLiteral("Orlando - 8 dias")},
                                        {QStringLiteral("NCHMOEDA"), dolar},
                                        {QStringLiteral("NVALOR_PACOTE"), 1500.0},
                                        {QStringLiteral("LEXCURSAO"), 1},
                                        {QStringLiteral("DDATA_INICIO"), QDate(2026, 10, 3)},
                                        {QStringLiteral("DDATA_FIM"), QDate(2026, 10, 10)},
                                        {QStringLiteral("NPREVISAO_QTD_CLIENTES"), 10},
                                        {QStringLiteral("NPERCENTUAL_MARKUP"), 20.0}});
    // The descriptions are narrow strings with accents, hence the conversion with fromUtf8 in the
    // loop.
    const struct
    {
        const char *descricao;
        int moeda;
        double valor;
    } custos[] = {{"Passagens aéreas", dolar, 6000.0}, {"Hospedagem", dolar, 4000.0}, {"Guia local", real, 3500.0}};
    for (const auto &c : custos)
        InserirRegistro(QStringLiteral("TBD_PrevisaoCustosPacoteViagem"),
                        {{QStringLiteral("NCHPACOTE_VIAGEM"), pacote},
                         {QStringLiteral("TDESCRICAO"), QString::fromUtf8(c.descricao)},
                         {QStringLiteral("NCHMOEDA"), c.moeda},
                         {QStringLiteral("NVALOR"), c.valor}});
    // Declared after the session, so it is destroyed before it.
    TfrmCadastroPacotesViagens form(nullptr);
    form.resize(1100, 680);
    form.show();
    form.DataSetCadastro()->Locate(QStringLiteral("CHAVE"), pacote);
    // Tab indexes start at zero, so this is the second tab.
    form.findChild<QTabWidget *>(QStringLiteral("pgcPacote"))->setCurrentIndex(1);
    auto *previsoes = form.findChild<QTableView *>(QStringLiteral("grdPrevisaoCustos"));
    // Keeps the event loop running until the list shows its rows, so the picture is not taken of a
    // half-filled grid. The 3 is the number of entries in custos and has to change with it.
    if (!QTest::qWaitFor([previsoes] { return previsoes->model()->rowCount() == 3; }))
        return 1;
    return GravarTela(&form, pasta, QStringLiteral("tfrmcadastropacotesviagens")) ? 0 : 1;
}
