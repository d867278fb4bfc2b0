/*
 * Drives the sales registries, the price table reports and the dialogs for the people of a
 * document as a user would, then checks the result on the server. One session is opened for the
 * whole class and shared by its tests, which also collect the message boxes from it. Most tests
 * insert their own records first, open a form or dialog, act on its widgets by object name, and
 * compare stored fields, enabled buttons or the boxes shown. Boxes are emptied before each test
 * and unexpected errors are checked after it.
 */
#include "pessoasdocumento.h"
#include "principalteste.h"
#include "registrosteste.h"
#include "sessaoteste.h"
#include "telacadastro.h"
#include "tfrmcadastrocustos.h"
#include "tfrmcadastroservicos.h"
#include "tfrmcadastrotabelasprecos.h"
#include "usuariosteste.h"
#include "relatoriotabelapreco.h"
#include "vigiajanelamodal.h"
#include "conexaoteste.h"

#include "dmbelvane.h"
#include "uobjinstancia.h"
#include "untmetodosconsulta.h"
#include "uobjmetodosrest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QTableView>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

// The sales registries offscreen against the stand-in: a new service or
// cost is active and keeps what was typed; the sales keys of the user's
// group decide the buttons, and the server refuses what they refuse.
class TstCadastrosVendas final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void novoRegistroAtivo_data();
    void novoRegistroAtivo();
    void permissoesNegamExclusao_data();
    void permissoesNegamExclusao();
    void tabelaDePrecosVaziaNaoImprime_data();
    void tabelaDePrecosVaziaNaoImprime();
    void tabelaSemControleDoFimGravaFimNulo();
    void cancelarRestauraAVigencia();
    void pessoasDoDocumento_data();
    void pessoasDoDocumento();

private:
    // Created in initTestCase and kept until the class is destroyed. It also holds the user and
    // password that permissoesNegamExclusao needs to return to the usual login.
    std::unique_ptr<SessaoTeste> m_sessao;
};

namespace {

// Asks the server again instead of looking at the form, so a test sees what was really stored. A
// key without a record gives an invalid QVariant, which also counts as null; callers therefore
// check that the key is above 0 before they read.
QVariant lido(const QString &consulta, int chave, const char *campo)
{
    const auto r = MetodoConsulta(consulta, {AddParamInt(QStringLiteral("CHAVE"), chave)});
    return r->CDS()->IsEmpty() ? QVariant() : r->CDS()->FieldByName(QLatin1String(campo))->Value();
}

// Saves a new record typed into the form; answers its key.
template <typename Formulario>
int gravarNovo(const QString &descricao, bool desmarcarAtivo)
{
    TelaCadastro<Formulario> t;
    t.clicar("btnNovo");
    t.digitar("edtDescricao", descricao);
    // The search has no name and takes the first check box of the form, so it serves both
    // registries. A box that is missing or not checked on a new record gives -1, which fails the
    // caller's check that the key is above 0.
    auto *ativo = t.form.template findChild<QCheckBox *>();
    if (!ativo || !ativo->isChecked())
        return -1;
    // A click rather than setChecked, so the change takes the same path as one made by the user.
    if (desmarcarAtivo)
        ativo->click();
    // A service also names its price and a CNAE of the company.
    if (auto *cnae = t.form.template findChild<QComboBox *>(QStringLiteral("cboCNAE"))) {
        // Typed with a decimal comma, as the user would; novoRegistroAtivo expects it back as
        // 12.5. The cost form has no cboCNAE and skips this block.
        t.digitar("edtValorServico", QStringLiteral("12,50"));
        cnae->setCurrentIndex(cnae->findText(QStringLiteral("4520-0/01")));
    }
    t.clicar("btnGravar");
    return t.form.ChaveCadastro();
}

} // namespace

void TstCadastrosVendas::initTestCase()
{
    m_sessao = std::make_unique<SessaoTeste>();
    // A failure in this function makes Qt Test skip the tests of the class, so none runs without a
    // session.
    QVERIFY2(m_sessao->pronta(), qPrintable(m_sessao->erro()));
    // The activity must exist and also be linked to the session's company, so that gravarNovo
    // finds "4520-0/01" in the service form's list. Without it findText would answer -1 and leave
    // the service with no activity.
    const int cnae = InserirRegistro(QStringLiteral("TBD_CNAES"), {{QStringLiteral("TCNAE"), QStringLiteral("4520-0/01")},
                                                                    {QStringLiteral("TDESCRICAO"), QStringLiteral("Manutenção")}});
    QVERIFY(InserirRegistro(QStringLiteral("TBD_VinculoEmpresaCNAES"),
                            {{QStringLiteral("NCHEMPRESA"), dm->Instancia()->InformacoesEmpresa.Codigo},
                             {QStringLiteral("NCHCNAE"), cnae}}));
}

void TstCadastrosVendas::init()
{
    // Drops the boxes left by an earlier test, so that a later comparison sees only those of its
    // own test.
    m_sessao->tirarCaixas();
}

void TstCadastrosVendas::cleanup()
{
    // Runs after each data row, so an error nobody expected fails the row in which it came up.
    QVERIFY2(m_sessao->errosInesperados.isEmpty(), qPrintable(m_sessao->errosInesperados.join('\n')));
    m_sessao->errosInesperados.clear();
}

void TstCadastrosVendas::novoRegistroAtivo_data()
{
    QTest::addColumn<bool>("servico");
    QTest::addColumn<bool>("desmarcar");
    QTest::newRow("serviço ativo") << true << false;
    QTest::newRow("serviço desmarcado") << true << true;
    QTest::newRow("custo ativo") << false << false;
    QTest::newRow("custo desmarcado") << false << true;
}

void TstCadastrosVendas::novoRegistroAtivo()
{
    QFETCH(bool, servico);
    QFETCH(bool, desmarcar);
    const QString descricao = QStringLiteral("Registro %1 %2").arg(servico).arg(desmarcar);
    // The form type is a template argument and has to be known at compile time, so the flag picks
    // between two calls here.
    const int chave = servico ? gravarNovo<TfrmCadastroServicos>(descricao, desmarcar)
                              : gravarNovo<TfrmCadastroCustos>(descricao, desmarcar);
    QVERIFY(chave > 0);
    // Saving must go through without a single message box.
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    const QString consulta = servico ? QStringLiteral("TBD_Servicos.SQLCadastro") : QStringLiteral("TBD_Custos.SQLCadastro");
    QCOMPARE(lido(consulta, chave, "TDESCRICAO").toString(), descricao);
    QCOMPARE(lido(consulta, chave, "LATIVO").toInt(), desmarcar ? 0 : 1);
    // Only a service has a price, the one gravarNovo typed as 12,50.
    if (servico)
        QCOMPARE(lido(consulta, chave, "NVALOR_SERVICO").toDouble(), 12.5);
}

void TstCadastrosVendas::permissoesNegamExclusao_data()
{
    QTest::addColumn<bool>("servico");
    QTest::newRow("serviços") << true;
    QTest::newRow("custos") << false;
}

// A group that may open and change but not delete: the delete button is
// off and the server refuses the deletion itself.
void TstCadastrosVendas::permissoesNegamExclusao()
{
    QFETCH(bool, servico);
    // The beginning of the names of the registry's rights. For services the group gets
    // LSERVICOS_ACESSAR and LSERVICOS_ALTERAR and nothing else, and the login becomes
    // vendas_lservicos.
    const QString radical = servico ? QStringLiteral("LSERVICOS") : QStringLiteral("LCUSTOS");
    const QString consulta = servico ? QStringLiteral("TBD_Servicos.SQLCadastro") : QStringLiteral("TBD_Custos.SQLCadastro");
    // Inserted while the usual user is still logged in, because the group created below has no
    // right to add records.
    const int chave = InserirRegistro(servico ? QStringLiteral("TBD_Servicos") : QStringLiteral("TBD_Custos"),
                                      {{QStringLiteral("TDESCRICAO"), QStringLiteral("Protegido")},
                                       {QStringLiteral("LATIVO"), 1}});
    const QString login = QStringLiteral("vendas_") + radical.toLower();
    CriarUsuario(login, QStringLiteral("senha"),
                 CriarGrupo(login, {radical + QStringLiteral("_ACESSAR"), radical + QStringLiteral("_ALTERAR")},
                            QStringLiteral("Vendas")));
    QVERIFY(EntrarComo(login, QStringLiteral("senha")));
    // A failed check returns from the test at once. The guard still logs the usual user in again,
    // without which the tests that follow would run with the restricted rights.
    const auto voltar = qScopeGuard([this] { EntrarComo(m_sessao->servidor().usuario(), m_sessao->servidor().senha()); });
    // The parameter is auto because the two forms are different types. A failed check leaves only
    // this lambda, is recorded by Qt Test all the same, and the test goes on to the direct
    // deletion.
    const auto verificar = [&](auto &t) {
        QVERIFY(t.dados()->Locate(QStringLiteral("CHAVE"), chave));
        QVERIFY(!t.controle("btnNovo")->isEnabled());
        QVERIFY(t.controle("btnAlterar")->isEnabled());
        QVERIFY(!t.controle("btnExcluir")->isEnabled());
    };
    // The form is built after the login, so its buttons are set from the rights of the restricted
    // group.
    if (servico) {
        TelaCadastro<TfrmCadastroServicos> t;
        verificar(t);
    } else {
        TelaCadastro<TfrmCadastroCustos> t;
        verificar(t);
    }
    // Goes round the form and its disabled button: the same record is deleted through a dataset,
    // and the refusal has to come back as an exception.
    const auto direta = MetodoConsulta(consulta, {AddParamInt(QStringLiteral("CHAVE"), chave)});
    QVERIFY_THROWS_EXCEPTION(EMetodoExterno, direta->CDS()->Delete());
}

void TstCadastrosVendas::tabelaDePrecosVaziaNaoImprime_data()
{
    QTest::addColumn<bool>("venda");
    QTest::addColumn<bool>("escolher");
    QTest::addColumn<QStringList>("caixas");
    // The box is compared whole, with its kind in front of the text.
    const QStringList vazia{QStringLiteral("Aviso | Não há informações a serem impressas.")};
    QTest::newRow("compra e venda, tabela vazia") << false << true << vazia;
    QTest::newRow("venda, tabela vazia") << true << true << vazia;
    QTest::newRow("escolha cancelada") << false << false << QStringList();
}

// A table without products prints nothing and says so; a cancelled choice
// asks nothing else.
void TstCadastrosVendas::tabelaDePrecosVaziaNaoImprime()
{
    QFETCH(bool, venda);
    QFETCH(bool, escolher);
    QFETCH(QStringList, caixas);
    // The flag in the name gives each report its own table to choose, so the two rows that confirm
    // the dialog do not pick the same one.
    const QString nome = QStringLiteral("Tabela sem produtos %1").arg(venda);
    InserirRegistro(QStringLiteral("TBD_TabelasPrecos"), {{QStringLiteral("TDESCRICAO"), nome}});
    // Has to exist before the report is called, since the choice is a modal dialog and the call
    // does not return until it is closed. When the list is not found the dialog is cancelled, so
    // the test fails instead of waiting forever.
    const VigiaJanelaModal vigia([&](QWidget *janela) {
        auto *lista = janela->findChild<QComboBox *>(QStringLiteral("cboLista"));
        if (escolher && lista) {
            lista->setCurrentIndex(lista->findText(nome));
            janela->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
        } else {
            janela->findChild<QPushButton *>(QStringLiteral("btnCancelar"))->click();
        }
    });
    if (venda)
        RelatorioTabelaPrecoProdutosVenda();
    else
        RelatorioTabelaPrecoProdutos();
    // Shows that the dialog did appear. The cancelled row expects no boxes and would otherwise
    // pass even if the report had asked nothing.
    QVERIFY(vigia.agiu());
    QCOMPARE(m_sessao->tirarCaixas(), caixas);
}

// The end picker shows a date, but a table that does not control its end
// keeps none; the start is a date at midnight.
void TstCadastrosVendas::tabelaSemControleDoFimGravaFimNulo()
{
    TelaCadastro<TfrmCadastroTabelasPrecos> t;
    t.clicar("btnNovo");
    t.digitar("edtDescricao", QStringLiteral("Tabela sem fim"));
    QVERIFY(!t.controle<QCheckBox>("chkControlarFimVigencia")->isChecked());
    QVERIFY(!t.controle<QDateEdit>("dtpFimVigencia")->isVisible());
    t.controle<QDateEdit>("dtpInicioVigencia")->setDate(QDate(2025, 3, 1));
    // The picker is hidden but still takes a date. Setting one makes sure that the null checked
    // below comes from the unchecked control and not from an empty picker.
    t.controle<QDateEdit>("dtpFimVigencia")->setDate(QDate(2025, 12, 31));
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    const int chave = t.form.ChaveCadastro();
    // Checked before the reads, because a missing record would also give a null end.
    QVERIFY(chave > 0);
    QCOMPARE(lido(QStringLiteral("TBD_TabelasPrecos.SQLCadastro"), chave, "DDATA_HORA_INICIO_VIGENCIA").toDateTime(),
             QDateTime(QDate(2025, 3, 1), QTime(0, 0)));
    QVERIFY(lido(QStringLiteral("TBD_TabelasPrecos.SQLCadastro"), chave, "DDATA_HORA_FIM_VIGENCIA").isNull());
}

// Changes both dates of a stored table and cancels: the pickers must go back to the stored values,
// not keep the typed ones. The years differ, 2025 and 2030, so a date left behind cannot be taken
// for a restored one.
void TstCadastrosVendas::cancelarRestauraAVigencia()
{
    const int chave = InserirRegistro(QStringLiteral("TBD_TabelasPrecos"),
                                      {{QStringLiteral("TDESCRICAO"), QStringLiteral("Tabela com fim")},
                                       {QStringLiteral("LCONTROLAR_FIM_VIGENCIA"), 1},
                                       {QStringLiteral("DDATA_HORA_INICIO_VIGENCIA"), QDateTime(QDate(2025, 1, 10), QTime(0, 0))},
                                       {QStringLiteral("DDATA_HORA_FIM_VIGENCIA"), QDateTime(QDate(2025, 6, 30), QTime(0, 0))}});
    TelaCadastro<TfrmCadastroTabelasPrecos> t;
    QVERIFY(t.dados()->Locate(QStringLiteral("CHAVE"), chave));
    auto *inicio = t.controle<QDateEdit>("dtpInicioVigencia");
    auto *fim = t.controle<QDateEdit>("dtpFimVigencia");
    // Visible here because the record controls its end, the opposite of the new table in the test
    // above.
    QVERIFY(fim->isVisible());
    t.clicar("btnAlterar");
    inicio->setDate(QDate(2030, 1, 1));
    fim->setDate(QDate(2030, 2, 2));
    t.clicar("btnCancelar");
    QCOMPARE(inicio->date(), QDate(2025, 1, 10));
    QCOMPARE(fim->date(), QDate(2025, 6, 30));
}

void TstCadastrosVendas::pessoasDoDocumento_data()
{
    QTest::addColumn<bool>("instaladores");
    QTest::addColumn<bool>("somenteLeitura");
    QTest::newRow("vendedores") << false << false;
    QTest::newRow("vendedores, somente leitura") << false << true;
    QTest::newRow("instaladores") << true << false;
    QTest::newRow("instaladores, somente leitura") << true << true;
}

// The list shows who the server keeps, also read-only; a read-only dialog
// adds nobody, and adding before choosing is refused with the message.
void TstCadastrosVendas::pessoasDoDocumento()
{
    QFETCH(bool, instaladores);
    QFETCH(bool, somenteLeitura);
    // Gives each data row a document of its own: 7000 and 7001 for salespeople, 7010 and 7011 for
    // installers, the odd ones read-only. The list can therefore be expected to hold exactly one
    // person.
    const int documento = 7000 + (instaladores ? 10 : 0) + (somenteLeitura ? 1 : 0);
    const QString nome = QStringLiteral("Pessoa do documento %1").arg(documento);
    const int pessoa = InserirRegistro(QStringLiteral("TBD_CadastroEntidade"), {{QStringLiteral("TDESCRICAO"), nome}});
    // Added through the server and not through the dialog, so the read-only rows have someone to
    // show as well.
    TMetodosRest::ExecRest(instaladores ? QStringLiteral("TdmServerInstaladores/AdicionarInstaladorItemDocumento")
                                        : QStringLiteral("TdmServerVendedores/AdicionarVendedorDocumento"),
                           {AddParamInt(12), AddParamInt(documento), AddParamInt(pessoa)});
    // Held as QDialog because the two classes are chosen at run time. Their widgets are then found
    // by object name, which both share through PessoasDocumento.
    std::unique_ptr<QDialog> dialogo;
    if (instaladores)
        dialogo = std::make_unique<TfrmInstaladoresItemDocumento>(nullptr, 12, documento, somenteLeitura);
    else
        dialogo = std::make_unique<TfrmVendedoresDocumento>(nullptr, 12, documento, somenteLeitura);
    auto *grade = dialogo->findChild<QTableView *>(QStringLiteral("grdLista"));
    QCOMPARE(grade->model()->rowCount(), 1);
    // Column 1 shows the person's name.
    QCOMPARE(grade->model()->index(0, 1).data().toString(), nome);
    auto *inserir = dialogo->findChild<QPushButton *>(QStringLiteral("btnInserir"));
    QCOMPARE(inserir->isEnabled(), !somenteLeitura);
    QCOMPARE(inserir->text(), instaladores ? QStringLiteral("&Inserir Instalador") : QStringLiteral("&Inserir Vendedor"));
    if (!somenteLeitura) {
        // Nobody has been chosen yet, so the click must end in one message and leave the list as
        // it was.
        inserir->click();
        const QStringList caixas = m_sessao->tirarCaixas();
        QCOMPARE(caixas.size(), 1);
        // Only the end is compared, since the kind of the box stands before its text.
        QVERIFY2(caixas.first().endsWith(instaladores ? QStringLiteral("Favor selecionar o instalador.")
                                                      : QStringLiteral("Favor selecionar o vendedor.")),
                 qPrintable(caixas.first()));
        QCOMPARE(grade->model()->rowCount(), 1);
    }
}

int main(int argc, char *argv[])
{
    return ExecutarTambemEmPostgres<TstCadastrosVendas>(argc, argv);
}

#include "tst_cadastrosvendas.moc"
