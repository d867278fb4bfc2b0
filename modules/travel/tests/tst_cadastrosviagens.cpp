/*
 * Qt Test cases that drive the travel library's menu entries, its item and package forms, and its
 * markup calculation. A single session, opened in initTestCase, serves the whole class; records
 * are inserted straight into the tables and the forms are then worked through the names of their
 * controls. No case removes its records, so the package cases create their own and locate them by
 * key instead of counting on an empty table. Message boxes pile up in the session: init empties
 * the pile, and a case that expects silence compares tirarCaixas with an empty list.
 */
#include "conexaoteste.h"
#include "entradasregistro.h"
#include "markuppacote.h"
#include "menuteste.h"
#include "principalteste.h"
#include "registrosteste.h"
#include "sessaoteste.h"
#include "telacadastro.h"
#include "tfrmcadastroitenspacotesviagens.h"
#include "tfrmcadastropacotesviagens.h"
#include "untdll.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"
#include "usuariosteste.h"
#include "vigiajanelamodal.h"

#include <QCheckBox>
#include <QScopeGuard>
#include <QTableView>
#include <QTest>

// The travel library against the stand-in: its entries so far, the
// catalogue of package items and the packages form.
class TstCadastrosViagens final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void entradasDaBiblioteca();
    void novoItemAtivo();
    void markup_data();
    void markup();
    void markupNaTela();
    void permissoesDasListas_data();
    void permissoesDasListas();
    void itensEscolhidosDeUmaVez();

private:
    // Returns the key of the new package, which the cases use to attach forecasts and to locate
    // the record in the form.
    int novoPacote(const QString &descricao, double markup);
    void novaPrevisao(int pacote, double valor);

    // Created in initTestCase and used by the cases that follow, so nothing may touch it before
    // then.
    std::unique_ptr<SessaoTeste> m_sessao;
};

// The forecast of 4 clients is the same for every package made here. It does not enter the markup
// the cases expect: 20 % of 1.000,00 stays 200,00, neither multiplied nor divided by 4.
int TstCadastrosViagens::novoPacote(const QString &descricao, double markup)
{
    return InserirRegistro(QStringLiteral("TBD_PacotesViagens"),
                           {{QStringLiteral("TDESCRICAO"), descricao},
                            {QStringLiteral("NPERCENTUAL_MARKUP"), markup},
                            {QStringLiteral("NPREVISAO_QTD_CLIENTES"), 4}});
}

// The forecast is given no currency, so the amounts are expected to add up as they stand.
void TstCadastrosViagens::novaPrevisao(int pacote, double valor)
{
    InserirRegistro(QStringLiteral("TBD_PrevisaoCustosPacoteViagem"),
                    {{QStringLiteral("NCHPACOTE_VIAGEM"), pacote},
                     {QStringLiteral("TDESCRICAO"), QStringLiteral("Custo")},
                     {QStringLiteral("NVALOR"), valor}});
}

// If the session is not ready the QVERIFY2 fails, and Qt Test then skips the cases. The dollar is
// inserted here because novoItemAtivo picks "US$" from the currency list of its form.
void TstCadastrosViagens::initTestCase()
{
    m_sessao = std::make_unique<SessaoTeste>();
    QVERIFY2(m_sessao->pronta(), qPrintable(m_sessao->erro()));
    InserirRegistro(QStringLiteral("TBD_Moedas"),
                    {{QStringLiteral("TDESCRICAO"), QStringLiteral("Dólar americano")}, {QStringLiteral("TSIMBOLO"), QStringLiteral("US$")}});
}

// Throws away boxes left by an earlier case, so that each case sees just its own.
void TstCadastrosViagens::init()
{
    m_sessao->tirarCaixas();
}

// Qt Test runs this after each case and after each data row, so an unexpected error is reported
// against the row that caused it.
void TstCadastrosViagens::cleanup()
{
    QVERIFY2(m_sessao->errosInesperados.isEmpty(), qPrintable(m_sessao->errosInesperados.join(u'\n')));
    m_sessao->errosInesperados.clear();
}

// Every entry is filled; the record has no disconnection entry at all.
void TstCadastrosViagens::entradasDaBiblioteca()
{
    QCOMPARE(EntradasPreenchidas(DllViagens()), TodasAsEntradas(5));
    // The titles differ from the menu captions, "Itens de Pacotes" opening "Cadastro de Itens de
    // Pacotes de Viagens" for instance, so the comparison shows which form was opened and not
    // merely which entry was found.
    QCOMPARE(TituloAbertoPeloMenu(QStringLiteral("Viagens > Cadastros | Pacotes de Viagens")),
             QStringLiteral("Pacotes de Viagens"));
    QCOMPARE(TituloAbertoPeloMenu(QStringLiteral("Viagens > Cadastros | Itens de Pacotes")),
             QStringLiteral("Cadastro de Itens de Pacotes de Viagens"));
    QCOMPARE(TituloAbertoPeloMenu(QStringLiteral("Viagens | Venda de Pacotes")),
             QStringLiteral("Venda de Pacotes de Viagem"));
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
}

// A new item starts active and is saved with its currency and value.
void TstCadastrosViagens::novoItemAtivo()
{
    TelaCadastro<TfrmCadastroItensPacotesViagens> t;
    t.clicar("btnNovo");
    // Searched by type without a name, which relies on the check box wanted being the first one
    // found in the form. The next line checks the field as well, since a ticked box alone would
    // not show that the value reached the dataset.
    QVERIFY(t.form.findChild<QCheckBox *>()->isChecked());
    QCOMPARE(t.dados()->FieldByName(QStringLiteral("LATIVO"))->AsInteger(), 1);
    t.digitar("edtDescricao", QStringLiteral("Passeio de barco"));
    t.escolher("cboMoeda", QStringLiteral("US$"));
    t.digitar("edtValor", QStringLiteral("45,50"));
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    // Reads the item again by the key the form holds after saving, so the checks below look at
    // what was stored and not at the form's own buffer.
    const auto gravado = MetodoConsulta(QStringLiteral("TBD_ItensPacotesViagens.SQLCadastro"),
                                        {AddParamInt(QStringLiteral("CHAVE"), t.form.ChaveCadastro())});
    QCOMPARE(gravado->CDS()->GetStr(QStringLiteral("TDESCRICAO")), QStringLiteral("Passeio de barco"));
    QVERIFY(gravado->CDS()->GetBln(QStringLiteral("LATIVO")));
    // The key of the dollar is not kept by initTestCase, so this only shows that some currency was
    // stored.
    QVERIFY(gravado->CDS()->GetInt(QStringLiteral("NCHMOEDA")) > 0);
    // Typed as 45,50 with a decimal comma. The "R$" belongs to the way the amount is formatted;
    // the currency of the item is in NCHMOEDA.
    QCOMPARE(gravado->CDS()->FieldByName(QStringLiteral("NVALOR"))->AsDinheiro().formatado(), QStringLiteral("R$ 45,50"));
}

// Costs are given as plain text with a decimal point, while the expected results are formatted
// with a comma and a currency sign.
void TstCadastrosViagens::markup_data()
{
    QTest::addColumn<QString>("custos");
    QTest::addColumn<double>("percentual");
    QTest::addColumn<QString>("markup");
    QTest::addColumn<QString>("total");
    QTest::newRow("20 % de 1.000,00") << "1000" << 20.0 << "R$ 200,00" << "R$ 1.200,00";
    QTest::newRow("sem custos") << "0" << 20.0 << "R$ 0,00" << "R$ 0,00";
    QTest::newRow("sem markup") << "850.40" << 0.0 << "R$ 0,00" << "R$ 850,40";
    // The row that needs rounding: 12,5 % of 333,33 is 41,66625, which becomes 41,67, and 333,33 +
    // 41,67 gives exactly 375,00.
    QTest::newRow("12,5 % de 333,33") << "333.33" << 12.5 << "R$ 41,67" << "R$ 375,00";
}

void TstCadastrosViagens::markup()
{
    QFETCH(QString, custos);
    QFETCH(double, percentual);
    QFETCH(QString, markup);
    QFETCH(QString, total);
    // The result of deTexto is dereferenced at once, so the costs column may hold only text that
    // converts to an amount.
    const MarkupPacote m = CalcularMarkupPacote(*Dinheiro::deTexto(custos), percentual);
    QCOMPARE(m.markup.formatado(), markup);
    QCOMPARE(m.total.formatado(), total);
}

// Forecasts whose current values add up to 1.000,00 at 20 % show a markup
// of 200,00 and 1.200,00; a package without forecasts then shows zero in
// both, not the markup of the package before it.
void TstCadastrosViagens::markupNaTela()
{
    const int comCustos = novoPacote(QStringLiteral("Com custos"), 20);
    novaPrevisao(comCustos, 600);
    novaPrevisao(comCustos, 400);
    // Has the same 20 % as the other package, so the zeros expected later can come only from the
    // lack of forecasts and not from a zero percentage.
    const int semCustos = novoPacote(QStringLiteral("Sem custos"), 20);
    TelaCadastro<TfrmCadastroPacotesViagens> t;
    QVERIFY(t.dados()->Locate(QStringLiteral("CHAVE"), comCustos));
    // Retries while events are processed, because the list may fill some time after Locate
    // returns. The two fields are then compared without waiting, so they have to be up to date
    // once the rows are there.
    QTRY_COMPARE(t.controle<QTableView>("grdPrevisaoCustos")->model()->rowCount(), 2);
    QCOMPARE(t.controle<QLineEdit>("edtValorMarkup")->text(), QStringLiteral("R$ 200,00"));
    QCOMPARE(t.controle<QLineEdit>("edtValorTotal")->text(), QStringLiteral("R$ 1.200,00"));
    QVERIFY(t.dados()->Locate(QStringLiteral("CHAVE"), semCustos));
    // The two rows of the previous package may still be showing just after the move, so the empty
    // list has to be waited for too.
    QTRY_COMPARE(t.controle<QTableView>("grdPrevisaoCustos")->model()->rowCount(), 0);
    QCOMPARE(t.controle<QLineEdit>("edtValorMarkup")->text(), QStringLiteral("R$ 0,00"));
    QCOMPARE(t.controle<QLineEdit>("edtValorTotal")->text(), QStringLiteral("R$ 0,00"));
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
}

// Each row gives the permissions granted to a new user and the buttons that must then be on and
// off.
void TstCadastrosViagens::permissoesDasListas_data()
{
    QTest::addColumn<QStringList>("permissoes");
    QTest::addColumn<QStringList>("ligados");
    QTest::addColumn<QStringList>("desligados");
    // Access alone already enables btnAdicionarItem, while the buttons for forecasts and expenses
    // stay off until their own permissions are granted.
    QTest::newRow("só ver") << QStringList{"LPACOTES_ACESSAR"} << QStringList{"btnAdicionarItem"}
                            << QStringList{"btnNovo", "btnExcluir", "btnAdicionarPrevisao", "btnAlterarPrevisao",
                                           "btnExcluirPrevisao", "btnAdicionarDespesa"};
    // Leaves out creating and deleting for the package and deleting for the forecasts, so
    // btnAlterarPrevisao has to be on while btnExcluirPrevisao beside it is off.
    QTest::newRow("custos sem excluir")
        << QStringList{"LPACOTES_ACESSAR", "LPACOTES_ALTERAR", "LPREV_CUSTOS_PACOTES_CADASTRAR",
                       "LPREV_CUSTOS_PACOTES_ALTERAR", "LDESPESAS_PACOTES_CADASTRAR"}
        << QStringList{"btnAlterar", "btnAdicionarPrevisao", "btnAlterarPrevisao", "btnAdicionarDespesa"}
        << QStringList{"btnNovo", "btnExcluir", "btnExcluirPrevisao"};
}

// The package's own buttons follow its permissions, and each list's
// buttons its own.
void TstCadastrosViagens::permissoesDasListas()
{
    QFETCH(QStringList, permissoes);
    QFETCH(QStringList, ligados);
    QFETCH(QStringList, desligados);
    // The package and its forecast are created before the login changes, while the session's own
    // user is still in force.
    const int pacote = novoPacote(QStringLiteral("Protegido"), 0);
    novaPrevisao(pacote, 100);
    // The number of permissions makes the name unique: the two rows give viagens_1 and viagens_5.
    // A further row with 1 or 5 permissions would repeat a name.
    const QString login = QStringLiteral("viagens_") + QString::number(permissoes.size());
    CriarUsuario(login, QStringLiteral("senha"), CriarGrupo(login, permissoes, QStringLiteral("Viagens")));
    QVERIFY(EntrarComo(login, QStringLiteral("senha")));
    // Logs the session's user in again however the case ends, including the early return of a
    // failed check, so later cases do not run with reduced permissions. Being declared before the
    // form, it acts after the form is destroyed.
    const auto voltar = qScopeGuard([this] { EntrarComo(m_sessao->servidor().usuario(), m_sessao->servidor().senha()); });
    TelaCadastro<TfrmCadastroPacotesViagens> t;
    QVERIFY(t.dados()->Locate(QStringLiteral("CHAVE"), pacote));
    // With a forecast in the list, a disabled btnExcluirPrevisao cannot be put down to there being
    // no row to delete.
    QTRY_COMPARE(t.controle<QTableView>("grdPrevisaoCustos")->model()->rowCount(), 1);
    // The name is passed as the message, so a failure tells which button was wrong.
    for (const QString &b : ligados)
        QVERIFY2(t.controle(b.toLatin1().constData())->isEnabled(), qPrintable(b));
    for (const QString &b : desligados)
        QVERIFY2(!t.controle(b.toLatin1().constData())->isEnabled(), qPrintable(b));
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
}

// Three catalogue items chosen in one search become three items of the
// package; deleting one asks nothing.
void TstCadastrosViagens::itensEscolhidosDeUmaVez()
{
    // The common prefix is what the search below types. The item "Passeio de barco" saved by
    // another case does not match it, so exactly three rows are expected.
    for (const char *item : {"Suplemento A", "Suplemento B", "Suplemento C"})
        InserirRegistro(QStringLiteral("TBD_ItensPacotesViagens"),
                        {{QStringLiteral("TDESCRICAO"), QString::fromLatin1(item)}, {QStringLiteral("NVALOR"), 10.0},
                         {QStringLiteral("LATIVO"), 1}});
    const int pacote = novoPacote(QStringLiteral("Com suplementos"), 0);
    TelaCadastro<TfrmCadastroPacotesViagens> t;
    QVERIFY(t.dados()->Locate(QStringLiteral("CHAVE"), pacote));
    // Has to be in place before btnAdicionarItem is clicked: the search window is modal, so the
    // click does not return until this handler has filtered, selected the rows and pressed btnOk.
    const VigiaJanelaModal vigia([](QWidget *janela) {
        auto *filtro = janela->findChild<QLineEdit *>(QStringLiteral("edtFiltro"));
        QTest::keyClicks(filtro, QStringLiteral("Suplemento"));
        QTest::keyClick(filtro, Qt::Key_Return);
        auto *grade = janela->findChild<QTableView *>(QStringLiteral("grdPesquisa"));
        QTRY_COMPARE(grade->model()->rowCount(), 3);
        grade->selectAll();
        janela->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
    });
    t.clicar("btnAdicionarItem");
    // Shows that the window appeared and was handled; without it a button that did nothing would
    // be noticed only by the row count.
    QVERIFY(vigia.agiu());
    auto *itens = t.controle<QTableView>("grdItens");
    // Compared without retrying, so the chosen items must already be listed when the click
    // returns.
    QCOMPARE(itens->model()->rowCount(), 3);
    QVERIFY(t.controle("btnExcluirItem")->isEnabled());
    // No row is selected by the case, so the button acts on the row the form itself made current.
    // One row goes, from 3 to 2, and the empty pile of boxes shows that no question was asked.
    t.clicar("btnExcluirItem");
    QCOMPARE(itens->model()->rowCount(), 2);
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
}

// The exit code is the one the runner returns for the whole class.
int main(int argc, char *argv[])
{
    return ExecutarTambemEmPostgres<TstCadastrosViagens>(argc, argv);
}

#include "tst_cadastrosviagens.moc"
