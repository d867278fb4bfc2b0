/*
 * Drives the search dialog as a user would, against a test session, and checks what the grid shows
 * and which keys come back. The records seeded in initTestCase are shared by the tests, so a new
 * record whose name holds a text searched for elsewhere can change another test's result. A test
 * hands two functions to pesquisar: one opens the modal search, the other works its controls by
 * object name while it is up. Results are copied into local variables inside the second function
 * and compared after the dialog has closed.
 */
#include "interfaceusuario.h"
#include "sessaoteste.h"
#include "untfuncoesprocedures.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"
#include "uobjentidades.h"
#include "uobjferiados.h"
#include "uobjpesquisa.h"
#include "uorvikclientdataset.h"
#include "vigiajanelamodal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

// The search dialog as the test drives it.
class Dialogo final
{
public:
    // Keeps a bare pointer: the window belongs to the search that is running, so a Dialogo must
    // not outlive the step function it is given to.
    explicit Dialogo(QWidget *janela) : j(janela) {}

    // Looks through all levels of children and answers null when none of type T has that name.
    // linhasExtras ends its count on that null. The names are those of the form, so a control
    // renamed there must be renamed here too.
    template <typename T = QWidget>
    T *controle(const QString &nome) const
    {
        return j->findChild<T *>(nome);
    }

    // Types the main row, picks its column and adds extra rows
    // (column caption, operator position, text); then searches with Enter.
    void filtrar(const QString &texto, const QString &coluna,
                 const QList<std::tuple<QString, int, QString>> &extras = {}) const
    {
        // Removes the rows left by a remembered search or an earlier call, so that the new extras
        // are numbered from 1 again.
        while (linhasExtras() > 0)
            controle<QToolButton>(QStringLiteral("btnRemoverCampoPesquisa"))->click();
        // Picks the item with that caption. In a box that is not editable, a caption that matches
        // no item leaves the old column chosen.
        controle<QComboBox>(QStringLiteral("cbbCampo"))->setCurrentText(coluna);
        for (const auto &[campo, operador, textoExtra] : extras) {
            // The click adds the row at once, so right after it linhasExtras() is also the number
            // of the new row: the first extra is pnlFiltro1, the second pnlFiltro2.
            controle<QToolButton>(QStringLiteral("btnAdicionarCampoPesquisa"))->click();
            QWidget *linha = controle(QStringLiteral("pnlFiltro%1").arg(linhasExtras()));
            // The boxes are listed in the order AdicionarCampoPesquisa creates them, column first
            // and operator second. Creating them the other way round there would swap them here.
            const auto combos = linha->findChildren<QComboBox *>();
            combos[0]->setCurrentText(campo);
            combos[1]->setCurrentIndex(operador);
            linha->findChild<QLineEdit *>()->setText(textoExtra);
        }
        auto *edt = controle<QLineEdit>(QStringLiteral("edtFiltro"));
        edt->setText(texto);
        // The search has ended when keyClick returns, so the caller can read the grid right after
        // filtrar.
        QTest::keyClick(edt, Qt::Key_Return);
    }

    // Rows are numbered from 1 without gaps, because the dialog adds and removes them at the end.
    // The first missing number therefore ends the count: with pnlFiltro1 and pnlFiltro2 present, n
    // stops at 2.
    int linhasExtras() const
    {
        int n = 0;
        while (controle(QStringLiteral("pnlFiltro%1").arg(n + 1)))
            ++n;
        return n;
    }

    // The texts of the result column with that caption, in row order.
    QStringList coluna(const QString &titulo) const
    {
        // Compares the caption the header displays, not the field name. If two columns share it,
        // the rows of both follow one another; if no column has it, the list is empty, just as
        // after a search without results.
        const QAbstractItemModel *m = grade()->model();
        QStringList r;
        for (int c = 0; c < m->columnCount(); ++c) {
            if (m->headerData(c, Qt::Horizontal).toString() != titulo)
                continue;
            for (int l = 0; l < m->rowCount(); ++l)
                r.append(m->index(l, c).data().toString());
        }
        return r;
    }

    QTableView *grade() const { return controle<QTableView>(QStringLiteral("grdPesquisa")); }
    void ok() const { controle<QPushButton>(QStringLiteral("btnOk"))->click(); }

    QWidget *j;
};

// Opens a search, lets `passos` drive its dialog, answers the chosen keys.
TMatrizInteiro pesquisar(const std::function<TMatrizInteiro()> &abrir, const std::function<void(const Dialogo &)> &passos)
{
    // The watcher has to exist before abrir() runs, because that call blocks until the dialog
    // closes. The steps run from inside it, while the dialog is open.
    const VigiaJanelaModal vigia([passos](QWidget *janela) {
        const Dialogo d(janela);
        passos(d);
        // Steps that neither confirm nor cancel leave the dialog open, and abrir() would wait for
        // ever. Closing it counts as a cancel, so no keys come back.
        if (janela->isVisible())
            janela->close();
    });
    return abrir();
}

// With a receiver, OK also moves that data set to the record that is current in the grid.
TMatrizInteiro abrirFeriados(TOrvikClientDataSet *receptor = nullptr)
{
    return TFeriados::PesquisarFeriado(receptor);
}

// Key 0 starts a new record, so the key is read only after Gravar has stored it.
int criarFeriado(const QString &descricao, int dia, int mes)
{
    TFeriados f(0);
    f.setDescricao(descricao);
    f.setDiaFeriado(dia);
    f.setMesFeriado(mes);
    f.setFixo(true);
    f.Gravar();
    return f.Chave();
}

int criarPessoa(const QString &nome, const QDate &nascimento, TTipoEntidade tipo, TTipoSexo sexo)
{
    TCadastroEntidade p(0);
    p.setDescricao(nome);
    p.setTipoPessoa(tpFisica);
    p.setSexo(sexo);
    p.setDataNascimento(nascimento);
    p.setBloqueado(false);
    p.setTipoEntidadeCadastro(tipo);
    p.Gravar();
    // A second record ties the person to a kind. It holds the person's key, so it can be written
    // only after p has been saved.
    TConsulta relacao;
    relacao.ConectarTabela(QStringLiteral("TBD_RelacionamentoEntidades.SQLCadastro"),
                           {AddParamInt(QStringLiteral("CHAVE"), 0)});
    relacao.Novo(true);
    relacao.CDS()->FieldByName(QStringLiteral("NCHENTIDADE"))->SetAsInteger(p.chave());
    relacao.CDS()->FieldByName(QStringLiteral("NTIPOENTIDADE"))->SetAsInteger(tipo);
    relacao.Gravar();
    return p.chave();
}

// The street type is fixed to tlAvenida, which is why the tests look for "Avenida Perto" although
// only "Perto" is passed in here.
void criarEndereco(int pessoa, const QString &logradouro, double valorViagem)
{
    TConsulta endereco;
    endereco.ConectarTabela(QStringLiteral("TBD_EnderecosEntidades.SQLCadastro"), {AddParamInt(QStringLiteral("CHAVE"), 0)});
    endereco.Novo(true);
    endereco.CDS()->FieldByName(QStringLiteral("NCHENTIDADE"))->SetAsInteger(pessoa);
    endereco.CDS()->FieldByName(QStringLiteral("NTIPO_LOGRADOURO"))->SetAsInteger(tlAvenida);
    endereco.CDS()->FieldByName(QStringLiteral("TLOGRADOURO"))->SetAsString(logradouro);
    endereco.CDS()->FieldByName(QStringLiteral("NVALOR_DESTINO_VIAGEM"))->SetAsFloat(valorViagem);
    endereco.Gravar();
}

} // namespace

// Qt Test runs the private slots in the order declared here, with init and cleanup around each
// test and each data row; a slot ending in _data supplies the rows for the test of the same name.
// The order matters: dialogs remember their last search, and colunasDoTamanhoDoConteudo adds a
// holiday the tests before it do not have.
class TstPesquisa final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void operadoresSobreInteiro_data();
    void operadoresSobreInteiro();
    void textoContemSemCaixaEApostrofo();
    void colunaDeExpressao();
    void inteiroSemDigitosNaoAchaNada();
    void datas_data();
    void datas();
    void valoresReais_data();
    void valoresReais();
    void ultimaPesquisaLembrada();
    void confirmarSemSelecaoEComVarias();
    void cancelarNaoDevolveNada();
    void filtrosDaPesquisaDePessoas();
    void colunasCalculadasEBairro();
    void colunasDoTamanhoDoConteudo();
    void filtroSemLegendaSempreLigado();
    void listasDeTiposDePessoas();

private:
    // Lives from initTestCase to the end of the run and gathers the unexpected errors and message
    // boxes that cleanup looks at.
    std::unique_ptr<SessaoTeste> m_sessao;
    // Keys of the three "Pesq" holidays, 0 until initTestCase has saved them.
    int m_alfa = 0, m_beta = 0, m_gama = 0;
    // Key of the person whose two addresses valoresReais searches.
    int m_viajante = 0;
};

void TstPesquisa::initTestCase()
{
    m_sessao = std::make_unique<SessaoTeste>();
    QVERIFY2(m_sessao->pronta(), qPrintable(m_sessao->erro()));
    // The tests need the keys to rise in this order: operadoresSobreInteiro compares with the
    // middle one and expects Alfa below it and Gama above it.
    m_alfa = criarFeriado(QStringLiteral("Pesq Alfa"), 1, 1);
    m_beta = criarFeriado(QStringLiteral("Pesq Beta"), 2, 2);
    m_gama = criarFeriado(QStringLiteral("Pesq Gama"), 3, 3);
    // Outside the "Pesq" group on purpose: its apostrophe serves textoContemSemCaixaEApostrofo.
    criarFeriado(QStringLiteral("Dia d'Oeste"), 4, 4);
    // datas_data is built on these birth dates: 1980 lies before its limit of 1990, while 1995 and
    // 2000 lie after it. The shared word "Pessoa" lets a filter pick out just these three.
    criarPessoa(QStringLiteral("Pessoa Antiga"), QDate(1980, 5, 10), teCliente, tsFeminino);
    criarPessoa(QStringLiteral("Pessoa Nova"), QDate(2000, 7, 20), teCliente, tsMasculino);
    criarPessoa(QStringLiteral("Pessoa Autonoma"), QDate(1995, 1, 1), teAutonomos, tsMasculino);
    // Named without "Pessoa", so that the searches for that word leave this customer out.
    m_viajante = criarPessoa(QStringLiteral("Viajante"), QDate(1970, 1, 1), teCliente, tsMasculino);
    // The values differ so that 12,5 and 30 each find one address, and "greater than 12,5" leaves
    // only the second.
    criarEndereco(m_viajante, QStringLiteral("Perto"), 12.5);
    criarEndereco(m_viajante, QStringLiteral("Longe"), 30);
}

// Drops the boxes left from before, so that a box found by cleanup belongs to the test that has
// just run.
void TstPesquisa::init()
{
    m_sessao->tirarCaixas();
}

// QVERIFY2 leaves the function when it fails, so the boxes are looked at only if there were no
// unexpected errors. A test that causes a box on purpose has to take it out of the list itself.
void TstPesquisa::cleanup()
{
    QVERIFY2(m_sessao->errosInesperados.isEmpty(), qPrintable(m_sessao->errosInesperados.join('\n')));
    m_sessao->errosInesperados.clear();
    QVERIFY2(m_sessao->caixas.isEmpty(), qPrintable(m_sessao->caixas.join('\n')));
}

void TstPesquisa::operadoresSobreInteiro_data()
{
    // A value streamed into a row must have exactly the type of its column, hence the int() around
    // the operators.
    QTest::addColumn<int>("operador");
    QTest::addColumn<QStringList>("esperado");
    // The limit is Beta's key in each row. With Alfa below and Gama above it, the five operators
    // give five different lists, so no two can be mixed up unnoticed.
    QTest::newRow("Igual") << int(opIgual) << QStringList{"Pesq Beta"};
    QTest::newRow("Maior") << int(opMaior) << QStringList{"Pesq Gama"};
    QTest::newRow("Menor") << int(opMenor) << QStringList{"Pesq Alfa"};
    QTest::newRow("Maior ou igual") << int(opMaiorIgual) << QStringList{"Pesq Beta", "Pesq Gama"};
    QTest::newRow("Menor ou igual") << int(opMenorIgual) << QStringList{"Pesq Alfa", "Pesq Beta"};
}

void TstPesquisa::operadoresSobreInteiro()
{
    QFETCH(int, operador);
    QFETCH(QStringList, esperado);
    QStringList achados;
    QString operadores;
    // Both filter rows must hold. The name limits the search to the "Pesq" holidays, or "Maior"
    // would also bring "Dia d'Oeste", which was saved after them.
    pesquisar([] { return abrirFeriados(); },
              [&](const Dialogo &d) {
                  d.filtrar(QStringLiteral("pesq "), QStringLiteral("Nome do feriado"),
                            {{QStringLiteral("Código"), operador, QString::number(m_beta)}});
                  achados = d.coluna(QStringLiteral("Nome do feriado"));
                  const auto *combo = d.controle(QStringLiteral("pnlFiltro1"))->findChildren<QComboBox *>()[1];
                  for (int i = 0; i < combo->count(); ++i)
                      operadores += combo->itemText(i) + QLatin1Char(';');
              });
    // The order of the grid is not what is tested, so the names are sorted before the comparison.
    achados.sort();
    QCOMPARE(achados, esperado);
    // The dialog uses the position in this list as an index into ScriptOperadoresPesquisa, so the
    // order of the captions matters as much as their wording.
    QCOMPARE(operadores, QStringLiteral("Igual;Maior;Menor;Maior ou igual;Menor ou igual;"));
}

// Capitals from the middle of "Dia d'Oeste" must still find it: the main row looks for a part of
// the text, ignores case and takes the apostrophe as an ordinary character.
void TstPesquisa::textoContemSemCaixaEApostrofo()
{
    QStringList achados;
    pesquisar([] { return abrirFeriados(); },
              [&](const Dialogo &d) {
                  d.filtrar(QStringLiteral("D'OES"), QStringLiteral("Nome do feriado"));
                  achados = d.coluna(QStringLiteral("Nome do feriado"));
              });
    QCOMPARE(achados, QStringList{QStringLiteral("Dia d'Oeste")});
}

// Searches the date column by the text "25/12". Natal is not created in this class, so the test
// needs it among the session's own data.
void TstPesquisa::colunaDeExpressao()
{
    QStringList achados;
    pesquisar([] { return abrirFeriados(); },
              [&](const Dialogo &d) {
                  d.filtrar(QStringLiteral("25/12"), QStringLiteral("Data"));
                  achados = d.coluna(QStringLiteral("Nome do feriado"));
              });
    QCOMPARE(achados, QStringList{QStringLiteral("Natal")});
}

// Letters typed for an integer column must give an empty grid, without an error and without
// falling back to all rows.
void TstPesquisa::inteiroSemDigitosNaoAchaNada()
{
    // Starts at -1, so that steps that did not run cannot pass for a search with 0 rows.
    int linhas = -1;
    pesquisar([] { return abrirFeriados(); },
              [&](const Dialogo &d) {
                  d.filtrar(QStringLiteral("abc"), QStringLiteral("Código"));
                  linhas = d.grade()->model()->rowCount();
              });
    QCOMPARE(linhas, 0);
}

void TstPesquisa::datas_data()
{
    QTest::addColumn<int>("operador");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QStringList>("esperado");
    // The expected names stand in alphabetical order because datas sorts what it finds.
    QTest::newRow("depois de 1990") << int(opMaior) << "01/01/1990" << QStringList{"Pessoa Autonoma", "Pessoa Nova"};
    // The limit is the birth date of Pessoa Antiga itself, so this row shows that the comparison
    // includes the day.
    QTest::newRow("até o dia exato") << int(opMenorIgual) << "10/05/1980" << QStringList{"Pessoa Antiga"};
    QTest::newRow("igual") << int(opIgual) << "20/07/2000" << QStringList{"Pessoa Nova"};
    // February has no 31st day and "ontem" is no date at all. Both must find nobody, rather than
    // drop the condition and list all three people.
    QTest::newRow("data impossível") << int(opIgual) << "31/02/1990" << QStringList{};
    QTest::newRow("não é data") << int(opIgual) << "ontem" << QStringList{};
}

void TstPesquisa::datas()
{
    QFETCH(int, operador);
    QFETCH(QString, data);
    QFETCH(QStringList, esperado);
    QStringList achados;
    // Both kinds are asked for because Pessoa Autonoma is a teAutonomos and the other two are
    // customers.
    pesquisar([] { return TCadastroEntidade::PesquisarEntidade(nullptr, {teCliente, teAutonomos}); },
              [&](const Dialogo &d) {
                  d.filtrar(QStringLiteral("pessoa "), QStringLiteral("Descrição"),
                            {{QStringLiteral("Data de nascimento"), operador, data}});
                  achados = d.coluna(QStringLiteral("Descrição"));
              });
    achados.sort();
    QCOMPARE(achados, esperado);
}

void TstPesquisa::valoresReais_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("esperado");
    // The decimal sign is the comma: "12,5" finds the address saved as 12.5, while "12.5" with a
    // point finds none, like any text that is not a number.
    QTest::newRow("vírgula decimal") << "12,5" << QStringList{"Avenida Perto"};
    QTest::newRow("inteiro") << "30" << QStringList{"Avenida Longe"};
    QTest::newRow("ponto decimal") << "12.5" << QStringList{};
    QTest::newRow("duas vírgulas") << "1,2,5" << QStringList{};
    QTest::newRow("letras") << "doze" << QStringList{};
}

void TstPesquisa::valoresReais()
{
    QFETCH(QString, texto);
    QFETCH(QStringList, esperado);
    QStringList achados, maiores, iniciais;
    QString campoInicial;
    // Two searches run in one dialog. The first uses the data row's text; the second leaves the
    // main text empty, so that only the extra row decides, and must give the same answer for each
    // data row.
    pesquisar([this] { return TPesquisa::PesquisarEnderecos(nullptr, m_viajante); },
              [&](const Dialogo &d) {
                  // Read before filtrar changes it. The last search of this test also goes by
                  // Logradouro, so the check holds both for a fresh dialog and for one that
                  // restores that search.
                  campoInicial = d.controle<QComboBox>(QStringLiteral("cbbCampo"))->currentText();
                  d.filtrar(texto, QStringLiteral("Valor da Viagem"));
                  achados = d.coluna(QStringLiteral("Logradouro"));
                  d.filtrar(QString(), QStringLiteral("Logradouro"),
                            {{QStringLiteral("Valor da Viagem"), int(opMaior), QStringLiteral("12,5")}});
                  maiores = d.coluna(QStringLiteral("Logradouro"));
              });
    QCOMPARE(campoInicial, QStringLiteral("Logradouro"));
    QCOMPARE(achados, esperado);
    QCOMPARE(maiores, QStringList{QStringLiteral("Avenida Longe")});
}

void TstPesquisa::ultimaPesquisaLembrada()
{
    // Leaves a search behind for the second dialog: a text, a column and one extra row, confirmed
    // with OK.
    pesquisar([] { return abrirFeriados(); },
              [&](const Dialogo &d) {
                  d.filtrar(QStringLiteral("pesq"), QStringLiteral("Nome do feriado"),
                            {{QStringLiteral("Código"), int(opMaior), QString::number(m_alfa)}});
                  d.ok();
              });
    QString texto, campo, campoExtra, textoExtra;
    // The -1 values mark what the steps did not reach, so a dialog that failed to open cannot
    // match the expected numbers.
    int operador = -1, extras = -1, restantes = -1;
    bool gradeComFoco = false;
    QStringList achados;
    pesquisar([] { return abrirFeriados(); },
              [&](const Dialogo &d) {
                  texto = d.controle<QLineEdit>(QStringLiteral("edtFiltro"))->text();
                  campo = d.controle<QComboBox>(QStringLiteral("cbbCampo"))->currentText();
                  extras = d.linhasExtras();
                  QWidget *linha = d.controle(QStringLiteral("pnlFiltro1"));
                  // Without a restored row the pointer is null. Skipping the reads lets the
                  // comparisons after the dialog report the missing row.
                  if (linha) {
                      campoExtra = linha->findChildren<QComboBox *>()[0]->currentText();
                      operador = linha->findChildren<QComboBox *>()[1]->currentIndex();
                      textoExtra = linha->findChild<QLineEdit *>()->text();
                  }
                  // The remembered search ran again on opening.
                  achados = d.coluna(QStringLiteral("Nome do feriado"));
                  // Down from the filter goes to the rows.
                  d.j->activateWindow();
                  // A widget has the focus only in an active window, so the test waits for that
                  // before it presses the key. A failing QVERIFY leaves just this lambda; the
                  // comparisons after pesquisar still run.
                  QVERIFY(QTest::qWaitForWindowActive(d.j));
                  d.controle(QStringLiteral("edtFiltro"))->setFocus();
                  QTest::keyClick(d.controle(QStringLiteral("edtFiltro")), Qt::Key_Down);
                  gradeComFoco = d.grade()->hasFocus();
                  // Removing stops at the main row.
                  for (int i = 0; i < 3; ++i)
                      d.controle<QToolButton>(QStringLiteral("btnRemoverCampoPesquisa"))->click();
                  // Three clicks met one extra row, so the last two had nothing left to remove and
                  // the count must be 0.
                  restantes = d.linhasExtras();
                  QVERIFY(d.controle(QStringLiteral("pnlFiltroPrincipal"))->isVisible());
              });
    QCOMPARE(texto, QStringLiteral("pesq"));
    QCOMPARE(campo, QStringLiteral("Nome do feriado"));
    QCOMPARE(extras, 1);
    QCOMPARE(restantes, 0);
    QVERIFY(gradeComFoco);
    QCOMPARE(campoExtra, QStringLiteral("Código"));
    QCOMPARE(operador, int(opMaior));
    QCOMPARE(textoExtra, QString::number(m_alfa));
    achados.sort();
    // The remembered limit is Alfa's own key and "Maior" leaves the limit out, so Beta and Gama
    // remain.
    QCOMPARE(achados, (QStringList{QStringLiteral("Pesq Beta"), QStringLiteral("Pesq Gama")}));

    // Another query starts empty, on its description column.
    pesquisar([] { return TPesquisa::PesquisarBairros(nullptr); },
              [&](const Dialogo &d) {
                  texto = d.controle<QLineEdit>(QStringLiteral("edtFiltro"))->text();
                  campo = d.controle<QComboBox>(QStringLiteral("cbbCampo"))->currentText();
                  // Here extras holds the number of result rows in the grid, not of filter rows.
                  extras = d.grade()->model()->rowCount();
              });
    QCOMPARE(texto, QString());
    QCOMPARE(campo, QStringLiteral("Cód. sistema"));
    QCOMPARE(extras, 0);
}

void TstPesquisa::confirmarSemSelecaoEComVarias()
{
    // The receiver runs the same query and starts on its first record. The GetInt calls below read
    // the record it stands on, which shows where the dialog moved it.
    TOrvikClientDataSet receptor;
    TConexaoBanco::CriarConexaoDinamica(&receptor);
    receptor.SetClasseMetodoServidor(QStringLiteral("TBD_Feriados.SQLPesquisa"));
    receptor.Open();
    receptor.First();

    const TMatrizInteiro uma = pesquisar([&] { return abrirFeriados(&receptor); },
                                         [&](const Dialogo &d) {
                                             d.filtrar(QStringLiteral("pesq gama"), QStringLiteral("Nome do feriado"));
                                             // With nothing selected, OK has to take the current
                                             // row by itself; Gama is the only one found.
                                             d.grade()->clearSelection();
                                             d.ok();
                                         });
    QCOMPARE(uma, TMatrizInteiro{m_gama});
    QCOMPARE(receptor.GetInt(QStringLiteral("CHAVE")), m_gama);

    const TMatrizInteiro varias = pesquisar([&] { return abrirFeriados(&receptor); },
                                            [&](const Dialogo &d) {
                                                d.filtrar(QStringLiteral("pesq"), QStringLiteral("Nome do feriado"));
                                                d.j->activateWindow();
                                                QVERIFY(QTest::qWaitForWindowActive(d.j));
                                                d.grade()->setFocus();
                                                // Ctrl+T selects all rows, as the three keys
                                                // expected below show. The shortcut needs the active
                                                // window and the focus set just before.
                                                QTest::keyClick(d.grade(), Qt::Key_T, Qt::ControlModifier);
                                                // NoUpdate moves the current row to the second one
                                                // and leaves the selection as it is. That separates
                                                // the two answers: the keys hold all three rows,
                                                // while the receiver goes to the current one, Beta.
                                                d.grade()->selectionModel()->setCurrentIndex(
                                                    d.grade()->model()->index(1, 0), QItemSelectionModel::NoUpdate);
                                                // Enter in the grid confirms.
                                                QTest::keyClick(d.grade(), Qt::Key_Return);
                                            });
    QCOMPARE(varias, (TMatrizInteiro{m_alfa, m_beta, m_gama}));
    QCOMPARE(receptor.GetInt(QStringLiteral("CHAVE")), m_beta);

    // OK on an empty grid must close the dialog without keys, not keep it open or invent a row.
    const TMatrizInteiro nenhuma = pesquisar([] { return abrirFeriados(); },
                                             [](const Dialogo &d) {
                                                 d.filtrar(QStringLiteral("não existe"), QStringLiteral("Nome do feriado"));
                                                 d.ok();
                                             });
    QVERIFY(nenhuma.isEmpty());
}

void TstPesquisa::cancelarNaoDevolveNada()
{
    const TMatrizInteiro r = pesquisar([] { return abrirFeriados(); },
                                       [](const Dialogo &d) {
                                           d.filtrar(QStringLiteral("pesq"), QStringLiteral("Nome do feriado"));
                                           // The filter has found rows by now, so the empty answer
                                           // comes from the cancel and not from an empty grid.
                                           QTest::keyClick(d.grade(), Qt::Key_Escape);
                                       });
    QVERIFY(r.isEmpty());
}

void TstPesquisa::filtrosDaPesquisaDePessoas()
{
    QString legenda;
    bool visivel = false;
    QStringList achados;
    pesquisar([] { return TCadastroEntidade::PesquisarEntidade(nullptr, {teFornecedor}); },
              [&](const Dialogo &d) {
                  auto *caixa = d.controle<QCheckBox>(QStringLiteral("chkFiltro"));
                  legenda = caixa->text();
                  // isVisible() is true only while the dialog itself is on screen, so it has to be
                  // read inside the steps.
                  visivel = caixa->isVisible();
                  d.filtrar(QString(), QStringLiteral("Descrição"));
                  achados = d.coluna(QStringLiteral("Descrição"));
              });
    QCOMPARE(legenda, QStringLiteral("Apenas desbloqueados"));
    QVERIFY(visivel);
    // No test here creates this supplier; it has to be in the session's own data, and be the only
    // one.
    QCOMPARE(achados, QStringList{QStringLiteral("Distribuidora Paulista de Papéis Ltda")});
    // criarPessoa writes the same numbers to NTIPOENTIDADE, so renumbering TTipoEntidade would
    // show up here.
    QCOMPARE(TCadastroEntidade::TextoTiposEntidades({teFornecedor}), QStringLiteral("1"));
    QCOMPARE(TCadastroEntidade::TextoTiposEntidades({teFuncionario, teCliente}), QStringLiteral("0, 3"));

    // The caption of the box depends on the kinds asked for: teAutonomos gets another wording than
    // teFornecedor.
    pesquisar([] { return TCadastroEntidade::PesquisarEntidade(nullptr, {teAutonomos}); },
              [&](const Dialogo &d) {
                  legenda = d.controle<QCheckBox>(QStringLiteral("chkFiltro"))->text();
                  d.filtrar(QString(), QStringLiteral("Descrição"));
                  achados = d.coluna(QStringLiteral("Descrição"));
              });
    QCOMPARE(legenda, QStringLiteral("Não exibir demitidos"));
    QCOMPARE(achados, QStringList{QStringLiteral("Pessoa Autonoma")});
}

void TstPesquisa::colunasCalculadasEBairro()
{
    QStringList nomes, tipos, sexos;
    pesquisar([] { return TCadastroEntidade::PesquisarEntidade(nullptr, {teCliente}); },
              [&](const Dialogo &d) {
                  // Relies on the session's own data: criarEndereco fills in no neighbourhood, so
                  // none of the people seeded here can match.
                  d.filtrar(QStringLiteral("centro"), QStringLiteral("Bairro"));
                  nomes = d.coluna(QStringLiteral("Descrição"));
                  d.filtrar(QStringLiteral("pessoa antiga"), QStringLiteral("Descrição"));
                  // The person was saved with enum values. Finding words under these captions
                  // shows that the calculated columns have taken the place of the coded ones.
                  tipos = d.coluna(QStringLiteral("Tipo pessoa"));
                  sexos = d.coluna(QStringLiteral("Sexo"));
              });
    QCOMPARE(nomes, QStringList{QStringLiteral("Ana Beatriz Lima")});
    QCOMPARE(tipos, QStringList{QStringLiteral("Física")});
    QCOMPARE(sexos, QStringList{QStringLiteral("Feminino")});
}

void TstPesquisa::colunasDoTamanhoDoConteudo()
{
    // Its name is much wider than the caption above it, so a column fitted to the title alone
    // would fail the check.
    criarFeriado(QStringLiteral("Dia da Padroeira do Município, com um nome bem comprido"), 5, 5);
    TDefinicaoPesquisa def;
    def.AClasse_MetodoPesquisa = QStringLiteral("TBD_Feriados.SQLPesquisa");
    def.ACamposPesquisa = {QStringLiteral("CHAVE"), QStringLiteral("TDESCRICAO"), QStringLiteral("NDIAFERIADO")};
    def.ALegendaCamposPesquisas = {QStringLiteral("Código"), QStringLiteral("Nome do feriado"), QStringLiteral("Dia")};
    // Narrower than title and values for the first two, wider for the last.
    def.ATamanhoCampos = {10, 10, 250};
    // Each column fits its title and its widest value; a wider width the
    // caller gave stays.
    const auto conferir = [](const Dialogo &d) {
        QTableView *g = d.grade();
        // Public on the item view, protected on the table view.
        const QAbstractItemView *vista = g;
        // Makes sure the long name is in the grid, for without it the width checks below would
        // prove little.
        const QStringList nomes = d.coluna(QStringLiteral("Nome do feriado"));
        QVERIFY2(nomes.contains(QStringLiteral("Dia da Padroeira do Município, com um nome bem comprido")),
                 qPrintable(nomes.join(QLatin1Char('|'))));
        for (int c = 0; c < g->model()->columnCount(); ++c) {
            const QString titulo = g->model()->headerData(c, Qt::Horizontal).toString();
            // sizeHintForColumn measures the values and sectionSizeHint the title; the column has
            // to hold the wider of the two.
            QVERIFY2(g->columnWidth(c) >= vista->sizeHintForColumn(c), qPrintable(titulo));
            QVERIFY2(g->columnWidth(c) >= g->horizontalHeader()->sectionSizeHint(c), qPrintable(titulo));
            // A day has at most two digits, so 250 is more than title or values need, and the
            // caller's width has to win.
            if (titulo == QLatin1String("Dia"))
                QCOMPARE(g->columnWidth(c), 250);
        }
    };
    pesquisar([&] { return TPesquisa::TelaPesquisa(def); },
              [&](const Dialogo &d) {
                  d.filtrar(QStringLiteral("padroeira"), QStringLiteral("Nome do feriado"));
                  conferir(d);
              });
    // Reopened, the remembered search runs again and the columns fit again.
    pesquisar([&] { return TPesquisa::TelaPesquisa(def); }, conferir);
}

void TstPesquisa::filtroSemLegendaSempreLigado()
{
    // Both start as the opposite of what is expected, so the checks fail if the steps do not run.
    bool visivel = true, marcado = false;
    QStringList achados;
    TDefinicaoPesquisa def;
    def.AClasse_MetodoPesquisa = QStringLiteral("TBD_CadastroEntidade.SQLPesquisa");
    def.ACamposPesquisa = {QStringLiteral("ENT.CHAVE"), QStringLiteral("ENT.TDESCRICAO")};
    def.ALegendaCamposPesquisas = {QStringLiteral("Código"), QStringLiteral("Descrição")};
    // A parameter without a caption: ALegendaFiltro stays empty, which hides the box but leaves it
    // ticked.
    def.ANomeParametroFiltro = QStringLiteral("NAO_DEMITIDOS");
    def.AAliasTabela = QStringLiteral("ENT");
    pesquisar([&] { return TPesquisa::TelaPesquisa(def); },
              [&](const Dialogo &d) {
                  auto *caixa = d.controle<QCheckBox>(QStringLiteral("chkFiltro"));
                  visivel = caixa->isVisible();
                  marcado = caixa->isChecked();
                  // Takes in the second box as well. It has no parameter in this definition, so it
                  // must be hidden too.
                  visivel = visivel || d.controle<QCheckBox>(QStringLiteral("chkFiltro2"))->isVisible();
                  d.filtrar(QStringLiteral("pessoa"), QStringLiteral("Descrição"));
                  achados = d.coluna(QStringLiteral("Descrição"));
              });
    QVERIFY(!visivel);
    QVERIFY(marcado);
    // The three people seeded with "Pessoa" in their names; Viajante does not match.
    QCOMPARE(achados.size(), 3);
    QVERIFY(m_sessao->servidor().log().contains(QLatin1String("GetDados")));
}

void TstPesquisa::listasDeTiposDePessoas()
{
    // A null box must be accepted: it is enough that the call returns.
    CarregarCombo(nullptr, TCadastroEntidade::TiposLogradouro());
    QComboBox combo;
    // A leftover item shows whether CarregarCombo empties the box first: 5 items must remain, not
    // 6.
    combo.addItem(QStringLiteral("sobra"));
    CarregarCombo(&combo, TCadastroEntidade::TiposLogradouro());
    QCOMPARE(combo.count(), 5);
    // The enum value serves as position in the list, so the texts have to follow the order of the
    // enum.
    QCOMPARE(combo.itemText(tlPraca), QStringLiteral("Praça"));
    CarregarCombo(&combo, TCadastroEntidade::TiposEndereco());
    QCOMPARE(combo.count(), 7);
    QCOMPARE(combo.itemText(tendEntrega), QStringLiteral("Entrega"));
    CarregarCombo(&combo, TCadastroEntidade::TiposSexo());
    QCOMPARE(combo.itemText(tsFeminino), QStringLiteral("Feminino"));
    CarregarCombo(&combo, TCadastroEntidade::TiposPessoa());
    QCOMPARE(combo.count(), 2);
    QCOMPARE(combo.itemText(tpJuridica), QStringLiteral("Jurídica"));
}

int main(int argc, char *argv[])
{
    // Widgets cannot exist without a QApplication, so it is built first. The answer of qExec
    // becomes the exit code, where 0 means that no test failed.
    QApplication aplicacao(argc, argv);
    InstalarInterfaceUsuario();
    TstPesquisa teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_pesquisa.moc"
