/*
 * Cases that take package expenses and package sales through their forms up to the financial
 * library and back. initTestCase inserts the shared records and keeps their keys in members, and
 * each case adds the expense or sale it works on. Windows opened by the financial library are
 * handled and counted by a JanelasDoFinanceiro object that lives just around the click that opens
 * them, while the session gathers the other message boxes. Results are checked twice where it
 * matters: in the form, and in a fresh query of the stored record.
 */
#include "funcoesdados.h"
#include "janelasdofinanceiro.h"
#include "pesquisateste.h"
#include "principalteste.h"
#include "registrosteste.h"
#include "sessaoteste.h"
#include "telacadastro.h"
#include "tfrmdespesaspacoteviagem.h"
#include "tfrmvendapacotesviagem.h"
#include "untdll.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"
#include "uobjmetodosrest.h"
#include "vigiajanelamodal.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

// A package's expenses and the sale of packages offscreen against the
// stand-in, with the financial library itself: posting, the payment
// condition of a posted expense, the reversal, and a sale's receivables.
class TstDespesasVendasViagens final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void condicaoDeDespesa_data();
    void condicaoDeDespesa();
    void estornoReleDespesa();
    void escolherPacoteCopiaPrecoMoedaEDatas();
    void contaEmVendaNovaGravaAntes();

private:
    // Takes the fields that a sale copies from its package, so that two packages can be made to
    // differ in each of them.
    int novoPacote(const QString &nome, double valor, int moeda, QDate inicio, QDate fim);
    int novaDespesa(double valor);
    int condicaoParaDespesa(int despesa, double valor);
    // Static because it needs nothing but the expense's key; it reads the stored record and not
    // the form.
    static QVariant daDespesa(int despesa, const char *campo);

    std::unique_ptr<SessaoTeste> m_sessao;
    // Keys of the shared records, zero until initTestCase has inserted them. novaDespesa reads
    // three of them, so it cannot be used before that.
    int m_dolar = 0;
    int m_euro = 0;
    int m_fornecedor = 0;
    int m_cliente = 0;
    int m_pacote = 0;
};

namespace {

// The account form of a receivable of a sale: what the sale does not bring.
void preencherConta(QWidget *janela)
{
    // These three texts must equal the descriptions inserted in initTestCase, the group being the
    // child 3.1 and not its parent "Viagens".
    JanelasDoFinanceiro::escolher(janela, "cbxGrupoConta", QStringLiteral("Pacotes vendidos"));
    JanelasDoFinanceiro::escolher(janela, "cbxTipoCobranca", QStringLiteral("Boleto"));
    JanelasDoFinanceiro::escolher(janela, "cbxContaBancaria", QStringLiteral("Movimento"));
    JanelasDoFinanceiro::digitarValor(janela, QStringLiteral("800"));
}

// A missing action counts as off, so a negated check also passes when the name is wrong.
// estornoReleDespesa expects both states of the same action, which shows that it exists.
bool menuLigado(QDialog &form, const char *nome)
{
    auto *item = form.findChild<QAction *>(QLatin1String(nome));
    return item && item->isEnabled();
}

} // namespace

void TstDespesasVendasViagens::initTestCase()
{
    m_sessao = std::make_unique<SessaoTeste>();
    QVERIFY2(m_sessao->pronta(), qPrintable(m_sessao->erro()));
    // The library is tested first and its two entries after it, so a library that did not load
    // ends in a failed check and not in a null dereference.
    QVERIFY(DllFinanceiro() && DllFinanceiro()->LancarNovaConta && DllFinanceiro()->DesfazerLancamentoFinanceiro);
    m_dolar = InserirRegistro(QStringLiteral("TBD_Moedas"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Dólar americano")},
                                                             {QStringLiteral("TSIMBOLO"), QStringLiteral("US$")}});
    m_euro = InserirRegistro(QStringLiteral("TBD_Moedas"),
                             {{QStringLiteral("TDESCRICAO"), QStringLiteral("Euro")}, {QStringLiteral("TSIMBOLO"), QStringLiteral("€")}});
    m_fornecedor = NovaPessoa(QStringLiteral("Hotel Beira-Mar"), teFornecedor);
    m_cliente = NovaPessoa(QStringLiteral("Cliente Viajante"), teCliente);
    // Comes after the currencies because it needs m_dolar. Its price of 1500 and its July dates
    // are the values that escolherPacoteCopiaPrecoMoedaEDatas expects from the first choice.
    m_pacote = novoPacote(QStringLiteral("Fim de semana em Paraty"), 1500, m_dolar, QDate(2031, 7, 10), QDate(2031, 7, 12));
    // The parent is inserted first because the child group stores its key in NCHGRUPOCONTAPAI.
    const int pai = InserirRegistro(QStringLiteral("TBD_GrupoConta"), {{QStringLiteral("TCODIGO"), QStringLiteral("3")},
                                                                      {QStringLiteral("TDESCRICAO"), QStringLiteral("Viagens")},
                                                                      {QStringLiteral("NTIPO"), 1}});
    InserirRegistro(QStringLiteral("TBD_GrupoConta"), {{QStringLiteral("TCODIGO"), QStringLiteral("3.1")},
                                                       {QStringLiteral("TDESCRICAO"), QStringLiteral("Pacotes vendidos")},
                                                       {QStringLiteral("NTIPO"), 1},
                                                       {QStringLiteral("NCHGRUPOCONTAPAI"), pai}});
    InserirRegistro(QStringLiteral("TBD_TiposPagamento"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Boleto")},
                                                           {QStringLiteral("NTIPO"), 1}});
    InserirRegistro(QStringLiteral("TBD_ContasBancarias"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Movimento")}});
}

// Questions are answered with yes unless a case changes this, which the reversal and the deletion
// of a receivable depend on. It is set again before each case, so a change made by one does not
// reach the next.
void TstDespesasVendasViagens::init()
{
    m_sessao->tirarCaixas();
    m_sessao->respostaPerguntas = true;
}

// Fails the case that has just run if the session recorded an error no check had expected.
void TstDespesasVendasViagens::cleanup()
{
    QVERIFY2(m_sessao->errosInesperados.isEmpty(), qPrintable(m_sessao->errosInesperados.join(u'\n')));
    m_sessao->errosInesperados.clear();
}

// Validity starts on 1 January 2030, ahead of the 2031 trips used here.
int TstDespesasVendasViagens::novoPacote(const QString &nome, double valor, int moeda, QDate inicio, QDate fim)
{
    return InserirRegistro(QStringLiteral("TBD_PacotesViagens"),
                           {{QStringLiteral("TDESCRICAO"), nome},
                            {QStringLiteral("NVALOR_PACOTE"), valor},
                            {QStringLiteral("NCHMOEDA"), moeda},
                            {QStringLiteral("LEXCURSAO"), 1},
                            {QStringLiteral("DDATA_INICIO_VIGENCIA"), QDate(2030, 1, 1)},
                            {QStringLiteral("DDATA_INICIO"), inicio},
                            {QStringLiteral("DDATA_FIM"), fim}});
}

// Inserted without LLANCADA, so the expense starts open; posting it is left to the cases.
int TstDespesasVendasViagens::novaDespesa(double valor)
{
    return InserirRegistro(QStringLiteral("TBD_DespesasPacoteViagem"),
                           {{QStringLiteral("NCHPACOTE_VIAGEM"), m_pacote},
                            {QStringLiteral("NCHFORNECEDOR"), m_fornecedor},
                            {QStringLiteral("TDESCRICAO"), QStringLiteral("Hotel Beira-Mar")},
                            {QStringLiteral("NCHMOEDA"), m_dolar},
                            {QStringLiteral("NVALOR"), valor},
                            {QStringLiteral("DDATA_COTACAO"), QDateTime(QDate(2031, 3, 2), QTime(10, 30))}});
}

// A condition of one installment of `valor`, bound to the expense.
int TstDespesasVendasViagens::condicaoParaDespesa(int despesa, double valor)
{
    // The header comes first because the installment and the binding both store its key. With a
    // single installment, its amount equals the total of the condition.
    const int condicao = InserirRegistro(QStringLiteral("TBD_CondicaoPagamentoDocumento"),
                                         {{QStringLiteral("NTIPO_CONDICAO"), 2}, {QStringLiteral("NQTD_PARCELAS"), 1},
                                          {QStringLiteral("NVALOR"), valor}, {QStringLiteral("NVALORTOTAL"), valor}});
    InserirRegistro(QStringLiteral("TBD_ParcelasCondicaoPagamentoDoc"),
                    {{QStringLiteral("NCHCOND_PAGAMENTO_DOC"), condicao}, {QStringLiteral("NPARCELA"), 1},
                     {QStringLiteral("NVALOR"), valor}, {QStringLiteral("NVALORTOTAL"), valor},
                     {QStringLiteral("DDATA_VENCIMENTO"), QDate(2031, 4, 2)}});
    // NDOCUMENTO is only a number, so the document type has to go with it to say that it is the
    // key of a package expense.
    InserirRegistro(QStringLiteral("TBD_VinculoDocumentosCondicaoPagamentoDoc"),
                    {{QStringLiteral("NCHCOND_PAGAMENTO_DOC"), condicao},
                     {QStringLiteral("NTIPO_DOCUMENTO"), int(tdDespesaPacoteViagem)},
                     {QStringLiteral("NDOCUMENTO"), despesa}});
    return condicao;
}

// Runs a new query at each call, so it sees changes made by the server or by a form. Without a
// record it returns an invalid QVariant, which toBool turns into false, the same as an expense not
// posted.
QVariant TstDespesasVendasViagens::daDespesa(int despesa, const char *campo)
{
    const auto r = MetodoConsulta(QStringLiteral("TBD_DespesasPacoteViagem.SQLCadastro"),
                                  {AddParamInt(QStringLiteral("CHAVE"), despesa)});
    return r->CDS()->IsEmpty() ? QVariant() : r->CDS()->FieldByName(QLatin1String(campo))->Value();
}

// The same steps run for an open and for a posted expense; only the expected state and number of
// windows change.
void TstDespesasVendasViagens::condicaoDeDespesa_data()
{
    QTest::addColumn<bool>("lancada");
    QTest::newRow("aberta abre a condição") << false;
    QTest::newRow("lançada nada faz") << true;
}

// "..." opens the expense's condition in the financial library, except on
// a posted expense, whose condition is the one it was posted with.
void TstDespesasVendasViagens::condicaoDeDespesa()
{
    QFETCH(bool, lancada);
    const int despesa = novaDespesa(320);
    const int condicao = condicaoParaDespesa(despesa, 320);
    // Posted through the server method before the form is created, so the form meets an expense
    // that is already posted when it loads.
    if (lancada)
        QVERIFY(TMetodosRest::RestToBln(QStringLiteral("TdmServerViagens/LancarDespesaPacoteViagem"),
                                        {AddParamInt(despesa)}, true));
    TelaCadastro<TfrmDespesasPacoteViagem> t(m_pacote, despesa, false);
    // Opened for a record the form edits it, unless it is posted.
    QCOMPARE(t.dados()->State(), lancada ? dsBrowse : dsEdit);
    // After cancelling, the form must still be on the expense it was opened for and not on an
    // empty record, and the condition must still be shown.
    t.clicar("btnCancelar");
    QCOMPARE(t.form.ChaveCadastro(), despesa);
    QVERIFY(!t.controle<QLineEdit>("edtCondicaoPagamento")->text().isEmpty());
    {
        // The handler does nothing because only the number of windows matters. The block ends the
        // object's life right after the check, so windows opened later are not counted.
        const JanelasDoFinanceiro janelas([](QWidget *) {});
        t.clicar("btnCondicaoPagamento");
        QCOMPARE(janelas.formularios, lancada ? 0 : 1);
    }
    // Looking at the condition must neither replace it nor post the expense, so both are compared
    // with what they were before the click.
    QCOMPARE(GetCondicaoPagamentoDoc(tdDespesaPacoteViagem, despesa), condicao);
    QCOMPARE(daDespesa(despesa, "LLANCADA").toBool(), lancada);
}

// Posted from the form and reversed from its menu: the expense shows as
// open again at once, ready to be posted anew.
void TstDespesasVendasViagens::estornoReleDespesa()
{
    const int despesa = novaDespesa(540);
    // Bound before the form is created, so the form loads the expense with its condition already
    // in place.
    condicaoParaDespesa(despesa, 540);
    TelaCadastro<TfrmDespesasPacoteViagem> t(m_pacote, despesa, false);
    // An open expense is opened in edit state, as condicaoDeDespesa checks, so the edit is left
    // first and the buttons are examined while browsing.
    t.clicar("btnCancelar");
    QVERIFY(t.controle("btnLancarFinanceiro")->isEnabled());
    QVERIFY(!menuLigado(t.form, "mnuEstornarLancamento"));
    t.clicar("btnLancarFinanceiro");
    // Posting must raise no box. Taking the boxes here also empties the pile, so the two counted
    // further down belong to the reversal alone.
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    // The stored record is checked first, then the controls: a posted expense can be neither
    // posted again nor altered, only reversed.
    QVERIFY(daDespesa(despesa, "LLANCADA").toBool());
    QVERIFY(!t.controle("btnLancarFinanceiro")->isEnabled());
    QVERIFY(!t.controle("btnAlterar")->isEnabled());
    QVERIFY(menuLigado(t.form, "mnuEstornarLancamento"));

    t.form.findChild<QAction *>(QStringLiteral("mnuEstornarLancamento"))->trigger();
    // Exactly two boxes are expected, the question and then the notice of success. Only the end of
    // each text is compared, which leaves room for whatever comes before it. On failure the texts
    // are printed.
    const QStringList caixas = m_sessao->tirarCaixas();
    QVERIFY2(caixas.size() == 2 && caixas.constFirst().endsWith(QStringLiteral("Deseja estonar o lançamento da despesa no financeiro?"))
                 && caixas.constLast().endsWith(QStringLiteral("Estorno realizado com sucesso.")),
             qPrintable(caixas.join(u'\n')));
    QVERIFY(!daDespesa(despesa, "LLANCADA").toBool());
    // The line above reads the stored record, this one the form's own dataset; both are needed
    // because the form has to reload the expense by itself after the reversal.
    QVERIFY(!t.dados()->FieldByName(QStringLiteral("LLANCADA"))->AsBoolean());
    QVERIFY(t.controle("btnLancarFinanceiro")->isEnabled());
    QVERIFY(t.controle("btnAlterar")->isEnabled());
    QVERIFY(!menuLigado(t.form, "mnuEstornarLancamento"));
}

// The sale takes the package's price, currency and trip dates when it is
// chosen; choosing another package replaces them all.
void TstDespesasVendasViagens::escolherPacoteCopiaPrecoMoedaEDatas()
{
    // Differs from the shared package in price, currency and both dates, so a value left over from
    // the first choice cannot pass for one of the second.
    novoPacote(QStringLiteral("Roteiro pela Toscana"), 4200.5, m_euro, QDate(2031, 9, 1), QDate(2031, 9, 15));
    TelaCadastro<TfrmVendaPacotesViagem> t;
    t.clicar("btnNovo");
    EscolherNaPesquisa(t.controle<QPushButton>("btnCliente"), QStringLiteral("Cliente Viajante"));
    EscolherNaPesquisa(t.controle<QPushButton>("btnPacote"), QStringLiteral("Fim de semana em Paraty"));
    // Checks the first choice before it is replaced; otherwise a form that copied values only on
    // the second choice would go unnoticed.
    QCOMPARE(t.dados()->FieldByName(QStringLiteral("NCHPACOTE_VIAGEM"))->AsInteger(), m_pacote);
    QCOMPARE(t.dados()->FieldByName(QStringLiteral("NVALOR_PACOTE"))->AsFloat(), 1500.0);
    QCOMPARE(t.controle<QDateEdit>("dtpDataInicio")->date(), QDate(2031, 7, 10));

    // The second choice is made on the same unsaved sale, so each copied field already holds a
    // value that has to be overwritten.
    EscolherNaPesquisa(t.controle<QPushButton>("btnPacote"), QStringLiteral("Roteiro pela Toscana"));
    QCOMPARE(t.controle<QLineEdit>("edtDescricao")->text(), QStringLiteral("Roteiro pela Toscana"));
    QCOMPARE(t.controle<QComboBox>("cboMoeda")->currentText(), QStringLiteral("€"));
    QCOMPARE(t.dados()->FieldByName(QStringLiteral("NVALOR_PACOTE"))->AsFloat(), 4200.5);
    QCOMPARE(t.controle<QDateEdit>("dtpDataInicio")->date(), QDate(2031, 9, 1));
    QCOMPARE(t.controle<QDateEdit>("dtpDataFim")->date(), QDate(2031, 9, 15));
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    // The key is taken from the form after saving, and the sale is then read from its table, so
    // the copied values are proved to be stored and not just displayed.
    const auto gravada = MetodoConsulta(QStringLiteral("TBD_VendasPacotesViagens.SQLCadastro"),
                                        {AddParamInt(QStringLiteral("CHAVE"), t.form.ChaveCadastro())});
    auto *venda = gravada->CDS();
    // Compared with the key kept in m_euro, a stricter check than the symbol shown in the combo
    // box.
    QCOMPARE(venda->GetInt(QStringLiteral("NCHMOEDA")), m_euro);
    QCOMPARE(venda->FieldByName(QStringLiteral("NVALOR_PACOTE"))->AsFloat(), 4200.5);
    QCOMPARE(venda->GetInt(QStringLiteral("NCHCLIENTE")), m_cliente);
    QCOMPARE(venda->FieldByName(QStringLiteral("DDATA_INICIO"))->AsDateTime().date(), QDate(2031, 9, 1));
    QCOMPARE(venda->FieldByName(QStringLiteral("DDATA_FIM"))->AsDateTime().date(), QDate(2031, 9, 15));
}

// A receivable added to a sale never saved saves the sale first and is
// posted for its new key; while it lasts the sale cannot be deleted, and
// undoing it frees the sale again.
void TstDespesasVendasViagens::contaEmVendaNovaGravaAntes()
{
    TelaCadastro<TfrmVendaPacotesViagem> t;
    t.clicar("btnNovo");
    EscolherNaPesquisa(t.controle<QPushButton>("btnCliente"), QStringLiteral("Cliente Viajante"));
    EscolherNaPesquisa(t.controle<QPushButton>("btnPacote"), QStringLiteral("Fim de semana em Paraty"));
    // The button must be on although the sale has not been saved yet, since adding the account is
    // what triggers the saving.
    QVERIFY(t.controle("btnAdicionarConta")->isEnabled());
    {
        // preencherConta fills in the account window while the click is still in progress, so the
        // object has to exist before it.
        const JanelasDoFinanceiro janelas(preencherConta);
        t.clicar("btnAdicionarConta");
        QCOMPARE(janelas.formularios, 1);
        // The texts are joined and compared with an empty string so that a failure prints the
        // boxes that appeared.
        QCOMPARE(janelas.caixas.join(u'\n'), QString());
    }
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    // Read only now, because the sale gets its key when it is saved. A key above zero together
    // with the browse state shows that the sale left insertion without btnGravar being clicked.
    const int venda = t.form.ChaveCadastro();
    QVERIFY(venda > 0);
    QCOMPARE(t.dados()->State(), dsBrowse);
    // The parameter is called PACOTE_VIAGEM, but what it receives here is the key of the sale.
    // Finding one account through it shows that the receivable was posted for the new key.
    const auto contas = MetodoConsulta(QStringLiteral("TBD_VendasPacotesViagens.SQLFinanceiroCliente"),
                                       {AddParamInt(QStringLiteral("PACOTE_VIAGEM"), venda)});
    QCOMPARE(contas->CDS()->RecordCount(), 1);
    QCOMPARE(t.controle<QTableView>("grdFinanceiro")->model()->rowCount(), 1);
    QVERIFY(!t.controle("btnExcluir")->isEnabled());

    // The row is selected by hand because the deletion that follows works on an account of this
    // list.
    t.controle<QTableView>("grdFinanceiro")->selectRow(0);
    {
        const JanelasDoFinanceiro janelas(preencherConta);
        t.clicar("btnExcluirConta");
        // Deleting opens no account window; the only dialogue is the question checked below, which
        // the session answers with yes as set in init.
        QCOMPARE(janelas.formularios, 0);
    }
    const QStringList caixas = m_sessao->tirarCaixas();
    // Tests for an empty list before looking at the first box, because constFirst may not be
    // called on an empty one.
    QVERIFY2(!caixas.isEmpty() && caixas.constFirst().endsWith(QStringLiteral("Você deseja excluir esse lançamento no financeiro?")),
             qPrintable(caixas.join(u'\n')));
    QCOMPARE(t.controle<QTableView>("grdFinanceiro")->model()->rowCount(), 0);
    // The opposite of the check made while the account existed, which ties the state of btnExcluir
    // to the receivable and not to the sale itself.
    QVERIFY(t.controle("btnExcluir")->isEnabled());
}

// Hands the class to the shared runner and returns its result as the exit code.
int main(int argc, char *argv[])
{
    return ExecutarTambemEmPostgres<TstDespesasVendasViagens>(argc, argv);
}

#include "tst_despesasvendasviagens.moc"
