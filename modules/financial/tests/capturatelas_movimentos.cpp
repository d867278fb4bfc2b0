// Writes the screenshots of the card entries control and of the bank
// movements viewer into the folder given as the argument (docs/), over the
// demo data. Run under a real X server:
// xvfb-run -a ./capturatelas_movimentos docs

#include "capturatela.h"
#include "registrosteste.h"
#include "sessaoteste.h"
#include "tfrmmovimentacaobancaria.h"
#include "tfrmpagamentoscartao.h"

#include "uobjmetodosrest.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Inserts one card entry and answers its key. What the callers don't choose is fixed: one of three
// installments, not yet settled, entered on 28 April 2024, ahead of the due dates in May.
int lancamento(int tipo, int conta, int operacao, int parcela, double valor, const QDate &previsto)
{
    return InserirRegistro(QStringLiteral("TBD_LancamentosCartao"),
                           {{QStringLiteral("NTIPO"), tipo},
                            {QStringLiteral("NCONTABANCARIA"), conta},
                            {QStringLiteral("NOPERACAOBANCARIA"), operacao},
                            {QStringLiteral("NPARCELA"), parcela},
                            {QStringLiteral("NPARCELAS"), 3},
                            {QStringLiteral("LDEBITO"), 0},
                            {QStringLiteral("LEFETIVADO"), 0},
                            {QStringLiteral("NVALORPARCELA"), valor},
                            {QStringLiteral("DTLANCAMENTO"), QDateTime(QDate(2024, 4, 28), QTime(14, 5))},
                            {QStringLiteral("DTPREVISTADEBITO"), QDateTime(previsto, QTime(0, 0))}});
}

// Sets both dates to the whole of May 2024, where the entries fall. The field names are parameters
// because the two forms spell them differently ("dtpDatainicial" and "dtpDataInicial") and
// findChild minds the case. A wrong name gives null, which is dereferenced here.
void periodo(QWidget *tela, const char *inicio, const char *fim)
{
    tela->findChild<QDateEdit *>(QLatin1String(inicio))->setDate(QDate(2024, 5, 1));
    tela->findChild<QDateEdit *>(QLatin1String(fim))->setDate(QDate(2024, 5, 31));
}

} // namespace

// Prepares a bank account with card entries, posts some through the server methods so that bank
// movements exist, then captures the card control and the movements viewer.
int main(int argc, char *argv[])
{
    QApplication aplicacao(argc, argv);
    QString pasta;
    const auto sessao = IniciarCapturaTelas(argc, argv, pasta);
    if (!sessao)
        return 1;
    const int banco = InserirRegistro(QStringLiteral("TBD_Bancos"), {{QStringLiteral("TCODIGOBANCO"), QStringLiteral("341")},
                                                                     {QStringLiteral("TDESCRICAO"), QStringLiteral("Itaú Unibanco")}});
    // Refers to the bank by key, so the bank goes in first. The description is also what the
    // viewer's account list is searched for at the end.
    const int conta = InserirRegistro(QStringLiteral("TBD_ContasBancarias"),
                                      {{QStringLiteral("TDESCRICAO"), QStringLiteral("Conta movimento Itaú")},
                                       {QStringLiteral("NBANCO"), banco},
                                       {QStringLiteral("TAGENCIA"), QStringLiteral("0412")},
                                       {QStringLiteral("TCC"), QStringLiteral("23981-4")},
                                       {QStringLiteral("NCHEQUEESPECIAL"), 2000},
                                       {QStringLiteral("NDIA_VENCIMENTO_FATURA"), 10},
                                       {QStringLiteral("NQTD_DIAS_FECHAMENTO_FATURA"), 10}});
    const int credito = InserirRegistro(QStringLiteral("TBD_OperacoesBancarias"),
                                        {{QStringLiteral("TDESCRICAO"), QStringLiteral("Crédito de cartão")},
                                         {QStringLiteral("NTIPO"), 1}});
    // Day of May and value of the three entries of type 1, which are the ones posted to the bank
    // account.
    const QList<std::pair<int, double>> recebidos{{6, 512.4}, {13, 1280}, {20, 349.9}};
    QList<int> chaves;
    // The installment number comes from the keys gathered so far, so the entries become 1, 2 and
    // 3.
    for (const auto &[dia, valor] : recebidos)
        chaves.append(lancamento(1, conta, credito, int(chaves.size()) + 1, valor, QDate(2024, 5, dia)));
    // Posting goes through the server method instead of inserting movements directly, so they are
    // made the way the server makes them.
    for (const int chave : chaves)
        TMetodosRest::RestToBln(QStringLiteral("TdmServerMovimentacoesBancarias/LancarMovimentacaoCartao"),
                                {AddParamInt(1), AddParamInt(chave), AddParamInt(0)});
    // Reverses the last entry, 349.9 of 20 May, as of 22 May. It must follow the posting loop, as
    // there is nothing to reverse before it. The other two entries stay posted.
    TMetodosRest::RestToBln(QStringLiteral("TdmServerMovimentacoesBancarias/EstornarMovimentacaoCartao"),
                            {AddParamInt(1), AddParamInt(chaves.last()),
                             AddParamDtH(QDateTime(QDate(2024, 5, 22), QTime(9, 40)))});
    // Entries of type 2, left unposted, for the card control. All are due on 10 May and together
    // make 454.15; the first two are installments 1 and 2 of the same value.
    lancamento(2, conta, 0, 1, 189.9, QDate(2024, 5, 10));
    lancamento(2, conta, 0, 2, 189.9, QDate(2024, 5, 10));
    lancamento(2, conta, 0, 1, 74.35, QDate(2024, 5, 10));

    bool ok = true;
    {
        TfrmPagamentosCartao cartoes(nullptr);
        // Chooses the payable side before searching, so the list is filled with that choice and
        // the period set next.
        cartoes.findChild<QRadioButton *>(QStringLiteral("rdbPagar"))->click();
        periodo(&cartoes, "dtpDatainicial", "dtpDataFinal");
        cartoes.show();
        // The search runs after the filters are set and before the capture; otherwise the list
        // would be saved empty or unfiltered.
        cartoes.findChild<QPushButton *>(QStringLiteral("btnPesquisar"))->click();
        ok = GravarTela(&cartoes, pasta, QStringLiteral("tfrmpagamentoscartao")) && ok;
    }
    TfrmMovimentacaoBancaria movimentos(nullptr);
    auto *contas = movimentos.findChild<QComboBox *>(QStringLiteral("cbxContaBancaria"));
    // Found by its visible text, which must equal the description inserted above. If nothing
    // matches, findText gives -1 and no account is selected.
    contas->setCurrentIndex(contas->findText(QStringLiteral("Conta movimento Itaú")));
    periodo(&movimentos, "dtpDataInicial", "dtpDataFinal");
    movimentos.show();
    // Calls the form's handler directly instead of clicking a button. It needs the account and
    // period already chosen.
    movimentos.btnVisualizarClick();
    ok = GravarTela(&movimentos, pasta, QStringLiteral("tfrmmovimentacaobancaria")) && ok;
    // Both screens are attempted whatever happens to the first, and either failure gives exit code
    // 1.
    return ok ? 0 : 1;
}
