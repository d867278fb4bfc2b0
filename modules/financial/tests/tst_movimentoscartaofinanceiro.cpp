/*
 * Exercises the bank movements viewer and the card entries control by clicking their real controls
 * and reading their datasets and labels. The calculation tests call static methods of the viewer
 * directly; the others insert their registrations, open the card control through abrirControle()
 * and check both the form and the stored entries. Entries are dated from the server's clock, a few
 * days back, so that they fall inside the range abrirControle() searches. The session is shared by
 * the whole run, while the card control belongs to one test and is destroyed in cleanup.
 */
#include "principalteste.h"
#include "registrosteste.h"
#include "sessaoteste.h"
#include "tfrmmovimentacaobancaria.h"
#include "tfrmpagamentoscartao.h"
#include "uobjbancos.h"
#include "vigiajanelamodal.h"

#include "funcoesdados.h"
#include "untdll.h"
#include "untmetodosconsulta.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace {

// Reads one field of a card entry again from the server, so a test sees the stored state and not
// what the form's list shows. The value is returned as a copy because the query's dataset goes
// away with `c`.
QVariant lancamentoDe(int chave, const QString &campo)
{
    const auto c = MetodoConsulta(QStringLiteral("TBD_LancamentosCartao.SQLCadastro"),
                                  {AddParamInt(QStringLiteral("CHAVE"), chave)});
    return c->CDS()->FieldByName(campo)->Value();
}

// Finds a control by object name and type at any depth of the form. A missing one, or one of
// another type, ends the program with its name, so callers use the result without checking it.
template<typename T = QWidget>
T *controle(QWidget *tela, const char *nome)
{
    auto *c = tela->findChild<T *>(QLatin1String(nome));
    if (!c)
        qFatal("controle %s não encontrado", nome);
    return c;
}

// A card entry of one installment of 40 (or `valor`), expected `dias` days
// from today, on the bank account.
int novoLancamento(int tipo, int contaBancaria, double valor = 40, int dias = -5)
{
    // Taken from the server's date, the same one the search range is built from, so the two can't
    // disagree around midnight or across time zones. The default of -5 lies within the 60 days
    // searched.
    const QDateTime previsto(DataHoraServidor().date().addDays(dias), QTime(0, 0));
    return InserirRegistro(QStringLiteral("TBD_LancamentosCartao"), {{QStringLiteral("NTIPO"), tipo},
                                                                     {QStringLiteral("NCONTABANCARIA"), contaBancaria},
                                                                     {QStringLiteral("NPARCELA"), 1},
                                                                     {QStringLiteral("NPARCELAS"), 1},
                                                                     {QStringLiteral("LDEBITO"), 0},
                                                                     {QStringLiteral("LEFETIVADO"), 0},
                                                                     {QStringLiteral("NVALORPARCELA"), valor},
                                                                     {QStringLiteral("DTLANCAMENTO"), previsto.addDays(-1)},
                                                                     {QStringLiteral("DTPREVISTADEBITO"), previsto}});
}

// The text must match exactly. If it isn't in the list, findText() gives -1 and the combo is left
// with nothing selected.
void escolher(QComboBox *combo, const QString &texto)
{
    combo->setCurrentIndex(combo->findText(texto));
}

} // namespace

// The bank movements viewer and the card entries control, through the
// library's forms against the stand-in server.
class TstMovimentosCartaoFinanceiro final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void totalDisponivel_data();
    void totalDisponivel();
    void chaveEnviada_data();
    void chaveEnviada();
    void tipoContaDaMovimentacao_data();
    void tipoContaDaMovimentacao();
    void entradasAbremTelas_data();
    void entradasAbremTelas();
    void efetivarEEstornarComSaldos();
    void faturaSemContaBancaria();
    void montarFatura_data();
    void montarFatura();

private:
    // The pointer returned is owned by `m_controle`; it lasts until the next call or until
    // cleanup, so callers must not delete it.
    TfrmPagamentosCartao *abrirControle(int tipo);
    std::unique_ptr<SessaoTeste> m_sessao;
    // Declared after the session, so even without cleanup it would be destroyed first.
    std::unique_ptr<TfrmPagamentosCartao> m_controle;
};

void TstMovimentosCartaoFinanceiro::initTestCase()
{
    m_sessao = std::make_unique<SessaoTeste>();
    QVERIFY2(m_sessao->pronta(), qPrintable(m_sessao->erro()));
}

// Runs before each data row: boxes from earlier rows are dropped and questions are answered yes
// again.
void TstMovimentosCartaoFinanceiro::init()
{
    m_sessao->tirarCaixas();
    m_sessao->respostaPerguntas = true;
}

void TstMovimentosCartaoFinanceiro::cleanup()
{
    // The control is destroyed first, so an error raised while it closes is still part of the list
    // checked below.
    m_controle.reset();
    // Moved out of the session before the check: QVERIFY2 returns when it fails, and errors left
    // behind would also fail the next test.
    const QStringList erros = std::exchange(m_sessao->errosInesperados, {});
    QVERIFY2(erros.isEmpty(), qPrintable(erros.join('\n')));
}

void TstMovimentosCartaoFinanceiro::totalDisponivel_data()
{
    QTest::addColumn<QString>("saldo");
    QTest::addColumn<QString>("chequeEspecial");
    QTest::addColumn<int>("casas");
    QTest::addColumn<QString>("total");
    // Exact halves go to the even neighbour: 10.125 lies between 10.12 and 10.13 and becomes
    // 10.12, while 10.135 in the next row becomes 10.14.
    QTest::newRow("meio para o par abaixo") << "10.125" << "0" << 2 << "10.12";
    QTest::newRow("meio para o par acima") << "10.135" << "0" << 2 << "10.14";
    // The overdraft limit is added to the balance: -150.50 + 200 = 49.50.
    QTest::newRow("saldo negativo coberto") << "-150.50" << "200" << 2 << "49.5";
    // Fewer configured decimals still show two.
    QTest::newRow("configurado com zero casas") << "0.005" << "0" << 0 << "0";
    // With three decimals 1.0005 is a half between 1.000 and 1.001 and goes to the even 1.000,
    // shown as "1".
    QTest::newRow("três casas") << "1.0005" << "0" << 3 << "1";
}

// The amounts come in as text and are parsed into Dinheiro, because halves such as 10.135 have no
// exact double and the rounding under test would depend on that error. The result's text has no
// trailing zeros, hence "49.5".
void TstMovimentosCartaoFinanceiro::totalDisponivel()
{
    QFETCH(QString, saldo);
    QFETCH(QString, chequeEspecial);
    QFETCH(int, casas);
    QFETCH(QString, total);
    QCOMPARE(TfrmMovimentacaoBancaria::TotalDisponivel(*Dinheiro::deTexto(saldo), *Dinheiro::deTexto(chequeEspecial), casas)
                 .texto(),
             total);
}

void TstMovimentosCartaoFinanceiro::chaveEnviada_data()
{
    QTest::addColumn<TMatrizInteiro>("chaves");
    QTest::addColumn<int>("enviada");
    QTest::newRow("todas de uma só conta") << TMatrizInteiro{7} << 7;
    // A single key can't stand for two accounts, so 0 is sent, the same as for no account.
    QTest::newRow("todas de duas") << TMatrizInteiro{7, 9} << 0;
    QTest::newRow("nenhuma conta") << TMatrizInteiro{} << 0;
}

void TstMovimentosCartaoFinanceiro::chaveEnviada()
{
    QFETCH(TMatrizInteiro, chaves);
    // QTEST compares the result with the column of that name in the current row, so no QFETCH is
    // needed for it.
    QTEST(TfrmMovimentacaoBancaria::ChaveEnviada(chaves), "enviada");
}

void TstMovimentosCartaoFinanceiro::tipoContaDaMovimentacao_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<bool>("estorno");
    QTest::addColumn<int>("conta");
    QTest::newRow("recebimento") << 1 << false << 1;
    // A reversal swaps the two account types: 1 becomes 2, and 2 becomes 1 in the next row.
    QTest::newRow("estorno de recebimento") << 1 << true << 2;
    QTest::newRow("estorno de pagamento") << 2 << true << 1;
}

void TstMovimentosCartaoFinanceiro::tipoContaDaMovimentacao()
{
    QFETCH(int, tipo);
    QFETCH(bool, estorno);
    QTEST(TfrmMovimentacaoBancaria::TipoContaDaMovimentacao(tipo, estorno), "conta");
    // Zero counts as not negative and is blue; one cent below it is already red. The label check
    // in efetivarEEstornarComSaldos relies on the same rule.
    QCOMPARE(TfrmMovimentacaoBancaria::CorDoValor(0), QColor(Qt::blue));
    QCOMPARE(TfrmMovimentacaoBancaria::CorDoValor(-0.01), QColor(Qt::red));
}

void TstMovimentosCartaoFinanceiro::entradasAbremTelas_data()
{
    QTest::addColumn<QString>("titulo");
    // The row's name is also the key that entradasAbremTelas uses to find the function to call, so
    // the two have to be spelled alike.
    QTest::newRow("AbrirMovimentacaoBancaria") << QStringLiteral("Movimentações Bancárias");
    QTest::newRow("AbrirPagamentosCartao") << QStringLiteral("Pagamentos com Cartão");
}

// Calls the library entry named by the current row and compares the title of the modal window it
// opens. No message box may appear on the way.
void TstMovimentosCartaoFinanceiro::entradasAbremTelas()
{
    TMetodosFinanceiro *f = DllFinanceiro();
    const QHash<QByteArray, std::function<void()>> entradas{
        {"AbrirMovimentacaoBancaria", [f] { f->AbrirMovimentacaoBancaria(); }},
        {"AbrirPagamentosCartao", [f] { f->AbrirPagamentosCartao(); }}};
    // A name not in the table would give an empty function, so a new row needs its entry in the
    // table above.
    QTEST(TituloDaJanelaModal(entradas.value(QTest::currentDataTag())), "titulo");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
}

// Opens a fresh card control for payables (2) or receivables (any other value) and runs the search
// over the last 60 days up to today. The bank account combo is left as the form opens it.
TfrmPagamentosCartao *TstMovimentosCartaoFinanceiro::abrirControle(int tipo)
{
    m_controle = std::make_unique<TfrmPagamentosCartao>(nullptr);
    TfrmPagamentosCartao *t = m_controle.get();
    controle<QRadioButton>(t, tipo == 2 ? "rdbPagar" : "rdbReceber")->click();
    const QDate hoje = DataHoraServidor().date();
    controle<QDateEdit>(t, "dtpDatainicial")->setDate(hoje.addDays(-60));
    controle<QDateEdit>(t, "dtpDataFinal")->setDate(hoje);
    // The search comes last because it has to see the type and both dates already set.
    controle<QPushButton>(t, "btnPesquisar")->click();
    return t;
}

// A receivable's entry posted (the expected date) and reversed through the
// control; the viewer then shows the credit and its reversal with running
// balances, and totals that cancel out.
void TstMovimentosCartaoFinanceiro::efetivarEEstornarComSaldos()
{
    // The limit of 50 matters only at the end, where the available total must be 50 although the
    // balance is 0.
    const int banco = InserirRegistro(QStringLiteral("TBD_ContasBancarias"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Recebíveis")},
                                                                              {QStringLiteral("NCHEQUEESPECIAL"), 50}});
    const int lancamento = novoLancamento(1, banco, 100);
    TfrmPagamentosCartao *t = abrirControle(1);
    auto *grade = controle<QTableView>(t, "grdPagamentosCartao");
    QCOMPARE(t->Dados()->RecordCount(), 1);
    grade->selectAll();
    controle<QPushButton>(t, "btnEfetivar")->click();
    // Only the last box is compared, since a question may be noted before the success message.
    QCOMPARE(m_sessao->tirarCaixas().last(), QStringLiteral("Aviso | Lançamento realizado com sucesso."));
    QVERIFY(lancamentoDe(lancamento, QStringLiteral("LEFETIVADO")).toBool());
    // Posted entries leave the list of those not posted.
    QCOMPARE(t->Dados()->RecordCount(), 0);

    // The list is empty at this point, so there is nothing to reverse: one box is shown and
    // nothing else happens.
    controle<QPushButton>(t, "btnEstornar")->click();
    QCOMPARE(m_sessao->tirarCaixas().size(), 1);
    // Turns off the filter on entries not yet posted, so the entry posted above comes back and can
    // be selected for reversal.
    controle<QCheckBox>(t, "chkSomenteLancamentosNaoEfetivados")->click();
    QCOMPARE(t->Dados()->RecordCount(), 1);
    grade->selectAll();
    controle<QPushButton>(t, "btnEstornar")->click();
    QCOMPARE(m_sessao->tirarCaixas().last(), QStringLiteral("Aviso | Estorno realizado com sucesso."));
    QVERIFY(!lancamentoDe(lancamento, QStringLiteral("LEFETIVADO")).toBool());

    TfrmMovimentacaoBancaria v(nullptr);
    escolher(controle<QComboBox>(&v, "cbxContaBancaria"), QStringLiteral("Recebíveis"));
    const QDate hoje = DataHoraServidor().date();
    controle<QDateEdit>(&v, "dtpDataInicial")->setDate(hoje.addDays(-60));
    controle<QDateEdit>(&v, "dtpDataFinal")->setDate(hoje);
    controle<QPushButton>(&v, "btnVisualizar")->click();
    TOrvikClientDataSet *m = v.Dados();
    // Posting and reversing leave two movements: the reversal is a row of its own, and the
    // original credit is not erased.
    QCOMPARE(m->RecordCount(), 2);
    // For each row: balance before, amount, balance after. The first goes 0 + 100 = 100 and the
    // second 100 - 100 = 0, so each row starts where the previous one ended.
    QList<QList<double>> saldos;
    for (int i = 0; i < 2; ++i) {
        saldos.append({m->ValorNoRegistro(i, m->FieldByName(QStringLiteral("SALDOANTERIOR"))).toDouble(),
                       m->ValorNoRegistro(i, m->FieldByName(QStringLiteral("VALORMOVIMENTACAO"))).toDouble(),
                       m->ValorNoRegistro(i, m->FieldByName(QStringLiteral("SALDOATUAL"))).toDouble()});
    }
    QCOMPARE(saldos, (QList<QList<double>>{{0, 100, 100}, {100, -100, 0}}));
    QVERIFY(m->ValorNoRegistro(1, m->FieldByName(QStringLiteral("ESTORNO"))).toBool());
    QCOMPARE(controle<QLabel>(&v, "lblValorTotalCreditos")->text(), QStringLiteral("R$ 100,00"));
    // The reversal counts as a debit and is shown without a sign; it does not reduce the credits,
    // which stay at 100.
    QCOMPARE(controle<QLabel>(&v, "lblValorTotalDebitos")->text(), QStringLiteral("R$ 100,00"));
    QCOMPARE(controle<QLabel>(&v, "lblValorSaldoTotal")->text(), QStringLiteral("R$ 0,00"));
    QCOMPARE(controle<QLabel>(&v, "lblValorSaldo")->text(), QStringLiteral("R$ 0,00"));
    // A balance of exactly zero has to take the colour of a positive one.
    QVERIFY(controle<QLabel>(&v, "lblValorSaldo")->styleSheet().contains(QColor(Qt::blue).name()));
    // Balance 0 plus the overdraft limit of 50.
    QCOMPARE(controle<QLabel>(&v, "lblValorTotal")->text(), QStringLiteral("R$ 50,00"));
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
}

// With every bank account chosen the invoice stops before its question.
void TstMovimentosCartaoFinanceiro::faturaSemContaBancaria()
{
    const int banco = InserirRegistro(QStringLiteral("TBD_ContasBancarias"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Sem escolha")}});
    // Puts at least one payable entry in the list, so the refusal can only be due to the missing
    // bank account and not to an empty list.
    novoLancamento(2, banco);
    TfrmPagamentosCartao *t = abrirControle(2);
    // Not an exact number: with no bank account chosen, entries of other accounts may be listed
    // too.
    QVERIFY(t->Dados()->RecordCount() > 0);
    controle<QPushButton>(t, "btnMontarFatura")->click();
    QCOMPARE(m_sessao->tirarCaixas(), QStringList{QStringLiteral("Ops! | Selecione uma conta bancária.")});
}

void TstMovimentosCartaoFinanceiro::montarFatura_data()
{
    QTest::addColumn<bool>("falhaNoUltimo");
    QTest::newRow("todos faturados") << false;
    // The last entry joins another invoice while the account form is open:
    // nothing is marked and the new payable is removed.
    QTest::newRow("último já faturado") << true;
}

// Builds a card invoice from two entries through the account form the control opens. In the second
// row another invoice takes one of the entries meanwhile, and the test checks that nothing of the
// new invoice remains.
void TstMovimentosCartaoFinanceiro::montarFatura()
{
    QFETCH(bool, falhaNoUltimo);
    // The row's name goes into the descriptions, so the combos find this row's registrations and
    // not those left by the other one.
    const QString sufixo = QString::fromLatin1(QTest::currentDataTag());
    const int pai = InserirRegistro(QStringLiteral("TBD_GrupoConta"), {{QStringLiteral("TCODIGO"), QStringLiteral("9")},
                                                                      {QStringLiteral("TDESCRICAO"), QStringLiteral("Cartões ") + sufixo},
                                                                      {QStringLiteral("NTIPO"), 2}});
    InserirRegistro(QStringLiteral("TBD_GrupoConta"), {{QStringLiteral("TCODIGO"), QStringLiteral("9.1")},
                                                       {QStringLiteral("TDESCRICAO"), QStringLiteral("Fatura ") + sufixo},
                                                       {QStringLiteral("NTIPO"), 2},
                                                       {QStringLiteral("NCHGRUPOCONTAPAI"), pai}});
    InserirRegistro(QStringLiteral("TBD_TiposPagamento"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Débito ") + sufixo},
                                                           {QStringLiteral("NTIPO"), 2}});
    const QString nomeBanco = QStringLiteral("Cartão ") + sufixo;
    // The two tens, the due day and the closing days of the invoice, are passed again to
    // ProximoVencimentoFatura below to work out the expected due date.
    const int banco = InserirRegistro(QStringLiteral("TBD_ContasBancarias"), {{QStringLiteral("TDESCRICAO"), nomeBanco},
                                                                              {QStringLiteral("NDIA_VENCIMENTO_FATURA"), 10},
                                                                              {QStringLiteral("NQTD_DIAS_FECHAMENTO_FATURA"), 10}});
    // 40 + 25.5 = 65.5, the amount the form must propose.
    const QList<int> lancamentos{novoLancamento(2, banco, 40), novoLancamento(2, banco, 25.5)};
    // The rival invoice has no bank account, so contasDoBanco() does not count it.
    const int outraFatura = InserirRegistro(QStringLiteral("TBD_ContaPagar"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Outra")},
                                                                               {QStringLiteral("NSTATUS"), 1}});
    // The payables of the card's bank account.
    QDate vencimento;
    // Queries all payables anew on each call and counts those of this bank account. It also leaves
    // the due date of the last one found in `vencimento`, so that variable means something only
    // after a call that found one.
    const auto contasDoBanco = [banco, &vencimento] {
        const auto contas = MetodoConsulta(QStringLiteral("TBD_ContaPagar.SQLCadastro"));
        TClientDataSet *d = contas->CDS();
        int quantidade = 0;
        for (d->First(); !d->Eof(); d->Next()) {
            if (d->FieldByName(QStringLiteral("NCONTABANCARIA"))->AsInteger() != banco)
                continue;
            ++quantidade;
            vencimento = d->FieldByName(QStringLiteral("DTVENCIMENTO"))->AsDateTime().date();
        }
        return quantidade;
    };
    TfrmPagamentosCartao *t = abrirControle(2);
    escolher(controle<QComboBox>(t, "cbxContaBancaria"), nomeBanco);
    QCOMPARE(t->Dados()->RecordCount(), 2);
    double valorNoFormulario = 0;
    // Must exist before the click that opens the account form. It fills in the form, reads the
    // proposed amount and saves, all while that click is still waiting.
    const VigiaJanelaModal vigia([&](QWidget *janela) {
        const auto escolherNa = [janela](const char *nome, const QString &texto) {
            auto *combo = janela->findChild<QComboBox *>(QLatin1String(nome));
            // Searches for a part of the text, as the combo may show more than the description,
            // such as the group's code.
            combo->setCurrentIndex(combo->findText(texto, Qt::MatchContains));
        };
        escolherNa("cbxGrupoConta", QStringLiteral("Fatura ") + sufixo);
        escolherNa("cbxTipoCobranca", QStringLiteral("Débito ") + sufixo);
        valorNoFormulario =
            Dinheiro::deDigitado(janela->findChild<QLineEdit *>(QStringLiteral("edtValor"))->text()).paraDouble();
        // Done only now, after the list was loaded and the form opened, so the control still
        // believes the entry to be free and the clash appears when the invoice is recorded.
        if (falhaNoUltimo)
            InserirRegistro(QStringLiteral("TBD_LancamentosFaturaCartao"), {{QStringLiteral("NCHCONTA"), outraFatura},
                                                                            {QStringLiteral("NCHPAGAMENTO_CARTAO"), lancamentos.last()}});
        janela->findChild<QPushButton *>(QStringLiteral("btnGravar"))->click();
        // If the save did not close the form, cancelling it lets the click that opened it return.
        if (janela->isVisible())
            janela->findChild<QPushButton *>(QStringLiteral("btnCancelar"))->click();
    });
    controle<QPushButton>(t, "btnMontarFatura")->click();
    QVERIFY(vigia.agiu());
    QCOMPARE(valorNoFormulario, 65.5);
    // The errors are taken out here because the second row provokes one on purpose; left in the
    // session, it would fail cleanup.
    const QStringList erros = std::exchange(m_sessao->errosInesperados, {});
    const QStringList caixas = m_sessao->tirarCaixas();
    int marcados = 0;
    for (const int l : lancamentos)
        marcados += lancamentoDe(l, QStringLiteral("LEFETIVADO")).toBool() ? 1 : 0;
    if (falhaNoUltimo) {
        // The first entry was free, yet it must not be marked either: the invoice takes all its
        // entries or none.
        QCOMPARE(marcados, 0);
        // The refusal may have been noted as a box or as an error, so both lists are searched
        // together.
        QVERIFY2((caixas + erros).join(u'\n').contains(QStringLiteral("já faz parte da fatura")),
                 qPrintable((caixas + erros).join(u'\n')));
        // The payable saved by the form must be gone again, otherwise an invoice without entries
        // would remain to be paid.
        QCOMPARE(contasDoBanco(), 0);
    } else {
        QCOMPARE(marcados, 2);
        QCOMPARE(caixas.last(), QStringLiteral("Aviso | Fatura montada com sucesso."));
        // Two entries make a single payable. This call also fills in `vencimento` for the
        // comparison that follows, so it has to come first.
        QCOMPARE(contasDoBanco(), 1);
        // Due on the card's next invoice after the last day listed.
        QCOMPARE(vencimento, TContasBancarias::ProximoVencimentoFatura(DataHoraServidor().date(), 10, 10));
        // Every entry posted: none left to list.
        QCOMPARE(t->Dados()->RecordCount(), 0);
    }
}

int main(int argc, char *argv[])
{
    return ExecutarTambemEmPostgres<TstMovimentosCartaoFinanceiro>(argc, argv);
}

#include "tst_movimentoscartaofinanceiro.moc"
