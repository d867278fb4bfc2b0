/*
 * Drives the card receipt, settlement and cheque dialogs through their own widgets, then checks
 * what they hand back or what reaches the database. initTestCase opens the session and inserts the
 * shared bank, bank account, card operator and payment types, whose keys stay in c for the tests.
 * A settlement test adds its own account, sets a VigiaJanelaModal before the click that opens the
 * modal dialog, and afterwards reads the result by direct SQL through m_direto. Message boxes pile
 * up in m_sessao until tirarCaixas takes them, so a comparison covers the boxes since the last
 * take.
 */
#include "apoioregistros.h"
#include "parcelaspagamento.h"
#include "principalteste.h"
#include "sessaoteste.h"
#include "respostapagamento.h"
#include "tfrmpagamento.h"
#include "tfrmrecebimentocartao.h"
#include "uobjfinanceiro.h"
#include "vigiajanelamodal.h"

#include "bancodireto.h"
#include "dmbelvane.h"
#include "uobjinstancia.h"
#include "untdll.h"
#include "untmetodosglobais.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <memory>

namespace {

using ApoioRegistros::inserir;

// Keys of the rows initTestCase inserts once and the tests then share. Zero means not inserted
// yet.
struct Cadastros
{
    int contaBancaria = 0;
    int banco = 0;
    int operadora = 0;
    int cartao = 0;
    int cheque = 0;
};

// The result follows the order of the child widgets, and callers compare it as a whole list, so a
// missing, extra or misplaced option fails the test. With no options on screen it is empty.
QStringList legendas(QWidget *janela)
{
    QStringList textos;
    for (QRadioButton *b : janela->findChildren<QRadioButton *>())
        textos.append(b->text());
    return textos;
}

// Reads row 0 only, which is enough for the one-row sets the receipt dialog hands back.
QVariant campo(const ConjuntoDados &dados, const char *nome)
{
    return LancamentoPagamento::Valor(dados, 0, QLatin1StringView(nome));
}

// The payment entry's first line on screen (the designed template line is
// hidden and left out).
template <typename T>
T *daLinha(QWidget *janela, const char *nome)
{
    // The template and the lines on screen share object names, so findChild alone could return the
    // template's widget. The parent's name tells them apart: the template's widgets sit directly
    // in "pnlLinha".
    for (T *w : janela->findChildren<T *>(QLatin1String(nome))) {
        if (w->parentWidget()->objectName() != QStringLiteral("pnlLinha"))
            return w;
    }
    // Reached when nothing but the template matches. Callers use the pointer unchecked, so the
    // window must already show a line.
    return nullptr;
}

// The button is found by its count, 2 giving "rdbParcela2", and used unchecked. The option must
// therefore be listed already, which needs an operator chosen in the dialog.
void escolherParcelas(QWidget *janela, int parcelas)
{
    janela->findChild<QRadioButton *>(QStringLiteral("rdbParcela%1").arg(parcelas))->setChecked(true);
}

} // namespace

// The card receipt dialog, a receivable settled by card and a payable
// settled by the company's own cheque, against the stand-in.
class TstCartoesChequesQuitacao final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void descricaoParcela_data();
    void descricaoParcela();
    void recebimentoEntregaALinha();
    void recebimentoComChaveGravaUmaVez();
    void quitacaoComCartao_data();
    void quitacaoComCartao();
    void quitacaoComCartaoDaEmpresa();
    void quitacaoComChequeProprio_data();
    void quitacaoComChequeProprio();
    void lancamentoDePagamentoComCartao();

private:
    // Inserts an open account and returns its key. tipoCobranca is the key of a payment type, and
    // valor goes into both the value and the total.
    int conta(TTipoConta tipo, int tipoCobranca, double valor);
    // Returns 0 when the account has no payment, which is how the cancelled cases are recognised.
    int pagamentoDaConta(TTipoConta tipo, int conta) const;
    int contar(const QString &sql, int chave) const;
    Dinheiro dinheiro(const QVariant &valor) const;

    // Declared before m_direto, so it is destroyed after it: the direct connection is made on this
    // session's database and goes first.
    std::unique_ptr<SessaoTeste> m_sessao;
    std::unique_ptr<BancoDireto> m_direto;
    Cadastros c;
};

void TstCartoesChequesQuitacao::initTestCase()
{
    m_sessao = std::make_unique<SessaoTeste>();
    // A failed check returns from initTestCase at once, so m_direto is never built on a session
    // that did not start, and Qt Test then skips the tests.
    QVERIFY2(m_sessao->pronta(), qPrintable(m_sessao->erro()));
    m_direto = std::make_unique<BancoDireto>(m_sessao->servidor().banco(), QStringLiteral("cartoescheques"));
    // The bank comes first because the bank account stores its key, and the payment types further
    // down need the account and the operator in turn.
    c.banco = inserir(QStringLiteral("TBD_Bancos"), {{QStringLiteral("TCODIGOBANCO"), QStringLiteral("341")},
                                                     {QStringLiteral("TDESCRICAO"), QStringLiteral("Banco do cheque")}});
    c.contaBancaria = inserir(QStringLiteral("TBD_ContasBancarias"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Movimento")},
                                                                      {QStringLiteral("TAGENCIA"), QStringLiteral("0001")},
                                                                      {QStringLiteral("TCC"), QStringLiteral("777-1")},
                                                                      {QStringLiteral("NBANCO"), c.banco},
                                                                      {QStringLiteral("LATIVA"), 1}});
    // Row 1 and 2 without interest, row 3 with 3%; a share below 30,00 ends
    // the options.
    c.operadora = inserir(QStringLiteral("TBD_OperadorasCartao"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Rede teste")},
                                                                   {QStringLiteral("NDIAPAGAMENTO"), 30},
                                                                   {QStringLiteral("LDEBITO"), 0},
                                                                   {QStringLiteral("LATIVO"), 1}});
    // A row's position is its number of instalments. For a value of 100 the third row gives 103 /
    // 3 = 34,33, still above the minimum, while the fourth gives 100 / 4 = 25,00, below 30,00, so
    // three options are expected.
    for (double juros : {0.0, 0.0, 3.0, 0.0})
        inserir(QStringLiteral("TBD_ParcelasOperadoraCartao"), {{QStringLiteral("NCHOPERADORA_CARTAO"), c.operadora},
                                                                {QStringLiteral("NTAXA_OPERADORA"), 2.5},
                                                                {QStringLiteral("NTAXA_JUROS"), juros},
                                                                {QStringLiteral("NVALOR_MINIMO_PARCELA"), 30.0}});
    // This type carries a default operator and a bank account. The receipt dialog is given only
    // the type's key, yet must come up with that operator and return that account.
    c.cartao = inserir(QStringLiteral("TBD_TiposPagamento"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Cartão de crédito")},
                                                             {QStringLiteral("NTIPO"), int(tcContaReceber)},
                                                             {QStringLiteral("NMODALIDADE"), int(mpCartao)},
                                                             {QStringLiteral("NCONTABANCARIA"), c.contaBancaria},
                                                             {QStringLiteral("NCHOPERADORA_CARTAO_PADRAO"), c.operadora}});
    // No bank account is set here, so the one expected on the cheque has to come from the account
    // being paid.
    c.cheque = inserir(QStringLiteral("TBD_TiposPagamento"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Cheque da empresa")},
                                                             {QStringLiteral("NTIPO"), int(tcContaPagar)},
                                                             {QStringLiteral("NMODALIDADE"), int(mpCheque)}});
}

void TstCartoesChequesQuitacao::init()
{
    // Runs before each test and each data row, dropping boxes left by the previous one so that
    // they cannot upset the next comparison.
    m_sessao->tirarCaixas();
    m_sessao->respostaPerguntas = true;
}

void TstCartoesChequesQuitacao::cleanup()
{
    // An error collected during the test fails it here even if the test's own checks all passed.
    QVERIFY2(m_sessao->errosInesperados.isEmpty(), qPrintable(m_sessao->errosInesperados.join('\n')));
    m_sessao->errosInesperados.clear();
}

int TstCartoesChequesQuitacao::conta(TTipoConta tipo, int tipoCobranca, double valor)
{
    // Anything other than tcContaPagar becomes a receivable. The company's key is taken from the
    // running instance, not from a row inserted here.
    return inserir(tipo == tcContaPagar ? QStringLiteral("TBD_ContaPagar") : QStringLiteral("TBD_ContaReceber"),
                   {{QStringLiteral("TDESCRICAO"), QStringLiteral("Conta de teste")},
                    {QStringLiteral("NVALOR"), valor},
                    {QStringLiteral("NVALORTOTAL"), valor},
                    {QStringLiteral("NSTATUS"), int(scAberta)},
                    {QStringLiteral("NTIPOCOBRANCA"), tipoCobranca},
                    {QStringLiteral("NCONTABANCARIA"), c.contaBancaria},
                    {QStringLiteral("DTVENCIMENTO"), QDate(2031, 9, 10)},
                    {QStringLiteral("DTCOMPETENCIA"), QDate(2031, 9, 1)},
                    {QStringLiteral("NCHEMPRESA"), dm->Instancia()->InformacoesEmpresa.Codigo}});
}

int TstCartoesChequesQuitacao::pagamentoDaConta(TTipoConta tipo, int chave) const
{
    // MAX picks the newest payment of the account. Without payments it still yields one row
    // holding NULL, which toInt turns into 0.
    return m_direto
        ->valor(QStringLiteral("SELECT MAX(CHAVE) FROM %1 WHERE NCONTA = :C")
                    .arg(tipo == tcContaPagar ? QStringLiteral("TPAGAMENTOSEFETUADOS") : QStringLiteral("TPAGAMENTOSRECEBIDOS")),
                {{QStringLiteral("C"), chave}})
        .toInt();
}

int TstCartoesChequesQuitacao::contar(const QString &sql, int chave) const
{
    // The query must return a single number and name its key :C, the only parameter bound here.
    // Other values have to be written into the text by the caller.
    return m_direto->valor(sql, {{QStringLiteral("C"), chave}}).toInt();
}

// A money column read straight from the database: SQLite keeps
// ten-thousandths, PostgreSQL a decimal.
Dinheiro TstCartoesChequesQuitacao::dinheiro(const QVariant &valor) const
{
    // The same 34,33 arrives as the integer 343300 from SQLite and as the decimal 34.33 from
    // PostgreSQL. Text that does not parse falls back to a default Dinheiro.
    return m_sessao->servidor().banco().startsWith(QStringLiteral("postgres"))
               ? Dinheiro::deTexto(valor.toString()).value_or(Dinheiro())
               : Dinheiro::deUnidades(valor.toLongLong());
}

// The caption of each option: the share and the whole charged, which with
// exact shares is not k times the smallest share.
void TstCartoesChequesQuitacao::descricaoParcela_data()
{
    QTest::addColumn<int>("parcela");
    QTest::addColumn<int>("chave");
    // Amounts travel as text and are parsed by Dinheiro, so no rounding of a double gets into the
    // expected captions.
    QTest::addColumn<QString>("valorParcela");
    QTest::addColumn<double>("juros");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("esperado");
    // Key 0 with one instalment reads "à vista". The dialog's own first option, which has a stored
    // row behind it, is expected as "1 x R$ 100,00 (Sem juros)" instead.
    QTest::newRow("à vista") << 1 << 0 << "100" << 0.0 << "100" << QStringLiteral("R$ 100,00 à vista");
    QTest::newRow("sem juros") << 2 << 5 << "50" << 0.0 << "100" << QStringLiteral("2 x R$ 50,00 (Sem juros) = R$ 100,00");
    // Three times 34,33 is 102,99, one cent short of the 103,00 charged, so the total has to be
    // passed in and cannot be worked out from the share.
    QTest::newRow("juros, partes exatas") << 3 << 6 << "34.33" << 3.0 << "103"
                                          << QStringLiteral("3 x R$ 34,33 (3% de juros) = R$ 103,00");
    // Also covers the number formats: 1250.5 is padded to two decimals, gets no thousands
    // separator, and the rate 2.5 is written with a comma.
    QTest::newRow("milhares sem ponto") << 12 << 7 << "1250.5" << 2.5 << "15006"
                                        << QStringLiteral("12 x R$ 1250,50 (2,5% de juros) = R$ 15006,00");
}

void TstCartoesChequesQuitacao::descricaoParcela()
{
    QFETCH(int, parcela);
    QFETCH(int, chave);
    QFETCH(QString, valorParcela);
    QFETCH(double, juros);
    QFETCH(QString, total);
    QFETCH(QString, esperado);
    // The parsed amounts are dereferenced without a check, so a new data row must hold text that
    // Dinheiro can read.
    QCOMPARE(TfrmRecebimentoCartao::DescricaoParcela(parcela, chave, *Dinheiro::deTexto(valorParcela), juros,
                                                     *Dinheiro::deTexto(total)),
             esperado);
}

// Without a payment key the dialog only hands the row back: the payment
// type's operator comes chosen, its options for the value are listed, and
// the expected date is the receipt's date plus the operator's days.
void TstCartoesChequesQuitacao::recebimentoEntregaALinha()
{
    // The second argument is the payment key, and 0 means there is none. The receipt time of 10:30
    // matters later, as the expected date must come out at midnight.
    TfrmRecebimentoCartao form(nullptr, 0, c.cartao, Dinheiro::deReais(100), QDateTime(QDate(2031, 3, 5), QTime(10, 30)));
    form.show();
    auto *operadoras = form.findChild<QComboBox *>(QStringLiteral("cboOperadoraCartao"));
    QCOMPARE(operadoras->currentData().toInt(), c.operadora);
    QCOMPARE(legendas(&form), (QStringList{QStringLiteral("1 x R$ 100,00 (Sem juros) = R$ 100,00"),
                                           QStringLiteral("2 x R$ 50,00 (Sem juros) = R$ 100,00"),
                                           QStringLiteral("3 x R$ 34,33 (3% de juros) = R$ 103,00")}));
    // The first option is ticked on opening, so the count of 2 checked below can only come from
    // the choice made by the test.
    QVERIFY(form.findChild<QRadioButton *>(QStringLiteral("rdbParcela1"))->isChecked());

    // With no operator the options vanish and OK is refused with a box. The dialog stays open,
    // which lets the test carry on with the same form.
    operadoras->setCurrentIndex(-1);
    QVERIFY(legendas(&form).isEmpty());
    form.findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    QCOMPARE(m_sessao->tirarCaixas(), QStringList{QStringLiteral("Ops! | Nenhuma operadora foi selecionada.")});
    QVERIFY(form.isVisible());

    // Choosing the operator again lists the options anew. It must come before escolherParcelas,
    // which needs the button for two instalments to exist.
    operadoras->setCurrentIndex(operadoras->findData(c.operadora));
    escolherParcelas(&form, 2);
    form.findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    QCOMPARE(form.result(), int(QDialog::Accepted));
    const ConjuntoDados &d = form.DadosRecebimentoCartao();
    QCOMPARE(d.linhas.size(), 1);
    // One row stands for both instalments: count 2, number 1, share 50. It carries NTIPO 3, while
    // the entries written for a received payment are counted with NTIPO 1.
    QCOMPARE(campo(d, "NTIPO").toInt(), 3);
    QCOMPARE(campo(d, "NPARCELAS").toInt(), 2);
    QCOMPARE(campo(d, "NPARCELA").toInt(), 1);
    QCOMPARE(campo(d, "NVALORPARCELA").toDouble(), 50.0);
    QCOMPARE(campo(d, "NCHOPERADORA_CARTAO").toInt(), c.operadora);
    QCOMPARE(campo(d, "NCONTABANCARIA").toInt(), c.contaBancaria);
    QCOMPARE(campo(d, "NTAXA_OPERADORA").toDouble(), 2.5);
    QVERIFY(campo(d, "NCHPAGAMENTO").isNull());
    // The operator's 30 days from 5 March 2031 end on 4 April, and the time of day is dropped.
    QCOMPARE(campo(d, "DTPREVISTADEBITO").toDateTime(), QDateTime(QDate(2031, 4, 4), QTime(0, 0)));

    // Re-edited, the dialog opens on the operator and count chosen before.
    TfrmRecebimentoCartao outra(nullptr, d, c.cartao, Dinheiro::deReais(100), QDateTime(QDate(2031, 3, 5), QTime(10, 30)));
    // A new dialog ticks the first option, so finding the second one ticked proves that the count
    // was read from the row passed in.
    QVERIFY(outra.findChild<QRadioButton *>(QStringLiteral("rdbParcela2"))->isChecked());
}

// With the key of a received payment, OK posts the receipt: the payment's
// value with the option's interest in exact monthly shares; asked again for
// the same payment, the server writes nothing more.
void TstCartoesChequesQuitacao::recebimentoComChaveGravaUmaVez()
{
    const int contaReceber = conta(tcContaReceber, c.cartao, 100);
    // The payment is inserted directly, without the settlement form, because the dialog only needs
    // a key to post against.
    const int pagamento = inserir(QStringLiteral("TBD_PagamentosRecebidos"), {{QStringLiteral("NCONTA"), contaReceber},
                                                                             {QStringLiteral("NCHTIPO_PAGAMENTO"), c.cartao},
                                                                             {QStringLiteral("NVALOR"), 100.0}});
    const QString parcelas = QStringLiteral("SELECT COUNT(*) FROM TPAGAMENTOSCARTAO WHERE NCHPAGAMENTO = :C AND NTIPO = 1");
    // Both rounds build a new dialog on the same payment key and must end accepted. The count
    // stays at 3 after the second round, where a repeated posting would give 6.
    for (int vez = 0; vez < 2; ++vez) {
        TfrmRecebimentoCartao form(nullptr, pagamento, c.cartao, Dinheiro::deReais(100),
                                   QDateTime(QDate(2031, 3, 5), QTime(10, 30)));
        form.show();
        escolherParcelas(&form, 3);
        form.findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
        QCOMPARE(m_sessao->tirarCaixas(), QStringList());
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(contar(parcelas, pagamento), 3);
    }
    // Ordering by instalment number is what lets the shares and dates be compared by position.
    QSqlQuery q = m_direto->executar(QStringLiteral("SELECT NVALORPARCELA, DTPREVISTADEBITO FROM TPAGAMENTOSCARTAO "
                                                    "WHERE NCHPAGAMENTO = :C ORDER BY NPARCELA"),
                                     {{QStringLiteral("C"), pagamento}});
    QStringList valores;
    QList<QDate> datas;
    while (q.next()) {
        valores.append(dinheiro(q.value(0)).formatadoSemSimbolo(2));
        datas.append(q.value(1).toDateTime().date());
    }
    // The option charges 100 plus 3%, so 103,00. Two shares of 34,33 make 68,66, and the last one
    // takes the remaining 34,34, so the sum is exact.
    QCOMPARE(valores, (QStringList{"34,33", "34,33", "34,34"}));
    // The first date is the receipt's plus 30 days, and the others follow by calendar month. Steps
    // of 30 days would give 3 June for the third, not 4 June.
    QCOMPARE(datas, (QList<QDate>{QDate(2031, 4, 4), QDate(2031, 5, 4), QDate(2031, 6, 4)}));
}

// A receivable's card line opens the receipt dialog; confirmed, the
// settlement writes the line with its card entries at once; cancelled,
// nothing is written and the account stays open.
void TstCartoesChequesQuitacao::quitacaoComCartao_data()
{
    QTest::addColumn<bool>("cancelar");
    QTest::newRow("confirmado") << false;
    QTest::newRow("cancelado") << true;
}

void TstCartoesChequesQuitacao::quitacaoComCartao()
{
    QFETCH(bool, cancelar);
    const int chave = conta(tcContaReceber, c.cartao, 100);
    QString titulo;
    {
        // The form works on this object through a pointer, so it is declared first and outlives
        // the form. The block closes both before the stored result is read.
        TContaReceber dados(chave);
        TfrmPagamento form(nullptr, &dados, false);
        form.show();
        // Set before the click below, because the click opens a modal dialog and does not return
        // until that dialog is closed. The callback does the user's part meanwhile.
        const VigiaJanelaModal vigia([&titulo, cancelar](QWidget *janela) {
            // The title is only stored here and compared later, since a failed QCOMPARE inside the
            // callback would leave the callback and not the test.
            titulo = janela->windowTitle();
            if (cancelar) {
                janela->findChild<QPushButton *>(QStringLiteral("btnCancelar"))->click();
                return;
            }
            escolherParcelas(janela, 2);
            janela->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
        });
        form.findChild<QPushButton *>(QStringLiteral("btnEfetuarPagamento"))->click();
        // Without this check a settlement that never opened the dialog could pass for one that
        // did.
        QVERIFY(vigia.agiu());
        QCOMPARE(m_sessao->tirarCaixas(), QStringList{cancelar ? QStringLiteral("Atenção | Pagamento cancelado pelo usuário.")
                                                                : QStringLiteral("Aviso | Pagamento efetuado com sucesso!")});
    }
    QCOMPARE(titulo, QStringLiteral("Recebimento em cartão"));
    // Loaded again by key, so the status checked is the stored one and not what the form left in
    // memory.
    const TContaReceber depois(chave);
    QCOMPARE(depois.GetInt(TFinanceiro::Status), int(cancelar ? scAberta : scQuitada));
    const int pagamento = pagamentoDaConta(tcContaReceber, chave);
    // Covers both rows: a cancelled settlement must leave no payment, a confirmed one must leave
    // one.
    QCOMPARE(pagamento == 0, cancelar);
    // Two instalments were chosen, so two entries are expected. After a cancellation the key is 0
    // and nothing matches.
    QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM TPAGAMENTOSCARTAO WHERE NCHPAGAMENTO = :C AND NTIPO = 1"), pagamento),
             cancelar ? 0 : 2);
}

// A payable paid by the company's debit card: the card entry reaches the
// server with the settlement, in the fields' own order, and is posted to
// the bank account at once.
void TstCartoesChequesQuitacao::quitacaoComCartaoDaEmpresa()
{
    // This type has neither a bank account nor an operator, so the test picks the account in the
    // dialog that opens.
    const int debito = inserir(QStringLiteral("TBD_TiposPagamento"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Débito da empresa")},
                                                                     {QStringLiteral("NTIPO"), int(tcContaPagar)},
                                                                     {QStringLiteral("NMODALIDADE"), int(mpCartao)}});
    const int chave = conta(tcContaPagar, debito, 80);
    {
        TContaPagar dados(chave);
        TfrmPagamento form(nullptr, &dados, false);
        form.show();
        const VigiaJanelaModal vigia([](QWidget *janela) {
            auto *contas = janela->findChild<QListWidget *>(QStringLiteral("lbxContaBancaria"));
            // value(0) yields a null item when nothing matches, where indexing an empty list would
            // be out of range.
            contas->setCurrentItem(contas->findItems(QStringLiteral("Movimento"), Qt::MatchContains).value(0));
            janela->findChild<QPushButton *>(QStringLiteral("btnLancarControleCartao"))->click();
        });
        form.findChild<QPushButton *>(QStringLiteral("btnEfetuarPagamento"))->click();
        QVERIFY(vigia.agiu());
        QCOMPARE(m_sessao->tirarCaixas(), QStringList{QStringLiteral("Aviso | Pagamento efetuado com sucesso!")});
    }
    QCOMPARE(TContaPagar(chave).GetInt(TFinanceiro::Status), int(scQuitada));
    // The company's own card is written with NTIPO 2, unlike the 1 of a receivable, and as a
    // single instalment already marked LEFETIVADO.
    QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM TPAGAMENTOSCARTAO WHERE NCHPAGAMENTO = :C AND NTIPO = 2 "
                                   "AND LEFETIVADO = 1 AND NPARCELAS = 1"),
                    pagamentoDaConta(tcContaPagar, chave)),
             1);
}

// A payable's cheque line opens the cheques form on the company's own
// cheque, drawn on the account's bank account; saved, the cheque is written
// with the settlement; cancelled, nothing is written.
void TstCartoesChequesQuitacao::quitacaoComChequeProprio_data()
{
    QTest::addColumn<bool>("cancelar");
    QTest::newRow("gravado") << false;
    QTest::newRow("cancelado") << true;
}

void TstCartoesChequesQuitacao::quitacaoComChequeProprio()
{
    QFETCH(bool, cancelar);
    const int chave = conta(tcContaPagar, c.cheque, 100);
    QStringList vistos;
    {
        TContaPagar dados(chave);
        TfrmPagamento form(nullptr, &dados, false);
        form.show();
        const VigiaJanelaModal vigia([&vistos, cancelar](QWidget *janela) {
            const auto texto = [janela](const char *nome) { return janela->findChild<QLineEdit *>(QLatin1String(nome))->text(); };
            // What the form shows is copied before anything is typed or closed, so the same
            // expectation holds for the saved and the cancelled row.
            vistos = QStringList{janela->windowTitle(), texto("edtDescricao"), texto("edtAgenciaCheque"),
                                 texto("edtContaCorrenteCheque"), texto("edtValorCheque")};
            // Works as a marker: the expected list has five items, so an editable value field adds
            // a sixth and fails the comparison.
            if (janela->findChild<QLineEdit *>(QStringLiteral("edtValorCheque"))->isEnabled())
                vistos.append(QStringLiteral("valor editável"));
            if (cancelar) {
                // Closing the window counts as giving up the cheque. Two boxes then follow in a
                // fixed order, where cancelling a card receipt brings only the second of them.
                janela->close();
                return;
            }
            // The leading zeros are deliberate input: the number is compared as the text '000451'
            // in the database.
            QTest::keyClicks(janela->findChild<QLineEdit *>(QStringLiteral("edtNumeroCheque")), QStringLiteral("000451"));
            janela->findChild<QPushButton *>(QStringLiteral("btnGravar"))->click();
        });
        form.findChild<QPushButton *>(QStringLiteral("btnEfetuarPagamento"))->click();
        QVERIFY(vigia.agiu());
        QCOMPARE(m_sessao->tirarCaixas(),
                 cancelar ? (QStringList{QStringLiteral("Ops! | Procedimento de quitação cancelado."),
                                         QStringLiteral("Atenção | Pagamento cancelado pelo usuário.")})
                          : QStringList{QStringLiteral("Aviso | Pagamento efetuado com sucesso!")});
    }
    QCOMPARE(vistos, (QStringList{QStringLiteral("Cadastro de Cheques"), dm->Instancia()->InformacoesEmpresa.RazaoSocial,
                                  QStringLiteral("0001"), QStringLiteral("777-1"), QStringLiteral("100,00")}));
    const TContaPagar depois(chave);
    QCOMPARE(depois.GetInt(TFinanceiro::Status), int(cancelar ? scAberta : scQuitada));
    const int pagamento = pagamentoDaConta(tcContaPagar, chave);
    QCOMPARE(pagamento == 0, cancelar);
    QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM TCHEQUES WHERE NCHPAGAMENTO = :C AND NTIPO = 1 AND NSTATUS = 1 "
                                   "AND TNUMEROCHEQUE = '000451' AND TAGENCIACHEQUE = '0001'"),
                    pagamento),
             cancelar ? 0 : 1);
    // contar binds only :C, so the bank account and bank keys are written into the query with arg.
    QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM TCHEQUES WHERE NCHPAGAMENTO = :C AND NCONTABANCARIADEPOSITADO = %1 "
                                   "AND NBANCOCHEQUE = %2")
                        .arg(c.contaBancaria)
                        .arg(c.banco),
                    pagamento),
             cancelar ? 0 : 1);
    // Only for the saved row, as a cancelled one has no cheque whose value could be read.
    if (!cancelar)
        QCOMPARE(dinheiro(m_direto->valor(QStringLiteral("SELECT NVALORCHEQUE FROM TCHEQUES WHERE NCHPAGAMENTO = :C"),
                                          {{QStringLiteral("C"), pagamento}})),
                 Dinheiro::deReais(100));
}

// The library's payment entry: a card line gets its data from the receipt
// dialog, and the answer carries the receipt row for the server to split.
void TstCartoesChequesQuitacao::lancamentoDePagamentoComCartao()
{
    TMetodosFinanceiro *f = DllFinanceiro();
    QVERIFY(f && f->LancarPagamento);
    const int cartao = c.cartao;
    // Held outside the callback that creates it, so the second watcher is still alive while the
    // receipt dialog is open.
    std::unique_ptr<VigiaJanelaModal> recebimento;
    QString titulo;
    const VigiaJanelaModal entrada([&](QWidget *janela) {
        auto *tipo = daLinha<QComboBox>(janela, "cboTipoPagamento");
        auto *valor = daLinha<QLineEdit>(janela, "edtValor");
        tipo->setCurrentIndex(tipo->findData(cartao));
        valor->setText(QStringLiteral("100,00"));
        // setText does not emit editingFinished, so the signal is sent by hand to make the form
        // take the value as if it had been typed.
        Q_EMIT valor->editingFinished();
        // Created once the entry window is already up, so the next dialog to open is the card
        // receipt.
        recebimento = std::make_unique<VigiaJanelaModal>([&titulo](QWidget *dialogo) {
            titulo = dialogo->windowTitle();
            escolherParcelas(dialogo, 2);
            dialogo->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
        });
        // This click returns after the receipt dialog has been confirmed. Finishing comes second
        // because the line needs its card data by then.
        daLinha<QToolButton>(janela, "btnInfo")->click();
        janela->findChild<QPushButton *>(QStringLiteral("btnFinalizar"))->click();
    });
    // The call blocks until the entry window is finished by the watcher above, and its answer
    // comes back as text.
    const QString texto = TextoRecebido(f->LancarPagamento(tcContaReceber, 100.0, DataParaSerial(QDate(2031, 1, 10))));
    QVERIFY(entrada.agiu());
    QCOMPARE(titulo, QStringLiteral("Recebimento em cartão"));
    const auto r = RespostaPagamento::ler(texto.toUtf8(), nullptr);
    QVERIFY2(r, qPrintable(texto));
    // Two instalments were chosen, yet a single row comes back, holding the count of 2 and the
    // first date: 10 January plus 30 days is 9 February.
    QCOMPARE(r->cartoes.size(), 1);
    QVERIFY(r->cartoes[0]);
    QCOMPARE(campo(*r->cartoes[0], "NTIPO").toInt(), 3);
    QCOMPARE(campo(*r->cartoes[0], "NPARCELAS").toInt(), 2);
    QCOMPARE(campo(*r->cartoes[0], "DTPREVISTADEBITO").toDateTime(), QDateTime(QDate(2031, 2, 9), QTime(0, 0)));
}

int main(int argc, char *argv[])
{
    // The class goes to a shared runner instead of QTEST_MAIN. dinheiro() has a branch for each
    // database, so amounts compare alike on both.
    return ExecutarTambemEmPostgres<TstCartoesChequesQuitacao>(argc, argv);
}

#include "tst_cartoeschequesquitacao.moc"
