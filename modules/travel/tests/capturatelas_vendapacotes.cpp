// Writes the screenshot of the package sale into the folder given as the
// argument (docs/). Run under a real X server, for example:
// xvfb-run -a -s "-screen 0 1366x768x24" ./capturatelas_vendapacotes docs

#include "capturatela.h"
#include "registrosteste.h"
#include "sessaoteste.h"
#include "tfrmvendapacotesviagem.h"
#include "untdll.h"

#include <QApplication>
#include <QDate>

// Builds a sale from the bottom up, since each record needs the key of the one before: currency
// and client, then package, then sale, then the receivables that point back to the sale. It
// returns 1 when the session does not start or the picture is not written.
int main(int argc, char *argv[])
{
    QApplication aplicacao(argc, argv);
    QString pasta;
    const std::unique_ptr<SessaoTeste> sessao = IniciarCapturaTelas(argc, argv, pasta);
    if (!sessao)
        return 1;
    const int dolar = InserirRegistro(QStringLiteral("TBD_Moedas"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Dólar americano")},
                                                                     {QStringLiteral("TSIMBOLO"), QStringLiteral("US$")}});
    const int cliente = NovaPessoa(QStringLiteral("Mariana Albuquerque Sampaio"), teCliente);
    // Kept in one variable because the package, the sale and its receivables all carry the same
    // text.
    const QString descricao = QStringLiteral("Orlando - 7 noites com parques");
    const int pacote = InserirRegistro(QStringLiteral("TBD_PacotesViagens"),
                                       {{QStringLiteral("TDESCRICAO"), descricao},
                                        {QStringLiteral("NCHMOEDA"), dolar},
                                        {QStringLiteral("NVALOR_PACOTE"), 2890.0},
                                        {QStringLiteral("LEXCURSAO"), 1},
                                        {QStringLiteral("DDATA_INICIO_VIGENCIA"), QDate(2026, 1, 1)},
                                        {QStringLiteral("DDATA_INICIO"), QDate(2026, 7, 4)},
                                        {QStringLiteral("DDATA_FIM"), QDate(2026, 7, 11)}});
    // The sale holds its own copy of the package's description, currency, price and trip dates.
    // The row is inserted directly, without the form choosing a package, so these values have to
    // be repeated here and kept equal to those above.
    const int venda = InserirRegistro(QStringLiteral("TBD_VendasPacotesViagens"),
                                      {{QStringLiteral("NCHCLIENTE"), cliente},
                                       {QStringLiteral("TNOME_CLIENTE"), QStringLiteral("Mariana Albuquerque Sampaio")},
                                       {QStringLiteral("DDATA_VENDA"), QDate(2026, 3, 9)},
                                       {QStringLiteral("NCHPACOTE_VIAGEM"), pacote},
                                       {QStringLiteral("TDESCRICAO"), descricao},
                                       {QStringLiteral("NCHMOEDA"), dolar},
                                       {QStringLiteral("NVALOR_PACOTE"), 2890.0},
                                       {QStringLiteral("DDATA_INICIO"), QDate(2026, 7, 4)},
                                       {QStringLiteral("DDATA_FIM"), QDate(2026, 7, 11)},
                                       {QStringLiteral("MDETALHES"), QStringLiteral("Quarto duplo, café da manhã incluso.")}});
    // Read from the data module, so it has to come after the session has started.
    const int empresa = dm->Instancia()->InformacoesEmpresa.Codigo;
    // Each receivable is tied to the sale by two fields together, the document type and the
    // document key. The due month is 3 + parcela, so the three fall on 10 April, 10 May and 10
    // June 2026; beyond nine installments the month would pass 12 and the date would be invalid.
    for (int parcela = 1; parcela <= 3; ++parcela)
        InserirRegistro(QStringLiteral("TBD_ContaReceber"),
                        {{QStringLiteral("TDESCRICAO"), descricao},
                         {QStringLiteral("NVALOR"), 4800.0}, {QStringLiteral("NVALORTOTAL"), 4800.0},
                         {QStringLiteral("NSTATUS"), 1}, {QStringLiteral("NPARCELA"), parcela},
                         {QStringLiteral("NQTDPARCELA"), 3}, {QStringLiteral("NCHENTIDADE"), cliente},
                         {QStringLiteral("NTIPODOCORIGEM"), int(tdVendaPacoteViagem)},
                         {QStringLiteral("NDOCORIGEM"), venda},
                         {QStringLiteral("DTVENCIMENTO"), QDate(2026, 3 + parcela, 10)},
                         {QStringLiteral("DTCOMPETENCIA"), QDate(2026, 3, 9)},
                         {QStringLiteral("NCHEMPRESA"), empresa}});
    // The record to show is picked by the field CHAVE and the sale's key. The height of 740 stays
    // below the 768 of the screen in the example command.
    const bool ok = GravarRegistro<TfrmVendaPacotesViagem>(pasta, QStringLiteral("tfrmvendapacotesviagem"),
                                                           QStringLiteral("CHAVE"), venda, QSize(1366, 740));
    return ok ? 0 : 1;
}
