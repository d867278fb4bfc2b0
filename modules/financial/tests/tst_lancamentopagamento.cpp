/*
 * Drives the payment entry form, the card form and the exported function table the way a user
 * would, then checks the screen, the errors and the records handed back. The static helpers find
 * line widgets, type into them and read fields of the answers, while one session built before the
 * first test is shared by all of them. Forms built in a test are operated directly; dialogs opened
 * inside a blocking call are operated by a watcher set up beforehand. Errors are taken out of the
 * session as they are read, so checks must follow the order of the actions that cause them.
 */
#include "apoioregistros.h"
#include "parcelaspagamento.h"
#include "principalteste.h"
#include "sessaoteste.h"
#include "tfrmdadoscartao.h"
#include "tfrmlancarpagamento.h"
#include "vigiajanelamodal.h"

#include "untdll.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>

namespace {

using ApoioRegistros::inserir;

// The errors shown, leaving the questions aside.
QStringList erros(SessaoTeste &sessao)
{
    // Taking the messages also removes them: a test that has read a refusal can later expect an
    // empty list from the same session.
    return sessao.tirarErros();
}

// Inserts a payment type and returns its key, which the tests later look up in the combo boxes. It
// defaults to the receivable side; the card tests pass tcContaPagar instead.
int tipoPagamento(const QString &descricao, TModalidadesPagamento modalidade, int tipoConta = tcContaReceber)
{
    return inserir(QStringLiteral("TBD_TiposPagamento"), {{QStringLiteral("TDESCRICAO"), descricao},
                                                           {QStringLiteral("NTIPO"), tipoConta},
                                                           {QStringLiteral("NMODALIDADE"), int(modalidade)}});
}

// The lines on screen (the designed template line is hidden and left out).
template <typename T>
QList<T *> daLinha(QWidget *form, const char *nome)
{
    // Lines repeat the same object names, so a widget is told apart by its position in this list.
    // Callers take index 0 for the first line, 1 for the second.
    QList<T *> lista;
    for (T *w : form->findChildren<T *>(QLatin1String(nome))) {
        // The test looks at the direct parent, so it works for widgets placed straight in the line
        // panel; one nested deeper in the template would be let through.
        if (w->parentWidget()->objectName() != QStringLiteral("pnlLinha"))
            lista.append(w);
    }
    return lista;
}

// Builds a fresh list on each call. Call it again after adding or removing a line, because an
// earlier list may hold pointers to widgets that are gone.
QList<QLineEdit *> valores(QWidget *form)
{
    return daLinha<QLineEdit>(form, "edtValor");
}

// The texts come as displayed, in line order and with a decimal comma, so comparisons cover
// formatting as well as amounts.
QStringList textosValores(QWidget *form)
{
    QStringList textos;
    for (QLineEdit *e : valores(form))
        textos.append(e->text());
    return textos;
}

void digitar(QLineEdit *edicao, const QString &texto)
{
    edicao->setText(texto);
    // QLineEdit emits editingFinished on Enter or loss of focus, not on setText. Emitting it by
    // hand runs whatever the form does once typing is over.
    Q_EMIT edicao->editingFinished();
}

// Selects by the record key kept as item data, not by the visible text. An unknown key makes
// findData return -1, which leaves the combo with nothing selected.
void escolherTipo(QComboBox *combo, int chave)
{
    combo->setCurrentIndex(combo->findData(chave));
}

// The row index starts at zero, unlike the NPARCELA field stored in the rows, which starts at 1.
QVariant campo(const ConjuntoDados &dados, int linha, const char *nome)
{
    return LancamentoPagamento::Valor(dados, linha, QLatin1StringView(nome));
}

// An answer of one installment of `valor` paid in cash, for `total`.
RespostaPagamento respostaAVista(const Dinheiro &total, const QList<Dinheiro> &parcelas, int tipo)
{
    // The installment count is taken from the list, so the condition and the lines agree. The
    // total is passed separately and is not checked against the sum: the caller must supply
    // matching amounts, such as 60 + 40 for 100.
    CondicaoPagamentoEntrada c;
    c.Valor = total;
    c.QuantidadeParcelas = int(parcelas.size());
    TParcelasPagamento lista;
    for (const Dinheiro &v : parcelas) {
        TParcelaPagamento p;
        p.Valor = v;
        p.TipoPagamento.ID = tipo;
        // Every line gets the same due date, equal to the base date the re-edit test gives the
        // form.
        p.DataVencimento = QDate(2031, 1, 10);
        lista.append(p);
    }
    return LancamentoPagamento::Resposta(c, lista);
}

} // namespace

// Qt Test runs the private slots in declared order and pairs each _data slot with the test of the
// same name. Since the class is declared in a .cpp file, its moc output has to be included at the
// end of that file.
class TstLancamentoPagamento final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void diferencaTrocoOuFalta_data();
    void diferencaTrocoOuFalta();
    void condicaoEmPartesExatas();
    void reedicao_data();
    void reedicao();
    void recalcularEmPartesExatas();
    void chequeRecebido();
    void entradasPelaBiblioteca();
    void pagamentoRegistradoNoServidor();
    void condicaoDocumentoSemValor();
    void cartaoCreditoCorrigidoAMao();
    void cartaoDebito();
    void cartaoCancelado();

private:
    // Created in initTestCase and kept until the object is destroyed, so the tests share one
    // session and the rows they insert through it.
    std::unique_ptr<SessaoTeste> m_sessao;
    // Key of the cash payment type inserted at the start; tests that need a plain type with no
    // extra data use it.
    int m_dinheiro = 0;
};

void TstLancamentoPagamento::initTestCase()
{
    // The session must be ready before the first insert. If this check fails, Qt Test skips the
    // test functions, so none runs with m_dinheiro still at 0.
    m_sessao = std::make_unique<SessaoTeste>();
    QVERIFY2(m_sessao->pronta(), qPrintable(m_sessao->erro()));
    m_dinheiro = tipoPagamento(QStringLiteral("Dinheiro teste"), mpDinheiro);
}

void TstLancamentoPagamento::init()
{
    // Runs before each test and each data row. Boxes left over are discarded and the answer to
    // questions goes back to true, so one case does not influence the next.
    m_sessao->tirarCaixas();
    m_sessao->respostaPerguntas = true;
}

void TstLancamentoPagamento::cleanup()
{
    // Catches errors no test asked about: even when a test's own checks passed, an entry in this
    // list fails it, with the collected texts as the message.
    QVERIFY2(m_sessao->errosInesperados.isEmpty(), qPrintable(m_sessao->errosInesperados.join('\n')));
    m_sessao->errosInesperados.clear();
}

// More paid than the total is change and is accepted; less is missing and
// refused.
void TstLancamentoPagamento::diferencaTrocoOuFalta_data()
{
    // Column names must match the QFETCH names in the test. An empty "diferenca" means the label
    // is hidden, and an empty "recusa" means the form accepts.
    QTest::addColumn<QString>("pago");
    QTest::addColumn<QString>("diferenca");
    QTest::addColumn<QString>("recusa");
    QTest::newRow("troco") << "120,00" << QStringLiteral("Troco R$ 20,00") << QString();
    // The difference is paid minus total: 99,00 - 100,00 gives -1,00, shown with its sign, while
    // 120,00 gives a change of 20,00.
    QTest::newRow("falta") << "99,00" << QStringLiteral("Falta -R$ 1,00")
                           << QStringLiteral("A soma das parcelas é diferente do valor total.");
    QTest::newRow("igual") << "100,00" << QString() << QString();
}

void TstLancamentoPagamento::diferencaTrocoOuFalta()
{
    QFETCH(QString, pago);
    QFETCH(QString, diferenca);
    QFETCH(QString, recusa);
    TfrmLancarPagamento form(nullptr, tcContaReceber, Dinheiro::deReais(100), QDate(2031, 1, 10));
    // isVisible is false for any child of a window not yet shown, so without this call the label
    // check below would see no difference in every row.
    form.show();
    escolherTipo(daLinha<QComboBox>(&form, "cboTipoPagamento").value(0), m_dinheiro);
    digitar(valores(&form).value(0), pago);
    auto *rotulo = form.findChild<QLabel *>(QStringLiteral("lblDiferenca"));
    // A hidden label is read as an empty text, so stale text left in it does not count.
    QCOMPARE(rotulo->isVisible() ? rotulo->text() : QString(), diferenca);
    form.findChild<QPushButton *>(QStringLiteral("btnFinalizar"))->click();
    QCOMPARE(erros(*m_sessao), recusa.isEmpty() ? QStringList() : QStringList{recusa});
    QCOMPARE(form.result() == QDialog::Accepted, recusa.isEmpty());
    // The line keeps what was paid, not what was due: in the change case NVALOR is 120,00 although
    // the total is 100,00.
    if (recusa.isEmpty())
        QCOMPARE(campo(form.Resposta().parcelas, 0, "NVALOR").toDouble(), Dinheiro::deDigitado(pago).paraDouble());
}

// A condition of three installments splits 100,00 into exact shares that
// add up to the total to the cent, each line on its default type.
void TstLancamentoPagamento::condicaoEmPartesExatas()
{
    const int condicao = inserir(QStringLiteral("TBD_CondicoesPagamento"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("30/60/90")},
                                                                          {QStringLiteral("NTIPO_CONDICAO"), 1},
                                                                          {QStringLiteral("LAVISTA"), 0}});
    // Three identical installments of 30 days, each with its own link to the cash type marked as
    // default; that link is what fills the type on each line without the test choosing it.
    for (int i = 0; i < 3; ++i) {
        const int linha = inserir(QStringLiteral("TBD_ParcelasCondicoesPagamento"),
                                  {{QStringLiteral("NCHCONDICAO_PAGAMENTO"), condicao},
                                   {QStringLiteral("NTIPO_VENCIMENTO"), 1},
                                   {QStringLiteral("NVENCIMENTO"), 30}});
        inserir(QStringLiteral("TBD_TiposPagamentoCondicao"), {{QStringLiteral("NCHPARCELA_CONDICAO_PAGAMENTO"), linha},
                                                                {QStringLiteral("NCHTIPO_PAGAMENTO"), m_dinheiro},
                                                                {QStringLiteral("LPADRAO"), 1}});
    }
    TfrmLancarPagamento form(nullptr, tcContaReceber, Dinheiro::deReais(100), QDate(2031, 1, 10));
    form.show();
    auto *combo = form.findChild<QComboBox *>(QStringLiteral("cboCondicaoPagamento"));
    // Selecting the condition is enough to build the lines; nothing is typed before the values are
    // read.
    combo->setCurrentIndex(combo->findData(condicao));
    // 100,00 / 3 cut to cents is 33,33, and three of those make 99,99. The missing 0,01 goes to
    // the last line, giving 33,34.
    QCOMPARE(textosValores(&form), (QStringList{"33,33", "33,33", "33,34"}));
    QCOMPARE(form.findChild<QLabel *>(QStringLiteral("lblTotalPago"))->text(), QStringLiteral("Total pago R$ 100,00"));
    QVERIFY(!form.findChild<QLabel *>(QStringLiteral("lblDiferenca"))->isVisible());
    // While a condition is selected the number of lines belongs to it, so both adding and removing
    // are out of reach.
    QVERIFY(!form.findChild<QPushButton *>(QStringLiteral("btnAdicionarParcela"))->isVisible());
    for (QToolButton *remover : daLinha<QToolButton>(&form, "btnRemoverParcela"))
        QVERIFY(!remover->isVisible());
    QList<QDate> datas;
    for (QDateEdit *d : daLinha<QDateEdit>(&form, "dtpVencimento"))
        datas.append(d->date());
    // The first line falls on the base date and each next one 30 days later, not on the same day
    // of the month: 10 January, 9 February, 11 March.
    QCOMPARE(datas, (QList<QDate>{QDate(2031, 1, 10), QDate(2031, 2, 9), QDate(2031, 3, 11)}));

    form.findChild<QPushButton *>(QStringLiteral("btnFinalizar"))->click();
    QCOMPARE(erros(*m_sessao), QStringList());
    const RespostaPagamento &r = form.Resposta();
    QCOMPARE(campo(r.condicao, 0, "NCHCONDICAO_PAGAMENTO").toInt(), condicao);
    QCOMPARE(campo(r.condicao, 0, "NQTD_PARCELAS").toInt(), 3);
    QCOMPARE(r.parcelas.linhas.size(), 3);
    // Row i carries installment number i + 1, and the cash type proves that the default reached
    // the answer and not just the screen.
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(campo(r.parcelas, i, "NPARCELA").toInt(), i + 1);
        QCOMPARE(campo(r.parcelas, i, "NCHTIPO_PAGAMENTO").toInt(), m_dinheiro);
    }
    QCOMPARE(campo(r.parcelas, 2, "NVALOR").toDouble(), 33.34);
}

// An earlier answer stands for a total within 0,009 of its own; another
// total starts a new entry.
void TstLancamentoPagamento::reedicao_data()
{
    QTest::addColumn<QString>("total");
    QTest::addColumn<QStringList>("linhas");
    // 150 is 50 away from the earlier total, so the two lines are dropped for a single empty one.
    // 100,005 is 0,005 away, inside the 0,009 tolerance, so 60,00 and 40,00 stay.
    QTest::newRow("150 refaz") << "150" << QStringList{"0,00"};
    QTest::newRow("100,005 mantém") << "100,005" << QStringList{"60,00", "40,00"};
}

void TstLancamentoPagamento::reedicao()
{
    QFETCH(QString, total);
    QFETCH(QStringList, linhas);
    const RespostaPagamento anterior =
        respostaAVista(Dinheiro::deReais(100), {Dinheiro::deReais(60), Dinheiro::deReais(40)}, m_dinheiro);
    // The result of deTexto is dereferenced unchecked, so each "total" in the data table must be a
    // text it can read.
    TfrmLancarPagamento form(nullptr, anterior, *Dinheiro::deTexto(total), QDate(2031, 1, 10));
    QCOMPARE(textosValores(&form), linhas);
    QCOMPARE(erros(*m_sessao), QStringList());
}

// "Recalcular" shares what is left over every other line, before and after,
// in exact shares; a removed line renumbers the ones after it.
void TstLancamentoPagamento::recalcularEmPartesExatas()
{
    TfrmLancarPagamento form(nullptr, tcContaReceber, Dinheiro::deReais(100), QDate(2031, 1, 10));
    form.show();
    // A new form starts with one line; the two shortcuts and the button bring it to four.
    QTest::keyClick(&form, Qt::Key_P, Qt::ControlModifier);
    QTest::keyClick(&form, Qt::Key_F1, Qt::ControlModifier);
    form.findChild<QPushButton *>(QStringLiteral("btnAdicionarParcela"))->click();
    QCOMPARE(valores(&form).size(), 4);
    auto *remover = daLinha<QToolButton>(&form, "btnRemoverParcela").value(1);
    remover->click();
    // The count is read straight after the click, so the removed line must already be out of the
    // widget tree. One merely waiting for deferred deletion would still be found.
    QCOMPARE(valores(&form).size(), 3);
    QList<QLabel *> numeros;
    for (QLabel *l : form.findChildren<QLabel *>()) {
        // The line numbers have no object name, so they are recognised by their 16pt style.
        // Changing that font size in the form, or naming the labels, empties this list.
        if (l->styleSheet().contains(QStringLiteral("16pt")) && l->objectName().isEmpty())
            numeros.append(l);
    }
    QStringList textosNumeros;
    for (QLabel *l : numeros)
        textosNumeros.append(l->text());
    QCOMPARE(textosNumeros, (QStringList{"1", "2", "3"}));

    QLineEdit *meio = valores(&form).value(1);
    digitar(meio, QStringLiteral("0,01"));
    // The action is looked up on the form and says nothing about a line; the signal from the
    // middle field comes first to tell which line is kept.
    Q_EMIT meio->customContextMenuRequested(QPoint());
    form.findChild<QAction *>(QStringLiteral("mnuRecalcularParcelas"))->trigger();
    // The middle line keeps 0,01, leaving 99,99 for two lines. Half is 49,995, so the first gets
    // 49,99 and the last takes the rest, 50,00.
    QCOMPARE(textosValores(&form), (QStringList{"49,99", "0,01", "50,00"}));
    QCOMPARE(form.findChild<QLabel *>(QStringLiteral("lblTotalPago"))->text(), QStringLiteral("Total pago R$ 100,00"));
}

// A cheque line needs its cheque; the dialog hands back a post-dated
// received cheque of the line's value.
void TstLancamentoPagamento::chequeRecebido()
{
    const int cheque = tipoPagamento(QStringLiteral("Cheque teste"), mpCheque);
    const int banco = inserir(QStringLiteral("TBD_Bancos"), {{QStringLiteral("TCODIGOBANCO"), QStringLiteral("001")},
                                                              {QStringLiteral("TDESCRICAO"), QStringLiteral("Banco teste")}});
    TfrmLancarPagamento form(nullptr, tcContaReceber, Dinheiro::deReais(100), QDate(2031, 1, 10));
    form.show();
    escolherTipo(daLinha<QComboBox>(&form, "cboTipoPagamento").value(0), cheque);
    digitar(valores(&form).value(0), QStringLiteral("100,00"));
    // The first attempt is made with type and value filled in but no cheque, so the missing cheque
    // is the one reason left for a refusal.
    form.findChild<QPushButton *>(QStringLiteral("btnFinalizar"))->click();
    QCOMPARE(erros(*m_sessao), QStringList{QStringLiteral("Favor informar os dados do cheque da parcela nº 1.")});

    QToolButton *info = daLinha<QToolButton>(&form, "btnInfo").value(0);
    QVERIFY(info->isVisible());
    {
        // The watcher has to exist before the click, because the click does not return until the
        // dialog closes. The block ends its life before the next step.
        const VigiaJanelaModal vigia([banco](QWidget *janela) {
            janela->findChild<QLineEdit *>(QStringLiteral("edtDescricao"))->setText(QStringLiteral("Ana Souza"));
            janela->findChild<QLineEdit *>(QStringLiteral("edtNumeroCheque"))->setText(QStringLiteral("000123"));
            auto *bancos = janela->findChild<QComboBox *>(QStringLiteral("cbxBancoCheque"));
            bancos->setCurrentIndex(bancos->findData(banco));
            janela->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
        });
        info->click();
        // Confirms the callback really ran; without it, a dialog that failed to open would show up
        // only as a confusing failure further on.
        QVERIFY(vigia.agiu());
    }
    form.findChild<QPushButton *>(QStringLiteral("btnFinalizar"))->click();
    QCOMPARE(erros(*m_sessao), QStringList());
    const RespostaPagamento &r = form.Resposta();
    // Cheques are kept by line position, so entry 0 belongs to the first installment; it is
    // checked for presence before being dereferenced.
    QCOMPARE(r.cheques.size(), 1);
    QVERIFY(r.cheques[0]);
    QCOMPARE(campo(*r.cheques[0], 0, "NTIPO").toInt(), 4);
    QCOMPARE(campo(*r.cheques[0], 0, "NSTATUS").toInt(), 1);
    QCOMPARE(campo(*r.cheques[0], 0, "NVALORCHEQUE").toDouble(), 100.0);
    QCOMPARE(campo(*r.cheques[0], 0, "TNUMEROCHEQUE").toString(), QStringLiteral("000123"));
    // value(0) yields an empty entry even when the list has none, so this holds for a missing card
    // as well as for an empty list.
    QVERIFY(!r.cartoes.value(0));
}

// The loaded library answers the entry's JSON text; a cancelled re-edit
// hands back the very text it was given.
void TstLancamentoPagamento::entradasPelaBiblioteca()
{
    TMetodosFinanceiro *f = DllFinanceiro();
    // The table holds function pointers, so each entry point is checked before the calls below go
    // through it.
    QVERIFY(f && f->LancarPagamento && f->LancarPagamentoEx && f->LancarPagamentoEx2 && f->CondicaoPagamentoDocumento
            && f->CondicaoPagamentoDocumentoEx && f->CondicaoPagamentoDocumentoEx2);
    // A local copy lets the lambda capture the key by value without capturing the test object.
    const int dinheiro = m_dinheiro;
    QString texto;
    {
        const VigiaJanelaModal vigia([dinheiro](QWidget *janela) {
            escolherTipo(daLinha<QComboBox>(janela, "cboTipoPagamento").value(0), dinheiro);
            digitar(valores(janela).value(0), QStringLiteral("80,00"));
            janela->findChild<QPushButton *>(QStringLiteral("btnFinalizar"))->click();
        });
        texto = TextoRecebido(f->LancarPagamento(tcContaReceber, 80.0, 0));
        QVERIFY(vigia.agiu());
    }
    // Reading the text back proves it is a complete answer that can be parsed, not just a
    // non-empty string; on failure the text itself is the message.
    const auto lida = RespostaPagamento::ler(texto.toUtf8(), nullptr);
    QVERIFY2(lida, qPrintable(texto));
    QCOMPARE(campo(lida->parcelas, 0, "NVALOR").toDouble(), 80.0);

    {
        const VigiaJanelaModal vigia([](QWidget *janela) {
            QCOMPARE(textosValores(janela), QStringList{"80,00"});
            janela->findChild<QPushButton *>(QStringLiteral("btnCancelar"))->click();
        });
        // utf16 gives a pointer into texto itself, so the string must stay alive and unchanged
        // during the call.
        const QString devolvido = TextoRecebido(f->LancarPagamentoEx(reinterpret_cast<TTexto>(texto.utf16()), 80.0, 0));
        QVERIFY(vigia.agiu());
        QCOMPARE(devolvido, texto);
    }
    {
        const VigiaJanelaModal vigia([](QWidget *janela) { janela->findChild<QPushButton *>(QStringLiteral("btnCancelar"))->click(); });
        // With no earlier text to hand back, cancelling gives null rather than an empty answer.
        QVERIFY(f->LancarPagamento(tcContaReceber, 80.0, 0) == nullptr);
    }
}

// Confirmed, the entry is recorded for the document; the next one opens on it.
void TstLancamentoPagamento::pagamentoRegistradoNoServidor()
{
    TMetodosFinanceiro *f = DllFinanceiro();
    const int dinheiro = m_dinheiro;
    {
        const VigiaJanelaModal vigia([dinheiro](QWidget *janela) {
            // No entry exists yet for document 9001, so the form opens on a single line of 0,00.
            // The second block depends on this one having confirmed 75,50.
            QCOMPARE(textosValores(janela), QStringList{"0,00"});
            escolherTipo(daLinha<QComboBox>(janela, "cboTipoPagamento").value(0), dinheiro);
            digitar(valores(janela).value(0), QStringLiteral("75,50"));
            janela->findChild<QPushButton *>(QStringLiteral("btnFinalizar"))->click();
        });
        QVERIFY(f->LancarPagamentoEx2(tdUtilizacaoFrota, 9001, 75.5, 0));
        QVERIFY(vigia.agiu());
    }
    {
        const VigiaJanelaModal vigia([](QWidget *janela) {
            QCOMPARE(textosValores(janela), QStringList{"75,50"});
            janela->findChild<QPushButton *>(QStringLiteral("btnCancelar"))->click();
        });
        // Cancelling returns false, but the form had opened on 75,50, which shows that the first
        // call stored the entry under the same document type and number.
        QVERIFY(!f->LancarPagamentoEx2(tdUtilizacaoFrota, 9001, 75.5, 0));
        QVERIFY(vigia.agiu());
    }
}

void TstLancamentoPagamento::condicaoDocumentoSemValor()
{
    QString mensagem;
    {
        const VigiaJanelaModal vigia([&mensagem](QWidget *janela) {
            // If another kind of window appears, the message stays empty and the comparison at the
            // end fails; the window is closed either way, so the call can return.
            if (const auto *caixa = qobject_cast<QMessageBox *>(janela))
                mensagem = caixa->text();
            janela->close();
        });
        // The zero total is refused before any entry form, and the result 0 means no condition was
        // produced.
        QCOMPARE(DllFinanceiro()->CondicaoPagamentoDocumentoEx2(tdUtilizacaoFrota, 9002, 0, 0, tcContaReceber, 0, false), 0);
    }
    QCOMPARE(mensagem, QStringLiteral("O valor deve ser maior que zero."));
}

// Credit of 100,00 in 3: 33,33 each, no remainder moved; refused until a row
// is corrected by hand; dated by the card's invoice, then monthly.
void TstLancamentoPagamento::cartaoCreditoCorrigidoAMao()
{
    const int cartao = tipoPagamento(QStringLiteral("Cartão empresa"), mpCartao, tcContaPagar);
    inserir(QStringLiteral("TBD_ContasBancarias"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Cartão corporativo")},
                                                     {QStringLiteral("LATIVA"), 1},
                                                     {QStringLiteral("NDIA_VENCIMENTO_FATURA"), 10},
                                                     {QStringLiteral("NQTD_DIAS_FECHAMENTO_FATURA"), 10}});
    // The date and time given here drive the invoice dates, and 41 must come back as NCHPAGAMENTO
    // in each record that is checked for it.
    TfrmDadosCartao form(nullptr, 41, cartao, Dinheiro::deReais(100), QDateTime(QDate(2031, 3, 5), QTime(10, 30)));
    form.show();
    auto *contas = form.findChild<QListWidget *>(QStringLiteral("lbxContaBancaria"));
    contas->setCurrentItem(contas->findItems(QStringLiteral("Cartão corporativo"), Qt::MatchContains).value(0));
    form.findChild<QRadioButton *>(QStringLiteral("rdbCredito"))->setChecked(true);
    // Here setText alone rebuilds the grid, with no editingFinished, since the row count is read
    // right after it.
    form.findChild<QLineEdit *>(QStringLiteral("edtQtdParcelas"))->setText(QStringLiteral("3"));
    auto *grade = form.findChild<QTableWidget *>(QStringLiteral("grdParcelas"));
    QCOMPARE(grade->rowCount(), 3);
    QStringList valoresGrade, datas;
    for (int i = 0; i < 3; ++i) {
        valoresGrade.append(grade->item(i, 1)->text());
        datas.append(grade->item(i, 2)->text());
    }
    // Unlike the payment form, the leftover cent is not assigned to any row: the sum is 99,99.
    QCOMPARE(valoresGrade, (QStringList{"33,33", "33,33", "33,33"}));
    // Due on day 10 and closing 10 days earlier, the March invoice closed on 28 February, before
    // the purchase of 5 March. The first row therefore falls on 10 April and the others on the
    // same day of the following months.
    QCOMPARE(datas, (QStringList{"10/04/2031", "10/05/2031", "10/06/2031"}));
    auto *lancar = form.findChild<QPushButton *>(QStringLiteral("btnLancarControleCartao"));
    lancar->click();
    QCOMPARE(erros(*m_sessao),
             QStringList{QStringLiteral("A soma das parcelas não pode ser diferente do valor total do pagamento.")});
    // A refusal leaves the form open with its rows intact, which is what allows the correction
    // below.
    QVERIFY(form.isVisible());
    // 33,33 + 33,33 + 33,34 reaches 100,00, so the same button now accepts.
    grade->item(2, 1)->setText(QStringLiteral("33,34"));
    lancar->click();
    QCOMPARE(erros(*m_sessao), QStringList());
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QVERIFY(!form.Cancelar);
    const ConjuntoDados &l = form.LancamentosCartao();
    QCOMPARE(l.linhas.size(), 3);
    QCOMPARE(campo(l, 2, "NVALORPARCELA").toDouble(), 33.34);
    QCOMPARE(campo(l, 0, "LDEBITO").toBool(), false);
    QCOMPARE(campo(l, 0, "NTIPO").toInt(), 2);
    // NPARCELA is the row's own number, counted from 1, while NPARCELAS repeats the total number
    // of installments.
    QCOMPARE(campo(l, 1, "NPARCELA").toInt(), 2);
    QCOMPARE(campo(l, 0, "NPARCELAS").toInt(), 3);
    QCOMPARE(campo(l, 0, "NCHPAGAMENTO").toInt(), 41);
    // Only the date moves to the invoice; the time of day, 10:30, comes from the payment.
    QCOMPARE(campo(l, 0, "DTPREVISTADEBITO").toDateTime(), QDateTime(QDate(2031, 4, 10), QTime(10, 30)));
}

// A debit is one row of the whole value on the settlement date; clearing
// the quantity puts 1 back.
void TstLancamentoPagamento::cartaoDebito()
{
    const int cartao = tipoPagamento(QStringLiteral("Débito empresa"), mpCartao, tcContaPagar);
    inserir(QStringLiteral("TBD_ContasBancarias"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Conta débito")},
                                                     {QStringLiteral("LATIVA"), 1}});
    TfrmDadosCartao form(nullptr, 42, cartao, Dinheiro::deReais(250), QDateTime(QDate(2031, 3, 5), QTime(9, 0)));
    form.show();
    auto *contas = form.findChild<QListWidget *>(QStringLiteral("lbxContaBancaria"));
    contas->setCurrentItem(contas->findItems(QStringLiteral("Conta débito"), Qt::MatchContains).value(0));
    auto *quantidade = form.findChild<QLineEdit *>(QStringLiteral("edtQtdParcelas"));
    // The form starts as a debit, where the quantity is locked and the grid already has its single
    // row.
    QVERIFY(!quantidade->isEnabled());
    auto *grade = form.findChild<QTableWidget *>(QStringLiteral("grdParcelas"));
    QCOMPARE(grade->rowCount(), 1);
    QCOMPARE(grade->item(0, 1)->text(), QStringLiteral("250,00"));
    QCOMPARE(grade->item(0, 2)->text(), QStringLiteral("05/03/2031"));
    // Switching to credit unlocks the quantity so that it can be cleared; the test then goes back
    // to debit before launching.
    form.findChild<QRadioButton *>(QStringLiteral("rdbCredito"))->setChecked(true);
    quantidade->clear();
    // Clearing leaves the field empty for the moment, and the 1 is put back when editing ends.
    Q_EMIT quantidade->editingFinished();
    QCOMPARE(quantidade->text(), QStringLiteral("1"));
    form.findChild<QRadioButton *>(QStringLiteral("rdbDebito"))->setChecked(true);
    form.findChild<QPushButton *>(QStringLiteral("btnLancarControleCartao"))->click();
    QCOMPARE(erros(*m_sessao), QStringList());
    QCOMPARE(form.LancamentosCartao().linhas.size(), 1);
    QCOMPARE(campo(form.LancamentosCartao(), 0, "LDEBITO").toBool(), true);
}

// Without a bank account nothing is handed back; cancelling says so.
void TstLancamentoPagamento::cartaoCancelado()
{
    const int cartao = tipoPagamento(QStringLiteral("Cartão sem conta"), mpCartao, tcContaPagar);
    TfrmDadosCartao form(nullptr, 43, cartao, Dinheiro::deReais(10), QDateTime(QDate(2031, 3, 5), QTime(9, 0)));
    form.show();
    // Row -1 removes any selection the form made on opening, so the refusal does not depend on
    // which accounts earlier tests inserted.
    form.findChild<QListWidget *>(QStringLiteral("lbxContaBancaria"))->setCurrentRow(-1);
    form.findChild<QPushButton *>(QStringLiteral("btnLancarControleCartao"))->click();
    QCOMPARE(erros(*m_sessao), QStringList{QStringLiteral("Favor selecionar uma conta bancária.")});
    form.findChild<QPushButton *>(QStringLiteral("btnCancelar"))->click();
    // Cancelar is what tells the caller of a cancellation, and the list of records must be empty
    // along with it.
    QVERIFY(form.Cancelar);
    QVERIFY(form.LancamentosCartao().linhas.isEmpty());
}

// The runner receives the test class as a template argument so it can build the object itself, and
// its result becomes the exit code of the process.
int main(int argc, char *argv[])
{
    return ExecutarTambemEmPostgres<TstLancamentoPagamento>(argc, argv);
}

#include "tst_lancamentopagamento.moc"
