/*
 * Calls the posting, undo and settlement entries of the financial library and the payment form,
 * then reads the accounts back by key to check what was stored. The tests that need registrations
 * build their own with cadastros(), so expected values are compared with keys they have just
 * received. Windows opened during a library call are answered by CaixasDaBiblioteca, which has to
 * exist before the call because a modal window holds the call until it is closed. One SessaoTeste,
 * created in initTestCase, serves the whole run; init empties its noted boxes and cleanup fails a
 * test that left an unexpected error.
 */
#include "apoioregistros.h"
#include "lancamentodocumento.h"
#include "principalteste.h"
#include "respostapagamento.h"
#include "sessaoteste.h"
#include "tfrmpagamento.h"
#include "uobjfinanceiro.h"
#include "vigiajanelamodal.h"

#include "constanteswire.h"
#include "dmbelvane.h"
#include "uobjinstancia.h"
#include "untdll.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>

#include <functional>
#include <memory>
#include <vector>

namespace {

using ApoioRegistros::inserir;

// The library shows its own message boxes: while this lives, each one is
// noted ("title | text") and answered, questions with "Sim" or "Não";
// another window is handed to `outra` when given, closed otherwise.
class CaixasDaBiblioteca final
{
public:
    // The watchers capture `this`, so the object has to stay where it was built for as long as a
    // window may open.
    explicit CaixasDaBiblioteca(bool aSim, std::function<void(QWidget *)> aOutra = {})
        : m_sim(aSim), m_outra(std::move(aOutra))
    {
        // The first watcher is armed here, so a box is caught from the moment the object exists,
        // with no further call needed.
        armar();
    }
    // One entry per message box, in the order they appeared, repeats included. Windows that are
    // not message boxes leave no entry.
    QStringList caixas;
    // Counts only the boxes with more than one button. A plain notice with a single button goes
    // into `caixas` but not in here, so a test can tell "asked" from "told".
    int perguntas = 0;

private:
    // Adds one watcher for the next window. Its callback calls this method again, so the chain
    // goes on for as many windows as the library opens, one inside another or one after another.
    void armar()
    {
        // Watchers are added and never replaced: the one whose callback is running must stay alive
        // until it returns, and growing the vector moves the pointers, not the watchers they own.
        m_vigias.push_back(std::make_unique<VigiaJanelaModal>([this](QWidget *janela) {
            // Armed before this window is answered, because the click or close below may itself
            // open the next window before it returns.
            armar();
            auto *caixa = qobject_cast<QMessageBox *>(janela);
            if (!caixa) {
                // Both arms of the conditional must have the same type, so the bool answered by
                // close() is cast to void.
                m_outra ? m_outra(janela) : void(janela->close());
                return;
            }
            caixas.append(caixa->windowTitle() + QStringLiteral(" | ") + caixa->text());
            const auto botoes = caixa->buttons();
            // The first button is the answer for a notice, and the fallback for a question in
            // which no caption matches.
            QAbstractButton *escolhido = botoes.value(0);
            if (botoes.size() > 1) {
                ++perguntas;
                for (QAbstractButton *b : botoes) {
                    // The caption is compared whole, so a button labelled in another language or
                    // with a mnemonic mark would not match and the first button would be clicked
                    // instead.
                    if (b->text() == (m_sim ? QStringLiteral("Sim") : QStringLiteral("Não")))
                        escolhido = b;
                }
            }
            escolhido->click();
        }));
    }
    bool m_sim;
    // When empty, a window that is not a message box is closed at once.
    std::function<void(QWidget *)> m_outra;
    // Holds every watcher armed so far. They go away with this object, which ends the answering.
    std::vector<std::unique_ptr<VigiaJanelaModal>> m_vigias;
};

// Keys of one set of registrations made by cadastros(); 0 means not filled in.
struct Cadastros
{
    int grupo = 0;
    int tipo = 0;
    int contaBancaria = 0;
    // Kept different from `contaBancaria`, so a test can tell whether a posting took the account
    // it was given or the payment type's default.
    int contaPadraoDoTipo = 0;
};

// A leaf group, a bank account and a payment type whose default bank
// account is another one.
Cadastros cadastros(int tipoConta)
{
    Cadastros c;
    // The parent goes in first because the group 8.1 below stores its key. Only the child's key is
    // handed to the tests, so accounts are posted to a leaf.
    const int pai = inserir(QStringLiteral("TBD_GrupoConta"), {{QStringLiteral("TCODIGO"), QStringLiteral("8")},
                                                              {QStringLiteral("TDESCRICAO"), QStringLiteral("Despesas")},
                                                              {QStringLiteral("NTIPO"), tipoConta}});
    c.grupo = inserir(QStringLiteral("TBD_GrupoConta"), {{QStringLiteral("TCODIGO"), QStringLiteral("8.1")},
                                                        {QStringLiteral("TDESCRICAO"), QStringLiteral("Pessoal")},
                                                        {QStringLiteral("NTIPO"), tipoConta},
                                                        {QStringLiteral("NCHGRUPOCONTAPAI"), pai}});
    // The branch 0001 and account 777 come back in a test: the card invoice is expected to be
    // named "Cartão empresa - Ag. 0001 - C/C 777".
    c.contaBancaria = inserir(QStringLiteral("TBD_ContasBancarias"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Cartão empresa")},
                                                                      {QStringLiteral("TAGENCIA"), QStringLiteral("0001")},
                                                                      {QStringLiteral("TCC"), QStringLiteral("777")}});
    c.contaPadraoDoTipo = inserir(QStringLiteral("TBD_ContasBancarias"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Caixa")}});
    // Tied to "Caixa" and not to the account above, so a posting that passes 0 as bank account is
    // expected to end up in "Caixa".
    c.tipo = inserir(QStringLiteral("TBD_TiposPagamento"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Boleto")},
                                                           {QStringLiteral("NTIPO"), tipoConta},
                                                           {QStringLiteral("NCONTABANCARIA"), c.contaPadraoDoTipo}});
    return c;
}

// The library's entries take dates as a serial number in a double, so each QDate goes through here
// on its way in.
double serial(const QDate &data)
{
    return DataParaSerial(data);
}

} // namespace

// The posting entries of the financial library over the stand-in: a new
// account of a document, with or without the account form, and its undo.
class TstLancamentosFinanceiro final : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs the test slots in the order declared here and calls initTestCase once, init and
    // cleanup around each data row. A slot ending in _data supplies the rows of the slot with the
    // same name without that ending.
    void initTestCase();
    void init();
    void cleanup();
    void novaContaSemFormulario_data();
    void novaContaSemFormulario();
    void tipoDeContaInvalido();
    void condicaoDeTresParcelasAnswersFirstKey();
    void formularioCanceladoAnswersZero();
    void desfazerDespesa_data();
    void desfazerDespesa();
    void quitarAoLancar_data();
    void quitarAoLancar();
    void servidorSemCondicao();
    void quitacaoPorLinhas_data();
    void quitacaoPorLinhas();
    void contaDoGrupoFica();
    void cartaoCanceladoNaoGrava();
    void lancarEQuitarVariosDocumentos();

private:
    // Created in initTestCase and kept until the test object is destroyed, so the tests share one
    // session and one database.
    std::unique_ptr<SessaoTeste> m_sessao;
};

// A failed check here makes QTest skip all the tests, so a session that did not start is reported
// once with its own error text and not as a series of failures.
void TstLancamentosFinanceiro::initTestCase()
{
    m_sessao = std::make_unique<SessaoTeste>();
    QVERIFY2(m_sessao->pronta(), qPrintable(m_sessao->erro()));
    // The entries are function pointers in a table, so the table and the two used most are checked
    // before a test calls through them.
    QVERIFY(DllFinanceiro() && DllFinanceiro()->LancarNovaConta && DllFinanceiro()->DesfazerLancamentoFinanceiro);
}

// Runs before each data row, so boxes noted during an earlier row can't be mistaken for those of
// the next one.
void TstLancamentosFinanceiro::init()
{
    m_sessao->tirarCaixas();
    // Set again every time, so that an answer changed by one test would not carry over to the
    // next.
    m_sessao->respostaPerguntas = true;
}

// Runs after each row, also when the row failed, and turns an error the test did not expect into a
// failure that shows its text.
void TstLancamentosFinanceiro::cleanup()
{
    QVERIFY2(m_sessao->errosInesperados.isEmpty(), qPrintable(m_sessao->errosInesperados.join('\n')));
    m_sessao->errosInesperados.clear();
}

// Without the form: the name from the person or the card's invoice, the
// competence a month back for an employee's expense and a commission, the
// bank account given or the payment type's default.
void TstLancamentosFinanceiro::novaContaSemFormulario_data()
{
    QTest::addColumn<int>("origem");
    QTest::addColumn<bool>("comPessoa");
    QTest::addColumn<bool>("comContaBancaria");
    QTest::addColumn<QDate>("data");
    QTest::addColumn<QString>("descricao");
    QTest::addColumn<QDate>("competencia");
    QTest::addColumn<bool>("contaDoTipo");
    // February 2031 has no day 31, so a month back from 31/03 stops at 28/02. No bank account is
    // given, so the payment type's default is expected.
    QTest::newRow("despesa de funcionário em 31/03") << int(tdDespesaFuncionario) << true << false << QDate(2031, 3, 31)
                                                     << QStringLiteral("Joana Prado") << QDate(2031, 2, 28) << true;
    // The same step back in a leap year stops at 29/02/2032. Here a bank account is given and must
    // win over the type's default.
    QTest::newRow("comissão em ano bissexto") << int(tdComissao) << true << true << QDate(2032, 3, 31)
                                              << QStringLiteral("Joana Prado") << QDate(2032, 2, 29) << false;
    // With no person, the name is built from the card's bank account. The competence stays on the
    // posting date, since this origin does not move it back.
    QTest::newRow("fatura do cartão") << int(tdFaturaCartao) << false << true << QDate(2031, 5, 10)
                                      << QStringLiteral("Fatura do cartão (Cartão empresa - Ag. 0001 - C/C 777)")
                                      << QDate(2031, 5, 10) << false;
    // Neither a person nor a card gives a name here, so the description is expected to be empty,
    // not filled with some default text.
    QTest::newRow("avulsa sem pessoa") << int(tdAvulso) << false << false << QDate(2031, 1, 15) << QString()
                                       << QDate(2031, 1, 15) << true;
}

// Posts with the last argument true, which opens no form, then loads the account by the returned
// key and compares it field by field. No window is expected, so no watcher is set.
void TstLancamentosFinanceiro::novaContaSemFormulario()
{
    QFETCH(int, origem);
    QFETCH(bool, comPessoa);
    QFETCH(bool, comContaBancaria);
    QFETCH(QDate, data);
    QFETCH(QString, descricao);
    QFETCH(QDate, competencia);
    QFETCH(bool, contaDoTipo);
    const Cadastros c = cadastros(tcContaPagar);
    // 0 stands for no person, and the last comparison of the test expects that same 0 to be
    // stored.
    const int pessoa = comPessoa ? ApoioRegistros::novaPessoa(QStringLiteral("Joana Prado")) : 0;
    const int chave = DllFinanceiro()->LancarNovaConta(tcContaPagar, TOrigemDocumento(origem), 41, 150.25, pessoa, c.grupo,
                                                       c.tipo, comContaBancaria ? c.contaBancaria : 0, serial(data), true);
    QVERIFY(chave > 0);
    TContaPagar conta(chave);
    QCOMPARE(conta.GetStr(TFinanceiro::NomeConta), descricao);
    QCOMPARE(conta.GetDat(TFinanceiro::DataCompetencia), competencia);
    QCOMPARE(conta.GetDat(TFinanceiro::DataVencimento), data);
    QCOMPARE(conta.GetInt(TFinanceiro::ContaBancaria), contaDoTipo ? c.contaPadraoDoTipo : c.contaBancaria);
    QCOMPARE(conta.GetInt(TFinanceiro::TipoCobranca), c.tipo);
    QCOMPARE(conta.GetInt(TFinanceiro::TipoDocumentoOrigem), origem);
    QCOMPARE(conta.GetInt(TFinanceiro::DocumentoOrigem), 41);
    QCOMPARE(conta.GetInt(TFinanceiro::Status), int(scAberta));
    // The expected amount is parsed from text into Dinheiro, so the comparison is made between
    // decimal amounts and not between doubles.
    QCOMPARE(conta.GetDin(TFinanceiro::Total), *Dinheiro::deTexto(u"150.25"));
    QCOMPARE(conta.GetInt(TFinanceiro::ChaveEntidade), pessoa);
}

// An account type of 3 is refused with a single message and the answer 0, the same answer a
// cancelled form gives. The list is compared whole, so a second box would fail the test.
void TstLancamentosFinanceiro::tipoDeContaInvalido()
{
    const CaixasDaBiblioteca respostas(true);
    QCOMPARE(DllFinanceiro()->LancarNovaConta(TTipoConta(3), tdAvulso, 0, 10, 0, 0, 0, 0, serial(QDate(2031, 1, 1)), true), 0);
    QCOMPARE(respostas.caixas, QStringList{QStringLiteral("Ops! | Tipo de conta inválida")});
}

// With the form and a person whose default condition has three
// installments: the form splits the account, and the entry answers the
// first installment's key, never 0.
void TstLancamentosFinanceiro::condicaoDeTresParcelasAnswersFirstKey()
{
    const Cadastros c = cadastros(tcContaPagar);
    const int condicao = inserir(QStringLiteral("TBD_CondicoesPagamento"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("30/60/90")},
                                                                          {QStringLiteral("NTIPO_CONDICAO"), 2},
                                                                          {QStringLiteral("LAVISTA"), 0}});
    // Each of the three lines gets the payment type as its default, which is why the call further
    // down can pass 0 as the type.
    for (int dias : {30, 60, 90}) {
        const int linha = inserir(QStringLiteral("TBD_ParcelasCondicoesPagamento"), {{QStringLiteral("NCHCONDICAO_PAGAMENTO"), condicao},
                                                                                      {QStringLiteral("NTIPO_VENCIMENTO"), 1},
                                                                                      {QStringLiteral("NVENCIMENTO"), dias}});
        inserir(QStringLiteral("TBD_TiposPagamentoCondicao"), {{QStringLiteral("NCHPARCELA_CONDICAO_PAGAMENTO"), linha},
                                                                       {QStringLiteral("NCHTIPO_PAGAMENTO"), c.tipo},
                                                                       {QStringLiteral("LPADRAO"), 1}});
    }
    // The posting entry takes no payment condition, so the person's default for payables is what
    // brings the three installments in.
    const int pessoa = NovaPessoa(QStringLiteral("Fornecedor Três"), 2,
                                                  {{QStringLiteral("NCHCOND_PAG_PADRAO_PAGAR"), condicao}});
    QStringList janelas;
    bool valorTravado = false;
    // Called once for the account form and once for the installments window. Titles are kept in
    // order of appearance, so the check below also proves which came first and that neither came
    // twice.
    const CaixasDaBiblioteca respostas(true, [&](QWidget *janela) {
        janelas.append(janela->windowTitle());
        // The installments are accepted as the window proposes them: the condition of 30, 60 and
        // 90 days is what is being tested, not the editing.
        if (janela->windowTitle() == QStringLiteral("Parcelas")) {
            janela->findChild<QPushButton *>(QStringLiteral("btnGerarContas"))->click();
            return;
        }
        // An amount given by the caller, 300 here, must not be editable in the form. With an
        // amount of 0 the field stays free, as formularioCanceladoAnswersZero checks.
        valorTravado = !janela->findChild<QLineEdit *>(QStringLiteral("edtValor"))->isEnabled();
        // The user picks the bank account the condition leaves open.
        auto *banco = janela->findChild<QComboBox *>(QStringLiteral("cbxContaBancaria"));
        banco->setCurrentIndex(banco->findText(QStringLiteral("Caixa")));
        janela->findChild<QPushButton *>(QStringLiteral("btnGravar"))->click();
        // A refused save leaves the form open, and the library call would then never return.
        // Cancelling, then closing, lets the test go on and fail at its checks instead of hanging.
        if (janela->isVisible())
            janela->findChild<QPushButton *>(QStringLiteral("btnCancelar"))->click();
        if (janela->isVisible())
            janela->close();
    });
    const int chave = DllFinanceiro()->LancarNovaConta(tcContaPagar, tdAvulso, 0, 300, pessoa, c.grupo, 0, 0,
                                                       serial(QDate(2031, 6, 1)), false);
    // Joined into one string, so that a failure prints the texts of the boxes that should not have
    // appeared.
    QCOMPARE(respostas.caixas.join(u'\n'), QString());
    QCOMPARE(janelas, (QStringList{QStringLiteral("Contas a Pagar"), QStringLiteral("Parcelas")}));
    QVERIFY(valorTravado);
    QVERIFY(chave > 0);
    TContaPagar primeira(chave);
    // The returned key must lead to installment 1 of 3; the key of the second or third would fail
    // here.
    QCOMPARE(primeira.GetInt(TFinanceiro::Parcela), 1);
    QCOMPARE(primeira.GetInt(TFinanceiro::Parcelas), 3);
    QCOMPARE(primeira.GetInt(TFinanceiro::ChaveEntidade), pessoa);
    QCOMPARE(primeira.GetStr(TFinanceiro::NomeConta), QStringLiteral("Fornecedor Três"));
}

// Opens the form for a receivable with no amount and no person and cancels it. The answer must be
// 0, the form must appear once, and its amount field must be editable.
void TstLancamentosFinanceiro::formularioCanceladoAnswersZero()
{
    const Cadastros c = cadastros(tcContaReceber);
    bool valorLivre = false;
    int formularios = 0;
    // Cancelling also ends the modal form, without which the call below would not return.
    const CaixasDaBiblioteca respostas(true, [&](QWidget *form) {
        ++formularios;
        valorLivre = form->findChild<QLineEdit *>(QStringLiteral("edtValor"))->isEnabled();
        form->findChild<QPushButton *>(QStringLiteral("btnCancelar"))->click();
    });
    QCOMPARE(DllFinanceiro()->LancarNovaConta(tcContaReceber, tdAvulso, 0, 0, 0, c.grupo, c.tipo, 0,
                                              serial(QDate(2031, 6, 1)), false),
             0);
    QCOMPARE(formularios, 1);
    QVERIFY(valorLivre);
}

// A fleet or an employee expense is undone by deleting its own account
// (after the question); a key that no longer exists answers False without
// asking; a declined question keeps the account.
void TstLancamentosFinanceiro::desfazerDespesa_data()
{
    QTest::addColumn<int>("origem");
    QTest::addColumn<bool>("existe");
    QTest::addColumn<bool>("responde");
    QTest::addColumn<bool>("desfeito");
    QTest::addColumn<int>("perguntas");
    QTest::newRow("despesa de funcionário") << int(tdDespesaFuncionario) << true << true << true << 1;
    // The question is declined, so the answer is False and the account has to survive.
    QTest::newRow("despesa de frota recusada") << int(tdDespesaFrota) << true << false << false << 1;
    // The answer is set to yes on purpose: with the account already deleted, the count of 0 shows
    // that no question was asked at all.
    QTest::newRow("conta que não existe") << int(tdDespesaFrota) << false << true << false << 0;
}

// Posts an expense without the form, deletes it first when the row asks for a missing account,
// then undoes it through the library and checks the answer, the number of questions and whether
// the account is still there.
void TstLancamentosFinanceiro::desfazerDespesa()
{
    QFETCH(int, origem);
    QFETCH(bool, existe);
    QFETCH(bool, responde);
    QFETCH(bool, desfeito);
    QFETCH(int, perguntas);
    const Cadastros c = cadastros(tcContaPagar);
    int chave = DllFinanceiro()->LancarNovaConta(tcContaPagar, TOrigemDocumento(origem), 0, 80, 0, c.grupo, c.tipo, 0,
                                                 serial(QDate(2031, 7, 1)), true);
    QVERIFY(chave > 0);
    if (!existe) {
        // The key stays valid as a number but no longer leads to an account. Boxes noted during
        // this deletion are dropped, as they don't belong to the undo.
        TContaPagar(chave).Excluir(false, true);
        m_sessao->tirarCaixas();
    }
    // Created only now, so `perguntas` counts the questions of the undo and none from the steps
    // before it.
    const CaixasDaBiblioteca respostas(responde);
    QCOMPARE(DllFinanceiro()->DesfazerLancamentoFinanceiro(origem, chave, tcContaPagar), desfeito);
    QCOMPARE(respostas.perguntas, perguntas);
    // Empty when the undo removed the account or when it was gone beforehand. In the declined row
    // both are false, so the account must still load.
    QCOMPARE(TContaPagar(chave).GetVazio(), desfeito || !existe);
}

// Accounts are settled as soon as they are posted only for a trip under the
// fleet setting and a sales order under the sales setting.
void TstLancamentosFinanceiro::quitarAoLancar_data()
{
    QTest::addColumn<int>("origem");
    QTest::addColumn<bool>("frota");
    QTest::addColumn<bool>("vendas");
    QTest::addColumn<bool>("quitar");
    QTest::newRow("viagem, frota marcada") << int(tdUtilizacaoFrota) << true << false << true;
    QTest::newRow("viagem, só vendas marcada") << int(tdUtilizacaoFrota) << false << true << false;
    QTest::newRow("pedido, vendas marcada") << int(tdPedidoVenda) << false << true << true;
    QTest::newRow("pedido, só frota marcada") << int(tdPedidoVenda) << true << false << false;
    // Both settings are on and the answer is still no: the fleet setting covers trips, not the
    // other fleet origins.
    QTest::newRow("despesa de frota, ambas") << int(tdDespesaFrota) << true << true << false;
    QTest::newRow("viagem, nenhuma") << int(tdUtilizacaoFrota) << false << false << false;
}

// Checks only the decision; nothing is posted or settled here.
void TstLancamentosFinanceiro::quitarAoLancar()
{
    QFETCH(int, origem);
    QFETCH(bool, frota);
    QFETCH(bool, vendas);
    QFETCH(bool, quitar);
    // Both settings are written on each row, also when off, since a value stored by the previous
    // row would otherwise still count.
    GravarConfiguracao(QStringLiteral("Frota"), QStringLiteral("LQUITAR_CONTA_VIAGEM"), frota ? 1 : 0);
    GravarConfiguracao(QStringLiteral("Vendas"), QStringLiteral("LQUITAR_CONTA_PEDIDO_VENDA"), vendas ? 1 : 0);
    QCOMPARE(QuitarAoLancar(origem), quitar);
}

// On the server with no condition document: when none comes from the
// installments form (cancelled), the posting stops with the message and
// answers False, writing nothing.
void TstLancamentosFinanceiro::servidorSemCondicao()
{
    const Cadastros c = cadastros(tcContaReceber);
    const CaixasDaBiblioteca respostas(true, [](QWidget *janela) {
        // A window with a cancel button is cancelled through it, as a user would do; one without
        // it, or one that stays open, is closed so that the call can return.
        if (auto *cancelar = janela->findChild<QPushButton *>(QStringLiteral("btnCancelar")))
            cancelar->click();
        if (janela->isVisible())
            janela->close();
    });
    QVERIFY(!DllFinanceiro()->LancarDocumentoFinanceiro(0, tcContaReceber, tdUtilizacaoFrota, 777, 0, c.grupo,
                                                        c.contaBancaria, serial(QDate(2031, 8, 1)), true, 120));
    // Looks for the message among the boxes instead of comparing the whole list, so other boxes
    // shown on the way don't matter.
    QVERIFY(respostas.caixas.contains(QStringLiteral("Ops! | Não é possível efetuar o lançamento no financeiro, pois a "
                                                     "condição de pagamento não foi informada")));
    // No other test here posts document 777, so a True could only come from the call above having
    // written something.
    QVERIFY(!DllFinanceiro()->DocumentoLancadoFinanceiro(tdUtilizacaoFrota, 777));
}

namespace {

// Inserts an open payable straight into the table, so the settlement tests start from known values
// without depending on the posting entry. Amount and total are the same, so 100 is both what is
// owed and what must be paid. Returns the new key.
int contaAberta(const Cadastros &c, double valor)
{
    return inserir(QStringLiteral("TBD_ContaPagar"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Aluguel")},
                                                     {QStringLiteral("NVALOR"), valor},
                                                     {QStringLiteral("NVALORTOTAL"), valor},
                                                     {QStringLiteral("NSTATUS"), int(scAberta)},
                                                     {QStringLiteral("NGRUPOCONTA"), c.grupo},
                                                     {QStringLiteral("NTIPOCOBRANCA"), c.tipo},
                                                     {QStringLiteral("NCONTABANCARIA"), c.contaBancaria},
                                                     {QStringLiteral("DTVENCIMENTO"), QDate(2031, 9, 10)},
                                                     {QStringLiteral("DTCOMPETENCIA"), QDate(2031, 9, 1)},
                                                     {QStringLiteral("NCHEMPRESA"), dm->Instancia()->InformacoesEmpresa.Codigo}});
}

// Acts as a user typing and leaving the field. setText() alone does not emit editingFinished, so
// the signal is sent by hand; without it the form's reaction to a finished edit, such as "40"
// becoming "40,00", would not run.
void digitar(QLineEdit *edicao, const QString &texto)
{
    edicao->setFocus();
    edicao->setText(texto);
    emit edicao->editingFinished();
}

} // namespace

// Two lines must add up to the total within 0,009: 60 + 40 settles the
// account of 100 (paid 100), 60 + 39,99 is refused and leaves it open. A
// typed "1.250,50" reads as 1250,50.
void TstLancamentosFinanceiro::quitacaoPorLinhas_data()
{
    QTest::addColumn<QString>("segunda");
    QTest::addColumn<QString>("mostrada");
    QTest::addColumn<bool>("quitada");
    QTest::newRow("60 + 40") << QStringLiteral("40") << QStringLiteral("40,00") << true;
    // 60 + 39,99 = 99,99 is 0,01 short, just over the 0,009 allowed, so this is the smallest
    // difference in cents that must be refused.
    QTest::newRow("60 + 39,99") << QStringLiteral("39,99") << QStringLiteral("39,99") << false;
    // The dot groups thousands and the comma marks decimals: the sum is 1310,50 against 100, so
    // the line is shown as typed and the payment refused.
    QTest::newRow("60 + 1.250,50") << QStringLiteral("1.250,50") << QStringLiteral("1.250,50") << false;
}

// Splits one payment of 100 over two lines in the form, tries to settle, and then reloads the
// account to see what was really stored.
void TstLancamentosFinanceiro::quitacaoPorLinhas()
{
    QFETCH(QString, segunda);
    QFETCH(QString, mostrada);
    QFETCH(bool, quitada);
    const Cadastros c = cadastros(tcContaPagar);
    const int chave = contaAberta(c, 100.0);
    {
        // The account is declared before the form that receives its address, so it is destroyed
        // after it. The block ends before the reload, so the final checks use a fresh object.
        TContaPagar conta(chave);
        TfrmPagamento form(nullptr, &conta, false);
        form.show();
        QCOMPARE(form.findChild<QLineEdit *>(QStringLiteral("edtTotal"))->text(), QStringLiteral("100,00"));
        digitar(form.findChild<QLineEdit *>(QStringLiteral("edtValorPagamento1")), QStringLiteral("60"));
        // Adds the second line, whose controls carry the suffix 2; they can be looked up only
        // after this click.
        form.findChild<QPushButton *>(QStringLiteral("btnAdicionarTipoPagamento"))->click();
        auto *tipo = form.findChild<QComboBox *>(QStringLiteral("cboTipoPagamento2"));
        tipo->setCurrentIndex(tipo->findText(QStringLiteral("Boleto")));
        auto *valor = form.findChild<QLineEdit *>(QStringLiteral("edtValorPagamento2"));
        digitar(valor, segunda);
        QCOMPARE(valor->text(), mostrada);
        form.findChild<QPushButton *>(QStringLiteral("btnEfetuarPagamento"))->click();
        // No watcher is set in this test: the form is created here and not by the library, so its
        // boxes are noted by the session.
        const QStringList caixas = m_sessao->tirarCaixas();
        QCOMPARE(caixas, quitada ? QStringList{QStringLiteral("Aviso | Pagamento efetuado com sucesso!")}
                                 : QStringList{QStringLiteral("Ops! | Existe uma diferença entre o valor pago e o "
                                                              "valor total.")});
        // A settled payment closes the form; a refused one keeps it open for correction.
        QCOMPARE(form.isVisible(), !quitada);
    }
    const TContaPagar depois(chave);
    QCOMPARE(depois.GetInt(TFinanceiro::Status), int(quitada ? scQuitada : scAberta));
    // A refused payment leaves nothing behind: the paid amount stays zero, not 99,99.
    QCOMPARE(depois.GetDin(TFinanceiro::ValorPago), quitada ? Dinheiro::deReais(100) : Dinheiro());
}

// The account being settled stays in its group, and its only payment line
// stays too.
void TstLancamentosFinanceiro::contaDoGrupoFica()
{
    const Cadastros c = cadastros(tcContaPagar);
    const int chave = contaAberta(c, 100.0);
    TContaPagar conta(chave);
    TfrmPagamento form(nullptr, &conta, false);
    auto *grade = form.findChild<QTableView *>(QStringLiteral("grdContasPagar"));
    form.findChild<QPushButton *>(QStringLiteral("btnExcluirTipoPagamento"))->click();
    QCOMPARE(form.Pagamento().PagamentosEfetuados().size(), 1);
    // The whole grid is selected so that the removal below really targets the account being
    // settled, and is refused for that reason and not for lack of a selection.
    grade->selectAll();
    form.findChild<QPushButton *>(QStringLiteral("btnExcluirConta"))->click();
    QCOMPARE(m_sessao->tirarCaixas(), QStringList{QStringLiteral("Atenção | A conta nº%1 não pode ser excluída da lista.").arg(chave)});
    // Checked in both the list of keys and the grid, since the two could come apart if only one
    // were updated.
    QCOMPARE(form.Pagamento().contasPagar, TMatrizInteiro{chave});
    QCOMPARE(grade->model()->rowCount(), 1);
}

// A card line of a payable asks for the card data; cancelling it stops the
// settlement before anything reaches the server: the account stays open.
void TstLancamentosFinanceiro::cartaoCanceladoNaoGrava()
{
    const Cadastros c = cadastros(tcContaPagar);
    // The card modality on this type is what makes the form ask for the card data when the payment
    // is confirmed.
    const int cartao = inserir(QStringLiteral("TBD_TiposPagamento"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Cartão")},
                                                                     {QStringLiteral("NTIPO"), int(tcContaPagar)},
                                                                     {QStringLiteral("NMODALIDADE"), int(mpCartao)},
                                                                     {QStringLiteral("NCONTABANCARIA"), c.contaBancaria}});
    const int chave = contaAberta(c, 100.0);
    QString dialogo;
    {
        TContaPagar conta(chave);
        TfrmPagamento form(nullptr, &conta, false);
        form.show();
        auto *tipo = form.findChild<QComboBox *>(QStringLiteral("cboTipoPagamento1"));
        // Chosen by key and not by text, so another payment type with the same description could
        // not be picked by mistake.
        tipo->setCurrentIndex(tipo->findData(cartao));
        // Must exist before the click below, which opens the card dialogue. Closing that window
        // counts as cancelling it.
        const VigiaJanelaModal dados([&dialogo](QWidget *janela) {
            dialogo = janela->windowTitle();
            janela->close();
        });
        form.findChild<QPushButton *>(QStringLiteral("btnEfetuarPagamento"))->click();
        // Proves that the dialogue was shown; the payment could otherwise have stopped for some
        // other reason.
        QVERIFY(dados.agiu());
        QCOMPARE(m_sessao->tirarCaixas(), QStringList{QStringLiteral("Atenção | Pagamento cancelado pelo usuário.")});
        QVERIFY(form.isVisible());
    }
    QVERIFY(!dialogo.isEmpty());
    const TContaPagar depois(chave);
    QCOMPARE(depois.GetInt(TFinanceiro::Status), int(scAberta));
    // No payment account and no paid amount: together with the open status, this shows the
    // settlement stored no part of itself.
    QCOMPARE(depois.GetInt(TFinanceiro::contaPagamento), 0);
    QCOMPARE(depois.GetDin(TFinanceiro::ValorPago), Dinheiro());
}

// Several documents posted and settled in one call: each payment's
// installments become accounts settled at once; a payment that is not one
// per document calls nothing.
void TstLancamentosFinanceiro::lancarEQuitarVariosDocumentos()
{
    const Cadastros c = cadastros(tcContaReceber);
    // Writes the text of one payment with one installment for each value given, in the form the
    // library reads. {60, 40} gives a condition row with 2 installments and the installment rows 1
    // and 2.
    const auto resposta = [&](const QList<double> &valores) {
        RespostaPagamento r;
        r.condicao.campos = {{QStringLiteral("NCHCONDICAO_PAGAMENTO"), tdpInteger, 0},
                             {QStringLiteral("NTIPO_CONDICAO"), tdpInteger, 0},
                             {QStringLiteral("NQTD_PARCELAS"), tdpInteger, 0}};
        r.condicao.linhas = {{QVariant(), tcContaReceber, int(valores.size())}};
        r.parcelas.campos = {{QStringLiteral("NPARCELA"), tdpInteger, 0},
                             {QStringLiteral("NVALOR"), tdpExtended, 0},
                             {QStringLiteral("DDATA_VENCIMENTO"), tdpDate, 0},
                             {QStringLiteral("NCHTIPO_PAGAMENTO"), tdpInteger, 0}};
        // Installments are numbered from 1 and fall due a month apart: 60 on 10/05/2031 and 40 on
        // 10/06/2031.
        for (int i = 0; i < valores.size(); ++i) {
            r.parcelas.linhas.append({i + 1, valores[i], QDate(2031, 5, 10).addMonths(i), c.tipo});
            // Each installment gets an entry in the card and cheque lists even when it has
            // neither, which keeps the three lists the same length.
            r.cartoes.append(std::nullopt);
            r.cheques.append(std::nullopt);
        }
        return QString::fromUtf8(r.escrever());
    };
    const auto contasSemDocumento = [] {
        return MetodoToInt(QStringLiteral("TBD_ContaReceber.SQLExisteLancamento"),
                           {AddParamInt(QStringLiteral("ORIGEM"), tdAvulso), AddParamInt(QStringLiteral("DOCUMENTO"), 0)});
    };
    // The checks look at the increase over this number, so accounts already there don't disturb
    // them.
    const int antes = contasSemDocumento();
    const QString pagamentos = u'[' + resposta({60, 40}) + u',' + resposta({25}) + u']';
    // The texts are kept in named variables because the library receives bare pointers, which must
    // stay valid until each call returns.
    const std::u16string documentos = u"[1,2]";
    const std::u16string textoPagamentos = pagamentos.toStdU16String();
    QVERIFY(DllFinanceiro()->LancarEQuitarDocumentos(tdAvulso, documentos.c_str(), textoPagamentos.c_str()));
    // Two accounts from 60 and 40 plus one from 25 make three: one account per installment, not
    // one per document.
    QCOMPARE(contasSemDocumento(), antes + 3);

    const std::u16string umSo = u"[1]";
    const std::u16string naoLista = u"{}";
    // One document against two payments, then an object where a list is expected: both are refused
    // before anything is posted, as the unchanged number below shows.
    QVERIFY(!DllFinanceiro()->LancarEQuitarDocumentos(tdAvulso, umSo.c_str(), textoPagamentos.c_str()));
    QVERIFY(!DllFinanceiro()->LancarEQuitarDocumentos(tdAvulso, documentos.c_str(), naoLista.c_str()));
    QCOMPARE(contasSemDocumento(), antes + 3);
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
}

int main(int argc, char *argv[])
{
    return ExecutarTambemEmPostgres<TstLancamentosFinanceiro>(argc, argv);
}

#include "tst_lancamentosfinanceiro.moc"
