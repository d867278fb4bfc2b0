/*
 * Exercises the forms for countries, states, cities and districts, mostly by choosing a place at
 * one level and checking that the levels below are emptied and listed again. initTestCase adds
 * Minas Gerais, Argentina and Buenos Aires to the places already in the database and keeps the
 * keys that later tests compare with. Saved records are read back through registro, apart from the
 * form. Windows opened from a form are worked by a watcher created before the click. The last test
 * signs in as another user and must sign back in for whatever runs next.
 */
#include "conexaoteste.h"
#include "interfaceusuario.h"
#include "sessaoteste.h"
#include "telacadastro.h"
#include "tfrmcadastrobairros.h"
#include "tfrmcadastrocidades.h"
#include "tfrmcadastroestados.h"
#include "uobjenderecos.h"
#include "usuariosteste.h"
#include "vigiajanelamodal.h"

#include <QCheckBox>
#include <QScopeGuard>
#include <QTableView>
#include <QTest>

namespace {

// A row of a registry through its record query.
std::unique_ptr<TConsulta> registro(const char *classe, int chave)
{
    // The class name and ".SQLCadastro" together name the method to call, so "TBD_Cidades" asks
    // for TBD_Cidades.SQLCadastro. The caller owns the result and must keep it while using its
    // CDS().
    return MetodoConsulta(QLatin1String(classe) + QStringLiteral(".SQLCadastro"),
                          {AddParamInt(QStringLiteral("CHAVE"), chave)});
}

// Adds a record without opening a form and returns what Post gives, which the tests use as the new
// key. Fields not listed are left for the data set to deal with.
int inserir(const char *classe, const QList<std::pair<const char *, QVariant>> &campos)
{
    // Key 0 matches no record, so the query brings an empty data set that still has the registry's
    // fields, ready for Append. It stays in a variable because cds points into it until the Post.
    const auto vazio = registro(classe, 0);
    TOrvikClientDataSet *cds = vazio->CDS();
    cds->Append();
    for (const auto &[campo, valor] : campos)
        cds->FieldByName(QLatin1String(campo))->SetValue(valor);
    return cds->Post();
}

} // namespace

// The place registries: countries, states, cities and districts, their
// defaults, their lists that follow the place above, and the typing rules.
class TstCadastroLugares final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cidadeNovaComPadroesESemCaixaDoPedagio();
    void valoresAceitamUmaVirgulaENenhumMenos_data();
    void valoresAceitamUmaVirgulaENenhumMenos();
    void cidadeTrocaPaisLimpaEstado();
    void bairroTrocaEstadoOuPaisLimpaOQueVemAbaixo();
    void siglaDoEstadoEmMaiusculas();
    void botaoCadastraPaisERelista();
    void pesquisaDeBairros();
    void maisAbreComOsDireitosDoUsuario_data();
    void maisAbreComOsDireitosDoUsuario();

private:
    // One session for all the tests. The keys below are filled once in initTestCase and only read
    // afterwards.
    std::unique_ptr<SessaoTeste> m_sessao;
    int m_brasil = 0;
    int m_sp = 0;
    int m_mg = 0;
    int m_argentina = 0;
    int m_buenosAires = 0;
};

// The fleet setting comes first, ahead of any city form, and the places follow from the top down,
// because each state needs the key of its country.
void TstCadastroLugares::initTestCase()
{
    m_sessao = std::make_unique<SessaoTeste>();
    QVERIFY2(m_sessao->pronta(), qPrintable(m_sessao->erro()));
    // The fleet counts tolls in every trip: no city chooses (read once per
    // session, before any city form).
    const int empresa = MetodoToInt(QStringLiteral("TBD_Empresa.SQLEmpresaPadrao"));
    const auto frota = MetodoConsulta(QStringLiteral("TBD_ConfiguracoesFrota.SQLCadastro"),
                                      {AddParamInt(QStringLiteral("EMPRESA"), empresa)});
    frota->CDS()->Edit();
    frota->CDS()->FieldByName(QStringLiteral("LCONSIDERAR_PEDAGIO_VIAGEM"))->SetAsInteger(1);
    frota->CDS()->Post();

    m_brasil = TPaises::LocalizarChaveBrasil();
    m_sp = TEstados::LocalizarChaveEstado(QStringLiteral("SP"));
    m_mg = inserir("TBD_Estados", {{"TDESCRICAO", QStringLiteral("Minas Gerais")}, {"TSIGLA", QStringLiteral("MG")},
                                   {"NCHPAIS", m_brasil}});
    // Argentina gets a single state, so the tests can compare its whole list of states instead of
    // only looking for a name in it.
    m_argentina = inserir("TBD_Paises", {{"TDESCRICAO", QStringLiteral("Argentina")}, {"TCODIGOBACEN", QStringLiteral("639")}});
    m_buenosAires = inserir("TBD_Estados", {{"TDESCRICAO", QStringLiteral("Buenos Aires")},
                                            {"TSIGLA", QStringLiteral("BU")},
                                            {"NCHPAIS", m_argentina}});
    QVERIFY(m_brasil > 0 && m_sp > 0 && m_mg > 0 && m_buenosAires > 0);
}

void TstCadastroLugares::init()
{
    m_sessao->tirarCaixas();
}

// Turns errors gathered by the session into a failure of the test that caused them, then empties
// the list for the next one.
void TstCadastroLugares::cleanup()
{
    QVERIFY2(m_sessao->errosInesperados.isEmpty(), qPrintable(m_sessao->errosInesperados.join('\n')));
    m_sessao->errosInesperados.clear();
}

// Follows a new city from its starting values through a refused save to an accepted one. The toll
// is followed furthest: "0,00" at first, "8,9" as typed, 8.9 in the record and "R$ 8,90" on
// screen.
void TstCadastroLugares::cidadeNovaComPadroesESemCaixaDoPedagio()
{
    TelaCadastro<TfrmCadastroCidades> t;
    t.clicar("btnNovo");
    QCOMPARE(t.controle<QLineEdit>("edtValorPedagio")->text(), QStringLiteral("0,00"));
    QCOMPARE(t.controle<QLineEdit>("edtValorMinimoConcessaoDesc")->text(), QStringLiteral("0,00"));
    for (const char *caixa : {"chkTaxiAceitaBandeiraI", "chkViagensApenasValorFixo", "chkViagensConsValorPedagio",
                              "chkViagensImpedirDesconto"})
        QVERIFY2(!t.controle<QCheckBox>(caixa)->isChecked(), caixa);
    // With the fleet counting tolls in every trip the city has no say, so this box is hidden while
    // the one beside it still shows.
    QVERIFY(!t.controle("chkViagensConsValorPedagio")->isVisible());
    QVERIFY(t.controle("chkViagensImpedirDesconto")->isVisible());
    // Name, IBGE code, country, state and toll are required; the minimum
    // value is not.
    t.digitar("edtDescricao", QStringLiteral("Valinhos"));
    // Emptied on purpose: the save that succeeds further down still has no minimum value, which
    // shows that the field is not required.
    t.digitar("edtValorMinimoConcessaoDesc", QString());
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList({QStringLiteral("Ops! | Favor preencher os campo obrigatórios.")}));
    // The description is filled, so focus goes to the next required field that is empty, the IBGE
    // code, and not to the minimum value.
    QCOMPARE(QApplication::focusWidget(), t.controle("edtCodigoIBGE"));
    t.digitar("edtCodigoIBGE", QStringLiteral("3556206"));
    t.escolher("cboPais", QStringLiteral("Brasil"));
    t.escolher("cboEstado", QStringLiteral("São Paulo"));
    t.digitar("edtValorPedagio", QStringLiteral("8,9"));
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    const auto gravada = registro("TBD_Cidades", t.form.ChaveCadastro());
    QCOMPARE(gravada->CDS()->GetExt(QStringLiteral("NVALOR_PEDAGIO")), 8.9);
    // The hidden box still has a value in the record, and it is saved as 0.
    QCOMPARE(gravada->CDS()->GetInt(QStringLiteral("LVIAGENS_CONS_VALOR_PEDAGIO")), 0);
    QCOMPARE(gravada->CDS()->GetInt(QStringLiteral("NCHESTADO")), m_sp);
    // Saved, the toll shows as money, in the edit and in the grid.
    QCOMPARE(t.controle<QLineEdit>("edtValorPedagio")->text(), QStringLiteral("R$ 8,90"));
    const QAbstractItemModel *grade = t.controle<QTableView>("grdCadastro")->model();
    // The column is found by its heading, so the test does not depend on the order of the grid. If
    // no heading matches, coluna ends equal to columnCount, the cell is empty and the comparison
    // fails.
    int coluna = 0;
    while (coluna < grade->columnCount() && grade->headerData(coluna, Qt::Horizontal) != QStringLiteral("Valor do pedágio"))
        ++coluna;
    // RecNo counts from 1 and the rows of the model from 0.
    QCOMPARE(grade->index(t.dados()->RecNo() - 1, coluna).data().toString(), QStringLiteral("R$ 8,90"));
}

// Characters that are not accepted are dropped and the rest is kept. In "12,5,0" the second comma
// goes and the 0 joins the 5, giving "12,50"; "1a.2" loses the letter and the point and gives
// "12", so a point does not work as a decimal sign.
void TstCadastroLugares::valoresAceitamUmaVirgulaENenhumMenos_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("fica");
    QTest::newRow("segunda vírgula") << "12,5,0" << "12,50";
    QTest::newRow("sinal de menos") << "-3,5" << "3,5";
    QTest::newRow("letras e ponto") << "1a.2" << "12";
}

void TstCadastroLugares::valoresAceitamUmaVirgulaENenhumMenos()
{
    QFETCH(QString, digitado);
    QFETCH(QString, fica);
    TelaCadastro<TfrmCadastroCidades> t;
    t.clicar("btnNovo");
    // Both money edits must follow the same rule. The text is compared before any save, while it
    // is still as typed and has no currency sign.
    for (const char *edicao : {"edtValorPedagio", "edtValorMinimoConcessaoDesc"}) {
        t.digitar(edicao, digitado);
        QCOMPARE(t.controle<QLineEdit>(edicao)->text(), fica);
    }
    t.clicar("btnCancelar");
}

// Checks the link between country and state in the city form: the list follows the country, and a
// state of the previous country must not stay in the record, or the city would be saved in a
// country its state does not belong to.
void TstCadastroLugares::cidadeTrocaPaisLimpaEstado()
{
    TelaCadastro<TfrmCadastroCidades> t;
    t.clicar("btnNovo");
    QCOMPARE(t.itens("cboEstado"), QStringList());
    t.escolher("cboPais", QStringLiteral("Brasil"));
    QVERIFY(t.itens("cboEstado").contains(QStringLiteral("Minas Gerais")));
    t.escolher("cboEstado", QStringLiteral("Minas Gerais"));
    // The choice reaches the data set at once, before any save, which is why the null check after
    // the change of country means something.
    QCOMPARE(t.dados()->GetInt(QStringLiteral("NCHESTADO")), m_mg);

    t.escolher("cboPais", QStringLiteral("Argentina"));
    QVERIFY(t.dados()->FieldByName(QStringLiteral("NCHESTADO"))->IsNull());
    QCOMPARE(t.controle<QComboBox>("cboEstado")->currentIndex(), -1);
    QCOMPARE(t.itens("cboEstado"), QStringList({QStringLiteral("Buenos Aires")}));
    t.escolher("cboEstado", QStringLiteral("Buenos Aires"));
    t.digitar("edtDescricao", QStringLiteral("La Plata"));
    // A code of "0" counts as filled in, so a city abroad passes the required field.
    t.digitar("edtCodigoIBGE", QStringLiteral("0"));
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    const auto gravada = registro("TBD_Cidades", t.form.ChaveCadastro());
    QCOMPARE(gravada->CDS()->GetInt(QStringLiteral("NCHPAIS")), m_argentina);
    QCOMPARE(gravada->CDS()->GetInt(QStringLiteral("NCHESTADO")), m_buenosAires);

    // Moving to another city shows that city's states.
    QVERIFY(t.dados()->Locate(QStringLiteral("TDESCRICAO"), QStringLiteral("Campinas")));
    QVERIFY(t.itens("cboEstado").contains(QStringLiteral("São Paulo")));
    QCOMPARE(t.controle<QComboBox>("cboEstado")->currentText(), QStringLiteral("São Paulo"));
}

// The same rule one level deeper. A new state clears the city and keeps the country; a new country
// clears both state and city.
void TstCadastroLugares::bairroTrocaEstadoOuPaisLimpaOQueVemAbaixo()
{
    TelaCadastro<TfrmCadastroBairros> t;
    t.clicar("btnNovo");
    t.escolher("cboPais", QStringLiteral("Brasil"));
    // States show by their abbreviation.
    QVERIFY(t.itens("cboEstado").contains(QStringLiteral("SP")));
    t.escolher("cboEstado", QStringLiteral("SP"));
    t.escolher("cboCidade", QStringLiteral("Campinas"));
    QVERIFY(!t.dados()->FieldByName(QStringLiteral("NCHCIDADE"))->IsNull());

    t.escolher("cboEstado", QStringLiteral("MG"));
    QVERIFY(t.dados()->FieldByName(QStringLiteral("NCHCIDADE"))->IsNull());
    QVERIFY(!t.itens("cboCidade").contains(QStringLiteral("Campinas")));
    // State and city are chosen again so that both fields hold a value when the country changes.
    // Otherwise their null checks would pass without anything being cleared.
    t.escolher("cboEstado", QStringLiteral("SP"));
    t.escolher("cboCidade", QStringLiteral("Campinas"));

    t.escolher("cboPais", QStringLiteral("Argentina"));
    QVERIFY(t.dados()->FieldByName(QStringLiteral("NCHESTADO"))->IsNull());
    QVERIFY(t.dados()->FieldByName(QStringLiteral("NCHCIDADE"))->IsNull());
    // With no state chosen the list of cities is empty, while the states of the new country are
    // already listed.
    QCOMPARE(t.itens("cboCidade"), QStringList());
    QCOMPARE(t.itens("cboEstado"), QStringList({QStringLiteral("BU")}));

    t.escolher("cboPais", QStringLiteral("Brasil"));
    t.escolher("cboEstado", QStringLiteral("SP"));
    t.escolher("cboCidade", QStringLiteral("Campinas"));
    t.digitar("edtDescricao", QStringLiteral("Cambui"));
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    const auto gravado = registro("TBD_Bairros", t.form.ChaveCadastro());
    QCOMPARE(gravado->CDS()->GetInt(QStringLiteral("NCHPAIS")), m_brasil);
    QCOMPARE(gravado->CDS()->GetInt(QStringLiteral("NCHESTADO")), m_sp);
    QCOMPARE(gravado->CDS()->GetStr(QStringLiteral("TDESCRICAO")), QStringLiteral("Cambui"));
}

// Types "pR" and expects "PR" both in the saved record and in the edit, so what is on screen
// matches what was stored.
void TstCadastroLugares::siglaDoEstadoEmMaiusculas()
{
    TelaCadastro<TfrmCadastroEstados> t;
    t.clicar("btnNovo");
    t.digitar("edtDescricao", QStringLiteral("Parana"));
    t.digitar("edtSigla", QStringLiteral("pR"));
    t.escolher("cboPais", QStringLiteral("Brasil"));
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    QCOMPARE(registro("TBD_Estados", t.form.ChaveCadastro())->CDS()->GetStr(QStringLiteral("TSIGLA")), QStringLiteral("PR"));
    QCOMPARE(t.controle<QLineEdit>("edtSigla")->text(), QStringLiteral("PR"));
}

// Adds a country from inside the state form, which must list it as soon as the country window
// closes, without being opened again.
void TstCadastroLugares::botaoCadastraPaisERelista()
{
    TelaCadastro<TfrmCadastroEstados> t;
    QString titulo;
    const VigiaJanelaModal vigia([&](QWidget *janela) {
        titulo = janela->windowTitle();
        janela->findChild<QPushButton *>(QStringLiteral("btnNovo"))->click();
        // Each edit gets the focus before its text, as when a user moves from one field to the
        // next.
        for (auto [nome, texto] : {std::pair{"edtDescricao", "Chile"}, std::pair{"edtCodigoBACEN", "1589"}}) {
            auto *edicao = janela->findChild<QLineEdit *>(QLatin1String(nome));
            edicao->setFocus();
            QTest::keyClicks(edicao, QLatin1String(texto));
        }
        janela->findChild<QPushButton *>(QStringLiteral("btnGravar"))->click();
        janela->close();
    });
    // Looked at before the click, so that finding Chile afterwards can only come from the list
    // having been read again.
    QVERIFY(!t.itens("cboPais").contains(QStringLiteral("Chile")));
    t.clicar("btnCadastrarPais");
    QCOMPARE(titulo, QStringLiteral("Cadastro de países"));
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    QVERIFY(t.itens("cboPais").contains(QStringLiteral("Chile")));
}

// The field to search is left as the window offers it and "Centro" is matched there. The city
// combo is checked too, since it must follow the record the search moved to.
void TstCadastroLugares::pesquisaDeBairros()
{
    TelaCadastro<TfrmCadastroBairros> t;
    t.dados()->First();
    const VigiaJanelaModal vigia([](QWidget *janela) {
        auto *filtro = janela->findChild<QLineEdit *>(QStringLiteral("edtFiltro"));
        QTest::keyClicks(filtro, QStringLiteral("Centro"));
        QTest::keyClick(filtro, Qt::Key_Return);
        janela->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
    });
    t.clicar("btnLocalizar");
    QCOMPARE(t.dados()->GetStr(QStringLiteral("TDESCRICAO")), QStringLiteral("Centro"));
    QCOMPARE(t.controle<QComboBox>("cboCidade")->currentText(), QStringLiteral("Campinas"));
}

// An empty user name keeps the session's own user. The expected buttons are one string in the
// order the test looks at them, parted by single spaces.
void TstCadastroLugares::maisAbreComOsDireitosDoUsuario_data()
{
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<QString>("botoes");
    QTest::newRow("master") << QString() << "btnNovo btnAlterar btnExcluir";
    // Who writes a customer's address may add the places it names, and no
    // more: the state registry's own key is not the salesperson's.
    QTest::newRow("somente clientes") << "vendedor" << "btnNovo";
}

// A registry opened through the "+" beside a lookup offers what the user's
// rights allow, as from its tile: a salesperson never reaches a save the
// server refuses.
void TstCadastroLugares::maisAbreComOsDireitosDoUsuario()
{
    QFETCH(QString, usuario);
    QFETCH(QString, botoes);
    if (!usuario.isEmpty()) {
        // The group and the user are created only when signing in does not work yet, so a user who
        // already exists is used again instead of being created twice.
        if (!Entra(usuario, QStringLiteral("senha-vendedor")))
            CriarUsuario(usuario, QStringLiteral("senha-vendedor"),
                         CriarGrupo(QStringLiteral("Somente clientes"), PermissoesSomenteClientes));
        QVERIFY(EntrarComo(usuario, QStringLiteral("senha-vendedor")));
    }
    // Signs the session's user back in however the test ends, since a failed check returns early
    // and the next tests would otherwise run with the salesperson's rights. The form and the
    // watcher are declared after the guard, so they are destroyed before the user changes back.
    const auto voltar = qScopeGuard([this] { EntrarComo(m_sessao->servidor().usuario(), m_sessao->servidor().senha()); });
    TelaCadastro<TfrmCadastroBairros> t;
    QStringList habilitados;
    const VigiaJanelaModal vigia([&](QWidget *janela) {
        for (const char *nome : {"btnNovo", "btnAlterar", "btnExcluir"}) {
            if (janela->findChild<QPushButton *>(QLatin1String(nome))->isEnabled())
                habilitados << QLatin1String(nome);
        }
        janela->close();
    });
    t.clicar("btnCadastrarEstado");
    // Makes sure the window did open and the callback ran. Without this, a click that opened
    // nothing would show up only as an empty list of buttons.
    QVERIFY(vigia.agiu());
    QCOMPARE(habilitados.join(u' '), botoes);
    // Checked here as well as in cleanup, because at this point the tested user is still signed in
    // and the guard has not run.
    QVERIFY2(m_sessao->errosInesperados.isEmpty(), qPrintable(m_sessao->errosInesperados.join(u'\n')));
}

// The application object comes first because the forms need it, then the user interface, then the
// tests. The exit code is the number of failures.
int main(int argc, char *argv[])
{
    QApplication aplicacao(argc, argv);
    InstalarInterfaceUsuario();
    TstCadastroLugares teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_cadastrolugares.moc"
