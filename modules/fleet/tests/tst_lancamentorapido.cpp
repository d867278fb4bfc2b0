/*
 * Drives the quick trip entry form as a user would, filling rows and clicking its buttons, and
 * checks the result in the messages shown, the rows left in the form and the records read back
 * from the database. One session and a handful of registered records (car, driver, bank account,
 * payment types) are made once and shared by the tests, so entries posted by one test are still
 * there for the next. For that reason the tests compare record counts before and after instead of
 * expecting fixed totals. Each test builds its own form, has preencher make it valid, then spoils
 * or replaces just the part it is about.
 */
#include "apoiofrota.h"
#include "linhalancamentorapido.h"
#include "principalteste.h"
#include "sessaoteste.h"
#include "tfrmlancamentorapidofrota.h"
#include "untmetodosconsulta.h"
#include "uobjconexaobanco.h"
#include "uobjinstancia.h"
#include "uorvikclientdataset.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QRegularExpression>
#include <QTimeEdit>
#include <QToolButton>

namespace {

// A plan of one receivable installment of `valor` of that payment type.
QString PlanoEmUmaParcela(double valor, int tipoPagamento)
{
    // The plan is serialized to UTF-8 bytes, while a row keeps its plan as a QString, hence the
    // conversion.
    return QString::fromUtf8(ApoioFrota::PagamentoEmUmaParcela(valor, tipoPagamento).escrever());
}

// Asks for the entries again at each call, so a count taken before a click can be compared with
// one taken after it.
int quantasEntradas()
{
    return MetodoConsulta(QStringLiteral("TBD_LancamentosFrota.SQLCadastro"))->CDS()->RecordCount();
}

// A dataset of one row.
ConjuntoDados UmaLinha(QList<CampoConjuntoDados> campos, QVariantList valores)
{
    // Fields and values are matched by position and nothing here checks that the two lists are
    // equally long; a new field needs its value at the same index.
    ConjuntoDados d;
    d.campos = std::move(campos);
    d.linhas = {std::move(valores)};
    return d;
}

// The JSON file in dados/ on one line (it is kept broken at its members,
// no text of it holding a line break), its @NAMES@ replaced.
QByteArray Arquivo(const QString &nome, const QMap<QString, QString> &trocas)
{
    // A file that is not found or cannot be opened gives an empty array, which the caller has to
    // check before comparing.
    QFile f(QFINDTESTDATA(QStringLiteral("dados/") + nome));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Removes each line break together with the indentation after it, so a file laid out over
    // several lines becomes the compact text a request body has. Spaces inside a line stay, and so
    // count in a byte comparison.
    QString texto = QString::fromUtf8(f.readAll()).trimmed().remove(QRegularExpression(QStringLiteral("\\n *")));
    for (auto it = trocas.constBegin(); it != trocas.constEnd(); ++it)
        texto.replace(u'@' + it.key() + u'@', it.value());
    return texto.toUtf8();
}

} // namespace

// The quick trip entry against the stand-in: chained rows, the checks
// before anything is sent, and one all-or-nothing call for the batch.
class TstLancamentoRapido final : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase once before the tests, and init and cleanup around each of them;
    // the tests themselves run in the order declared here.
    void initTestCase();
    void init();
    void cleanup();
    void maisContinuaDepoisDaMeiaNoite();
    void semPlanoParaAntesDeEnviar();
    void loteRecusadoFicaERepeteUmaVez();
    void loteComCartaoECheque();

private:
    // The form with driver and car chosen, the clock at that time, and its
    // rows filled valid (value 30 + i, KM +10 each) and each given a cash plan.
    void preencher(TFrmLancamentoRapidoFrota &form, int linhas);

    // Created in initTestCase and kept until the test object goes, since all the tests use its
    // message boxes and errors.
    std::unique_ptr<SessaoTeste> m_sessao;
    // Keys of the records inserted by initTestCase. They depend on the database, so tests use
    // these members and never literal numbers.
    int m_carro = 0;
    int m_motorista = 0;
    int m_dinheiro = 0;
    int m_contaCartoes = 0;
    int m_cartao = 0;
    int m_cheque = 0;
};

void TstLancamentoRapido::initTestCase()
{
    m_sessao = std::make_unique<SessaoTeste>();
    QVERIFY2(m_sessao->pronta(), qPrintable(m_sessao->erro()));
    // The 2000 km given here is where the first trip starts; the expected 2010 of the second row
    // is this value plus the 10 km preencher adds.
    m_carro = InserirRegistro(QStringLiteral("TBD_Frota"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Cronos")},
                                                           {QStringLiteral("TPLACA"), QStringLiteral("CRN-5050")},
                                                           {QStringLiteral("NKM"), 2000}});
    m_motorista = NovaPessoa(QStringLiteral("Rui Rápido"));
    m_dinheiro = ApoioFrota::NovoTipoPagamentoDinheiro();
    m_contaCartoes = InserirRegistro(QStringLiteral("TBD_ContasBancarias"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Cartões")}});
    m_cartao = InserirRegistro(QStringLiteral("TBD_TiposPagamento"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Crédito")},
                                                                     {QStringLiteral("NTIPO"), 1},
                                                                     {QStringLiteral("NMODALIDADE"), 2},
                                                                     {QStringLiteral("NCONTABANCARIA"), m_contaCartoes}});
    m_cheque = InserirRegistro(QStringLiteral("TBD_TiposPagamento"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Cheque")},
                                                                     {QStringLiteral("NTIPO"), 1},
                                                                     {QStringLiteral("NMODALIDADE"), 1}});
}

void TstLancamentoRapido::init()
{
    // Throws away boxes left by an earlier test, so that last() on the list later refers to this
    // test's own messages.
    m_sessao->tirarCaixas();
    m_sessao->respostaPerguntas = true;
}

void TstLancamentoRapido::cleanup()
{
    // Fails the test that has just run if the session collected errors it did not expect, even
    // when its own checks passed.
    QVERIFY2(m_sessao->errosInesperados.isEmpty(), qPrintable(m_sessao->errosInesperados.join('\n')));
    m_sessao->errosInesperados.clear();
}

// Needs a form that already shows its first row, as a new one does: constLast() is read before the
// first click on "+". A form whose batch was just posted has no rows and cannot be filled again
// this way.
void TstLancamentoRapido::preencher(TFrmLancamentoRapidoFrota &form, int linhas)
{
    form.DefinirRelogio(ApoioFrota::RelogioParado(QTime(22, 30)));
    form.EscolherMotorista(m_motorista);
    form.EscolherVeiculo(m_carro);
    for (int i = 0; i < linhas; ++i) {
        // The new row takes its start from the one before, so that row must be complete, final KM
        // included, before "+" is clicked. With three rows the KM run 2000 to 2010, 2010 to 2020
        // and 2020 to 2030.
        if (i > 0)
            form.Linhas().constLast()->btnAdicionar->click();
        // Read again after the click, because the last row is now the new one.
        LinhaLancamentoRapido *linha = form.Linhas().constLast();
        linha->edtDestino->setText(QStringLiteral("Destino %1").arg(i + 1));
        linha->edtValor->setText(QString::number(30 + i));
        linha->edtKmFinal->setText(QString::number(linha->edtKmInicial->text().toInt() + 10));
        // A typed name that is not in the list, so the row has text in the field but no capturer
        // chosen.
        linha->cboCaptador->setEditText(QStringLiteral("Ninguém da lista"));
        // The plan's total equals the row's value: 30 for the first row, 31 for the second.
        linha->plano = PlanoEmUmaParcela(30 + i, m_dinheiro);
    }
}

// "+" starts the next trip where the last ended: its final KM, date and
// time, one hour long, the next day after midnight.
void TstLancamentoRapido::maisContinuaDepoisDaMeiaNoite()
{
    TFrmLancamentoRapidoFrota form(nullptr);
    preencher(form, 2);
    const QList<LinhaLancamentoRapido *> linhas = form.Linhas();
    // Checked before indexing: a failed QCOMPARE leaves the test, so the lines below can rely on
    // two rows.
    QCOMPARE(linhas.size(), 2);
    QCOMPARE(linhas[0]->inicio(), QDateTime(QDate(2031, 1, 15), QTime(22, 30)));
    QCOMPARE(linhas[1]->edtKmInicial->text(), QStringLiteral("2010"));
    // The first trip starts at 22:30 and lasts one hour, so the second starts at 23:30 on the same
    // day and its end falls at 00:30 on the 16th.
    QCOMPARE(linhas[1]->inicio(), QDateTime(QDate(2031, 1, 15), QTime(23, 30)));
    QCOMPARE(linhas[1]->fim(), QDateTime(QDate(2031, 1, 16), QTime(0, 30)));
}

// A row without a plan stops the posting before the server call, with the
// focus on its "..."; so does the first bad row of the checks.
void TstLancamentoRapido::semPlanoParaAntesDeEnviar()
{
    TFrmLancamentoRapidoFrota form(nullptr);
    form.show();
    // The test looks at keyboard focus, which a widget in a hidden window does not get, so it
    // waits until the form is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    preencher(form, 3);
    const int antes = quantasEntradas();
    // Two rows are spoiled at once, the second without a plan and the third with value zero.
    // Exactly one error is expected per click, which shows that the checks stop at the first bad
    // row.
    form.Linhas()[1]->plano.clear();
    form.Linhas()[2]->edtValor->setText(QStringLiteral("0"));
    form.findChild<QPushButton *>(QStringLiteral("btnEfetuarLancamento"))->click();
    QCOMPARE(m_sessao->tirarErros(), QStringList({QStringLiteral("Favor informar a condição de pagamento da viagem.")}));
    QCOMPARE(form.focusWidget(), form.Linhas()[1]->btnCondicaoPagamento);
    // With the second row mended, the same click now gets as far as the third row and its value.
    form.Linhas()[1]->plano = PlanoEmUmaParcela(31, m_dinheiro);
    form.findChild<QPushButton *>(QStringLiteral("btnEfetuarLancamento"))->click();
    QCOMPARE(m_sessao->tirarErros(), QStringList({QStringLiteral("O valor não pode ser menor ou igual a zero.")}));
    QCOMPARE(form.focusWidget(), form.Linhas()[2]->edtValor);
    // Compared after both attempts, so neither of them may have written an entry, not even for the
    // valid first row.
    QCOMPARE(quantasEntradas(), antes);
    QCOMPARE(form.Linhas().size(), 3);
}

// A refused second document writes nothing and keeps the rows; the retry
// writes each trip once, and an unknown capturer goes as none.
void TstLancamentoRapido::loteRecusadoFicaERepeteUmaVez()
{
    TFrmLancamentoRapidoFrota form(nullptr);
    preencher(form, 2);
    form.findChild<QCheckBox *>(QStringLiteral("chkLancarDespesa"))->setChecked(false);
    // A card installment without its card data: the server refuses it.
    form.Linhas()[1]->plano = PlanoEmUmaParcela(31, m_cartao);
    const int antes = quantasEntradas();
    form.findChild<QPushButton *>(QStringLiteral("btnEfetuarLancamento"))->click();
    // Only the presence of an error is checked, not its text, since the refusal comes from the
    // server.
    QVERIFY(!m_sessao->tirarErros().isEmpty());
    // The first row was valid on its own; an unchanged count proves it was not written without the
    // second.
    QCOMPARE(quantasEntradas(), antes);
    QCOMPARE(form.Linhas().size(), 2);

    form.Linhas()[1]->plano = PlanoEmUmaParcela(31, m_dinheiro);
    form.findChild<QPushButton *>(QStringLiteral("btnEfetuarLancamento"))->click();
    QCOMPARE(m_sessao->tirarCaixas().last(), QStringLiteral("Aviso | Lançamento efetuado com sucesso."));
    // Exactly two more, not three: the first trip was not left over from the refused attempt.
    QCOMPARE(quantasEntradas(), antes + 2);
    QVERIFY(form.Linhas().isEmpty());
    // Held in a variable because the dataset pointer below comes from it and is read over several
    // lines.
    const auto entradas = MetodoConsulta(QStringLiteral("TBD_LancamentosFrota.SQLCadastro"));
    TOrvikClientDataSet *linhas = entradas->CDS();
    linhas->Last();
    QCOMPARE(linhas->FieldByName(QStringLiteral("TDESTINO"))->AsString(), QStringLiteral("Destino 2"));
    QCOMPARE(linhas->FieldByName(QStringLiteral("NCHFUNCIONARIO_CAPTACAO"))->AsInteger(), 0);
    QVERIFY(linhas->FieldByName(QStringLiteral("LLANCADO_FINANCEIRO"))->AsBoolean());
}

// Two rows, the first paid by card and in cash, the second by cheque: the
// request is exactly the one kept in dados/ (one document per row with its
// card and cheque arrays, one element per installment), and the server
// takes it.
void TstLancamentoRapido::loteComCartaoECheque()
{
    TFrmLancamentoRapidoFrota form(nullptr);
    preencher(form, 2);
    form.findChild<QCheckBox *>(QStringLiteral("chkLancarDespesa"))->setChecked(false);
    RespostaPagamento cartaoEDinheiro = ApoioFrota::PagamentoEmUmaParcela(20, m_cartao);
    // The second installment, 10 in cash, brings the plan to the row's value: 20 + 10 = 30.
    cartaoEDinheiro.parcelas.linhas.append({2, 10.0, QDate(2031, 2, 15), m_dinheiro, QVariant()});
    // One element per installment, in the same order: card data for the first, nothing for the
    // cash one.
    cartaoEDinheiro.cartoes = {UmaLinha({{QStringLiteral("NTIPO"), tdpInteger, 0},
                                         {QStringLiteral("NPARCELAS"), tdpInteger, 0},
                                         {QStringLiteral("NPARCELA"), tdpInteger, 0},
                                         {QStringLiteral("LDEBITO"), tdpBoolean, 0},
                                         {QStringLiteral("NVALORPARCELA"), tdpExtended, 0},
                                         {QStringLiteral("NTAXA_JUROS"), tdpExtended, 0},
                                         {QStringLiteral("NTAXA_OPERADORA"), tdpExtended, 0},
                                         {QStringLiteral("NCONTABANCARIA"), tdpInteger, 0},
                                         {QStringLiteral("DTPREVISTADEBITO"), tdpDateTime, 0},
                                         {QStringLiteral("NCHPAGAMENTO"), tdpInteger, 0}},
                                        {3, 1, 1, false, 20.0, 0.0, 2.5, m_contaCartoes,
                                         QDateTime(QDate(2031, 2, 15), QTime(0, 0)), 0}),
                               std::nullopt};
    // Neither installment is a cheque, yet the list still has two elements to stay in step with
    // the installments.
    cartaoEDinheiro.cheques = {std::nullopt, std::nullopt};
    RespostaPagamento cheque = ApoioFrota::PagamentoEmUmaParcela(31, m_cheque);
    cheque.cheques = {UmaLinha({{QStringLiteral("TTITULAR"), tdpString, 100},
                                {QStringLiteral("TNUMEROCHEQUE"), tdpString, 20},
                                {QStringLiteral("DTDEPOSITO"), tdpDate, 0},
                                {QStringLiteral("NVALORCHEQUE"), tdpExtended, 0},
                                {QStringLiteral("NTIPO"), tdpInteger, 0},
                                {QStringLiteral("NSTATUS"), tdpInteger, 0},
                                {QStringLiteral("NCHTIPOPAGAMENTO"), tdpInteger, 0}},
                               {QStringLiteral("Cliente"), QStringLiteral("000123"), QDate(2031, 2, 20), 31.0, 4, 1,
                                m_cheque})};
    form.Linhas()[0]->plano = QString::fromUtf8(cartaoEDinheiro.escrever());
    form.Linhas()[1]->plano = QString::fromUtf8(cheque.escrever());

    // Keys and the company address vary with the database, so the kept file has names in their
    // place, filled in here.
    const QByteArray esperado = Arquivo(QStringLiteral("lancamento-rapido-cartao-cheque.json"),
                                        {{QStringLiteral("MOTORISTA"), QString::number(m_motorista)},
                                         {QStringLiteral("CARRO"), QString::number(m_carro)},
                                         {QStringLiteral("ORIGEM"), dm->Instancia()->InformacoesEmpresa.EnderecoGoogleMaps},
                                         {QStringLiteral("DINHEIRO"), QString::number(m_dinheiro)},
                                         {QStringLiteral("CARTAO"), QString::number(m_cartao)},
                                         {QStringLiteral("CONTA_CARTOES"), QString::number(m_contaCartoes)},
                                         {QStringLiteral("CHEQUE"), QString::number(m_cheque)}});
    QVERIFY(!esperado.isEmpty());
    // Built before the click, because a successful posting empties the form. The comparison is
    // byte by byte, so member order and number format matter too; on failure the body built is
    // printed.
    const QByteArray enviado = TMetodosRest::MontarCorpoPost(form.ParametrosLancamento());
    QVERIFY2(enviado == esperado, enviado.constData());

    const int antes = quantasEntradas();
    form.findChild<QPushButton *>(QStringLiteral("btnEfetuarLancamento"))->click();
    QCOMPARE(m_sessao->tirarCaixas().last(), QStringLiteral("Aviso | Lançamento efetuado com sucesso."));
    QCOMPARE(quantasEntradas(), antes + 2);
}

// The return value becomes the exit status of the process, by which a test runner sees failure.
int main(int argc, char *argv[])
{
    return ExecutarTambemEmPostgres<TstLancamentoRapido>(argc, argv);
}

#include "tst_lancamentorapido.moc"
