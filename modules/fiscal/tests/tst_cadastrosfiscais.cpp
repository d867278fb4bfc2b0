/*
 * Drives the fiscal registry forms as a user would, by clicking, typing and choosing, then checks
 * the buttons, the lists and the rows read back from the database. One session serves all the
 * tests: init drops the message boxes left over and cleanup logs back in as Master, so a test may
 * change the user freely. The permission test runs from a table of form factories crossed with the
 * keys granted. The rate tests share a helper that saves a new rate and hands back its key, or 0
 * when the form did not accept.
 */
#include "apoiofiscal.h"
#include "tfrmaliquotasestaduaisprodutos.h"
#include "tfrmcadastrooperacoesfiscais.h"
#include "tfrmcadastroscodigosfiscais.h"

#include "principalteste.h"
#include "telacadastro.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"
#include "uorvikclientdataset.h"
#include "vigiajanelamodal.h"

#include <QTest>

#include <functional>
#include <memory>
#include <type_traits>

// A key and a new-record flag convert into each other: a swapped call must
// not compile.
static_assert(std::is_constructible_v<TfrmCadastroCFOP, QWidget *, int, bool>);
static_assert(!std::is_constructible_v<TfrmCadastroCFOP, QWidget *, bool, int>);
static_assert(!std::is_constructible_v<TfrmCadastroNCM, QWidget *, bool, int>);
// This form is refused a lone flag as well, which would otherwise convert silently to key 0 or 1.
static_assert(!std::is_constructible_v<TfrmCadastroCNAE, QWidget *, bool>);
static_assert(!std::is_constructible_v<TfrmCadastroOperacoesFiscais, QWidget *, bool, int>);
static_assert(std::is_constructible_v<TfrmAliquotasEstaduaisProdutos, QWidget *, int, int>);
// Both numbers are keys here, so a new-record flag in the last place would pass for the key of a
// rate.
static_assert(!std::is_constructible_v<TfrmAliquotasEstaduaisProdutos, QWidget *, int, bool>);

namespace {

using Abrir = std::function<std::unique_ptr<TfrmCadastroPadrao>()>;

// Gives back a function that builds the form, not the form itself: the table below is filled
// before main, when no QApplication exists yet and no widget may be made.
template <typename Formulario>
Abrir abrir()
{
    return [] { return std::make_unique<Formulario>(nullptr); };
}

// One registry under test: the name shown in the row's title, the factory of its form and the stem
// from which its permission keys are built.
struct Registro
{
    const char *nome;
    Abrir abrir;
    const char *radical;
};

const Registro registros[] = {
    {"CFOP", abrir<TfrmCadastroCFOP>(), "LCFOP"},
    {"NCM", abrir<TfrmCadastroNCM>(), "LNCM"},
    {"CNAE", abrir<TfrmCadastroCNAE>(), "LCNAE"},
    {"operações fiscais", abrir<TfrmCadastroOperacoesFiscais>(), "LOP_FISCAIS"},
};

// The form must have a child of that name, since the pointer found is used directly.
bool habilitado(QWidget *form, const char *botao)
{
    return form->findChild<QWidget *>(QLatin1String(botao))->isEnabled();
}

// Reduces a list of codes to its distinct first digits in order, so 5102, 6101 and 5405 give 5 and
// 6. The tests can then compare kinds of CFOP without depending on the codes the demo holds.
QStringList primeirosDigitos(const QStringList &codigos)
{
    QStringList r;
    for (const QString &c : codigos)
        r.append(c.left(1));
    r.removeDuplicates();
    r.sort();
    return r;
}

} // namespace

// The CFOP, NCM, CNAE and fiscal-operations registries and the per-state
// rates of a product, against the stand-in.
class TstCadastrosFiscais final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void botoesSeguemAsChaves_data();
    void botoesSeguemAsChaves();
    void listasDeCfopPorSentidoERelidas();
    void aliquotaNovaComRegraSt4();
    void aliquotaExistentePosicionada();

private:
    std::unique_ptr<SessaoTeste> m_sessao;
    // Numbers the logins fiscal1, fiscal2 and so on. It lives in the class because the users of
    // earlier rows stay in the same database, and each row needs a login and a group of its own.
    int m_usuarios = 0;
};

void TstCadastrosFiscais::initTestCase()
{
    m_sessao = std::make_unique<SessaoTeste>();
    // If this fails, Qt Test runs none of the test functions, so they can use the session without
    // testing it.
    QVERIFY2(m_sessao->pronta(), qPrintable(m_sessao->erro()));
}

void TstCadastrosFiscais::init()
{
    // Boxes from an earlier test must not count in this one, where an empty list is taken as proof
    // that no message appeared.
    m_sessao->tirarCaixas();
}

void TstCadastrosFiscais::cleanup()
{
    QVERIFY(VoltarAoMaster(*m_sessao));
    QVERIFY2(m_sessao->errosInesperados.isEmpty(), qPrintable(m_sessao->errosInesperados.join('\n')));
    m_sessao->errosInesperados.clear();
}

void TstCadastrosFiscais::botoesSeguemAsChaves_data()
{
    QTest::addColumn<int>("registro");
    QTest::addColumn<bool>("cadastrarAlterar");
    QTest::addColumn<bool>("excluir");
    // Four registries with two independent flags make sixteen rows. The row carries the index, not
    // the Registro, so the column stays a plain int.
    for (int r = 0; r < int(std::size(registros)); ++r) {
        for (const bool cadastrarAlterar : {false, true}) {
            for (const bool excluir : {false, true})
                QTest::addRow("%s, cadastrar e alterar %d, excluir %d", registros[r].nome, cadastrarAlterar, excluir)
                    << r << cadastrarAlterar << excluir;
        }
    }
}

void TstCadastrosFiscais::botoesSeguemAsChaves()
{
    QFETCH(int, registro);
    QFETCH(bool, cadastrarAlterar);
    QFETCH(bool, excluir);
    const Registro &r = registros[registro];
    const QString radical = QLatin1String(r.radical);
    // The access key is always granted, because the form has to read its rows before its buttons
    // can be judged. CFOP with the first flag alone gives LCFOP_ACESSAR and
    // LCFOP_CADASTRAR_ALTERAR: new and change enabled, delete disabled.
    QStringList chaves{radical + QStringLiteral("_ACESSAR")};
    if (cadastrarAlterar)
        chaves.append(radical + QStringLiteral("_CADASTRAR_ALTERAR"));
    if (excluir)
        chaves.append(radical + QStringLiteral("_EXCLUIR"));
    QVERIFY(EntrarComChavesFiscais(QStringLiteral("fiscal%1").arg(++m_usuarios), chaves));

    // The form is built after the login, so it meets the new user's keys, and it is destroyed
    // before cleanup goes back to Master.
    const auto form = r.abrir();
    form->show();
    // The demo has rows in every registry: the record buttons depend on
    // the keys only.
    QVERIFY(!form->DataSetCadastro()->IsEmpty());
    QCOMPARE(habilitado(form.get(), "btnNovo"), cadastrarAlterar);
    QCOMPARE(habilitado(form.get(), "btnAlterar"), cadastrarAlterar);
    QCOMPARE(habilitado(form.get(), "btnExcluir"), excluir);
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
}

void TstCadastrosFiscais::listasDeCfopPorSentidoERelidas()
{
    TelaCadastro<TfrmCadastroOperacoesFiscais> t;
    QCOMPARE(primeirosDigitos(t.itens("cboCFOPEntrada")), QStringList({"1", "2"}));
    QCOMPARE(primeirosDigitos(t.itens("cboCFOPSaida")), QStringList({"5", "6"}));
    t.clicar("btnNovo");
    QString titulo;
    // The watcher must exist before the click: the click opens a modal window and returns once
    // that window is closed, which RegistrarCodigo does by saving.
    const VigiaJanelaModal vigia([&](QWidget *janela) {
        titulo = janela->windowTitle();
        RegistrarCodigo(janela, QStringLiteral("7101"), QStringLiteral("Venda para o exterior"));
    });
    // Either button refreshes both lists; the new code is an output one.
    t.clicar("btnCadastrarCFOPEntrada");
    QCOMPARE(titulo, QStringLiteral("Cadastro de CFOPs"));
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    QVERIFY(t.itens("cboCFOPSaida").contains(QStringLiteral("7101")));
    QVERIFY(!t.itens("cboCFOPEntrada").contains(QStringLiteral("7101")));
    // The 7 was absent when the form opened, so its presence shows that the list was read again.
    QCOMPARE(primeirosDigitos(t.itens("cboCFOPSaida")), QStringList({"5", "6", "7"}));

    t.escolher("cboCFOPEntrada", QStringLiteral("1102"));
    t.escolher("cboCFOPSaida", QStringLiteral("7101"));
    t.escolher("cboOrigemMercadoria", QStringLiteral("1 - Estrangeira - Importação direta, exceto a indicada no código 6"));
    t.escolher("cboCSTEntrada", QStringLiteral("00 - Tributada integralmente"));
    t.escolher("cboCSTSaida", QStringLiteral("41 - Não tributada"));
    t.escolher("cboCSOSNEntrada", QStringLiteral("101 - Tributada pelo Simples Nacional com permissão de crédito"));
    t.escolher("cboCSOSNSaida", QStringLiteral("300 - Imune"));
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    // Reads the saved row by its key with a new query, so the checks see what was stored and not
    // what the form still shows. CST and CSOSN come back as the whole item text, code and
    // description.
    const auto lido = MetodoConsulta(QStringLiteral("TBD_OperacoesFiscais.SQLPesquisa"),
                                     {AddParamStr(QStringLiteral("PESQUISA"),
                                                  QStringLiteral("O.CHAVE = '%1'").arg(t.form.ChaveCadastro()))});
    QCOMPARE(lido->CDS()->GetStr(QStringLiteral("CFOP_SAIDA")), QStringLiteral("7101"));
    QCOMPARE(lido->CDS()->GetStr(QStringLiteral("CFOP_ENTRADA")), QStringLiteral("1102"));
    QCOMPARE(lido->CDS()->GetStr(QStringLiteral("CST_ICMS_SAIDA")), QStringLiteral("41 - Não tributada"));
    QCOMPARE(lido->CDS()->GetStr(QStringLiteral("CSOSN_ICMS_SAIDA")), QStringLiteral("300 - Imune"));
}

namespace {

// A new rate of the product saved through the form, which closes on it;
// `conferir` looks at the new record first.
int novaAliquota(int produto, const QString &aliquota,
                 const std::function<void(TelaCadastro<TfrmAliquotasEstaduaisProdutos> &)> &conferir = {})
{
    // Key 0 asks the form for a new record; the other number is the product the rate belongs to.
    TelaCadastro<TfrmAliquotasEstaduaisProdutos> t(produto, 0);
    if (conferir)
        conferir(t);
    t.escolher("cboEstado", QStringLiteral("São Paulo"));
    t.digitar("edtAliquotaICMS", aliquota);
    t.clicar("btnGravar");
    // A form that was not accepted answers 0, which callers can tell from a real key because they
    // expect one above zero.
    return t.form.result() == QDialog::Accepted ? t.form.ChaveCadastro() : 0;
}

} // namespace

void TstCadastrosFiscais::aliquotaNovaComRegraSt4()
{
    const int produto = MetodoToInt(QStringLiteral("TBD_Produtos.SQLPesquisa"), {});
    QVERIFY(produto > 0);
    // A QCOMPARE that fails in this lambda leaves the lambda only: the test is marked as failed,
    // yet the helper goes on to save the rate.
    const int chave = novaAliquota(produto, QStringLiteral("12,5"), [](TelaCadastro<TfrmAliquotasEstaduaisProdutos> &t) {
        QCOMPARE(t.dados()->State(), dsInsert);
        QCOMPARE(t.dados()->GetInt(QStringLiteral("NDETERMINACAO_BASE_ICMS_ST")), 4);
        // The same description stands under 4 in the ST list and under 0 in the other, so the
        // number is what tells the two rules apart.
        QCOMPARE(t.controle<QComboBox>("cboDeterminacaoBaseICMSST")->currentText(),
                 QStringLiteral("4 - Margem Valor Agregado (%)"));
        QCOMPARE(t.controle<QComboBox>("cboDeterminacaoBaseICMS")->currentText(),
                 QStringLiteral("0 - Margem Valor Agregado (%)"));
    });
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    QVERIFY(chave > 0);
    const auto lido = MetodoConsulta(QStringLiteral("TBD_AliquotasEstaduaisProdutos.SQLCadastro"),
                                     {AddParamInt(QStringLiteral("PRODUTO"), produto),
                                      AddParamInt(QStringLiteral("CHAVE"), chave)});
    QCOMPARE(lido->CDS()->RecordCount(), 1);
    QCOMPARE(lido->CDS()->GetInt(QStringLiteral("NCHPRODUTO")), produto);
    QCOMPARE(lido->CDS()->GetInt(QStringLiteral("NDETERMINACAO_BASE_ICMS_ST")), 4);
    // The rate was typed with a decimal comma, 12,5, and must come back as the number 12.5.
    QCOMPARE(lido->CDS()->GetExt(QStringLiteral("NALIQUOTA_ICMS")), 12.5);
    QCOMPARE(lido->CDS()->GetExt(QStringLiteral("NMVA_ICMS")), 0.0);
}

void TstCadastrosFiscais::aliquotaExistentePosicionada()
{
    // Two rates of one product: the form opens on the one asked, to change it.
    const int produto = MetodoToInt(QStringLiteral("TBD_Produtos.SQLPesquisa"), {});
    const int primeira = novaAliquota(produto, QStringLiteral("7"));
    // A failed save would give 0 and fail this comparison. The rates differ, 7 and 18, so the
    // value read below tells which of the two records was opened.
    QVERIFY(novaAliquota(produto, QStringLiteral("18")) > primeira);
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    TelaCadastro<TfrmAliquotasEstaduaisProdutos> t(produto, primeira);
    QCOMPARE(t.form.ChaveCadastro(), primeira);
    QCOMPARE(t.dados()->State(), dsEdit);
    QCOMPARE(t.dados()->GetExt(QStringLiteral("NALIQUOTA_ICMS")), 7.0);
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    // The record is still being edited, so the test ends by cancelling and leaves the rate
    // unchanged.
    t.clicar("btnCancelar");
}

int main(int argc, char *argv[])
{
    return ExecutarTambemEmPostgres<TstCadastrosFiscais>(argc, argv);
}

#include "tst_cadastrosfiscais.moc"
