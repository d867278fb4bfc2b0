/*
 * Drives the invoice item form through its own controls: the defaults of a new item, the copy from
 * a picked product, codes registered on the way, and a save read back from the server.
 * TelaCadastro gives access to the form, its dataset and its buttons, while a VigiaJanelaModal
 * must be set up before the click whose modal window it handles. The tests share one session and
 * attach their items to the invoice found in initTestCase. New items are cancelled except in the
 * save test, which is the one that stores an item.
 */
#include "apoiofiscal.h"
#include "tfrmitensnotafiscal.h"

#include "principalteste.h"
#include "telacadastro.h"
#include "uobjprodutos.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"
#include "uorvikclientdataset.h"
#include "vigiajanelamodal.h"

#include <QTableView>
#include <QTest>

#include <memory>
#include <type_traits>

// The invoice key, the item key and the new-item flag: the flag in another
// place must not compile.
static_assert(std::is_constructible_v<TfrmItensNotaFiscal, QWidget *, int, int, bool>);
// An int and a bool convert into each other silently, so swapped arguments would otherwise
// compile. A call with (nota, true, 0) would then mean item key 1 and not a new item.
static_assert(!std::is_constructible_v<TfrmItensNotaFiscal, QWidget *, int, bool, int>);
static_assert(!std::is_constructible_v<TfrmItensNotaFiscal, QWidget *, bool, int>);

namespace {

// The fields a new item must hold as 0. The quantity is left out because it starts at 1.
const char *const valores[] = {"NVALOR_UNITARIO",  "NVALOR_DESCONTO",   "NVALOR_FRETE",
                               "NVALOR_SEGURO",    "NVALOR_OUTROS",     "NALIQUOTA_ICMS",
                               "NBASE_CALCULO_ICMS", "NPERC_RED_BASE_CALCULO_ICMS", "NVALOR_ICMS",
                               "NMVA_ST",          "NBASE_CALCULO_ST",  "NPERC_RED_BASE_CALCULO_ST",
                               "NALIQUOTA_ICMS_ST", "NVALOR_ICMS_ST",   "NVALOR_II",
                               "NVALOR_IPI",       "NVALOR_TOTAL"};

// Every field of the record as text, by name.
QMap<QString, QString> registro(TClientDataSet *dados)
{
    QMap<QString, QString> r;
    for (const TFieldDef &d : dados->FieldDefs())
        r.insert(d.Name, dados->FieldByName(d.Name)->AsString());
    return r;
}

// Names the fields whose text changed. It walks only the first map, so both must come from the
// same dataset; a name missing from the second counts as empty text.
QStringList diferentes(const QMap<QString, QString> &antes, const QMap<QString, QString> &depois)
{
    QStringList r;
    for (auto it = antes.cbegin(); it != antes.cend(); ++it) {
        if (depois.value(it.key()) != it.value())
            r.append(it.key());
    }
    r.sort();
    return r;
}

// Picks in the products search the row of that product code.
void escolherProduto(QWidget *janela, const QString &codigo)
{
    // The column to search is set before the code is typed, so the filter applies to the product
    // code.
    janela->findChild<QComboBox *>(QStringLiteral("cbbCampo"))->setCurrentText(QStringLiteral("Cód. produto"));
    auto *filtro = janela->findChild<QLineEdit *>(QStringLiteral("edtFiltro"));
    filtro->setText(codigo);
    // The Return key starts the search, as it does for a user.
    QTest::keyClick(filtro, Qt::Key_Return);
    auto *grade = janela->findChild<QTableView *>(QStringLiteral("grdPesquisa"));
    // Waits until the filter has left exactly one row, so that row 0 below can't be another
    // product. Each test therefore registers a code of its own.
    QTRY_COMPARE(grade->model()->rowCount(), 1);
    grade->selectRow(0);
    janela->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
}

} // namespace

// The invoice item editor against the stand-in: the new item, the product
// pick, codes registered from the item, and a save read back.
class TstItensNotaFiscal final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void itemNovoComecaComQuantidade1EValoresZero();
    void produtoCopiaCincoCamposSomenteEmEdicao();
    void ncmECfopCadastradosNoItemSaoEscolhidos();
    void itemGravadoRelidoDoServidor();

private:
    // Returns the key of the new product. It saves in two steps: first through TProdutos, then
    // through the reopened record for the NCM.
    int produtoNovo(const QString &codigo);

    std::unique_ptr<SessaoTeste> m_sessao;
    // Key of the invoice the items belong to. It is 0 until initTestCase finds one and checks that
    // it is above 0.
    int m_nota = 0;
};

void TstItensNotaFiscal::initTestCase()
{
    m_sessao = std::make_unique<SessaoTeste>();
    QVERIFY2(m_sessao->pronta(), qPrintable(m_sessao->erro()));
    // The demo's invoice, of the session's company.
    m_nota = MetodoToInt(QStringLiteral("TBD_NotaFiscal.SQLCadastro"), {});
    QVERIFY(m_nota > 0);
}

void TstItensNotaFiscal::init()
{
    m_sessao->tirarCaixas();
}

void TstItensNotaFiscal::cleanup()
{
    QVERIFY2(m_sessao->errosInesperados.isEmpty(), qPrintable(m_sessao->errosInesperados.join('\n')));
    m_sessao->errosInesperados.clear();
}

// A product whose five copied fields all differ from an empty item's.
int TstItensNotaFiscal::produtoNovo(const QString &codigo)
{
    const int ncm = MetodoToInt(QStringLiteral("TBD_NCM.SQLListaNCM"), {});
    TProdutos p(0);
    p.setDescricao(QStringLiteral("Régua de alumínio 30 cm ") + codigo);
    p.setCodigoProduto(codigo);
    // Takes the last six characters of the code: REG-300 gives EG-300, and so 7890000EG-300.
    // Different codes thus give different bar codes here.
    p.setCodigoBarras(QStringLiteral("7890000%1").arg(codigo.right(6)));
    p.setAtivo(true);
    p.setComprimento(30);
    p.setPeso(0.12);
    p.Gravar();
    // The key is read after Gravar, since the product was created with key 0.
    const auto produto = MetodoConsulta(QStringLiteral("TBD_Produtos.SQLCadastro"),
                                        {AddParamInt(QStringLiteral("CHAVE"), p.Chave())});
    // The record has to be in the edit state before a field can be set.
    produto->Alterar();
    produto->CDS()->FieldByName(QStringLiteral("NCHNCM"))->SetAsInteger(ncm);
    produto->Gravar();
    return p.Chave();
}

void TstItensNotaFiscal::itemNovoComecaComQuantidade1EValoresZero()
{
    // Item key 0 together with the true flag opens the form on an item not yet stored.
    TelaCadastro<TfrmItensNotaFiscal> t(m_nota, 0, true);
    QCOMPARE(t.dados()->State(), dsInsert);
    QCOMPARE(t.dados()->GetInt(QStringLiteral("NCHNOTA_FISCAL")), m_nota);
    QCOMPARE(t.dados()->GetExt(QStringLiteral("NQUANTIDADE")), 1.0);
    for (const char *campo : valores) {
        const TField *f = t.dados()->FieldByName(QLatin1String(campo));
        // The null test stands apart from the zero test because the field must hold a real 0, not
        // just lack a value.
        QVERIFY2(!f->IsNull() && f->AsFloat() == 0, campo);
    }
    t.clicar("btnCancelar");
    QCOMPARE(t.form.result(), int(QDialog::Rejected));
}

void TstItensNotaFiscal::produtoCopiaCincoCamposSomenteEmEdicao()
{
    const int produto = produtoNovo(QStringLiteral("REG-300"));
    TelaCadastro<TfrmItensNotaFiscal> t(m_nota, 0, true);
    // Fills a field the product pick must leave alone. It is set before the snapshot, so the
    // comparison would show it if the pick cleared or replaced it.
    t.dados()->FieldByName(QStringLiteral("TEX_TIPI"))->SetAsString(QStringLiteral("01"));
    const auto antes = registro(t.dados());
    // Set up before the click, because the click doesn't return until the search window closes.
    const VigiaJanelaModal vigia([](QWidget *janela) { escolherProduto(janela, QStringLiteral("REG-300")); });
    t.clicar("btnPesquisarProduto");
    QVERIFY(vigia.agiu());
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    const auto depois = registro(t.dados());
    // Compares the whole list of changed fields, so a sixth field touched by the pick fails as
    // surely as one of the five left out.
    QCOMPARE(diferentes(antes, depois),
             QStringList({"NCHNCM", "NCHPRODUTO", "TCODIGO_BARRAS", "TCODIGO_PRODUTO", "TDESCRICAO"}));
    QCOMPARE(depois.value(QStringLiteral("NCHPRODUTO")).toInt(), produto);
    QCOMPARE(depois.value(QStringLiteral("TCODIGO_PRODUTO")), QStringLiteral("REG-300"));
    QCOMPARE(t.controle<QLineEdit>("edtDescricao")->text(), QStringLiteral("Régua de alumínio 30 cm REG-300"));
    // After the pick the focus goes on to the NCM list, so the user can continue from there.
    QCOMPARE(t.form.focusWidget(), t.controle("cboNCM"));
    t.clicar("btnCancelar");

    // Outside the edit state the button opens no search and changes nothing.
    const int item = MetodoToInt(QStringLiteral("TBD_ItensNotaFiscal.SQLCadastro"), {});
    TelaCadastro<TfrmItensNotaFiscal> existente(m_nota, item, false);
    // Cancelling leaves the record in dsBrowse with the form object still usable, which is the
    // state under test.
    existente.clicar("btnCancelar");
    QCOMPARE(existente.dados()->State(), dsBrowse);
    const auto guardado = registro(existente.dados());
    // Closes whatever window might open, so a failure ends in the check below instead of a test
    // that waits.
    const VigiaJanelaModal nenhuma([](QWidget *janela) { janela->close(); });
    // A search would run its own modal loop inside the click.
    existente.controle<QPushButton>("btnPesquisarProduto")->click();
    QVERIFY(!nenhuma.agiu());
    QCOMPARE(registro(existente.dados()), guardado);
}

// Registers a new code from each of the two buttons and then picks it in the matching list. It
// relies on a database where neither code exists yet.
void TstItensNotaFiscal::ncmECfopCadastradosNoItemSaoEscolhidos()
{
    TelaCadastro<TfrmItensNotaFiscal> t(m_nota, 0, true);
    const struct
    {
        const char *botao;
        const char *lista;
        QString codigo;
        QString titulo;
    } casos[] = {{"btnCadastrarNCM", "cboNCM", QStringLiteral("90172000"), QStringLiteral("Cadastro de NCM")},
                 {"btnCadastrarCFOP", "cboCFOP", QStringLiteral("5949"), QStringLiteral("Cadastro de CFOPs")}};
    for (const auto &c : casos) {
        // Makes sure the code is absent beforehand, so that finding it later can only come from
        // the registration.
        QVERIFY(!t.itens(c.lista).contains(c.codigo));
        QString titulo;
        const VigiaJanelaModal vigia([&](QWidget *janela) {
            titulo = janela->windowTitle();
            RegistrarCodigo(janela, c.codigo, QStringLiteral("Registrado pelo item"));
        });
        t.clicar(c.botao);
        QCOMPARE(titulo, c.titulo);
        QCOMPARE(m_sessao->tirarCaixas(), QStringList());
        // The choice works only if the list took in the new code after the registration window
        // closed.
        t.escolher(c.lista, c.codigo);
    }
    // The picks must have reached the dataset, not just the text shown in the lists.
    QCOMPARE(t.dados()->FieldByName(QStringLiteral("NCHNCM"))->IsNull(), false);
    QCOMPARE(t.dados()->FieldByName(QStringLiteral("NCHCFOP"))->IsNull(), false);
    t.clicar("btnCancelar");
}

void TstItensNotaFiscal::itemGravadoRelidoDoServidor()
{
    produtoNovo(QStringLiteral("REG-500"));
    // Kept outside the block, so the form is gone before the read back and the values can only
    // come from the server.
    int chave = 0;
    {
        TelaCadastro<TfrmItensNotaFiscal> t(m_nota, 0, true);
        const VigiaJanelaModal vigia([](QWidget *janela) { escolherProduto(janela, QStringLiteral("REG-500")); });
        t.clicar("btnPesquisarProduto");
        t.escolher("cboOrigemMercadoria", QStringLiteral("0 - Nacional, exceto as indicadas nos códigos 3, 4, 5 e 8"));
        t.escolher("cboCFOP", QStringLiteral("5102"));
        t.escolher("cboCSTICMS", QStringLiteral("00 - Tributada integralmente"));
        t.escolher("cboCSOSNICMS", QStringLiteral("102 - Tributada pelo Simples Nacional sem permissão de crédito"));
        t.escolher("cboUnidade", QStringLiteral("UN - Unidade"));
        t.escolher("cboDeterminacaoBaseICMS", QStringLiteral("3 - Valor da operação"));
        t.escolher("cboDeterminacaoBaseICMSST", QStringLiteral("4 - Margem Valor Agregado (%)"));
        t.digitar("edtItem", QStringLiteral("3"));
        // Numbers are typed with a decimal comma: 2,5 is read back below as 2.5, and 10,10 as
        // 10.1.
        t.digitar("edtQuantidade", QStringLiteral("2,5"));
        t.digitar("edtValorUnitario", QStringLiteral("10,10"));
        t.digitar("edtValorTotal", QStringLiteral("25,25"));
        t.digitar("edtAliquotaICMS", QStringLiteral("18"));
        // 18% of 25,25 is 4,545, typed here rounded to two places as 4,55.
        t.digitar("edtValorICMS", QStringLiteral("4,55"));
        t.clicar("btnGravar");
        QCOMPARE(m_sessao->tirarCaixas(), QStringList());
        QCOMPARE(t.form.result(), int(QDialog::Accepted));
        // The new item's key is known only once the save has been accepted; before that the form
        // held 0.
        chave = t.form.ChaveCadastro();
    }
    const auto lido = MetodoConsulta(QStringLiteral("TBD_ItensNotaFiscal.SQLCadastro"),
                                     {AddParamInt(QStringLiteral("CHAVE"), chave)});
    TOrvikClientDataSet *d = lido->CDS();
    QCOMPARE(d->RecordCount(), 1);
    QCOMPARE(d->GetInt(QStringLiteral("NCHNOTA_FISCAL")), m_nota);
    QCOMPARE(d->GetInt(QStringLiteral("NITEM")), 3);
    QCOMPARE(d->GetStr(QStringLiteral("TCODIGO_PRODUTO")), QStringLiteral("REG-500"));
    QCOMPARE(d->GetExt(QStringLiteral("NQUANTIDADE")), 2.5);
    QCOMPARE(d->GetExt(QStringLiteral("NVALOR_UNITARIO")), 10.1);
    // Typed, not computed.
    QCOMPARE(d->GetExt(QStringLiteral("NVALOR_TOTAL")), 25.25);
    QCOMPARE(d->GetExt(QStringLiteral("NVALOR_ICMS")), 4.55);
    // The code 00 is stored as a number, so its leading zero is gone and it reads back as 0.
    QCOMPARE(d->GetInt(QStringLiteral("NCST_ICMS")), 0);
    QCOMPARE(d->GetInt(QStringLiteral("NCSOSN")), 102);
    QCOMPARE(d->GetInt(QStringLiteral("NDETERMINACAO_BASE_ICMS_ST")), 4);
    // A field left untouched must come back as null, not as empty text or a default.
    QVERIFY(d->FieldByName(QStringLiteral("TEX_TIPI"))->IsNull());
}

int main(int argc, char *argv[])
{
    return ExecutarTambemEmPostgres<TstItensNotaFiscal>(argc, argv);
}

#include "tst_itensnotafiscal.moc"
