/*
 * Drives the maintenance, item and part forms as a user would and checks both what they show and
 * what the server then holds. A session made once is shared by the test functions, and each
 * function inserts the records it needs before opening its form, so the form can find them. The
 * posting tests replace the financial module's entry points with a double that records the request
 * and marks the maintenance, then put the original entries back. Most checks compare the form's
 * own dataset, and the ones about saved data read the record again from the server.
 */
#include "apoiofrota.h"
#include "uobjconexaobanco.h"
#include "uorvikclientdataset.h"
#include "principalteste.h"
#include "sessaoteste.h"
#include "telacadastro.h"
#include "tfrmitensmanutencaofrota.h"
#include "tfrmmanutencoesfrota.h"
#include "tfrmpecasservicosfrota.h"
#include "untdll.h"
#include "untmetodosconsulta.h"
#include "uobjmetodosrest.h"
#include "vigiajanelamodal.h"

#include <QAction>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTableView>
#include <QToolButton>

namespace {

using TelaManutencao = TelaCadastro<TfrmManutencoesFrota>;
using TelaItem = TelaCadastro<TfrmItensManutencaoFrota>;

// What the maintenance form asked the financial module to post.
struct Lancamento
{
    int condicao, tipo, origem, documento, entidade, grupo;
    bool direto;
    double valor;
};

// The financial module's posting entries are not built yet: doubles play
// them. The posting marks the maintenance as the server's posting does; the
// undo is the server's own, which must clear that mark.
struct FinanceiroDuplo
{
    // Shared by the static entry points, which have no object to keep it in.
    // InstalarFinanceiroDuplo empties it, so a test counts only the requests made since it
    // installed the double.
    static inline QList<Lancamento> lancamentos;

    // The request is recorded first, then the payable is inserted and the maintenance marked, so a
    // test can inspect the arguments as the form sent them. The two unnamed parameters belong to
    // the signature the function pointer needs and are not recorded.
    static bool LancarDocumentoFinanceiro(std::int32_t condicao, std::int32_t tipo, std::int32_t origem,
                                          std::int32_t documento, std::int32_t entidade, std::int32_t grupo,
                                          std::int32_t, double, bool direto, Extended valor)
    {
        lancamentos.append({condicao, tipo, origem, documento, entidade, grupo, direto, valor});
        // The payable carries the origin type and the document key, the same pair that the undo
        // sends to the server.
        InserirRegistro(QStringLiteral("TBD_ContaPagar"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Manutenção")},
                                                           {QStringLiteral("NVALOR"), valor},
                                                           {QStringLiteral("NSTATUS"), 1},
                                                           {QStringLiteral("NTIPODOCORIGEM"), origem},
                                                           {QStringLiteral("NDOCORIGEM"), documento}});
        // The mark goes through a dataset of its own, opened by key, so the form's dataset does
        // not learn of it here. The locked buttons seen after a posting therefore depend on the
        // form reading the record again.
        TOrvikClientDataSet manutencao;
        TConexaoBanco::CriarConexaoDinamica(&manutencao);
        manutencao.SetClasseMetodoServidor(QStringLiteral("TBD_ManutencoesFrota.SQLCadastro"));
        manutencao.Parametros().Add(AddParamInt(QStringLiteral("CHAVE"), documento));
        manutencao.Open();
        manutencao.Edit();
        manutencao.FieldByName(QStringLiteral("LLANCADO_FINANCEIRO"))->SetAsBoolean(true);
        manutencao.Post();
        return true;
    }

    // Forwards to the server with the arguments in the order origin, document, type, and returns
    // the server's boolean unchanged. Unlike the posting, it leaves no entry in the list.
    static bool DesfazerLancamentoFinanceiro(std::int32_t origem, std::int32_t documento, std::int32_t tipo)
    {
        return TMetodosRest::RestToBln(QStringLiteral("TdmServerFinanceiro\\DesfazerLancamentoFinanceiro"),
                                       {AddParamInt(origem), AddParamInt(documento), AddParamInt(tipo)});
    }
};

// Ties the replaced entry points to a scope. A failed QCOMPARE returns from the test function at
// once, and the destructor still runs then, so the double does not leak into the next test.
class InstalarFinanceiroDuplo final
{
public:
    // The whole table is copied before two of its entries are overwritten. Create this object
    // before the click that posts, or the form would call whatever entries the table held.
    InstalarFinanceiroDuplo() : m_registro(DllFinanceiro()), m_original(*m_registro)
    {
        FinanceiroDuplo::lancamentos.clear();
        m_registro->LancarDocumentoFinanceiro = &FinanceiroDuplo::LancarDocumentoFinanceiro;
        m_registro->DesfazerLancamentoFinanceiro = &FinanceiroDuplo::DesfazerLancamentoFinanceiro;
    }
    ~InstalarFinanceiroDuplo() { *m_registro = m_original; }

private:
    // Declared before m_original because members are initialised in declaration order and
    // m_original is copied through this pointer. Swapping the two would read an uninitialised
    // pointer.
    TMetodosFinanceiro *m_registro;
    TMetodosFinanceiro m_original;
};

// Inserts a part with fixed intervals and returns its key. pecaTrazUltimoPreco expects the 10000,
// the guarantee type 3 and the guarantee period 2 to reach the item, so changing them here breaks
// that test.
int novaPeca(const QString &nome)
{
    return InserirRegistro(QStringLiteral("TBD_PecasServicosFrota"),
                           {{QStringLiteral("TDESCRICAO"), nome},
                            {QStringLiteral("NKM_PERIODO_MANUTENCAO"), 10000},
                            {QStringLiteral("NTIPO_PERIODO_MANUTENCAO"), 3},
                            {QStringLiteral("NPERIODO_MANUTENCAO"), 6},
                            {QStringLiteral("NTIPO_PERIODO_GARANTIA"), 3},
                            {QStringLiteral("NPERIODO_GARANTIA"), 2}});
}

// Inserts a maintenance without any total and returns its key; the total comes from the items
// added later. Fields in mais are appended to the basic ones, which is how a test adds a supplier.
int novaManutencao(int carro, const QDate &dia, const CamposRegistro &mais = {})
{
    return InserirRegistro(QStringLiteral("TBD_ManutencoesFrota"),
                           CamposRegistro{{QStringLiteral("NCHVEICULO"), carro},
                                          {QStringLiteral("TDESCRICAO"), QStringLiteral("Oficina")},
                                          {QStringLiteral("DDATA_MANUTENCAO"), dia},
                                          {QStringLiteral("NTIPO_MANUTENCAO"), 0}}
                               + mais);
}

// Writes an item directly, without the form, so the line total has to be supplied here: value 10
// and quantity 2.5 store 25.
int novoItem(int manutencao, int peca, double valor, double quantidade)
{
    return InserirRegistro(QStringLiteral("TBD_ItensManutencao"),
                           {{QStringLiteral("NCHMANUTENCAO_FROTA"), manutencao},
                            {QStringLiteral("NCHPECA_SERVICO_FROTA"), peca},
                            {QStringLiteral("TDESCRICAO"), QStringLiteral("Item")},
                            {QStringLiteral("NVALOR"), valor},
                            {QStringLiteral("NQUANTIDADE"), quantidade},
                            {QStringLiteral("NVALOR_TOTAL"), valor * quantidade}});
}

// Reads the total by key in a new query, so it reflects the saved record and not what an open form
// has in memory.
double totalGravado(int manutencao)
{
    const auto m = MetodoConsulta(QStringLiteral("TBD_ManutencoesFrota.SQLCadastro"),
                                  {AddParamInt(QStringLiteral("CHAVE"), manutencao)});
    return m->CDS()->FieldByName(QStringLiteral("NVALOR_MANUTENCAO"))->AsFloat();
}

} // namespace

// Parts and services, maintenances and their items against the stand-in.
class TstManutencoesFrota final : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the tests, and init and cleanup around each test function and
    // each of its data rows.
    void initTestCase();
    void init();
    void cleanup();
    void totalDoItem_data();
    void totalDoItem();
    void pecaTrazUltimoPreco_data();
    void pecaTrazUltimoPreco();
    void primeiroItemGravaManutencao();
    void totalZeroNaoLanca();
    void lancarEDesfazerLiberaEdicao();
    void novaPecaComPeriodosDiarios();

private:
    // Created in initTestCase and kept for the life of the test object, so records inserted by one
    // test are still there for the next. That is why tests use distinct part names and dates.
    std::unique_ptr<SessaoTeste> m_sessao;
    int m_carro = 0;
    int m_fornecedor = 0;
};

// If the session is not ready, QVERIFY2 fails here and Qt Test does not go on to the test
// functions, which all rely on the session and on these keys.
void TstManutencoesFrota::initTestCase()
{
    m_sessao = std::make_unique<SessaoTeste>();
    QVERIFY2(m_sessao->pronta(), qPrintable(m_sessao->erro()));
    // The names matter as much as the keys: primeiroItemGravaManutencao picks this car and this
    // supplier on the form by their text.
    m_carro = ApoioFrota::NovoCarro(QStringLiteral("Spin"), QStringLiteral("MNT-1060"));
    m_fornecedor = NovaPessoa(QStringLiteral("Auto Center Lima"), teFornecedor);
}

// Discards message boxes left by an earlier test, since several tests compare the list of boxes
// exactly. It also sets the reply to questions back to true.
void TstManutencoesFrota::init()
{
    m_sessao->tirarCaixas();
    m_sessao->respostaPerguntas = true;
}

// An error the session collected fails the test that caused it, even when that test's own checks
// passed.
void TstManutencoesFrota::cleanup()
{
    QVERIFY2(m_sessao->errosInesperados.isEmpty(), qPrintable(m_sessao->errosInesperados.join('\n')));
    m_sessao->errosInesperados.clear();
}

// Values are typed as text with a decimal comma. In binary 0.1 times 3 gives 0.30000000000000004,
// which still passes because QCOMPARE compares doubles with a relative tolerance.
void TstManutencoesFrota::totalDoItem_data()
{
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("quantidade");
    QTest::addColumn<double>("total");
    QTest::newRow("2,5 x 10") << "10" << "2,5" << 25.0;
    QTest::newRow("dízima") << "3,33" << "3" << 9.99;
    QTest::newRow("centavos somados") << "0,1" << "3" << 0.3;
}

// The line total is the unit value times the quantity, when either is left.
void TstManutencoesFrota::totalDoItem()
{
    QFETCH(QString, valor);
    QFETCH(QString, quantidade);
    QFETCH(double, total);
    const int manutencao = novaManutencao(m_carro, QDate(2031, 3, 1));
    // Opens the form on a new item of this maintenance: the key is 0 and the last argument asks
    // for an insert.
    TelaItem t(manutencao, 0, true);
    t.digitar("edtValorUnitario", valor);
    // Tab moves the focus away, which is what makes the form recalculate. Typing alone would not
    // show that leaving the field is enough.
    QTest::keyClick(t.controle("edtValorUnitario"), Qt::Key_Tab);
    t.digitar("edtQuantidade", quantidade);
    QTest::keyClick(t.controle("edtQuantidade"), Qt::Key_Tab);
    QCOMPARE(t.dados()->FieldByName(QStringLiteral("NVALOR_TOTAL"))->AsFloat(), total);
}

// The part that was not bought before is expected to bring price 0, so its total is 0 as well.
void TstManutencoesFrota::pecaTrazUltimoPreco_data()
{
    QTest::addColumn<bool>("compradaAntes");
    QTest::addColumn<double>("preco");
    QTest::newRow("comprada antes") << true << 12.5;
    QTest::newRow("nunca comprada") << false << 0.0;
}

// Picking a part fills its intervals and the last price paid for it; the
// total follows with quantity 1.
void TstManutencoesFrota::pecaTrazUltimoPreco()
{
    QFETCH(bool, compradaAntes);
    QFETCH(double, preco);
    // Each row has its own part name, so the search by name in one row does not meet the part
    // created by the other.
    const QString nome = compradaAntes ? QStringLiteral("Filtro de ar") : QStringLiteral("Palheta");
    const int peca = novaPeca(nome);
    if (compradaAntes) {
        novoItem(novaManutencao(m_carro, QDate(2031, 1, 10)), peca, 9.9, 1);
        // The quantity of 2 stores a line total of 25, so the expected 12.5 shows that the unit
        // value is taken and not the total.
        novoItem(novaManutencao(m_carro, QDate(2031, 2, 10)), peca, 12.5, 2);
        // Dated after the maintenance the item is for: not its last price.
        novoItem(novaManutencao(m_carro, QDate(2031, 6, 10)), peca, 20, 1);
    }
    // 1 April falls after the purchases at 9.9 and 12.5 and before the one at 20, so the latest
    // earlier price is 12.5.
    const int manutencao = novaManutencao(m_carro, QDate(2031, 4, 1));
    TelaItem t(manutencao, 0, true);
    // The search must be driven through the button, because the price and the intervals are filled
    // in by the form's reaction to the choice.
    ApoioFrota::EscolherNaPesquisa(t.controle<QToolButton>("btnPesquisarPecaServico"), nome);
    TOrvikClientDataSet *d = t.dados();
    QCOMPARE(d->FieldByName(QStringLiteral("NCHPECA_SERVICO_FROTA"))->AsInteger(), peca);
    QCOMPARE(d->FieldByName(QStringLiteral("TDESCRICAO"))->AsString(), nome);
    QCOMPARE(d->FieldByName(QStringLiteral("NVALOR"))->AsFloat(), preco);
    QCOMPARE(d->FieldByName(QStringLiteral("NQUANTIDADE"))->AsFloat(), 1.0);
    QCOMPARE(d->FieldByName(QStringLiteral("NVALOR_TOTAL"))->AsFloat(), preco);
    // The maintenance was inserted without a reading in km, and the expected value equals the
    // part's own interval of 10000.
    QCOMPARE(d->FieldByName(QStringLiteral("NKM_PROXIMA_MANUTENCAO"))->AsInteger(), 10000);
    QCOMPARE(d->FieldByName(QStringLiteral("NTIPO_GARANTIA"))->AsInteger(), 3);
    QCOMPARE(d->FieldByName(QStringLiteral("NGARANTIA"))->AsInteger(), 2);
}

// Adding the first item saves the maintenance being inserted, so the item
// has its key; the total shown is the server's sum of the items.
void TstManutencoesFrota::primeiroItemGravaManutencao()
{
    // The part must exist before the item form searches for it by this name.
    const int peca = novaPeca(QStringLiteral("Pastilha de freio"));
    TelaManutencao t(0, true);
    QCOMPARE(t.dados()->State(), dsInsert);
    // The button is enabled although the maintenance has no saved record yet, since clicking it is
    // what saves it.
    QVERIFY(t.controle("btnAdicionarItem")->isEnabled());
    ApoioFrota::EscolherNaPesquisa(t.controle<QToolButton>("btnPesquisarFornecedor"), QStringLiteral("Auto Center Lima"));
    t.escolher("cboCarro", QStringLiteral("Spin"));
    t.digitar("edtKmManutencao", QStringLiteral("42000"));
    // Set inside the handler and checked after the click. A QVERIFY inside the lambda would return
    // only from the lambda and let the test go on.
    bool itemComManutencao = false;
    // The watcher has to exist before the button is clicked: the click opens a modal dialog and
    // returns only once that dialog closes, so nothing after it could fill the dialog in.
    const VigiaJanelaModal vigia([&](QWidget *janela) {
        auto *item = static_cast<TfrmItensManutencaoFrota *>(janela);
        // Read as soon as the dialog opens, before anything is typed. A key above 0 means the
        // maintenance was saved before the item form appeared, not when the item was recorded.
        itemComManutencao = item->DataSetCadastro()->FieldByName(QStringLiteral("NCHMANUTENCAO_FROTA"))->AsInteger() > 0;
        ApoioFrota::EscolherNaPesquisa(janela->findChild<QToolButton *>(QStringLiteral("btnPesquisarPecaServico")),
                                       QStringLiteral("Pastilha de freio"));
        auto *valor = janela->findChild<QLineEdit *>(QStringLiteral("edtValorUnitario"));
        valor->setFocus();
        // Choosing the part has already filled in the price and a quantity of 1. Selecting the
        // text makes the typed digits replace it; otherwise the 2 typed below would join the 1.
        valor->selectAll();
        QTest::keyClicks(valor, QStringLiteral("80"));
        auto *quantidade = janela->findChild<QLineEdit *>(QStringLiteral("edtQuantidade"));
        quantidade->setFocus();
        quantidade->selectAll();
        QTest::keyClicks(quantidade, QStringLiteral("2"));
        // Leaving the quantity updates the line total, 80 times 2, before the item is saved.
        QTest::keyClick(quantidade, Qt::Key_Tab);
        janela->findChild<QPushButton *>(QStringLiteral("btnGravar"))->click();
    });
    t.clicar("btnAdicionarItem");
    // Proves that the dialog really opened and the handler ran; without it the later failures
    // would be harder to place.
    QVERIFY(vigia.agiu());
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    QVERIFY(itemComManutencao);
    const int manutencao = t.form.ChaveCadastro();
    QVERIFY(manutencao > 0);
    // The form has left insert mode, and its key is now the one the server gave the maintenance.
    QCOMPARE(t.dados()->State(), dsBrowse);
    QCOMPARE(t.controle<QTableView>("grdItens")->model()->rowCount(), 1);
    // The form's dataset and a separate read must agree on 160, so the form has taken in the new
    // sum after the item was saved.
    QCOMPARE(t.dados()->FieldByName(QStringLiteral("NVALOR_MANUTENCAO"))->AsFloat(), 160.0);
    QCOMPARE(totalGravado(manutencao), 160.0);
    const auto gravada = MetodoConsulta(QStringLiteral("TBD_ManutencoesFrota.SQLCadastro"),
                                        {AddParamInt(QStringLiteral("CHAVE"), manutencao)});
    // These fields were saved along with the maintenance when the item was added. The description
    // was not typed: it is expected to be the chosen supplier's name.
    QCOMPARE(gravada->CDS()->GetInt(QStringLiteral("NCHFORNECEDOR")), m_fornecedor);
    QCOMPARE(gravada->CDS()->GetStr(QStringLiteral("TDESCRICAO")), QStringLiteral("Auto Center Lima"));
    Q_UNUSED(peca);
}

// A maintenance whose total is 0 is not posted.
void TstManutencoesFrota::totalZeroNaoLanca()
{
    // With the double in place, a posting that slipped through would show up in the list checked
    // at the end.
    const InstalarFinanceiroDuplo duplo;
    // No item is added, which is what keeps the total at 0.
    const int manutencao = novaManutencao(m_carro, QDate(2031, 5, 1));
    TelaManutencao t;
    QVERIFY(t.dados()->Locate(QStringLiteral("CHAVE"), manutencao));
    // The button stays enabled for a total of 0; the refusal comes from the click, as a message.
    QVERIFY(t.controle("btnLancarFinanceiro")->isEnabled());
    t.clicar("btnLancarFinanceiro");
    QCOMPARE(m_sessao->tirarCaixas(),
             QStringList{QStringLiteral("Ops! | O valor da manutenção não pode ser menor ou igual a zero.")});
    QVERIFY(FinanceiroDuplo::lancamentos.isEmpty());
}

// Posted, the maintenance and its items are locked; the undo (the server's)
// clears the mark and makes it editable again.
void TstManutencoesFrota::lancarEDesfazerLiberaEdicao()
{
    const InstalarFinanceiroDuplo duplo;
    const int grupo = InserirRegistro(QStringLiteral("TBD_GrupoConta"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Manutenções")},
                                                                         {QStringLiteral("NTIPO"), 2}});
    // This test needs its own car, because the account group expected in the posting comes from
    // the vehicle and m_carro was created without naming one.
    const int carro = InserirRegistro(QStringLiteral("TBD_Frota"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Doblo")},
                                                                    {QStringLiteral("TPLACA"), QStringLiteral("DBL-0808")},
                                                                    {QStringLiteral("NCHGRUPOCONTA_MANUTENCOES"), grupo}});
    const int manutencao = novaManutencao(carro, QDate(2031, 5, 2), {{QStringLiteral("NCHFORNECEDOR"), m_fornecedor}});
    // Value 10 and quantity 2.5 give the total of 25 that the form shows, the posting receives and
    // the server still holds after the refused item.
    novoItem(manutencao, novaPeca(QStringLiteral("Correia")), 10, 2.5);
    TelaManutencao t;
    // Places the form on this maintenance; the buttons act on the current record, and earlier
    // tests left others in the list.
    QVERIFY(t.dados()->Locate(QStringLiteral("CHAVE"), manutencao));
    QCOMPARE(t.dados()->FieldByName(QStringLiteral("NVALOR_MANUTENCAO"))->AsFloat(), 25.0);
    t.clicar("btnLancarFinanceiro");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    QCOMPARE(FinanceiroDuplo::lancamentos.size(), 1);
    const Lancamento l = FinanceiroDuplo::lancamentos.first();
    QCOMPARE(l.condicao, 0);
    QCOMPARE(l.tipo, int(tcContaPagar));
    QCOMPARE(l.origem, int(tdManutencaoFrota));
    QCOMPARE(l.documento, manutencao);
    QCOMPARE(l.entidade, m_fornecedor);
    QCOMPARE(l.grupo, grupo);
    QVERIFY(l.direto);
    QCOMPARE(l.valor, 25.0);
    // After the posting the form must still be on the same record, or the button checks below
    // would describe another maintenance.
    QCOMPARE(t.dados()->GetInt(QStringLiteral("CHAVE")), manutencao);
    for (const char *botao : {"btnAlterar", "btnExcluir", "btnAdicionarItem", "btnAlterarItem", "btnExcluirItem",
                              "btnLancarFinanceiro"})
        QVERIFY2(!t.controle(botao)->isEnabled(), botao);
    // The server keeps the items of a posted maintenance as they are.
    try {
        // Bypasses the form, whose buttons are already disabled, to reach the server's own rule.
        // Reaching the next line means the item was accepted, so the test fails there.
        novoItem(manutencao, novaPeca(QStringLiteral("Tensor")), 5, 1);
        QFAIL("item gravado numa manutenção lançada");
    } catch (const Exception &e) {
        // The text is checked because some other exception, for example from inserting the part,
        // would also land here.
        QVERIFY2(e.TextoRecusa().contains(QStringLiteral("já foi lançada no financeiro")), qPrintable(e.Message()));
    }
    // Had the item of 5 been kept, the sum would be 30.
    QCOMPARE(totalGravado(manutencao), 25.0);

    // The undo is a menu action, so it is triggered by its object name. It passes through the
    // double to the server, and the form then has to show the cleared mark.
    t.form.findChild<QAction *>(QStringLiteral("mnuDesfazerLancamentoFinanceiro"))->trigger();
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    QVERIFY(!t.dados()->FieldByName(QStringLiteral("LLANCADO_FINANCEIRO"))->AsBoolean());
    // The same buttons as before, now the other way round, so the undo gives back everything the
    // posting locked.
    for (const char *botao : {"btnAlterar", "btnExcluir", "btnAdicionarItem", "btnAlterarItem", "btnExcluirItem",
                              "btnLancarFinanceiro"})
        QVERIFY2(t.controle(botao)->isEnabled(), botao);
}

// A new part starts daily on both periods and notified.
void TstManutencoesFrota::novaPecaComPeriodosDiarios()
{
    // Opened in insert mode, so the checked options are the form's own defaults and not values
    // read from a record.
    TelaCadastro<TfrmPecasServicosFrota> t(0, true);
    QVERIFY(t.controle<QRadioButton>("rgpPeriodicidade0")->isChecked());
    QVERIFY(t.controle<QRadioButton>("rgpGarantia0")->isChecked());
    t.digitar("edtDescricao", QStringLiteral("Vela"));
    t.digitar("edtKmPeriodoManutencao", QStringLiteral("30000"));
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    // Reads the saved part by the key the form received. The guarantee type was not touched on the
    // form, so the stored 0 comes from the default option, rgpGarantia0.
    const auto gravada = MetodoConsulta(QStringLiteral("TBD_PecasServicosFrota.SQLCadastro"),
                                        {AddParamInt(QStringLiteral("CHAVE"), t.form.ChaveCadastro())});
    QCOMPARE(gravada->CDS()->GetInt(QStringLiteral("NKM_PERIODO_MANUTENCAO")), 30000);
    QCOMPARE(gravada->CDS()->GetInt(QStringLiteral("NTIPO_PERIODO_GARANTIA")), 0);
    QCOMPARE(gravada->CDS()->FieldByName(QStringLiteral("LNAO_NOTIFICAR"))->AsBoolean(), false);
}

int main(int argc, char *argv[])
{
    return ExecutarTambemEmPostgres<TstManutencoesFrota>(argc, argv);
}

#include "tst_manutencoesfrota.moc"
