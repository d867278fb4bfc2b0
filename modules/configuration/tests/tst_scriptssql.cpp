/*
 * Exercises the SQL script registry, the report viewer and the SQL console by working their
 * controls and then comparing stored rows, grid contents and message boxes with exact expected
 * values. TelaScripts saves scripts and TelaBI loads them by description, so several tests
 * register a script with the first and run it with the second. What was saved is read back with
 * separate queries, not just from the form. One session, started in initTestCase, serves the whole
 * run. Its four holidays and its report must exist before the pivot, export and library entry
 * tests run. Message boxes gather in the session, where a test takes the ones it expects.
 */
#include "dialogoarquivo.h"
#include "fechadorcaixas.h"
#include "interfaceusuario.h"
#include "modelopivo.h"
#include "sessaoteste.h"
#include "tfrmbi.h"
#include "tfrmcadastroscriptssql.h"
#include "tfrmparametrosscriptssql.h"
#include "tfrmsql.h"
#include "uobjferiados.h"
#include "uobjscriptssql.h"
#include "uorvikclientdataset.h"
#include "untdll.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"
#include "vigiajanelamodal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTreeView>

#include <optional>

namespace {

// The server cuts answers here, so that a small fixture shows the cut.
const int limiteLinhas = 50;

// Finds a child by object name and by type, so a right name with a wrong T is also a miss. A miss
// gives null after the warning, and callers use the result unchecked, so the names must match
// those in the forms.
template <typename T = QWidget>
T *controle(QWidget *janela, const char *nome)
{
    T *w = janela->findChild<T *>(QLatin1String(nome));
    if (!w)
        qWarning() << "sem controle" << nome;
    return w;
}

// Drives the scripts registry through its controls, as a user would.
class TelaScripts final
{
public:
    TelaScripts() : form(nullptr, 0, false)
    {
        form.show();
        form.activateWindow();
        // A widget takes keyboard focus while its window is the active one, and digitar and query
        // both call setFocus. A timeout here warns and lets the test go on.
        if (!QTest::qWaitForWindowActive(&form))
            qWarning() << "o cadastro não ficou ativo";
    }

    template <typename T = QWidget>
    T *c(const char *nome) { return controle<T>(&form, nome); }
    // click() does nothing on a disabled button, so a step that expects a button to work has to
    // check the outcome afterwards.
    void clicar(const char *nome) { c<QAbstractButton>(nome)->click(); }
    // Selects what the field holds and deletes it with a real key press, so the new text replaces
    // the old one and is not added to it. An empty text leaves the field empty.
    void digitar(const char *editor, const QString &texto)
    {
        auto *e = c<QLineEdit>(editor);
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        // As typed or pasted: accented letters cannot be sent as key clicks.
        e->insert(texto);
    }
    void query(const QString &sql)
    {
        auto *m = c<QPlainTextEdit>("memQuery");
        m->setFocus();
        m->setPlainText(sql);
    }
    // Rows count from 0 in the order of the grid's model. The tests call this before using the
    // editors below a list, because those editors act on the current row.
    void escolherLinha(const char *grade, int linha)
    {
        auto *g = c<QTableView>(grade);
        g->setCurrentIndex(g->model()->index(linha, 0));
    }
    TOrvikClientDataSet *dados() { return form.DataSetCadastro(); }

    // Takes a script through new, description, query and save, and returns the key the form then
    // stands on. A refused save is not signalled here: callers look at the session's boxes or test
    // the key for being above 0.
    int gravarNovo(const QString &descricao, const QString &sql)
    {
        clicar("btnNovo");
        digitar("edtDescricao", descricao);
        query(sql);
        clicar("btnGravar");
        return form.ChaveCadastro();
    }

    TfrmCadastroScriptsSQL form;
};

// The report viewer.
class TelaBI final
{
public:
    TelaBI() : form(nullptr)
    {
        // Being exposed is enough for the viewer, which is driven through clicks and models and
        // needs no keyboard focus.
        form.show();
        if (!QTest::qWaitForWindowExposed(&form))
            qWarning() << "o visualizador não apareceu";
    }

    template <typename T = QWidget>
    T *c(const char *nome) { return controle<T>(&form, nome); }
    ModeloPivo *pivo() { return qobject_cast<ModeloPivo *>(c<QTreeView>("grdRelatorio")->model()); }
    TOrvikClientDataSet *dados() { return form.findChild<TOrvikClientDataSet *>(QStringLiteral("cdsRelatorio")); }
    // Returns the field names kept in the user role, not the captions on screen. A field MES with
    // the caption Mês comes back as MES, so the checks do not depend on captions.
    QStringList itens(const char *lista)
    {
        QStringList nomes;
        auto *l = c<QListWidget>(lista);
        for (int i = 0; i < l->count(); ++i)
            nomes.append(l->item(i)->data(Qt::UserRole).toString());
        return nomes;
    }
    // Chooses a report and loads it; `parametros` handles the parameter
    // dialog (by default: OK with nothing typed).
    void carregar(const QString &relatorio, std::function<void(QWidget *)> parametros = {})
    {
        auto *combo = c<QComboBox>("cboNomeRelatorio");
        // findText gives -1 for a description that is not in the list, which leaves the combo box
        // with nothing chosen.
        combo->setCurrentIndex(combo->findText(relatorio));
        // The watcher has to be in place before the click: the parameter dialog is modal, so
        // click() does not return until the handler has dealt with it. It is a local, so it stops
        // watching when the load ends.
        const VigiaJanelaModal vigia([parametros](QWidget *janela) {
            if (parametros)
                parametros(janela);
            else
                controle<QPushButton>(janela, "btnOK")->click();
        });
        c<QPushButton>("btnCarregarRelatorio")->click();
    }
    // Drags a field from one area's list to another's, as the view does:
    // the target takes the dragged data, the drag's own event loop runs,
    // then the source loses the items still selected.
    void arrastar(const char *origem, const QString &campo, const char *destino)
    {
        auto *de = c<QListWidget>(origem);
        auto *para = c<QListWidget>(destino);
        const QList<QListWidgetItem *> achados = de->findItems(QStringLiteral("*"), Qt::MatchWildcard);
        // The match is on the field name in the user role, since the visible text of an item is
        // its caption and may differ.
        const auto item = std::find_if(achados.cbegin(), achados.cend(), [&](const QListWidgetItem *i) {
            return i->data(Qt::UserRole).toString() == campo;
        });
        if (item == achados.cend()) {
            qWarning() << "campo fora da lista" << campo;
            return;
        }
        // The last step of the drag deletes whatever is selected in the source list, so the
        // dragged item has to be the selected one.
        de->setCurrentItem(*item);
        std::unique_ptr<QMimeData> dados(de->model()->mimeData({de->indexFromItem(*item)}));
        para->model()->dropMimeData(dados.get(), Qt::MoveAction, para->count(), 0, QModelIndex());
        // Pending events run while the item is still in both lists, as during a real drag.
        // Removing it from the source first would skip that in-between state.
        QCoreApplication::processEvents();
        // The selection is read afresh instead of deleting the item found above, because handling
        // the events may already have changed the source list. Deleting a QListWidgetItem also
        // takes it out of its list.
        qDeleteAll(de->selectedItems());
    }

    TfrmBI form;
};

// Fills the parameter dialog by caption: a text for the value, or null.
void preencher(QWidget *janela, const QMap<QString, QString> &valores, const QStringList &nulos = {})
{
    // Columns are caption, null check box and text. The whole grid is rewritten on each call, so a
    // caption absent from valores ends up with an empty text, and one absent from nulos ends up
    // unchecked, whatever was there before.
    auto *grade = controle<QTableWidget>(janela, "grdParametros");
    for (int linha = 0; linha < grade->rowCount(); ++linha) {
        const QString legenda = grade->item(linha, 0)->text();
        grade->item(linha, 1)->setCheckState(nulos.contains(legenda) ? Qt::Checked : Qt::Unchecked);
        grade->item(linha, 2)->setText(valores.value(legenda));
    }
}

QStringList legendasDoDialogo(QWidget *janela)
{
    QStringList legendas;
    auto *grade = controle<QTableWidget>(janela, "grdParametros");
    for (int linha = 0; linha < grade->rowCount(); ++linha)
        legendas.append(grade->item(linha, 0)->text());
    return legendas;
}

// A script's parameters or fields as the server keeps them, one text per
// row with its key.
QStringList guardados(const char *consulta, int script, const QStringList &campos)
{
    const auto c = MetodoConsulta(QString::fromLatin1(consulta), {AddParamInt(QStringLiteral("SCRIPT"), script)});
    QStringList linhas;
    TOrvikClientDataSet *d = c->CDS();
    for (d->First(); !d->Eof(); d->Next()) {
        // The key comes first because callers cut it off at the first separator. With key 12, a
        // parameter row reads 12|INICIO|INICIO|1.
        QStringList valores{d->GetStr(QStringLiteral("CHAVE"))};
        for (const QString &campo : campos)
            valores.append(d->GetStr(campo));
        linhas.append(valores.join(u'|'));
    }
    return linhas;
}

// Each row is key, parameter, caption and data type. A type of 1 is what the form's grid shows as
// Texto, and 0 as Número.
QStringList parametrosGuardados(int script)
{
    return guardados("TBD_ParametrosScriptSQL.SQLObterParametrosScript", script,
                     {QStringLiteral("TPARAMETRO"), QStringLiteral("TDESCRICAO"), QStringLiteral("NTIPODADO")});
}

// Each row is key, column, caption, active flag and kind of summary. After the key, MES|Mês|1|5 is
// an active field MES with its own caption and summary 5.
QStringList camposGuardados(int script)
{
    return guardados("TBD_CamposScriptSQL.SQLObterCamposScript", script,
                     {QStringLiteral("TCAMPO"), QStringLiteral("TDESCRICAO"), QStringLiteral("LATIVO"),
                      QStringLiteral("NTIPOTOTALIZACAO")});
}

// The rows without their keys.
QStringList semChaves(const QStringList &linhas)
{
    QStringList r;
    // Section 1 onwards drops the text up to the first separator: 12|NOME|NOME|1|0 becomes
    // NOME|NOME|1|0. Keys differ from run to run, so the exact comparisons leave them out.
    for (const QString &l : linhas)
        r.append(l.section(u'|', 1));
    return r;
}

int quantidadeDeScripts()
{
    return MetodoConsulta(QStringLiteral("TBD_ScriptSQL.SQLCadastro"))->CDS()->RecordCount();
}

// Changes the user for the library as a whole, not for one window, so a test that logs in as
// someone else has to log back in before it ends. A refused login only warns.
void entrarComo(const QString &usuario, const QString &senha)
{
    // The library receives bare pointers, so both strings are held in locals that outlive the
    // call.
    const std::u16string u = usuario.toStdU16String();
    const std::u16string s = senha.toStdU16String();
    if (!DllConfiguracoes()->AcessoSistema(u.c_str(), s.c_str()))
        qWarning() << "login recusado" << usuario;
}

} // namespace

class TstScriptsSQL final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void salvarSincronizaParametrosECampos();
    void colunaRenomeadaTrocaOCampo();
    void queryRecusadaNaoPerdeOTexto();
    void listasEditaveisSoEmEdicao();
    void excluirLevaParametrosECampos();
    void conversaoDosParametros_data();
    void conversaoDosParametros();
    void dialogoDeParametros();
    void pivoDoRelatorio();
    void exportacoes();
    void resultadoCortado();
    void consoleSql();
    void entradasDaBiblioteca();

private:
    // Created in initTestCase and shared by the tests. It belongs to this object, so it ends along
    // with it.
    std::unique_ptr<SessaoTeste> m_sessao;
    // Key of the report saved in initTestCase, and 0 until then.
    int m_relatorio = 0;
};

void TstScriptsSQL::initTestCase()
{
    // The server gets the same limit that resultadoCortado compares with, so the two cannot drift
    // apart.
    m_sessao = std::make_unique<SessaoTeste>(
        QStringList{QStringLiteral("--script-max-rows"), QString::number(limiteLinhas)});
    // When initTestCase fails, Qt Test does not run the test functions, so a session that did not
    // start shows up as this one message.
    QVERIFY2(m_sessao->pronta(), qPrintable(m_sessao->erro()));
    struct Feriado
    {
        const char *nome;
        int tipo;
        int mes;
    };
    // The pivot test depends on these types and months: two national holidays in months 1 and 2, a
    // state one in 3 and a municipal one in 4, which makes sums of 3, 3 and 4. The markup in the
    // last name is there for the HTML export.
    for (const Feriado &f : {Feriado{"Fixture A", ttfNacial, 1}, Feriado{"Fixture B", ttfNacial, 2},
                             Feriado{"Fixture C", ttfEstadual, 3}, Feriado{"Fixture D <b>&", ttfMunicipal, 4}}) {
        TFeriados feriado(0);
        feriado.setDescricao(QString::fromUtf8(f.nome));
        feriado.setTipoFeriado(f.tipo);
        // Gives days 11 to 14, which exist in any month.
        feriado.setDiaFeriado(f.mes + 10);
        feriado.setMesFeriado(f.mes);
        feriado.setFixo(true);
        feriado.Gravar();
    }
    // The viewer's report, with the fields as an administrator left them.
    TelaScripts t;
    // The LIKE keeps other holidays out of the report, and the ORDER BY makes the row order
    // certain. The column order matters as well: the pivot test finds NOME, TIPO, MES and DIA at
    // positions 0 to 3.
    m_relatorio = t.gravarNovo(QStringLiteral("Feriados da fixture"),
                               QStringLiteral("SELECT TDESCRICAO AS NOME, NTIPO_FERIADO AS TIPO, NMESFERIADO AS MES, "
                                              "NDIAFERIADO AS DIA FROM TFERIADOS WHERE TDESCRICAO LIKE 'Fixture%' "
                                              "ORDER BY TDESCRICAO"));
    QVERIFY(m_relatorio > 0);
    // The rows are a finished copy, so saving fields inside the loop does not disturb the reading.
    // The first section of each row is the key that opens the record.
    for (const QString &linha : camposGuardados(m_relatorio)) {
        TCamposScriptSQL campo(linha.section(u'|', 0, 0).toInt());
        if (campo.Campo() == u"DIA")
            campo.setAtivo(false);
        if (campo.Campo() == u"MES") {
            campo.setDescricao(QStringLiteral("Mês"));
            campo.setTipoTotalizacao(totSoma);
        }
        campo.Gravar();
    }
}

// Boxes left by the previous test or by initTestCase would spoil the exact comparisons, so they
// are taken out first. The answer to questions is set again each time, so a change made in one
// test does not reach the next.
void TstScriptsSQL::init()
{
    m_sessao->tirarCaixas();
    m_sessao->respostaPerguntas = true;
}

// A failed check in cleanup counts against the test that has just run, so errors which that test
// did not look at still make it fail.
void TstScriptsSQL::cleanup()
{
    QVERIFY2(m_sessao->errosInesperados.isEmpty(), qPrintable(m_sessao->errosInesperados.join('\n')));
    m_sessao->errosInesperados.clear();
}

void TstScriptsSQL::salvarSincronizaParametrosECampos()
{
    TelaScripts t;
    const int chave = t.gravarNovo(QStringLiteral("Feriados por tipo"),
                                   QStringLiteral("SELECT TDESCRICAO AS NOME, NTIPO_FERIADO AS TIPO, NMESFERIADO AS MES "
                                                  "FROM TFERIADOS WHERE NMESFERIADO >= :INICIO"));
    // Checked ahead of the key, so that a refused save reports the text of its message and not
    // just a missing key.
    QVERIFY2(m_sessao->caixas.isEmpty(), qPrintable(m_sessao->caixas.join('\n')));
    QVERIFY(chave > 0);
    QCOMPARE(t.dados()->State(), dsBrowse);
    QVERIFY(t.c<QCheckBox>("chkAtivo")->isChecked());
    // The script's own parameter, as text; every column a field, shown,
    // without a summary.
    QCOMPARE(semChaves(parametrosGuardados(chave)), QStringList{QStringLiteral("INICIO|INICIO|1")});
    QCOMPARE(semChaves(camposGuardados(chave)),
             (QStringList{QStringLiteral("NOME|NOME|1|0"), QStringLiteral("TIPO|TIPO|1|0"), QStringLiteral("MES|MES|1|0")}));
    QCOMPARE(t.c<QTableView>("grdParametros")->model()->index(0, 2).data().toString(), QStringLiteral("Texto"));

    // The lists are edited with the script and sent with its save.
    t.clicar("btnAlterar");
    // Rows follow the order in the SELECT list: NOME is 0, TIPO 1 and MES 2. Changes on several
    // rows of both lists are made under a single edit, so one save has to carry them all.
    t.escolherLinha("grdParametros", 0);
    t.digitar("edtDescricaoParametro", QStringLiteral("Mês inicial"));
    t.c<QRadioButton>("rgpTipoDado0")->click();
    t.escolherLinha("grdCampos", 2);
    t.digitar("edtDescricaoCampo", QStringLiteral("Mês"));
    t.c<QRadioButton>("rgpTipoTotalizacao5")->click();
    t.escolherLinha("grdCampos", 1);
    // The field was saved as active, so one click turns its flag from 1 to 0.
    t.c<QCheckBox>("chkCampoAtivo")->click();
    // Moves off the row just changed before saving, so the change to TIPO has to last through a
    // change of row as well.
    t.escolherLinha("grdCampos", 0);
    t.clicar("btnGravar");
    QVERIFY2(m_sessao->caixas.isEmpty(), qPrintable(m_sessao->caixas.join('\n')));
    QCOMPARE(semChaves(parametrosGuardados(chave)), QStringList{QStringLiteral("INICIO|Mês inicial|0")});
    QCOMPARE(semChaves(camposGuardados(chave)), (QStringList{QStringLiteral("NOME|NOME|1|0"), QStringLiteral("TIPO|TIPO|0|0"),
                                                             QStringLiteral("MES|Mês|1|5")}));
    QCOMPARE(t.c<QTableView>("grdParametros")->model()->index(0, 2).data().toString(), QStringLiteral("Número"));

    // Saving again, with or without a change of the text only, leaves them
    // as they are.
    const QStringList parametros = parametrosGuardados(chave);
    // Both copies include the keys. The comparison at the end would therefore fail even if a save
    // deleted the rows and created equal ones under new keys.
    const QStringList campos = camposGuardados(chave);
    // A new script starts with no lists of its own.
    t.clicar("btnNovo");
    QCOMPARE(t.c<QTableView>("grdParametros")->model()->rowCount(), 0);
    QCOMPARE(t.c<QTableView>("grdCampos")->model()->rowCount(), 0);
    t.clicar("btnCancelar");
    // Goes back to the script explicitly, so the next steps do not depend on where cancelling left
    // the cursor. The field list has to follow the current script and show its three fields again.
    QVERIFY(t.dados()->Locate(QStringLiteral("CHAVE"), chave));
    QCOMPARE(t.c<QTableView>("grdCampos")->model()->rowCount(), 3);
    t.clicar("btnAlterar");
    t.clicar("btnGravar");
    t.clicar("btnAlterar");
    t.digitar("edtDescricao", QStringLiteral("Feriados por tipo e mês"));
    t.clicar("btnGravar");
    QVERIFY2(m_sessao->caixas.isEmpty(), qPrintable(m_sessao->caixas.join('\n')));
    QCOMPARE(parametrosGuardados(chave), parametros);
    QCOMPARE(camposGuardados(chave), campos);
}

void TstScriptsSQL::colunaRenomeadaTrocaOCampo()
{
    TelaScripts t;
    const int chave = t.gravarNovo(QStringLiteral("Renomear"),
                                   QStringLiteral("SELECT TDESCRICAO AS NOME, NMESFERIADO AS MES FROM TFERIADOS "
                                                  "WHERE NMESFERIADO >= :INICIO"));
    QVERIFY(chave > 0);
    // NOME is the first column selected, so its field is the first row. Its key is kept for the
    // comparison after the save.
    const QString nome = camposGuardados(chave).value(0);
    TCamposScriptSQL campoNome(nome.section(u'|', 0, 0).toInt());
    // The caption is changed through the record, outside the form, so it differs from the column
    // name and the save has something that could be lost.
    campoNome.setDescricao(QStringLiteral("Nome do feriado"));
    campoNome.Gravar();

    t.clicar("btnAlterar");
    t.query(QStringLiteral("SELECT TDESCRICAO AS NOME, NMESFERIADO AS MES_FERIADO FROM TFERIADOS "
                           "WHERE NMESFERIADO <= :FIM"));
    t.clicar("btnGravar");
    QVERIFY2(m_sessao->caixas.isEmpty(), qPrintable(m_sessao->caixas.join('\n')));
    // NOME kept its row and caption; MES gave way to a new field with the
    // new name, and INICIO to FIM.
    const QStringList campos = camposGuardados(chave);
    QCOMPARE(campos.size(), 2);
    // The same key in front proves that the row was kept and not replaced by an equal one.
    QCOMPARE(campos[0], nome.section(u'|', 0, 0) + QStringLiteral("|NOME|Nome do feriado|1|0"));
    // The key is cut off because this row is new. Its caption starts out equal to the column name,
    // with the field active and without a summary.
    QCOMPARE(campos[1].section(u'|', 1), QStringLiteral("MES_FERIADO|MES_FERIADO|1|0"));
    QCOMPARE(semChaves(parametrosGuardados(chave)), QStringList{QStringLiteral("FIM|FIM|1")});
    // The form shows them too.
    QCOMPARE(t.c<QTableView>("grdCampos")->model()->rowCount(), 2);
    QCOMPARE(t.c<QTableView>("grdParametros")->model()->index(0, 0).data().toString(), QStringLiteral("FIM"));
}

void TstScriptsSQL::queryRecusadaNaoPerdeOTexto()
{
    const int antes = quantidadeDeScripts();
    TelaScripts t;
    t.clicar("btnNovo");
    t.digitar("edtDescricao", QStringLiteral("Tentativa"));
    // Blanks and line breaks alone count as an empty query.
    t.query(QStringLiteral("  \n "));
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList{QStringLiteral("Ops! | Você não pode salvar uma query vazia.")});
    QCOMPARE(t.dados()->State(), dsInsert);

    // The server refuses what is not one read-only statement; what was
    // typed stays on screen, still being inserted.
    const QString apagar = QStringLiteral("DELETE FROM TFERIADOS");
    t.query(apagar);
    t.clicar("btnGravar");
    // Taking the boxes also removes them from the session, so the next check starts from an empty
    // list.
    const QStringList caixas = m_sessao->tirarCaixas();
    QCOMPARE(caixas.size(), 1);
    QVERIFY2(caixas[0].contains(QStringLiteral("Somente consultas de leitura")), qPrintable(caixas[0]));
    QCOMPARE(t.dados()->State(), dsInsert);
    QCOMPARE(t.c<QPlainTextEdit>("memQuery")->toPlainText(), apagar);
    QCOMPARE(t.c<QLineEdit>("edtDescricao")->text(), QStringLiteral("Tentativa"));
    t.clicar("btnCancelar");
    QCOMPARE(quantidadeDeScripts(), antes);

    // The same for a script being changed: its stored text stays.
    const int chave = t.gravarNovo(QStringLiteral("Boa"), QStringLiteral("SELECT TDESCRICAO FROM TFERIADOS"));
    t.clicar("btnAlterar");
    // Both statements only read, so what is refused here is having more than one.
    t.query(QStringLiteral("SELECT 1 AS A; SELECT 2 AS B"));
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas().size(), 1);
    // The refused save leaves the record in edit with its key unchanged, so the user can correct
    // the text or cancel.
    QCOMPARE(t.dados()->State(), dsEdit);
    QCOMPARE(t.form.ChaveCadastro(), chave);
    QCOMPARE(t.c<QPlainTextEdit>("memQuery")->toPlainText(), QStringLiteral("SELECT 1 AS A; SELECT 2 AS B"));
    t.clicar("btnCancelar");
    // Cancelling brings back the query from the last accepted save, not the refused text.
    QCOMPARE(t.c<QPlainTextEdit>("memQuery")->toPlainText(), QStringLiteral("SELECT TDESCRICAO FROM TFERIADOS"));
}

void TstScriptsSQL::listasEditaveisSoEmEdicao()
{
    TelaScripts t;
    const int chave = t.gravarNovo(QStringLiteral("Listas"), QStringLiteral("SELECT TDESCRICAO AS NOME FROM TFERIADOS "
                                                                            "WHERE NMESFERIADO = :MES"));
    // This is true when all five controls accept changes, which is why the locked state before
    // editing is checked control by control. Line edits are made read-only, while radio buttons
    // and check boxes are disabled.
    const auto editavel = [&] {
        return !t.c<QLineEdit>("edtDescricaoParametro")->isReadOnly() && !t.c<QLineEdit>("edtDescricaoCampo")->isReadOnly()
               && t.c<QRadioButton>("rgpTipoDado1")->isEnabled() && t.c<QRadioButton>("rgpTipoTotalizacao1")->isEnabled()
               && t.c<QCheckBox>("chkCampoAtivo")->isEnabled();
    };
    QVERIFY(t.c<QLineEdit>("edtDescricaoParametro")->isReadOnly());
    QVERIFY(!t.c<QRadioButton>("rgpTipoDado1")->isEnabled());
    QVERIFY(!t.c<QCheckBox>("chkCampoAtivo")->isEnabled());
    t.clicar("btnAlterar");
    QVERIFY(editavel());
    // Cancelling the script drops what was changed in its lists.
    const QStringList campos = camposGuardados(chave);
    // No row is chosen first: the script has a single field, and the editor already stands on it.
    t.digitar("edtDescricaoCampo", QStringLiteral("Descartada"));
    t.c<QRadioButton>("rgpTipoTotalizacao2")->click();
    t.clicar("btnCancelar");
    QVERIFY(!editavel());
    QCOMPARE(camposGuardados(chave), campos);
    // The screen has to go back too, not just the stored rows.
    QCOMPARE(t.c<QLineEdit>("edtDescricaoCampo")->text(), QStringLiteral("NOME"));
    QVERIFY(t.c<QRadioButton>("rgpTipoTotalizacao0")->isChecked());
}

void TstScriptsSQL::excluirLevaParametrosECampos()
{
    TelaScripts t;
    const int chave = t.gravarNovo(QStringLiteral("Para excluir"),
                                   QStringLiteral("SELECT TDESCRICAO AS NOME FROM TFERIADOS WHERE NMESFERIADO = :MES"));
    QCOMPARE(parametrosGuardados(chave).size(), 1);
    QCOMPARE(camposGuardados(chave).size(), 1);
    // Any question asked before deleting is answered by the value that init sets.
    t.clicar("btnExcluir");
    QVERIFY(m_sessao->tirarCaixas().contains(QStringLiteral("Aviso | Registro excluído com sucesso!")));
    QVERIFY(!t.dados()->Locate(QStringLiteral("CHAVE"), chave));
    // The key is still usable in the queries after the script is gone, so rows left behind would
    // show up here.
    QVERIFY(parametrosGuardados(chave).isEmpty());
    QVERIFY(camposGuardados(chave).isEmpty());
}

void TstScriptsSQL::conversaoDosParametros_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<bool>("nulo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("tipoEnviado");
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<QString>("erro");
    const auto linha = [](const char *nome, int tipo, bool nulo, const char *texto, TFieldType enviado,
                          const QVariant &valor, const char *erro = "") {
        // Values go in by position, so their order has to match the columns added above. An
        // invalid QVariant stands for no value, either because the text is refused or because the
        // parameter goes out as null.
        QTest::newRow(nome) << tipo << nulo << QString::fromUtf8(texto) << int(enviado) << valor << QString::fromUtf8(erro);
    };
    // Blanks around a number are dropped, while the text case below keeps them as typed.
    linha("número", tdpInteger, false, " 42 ", ftInteger, 42);
    linha("número com vírgula", tdpInteger, false, "4,2", ftInteger, {}, "'4,2' não é um valor inteiro válido.");
    linha("texto como digitado", tdpString, false, " a b ", ftString, QStringLiteral(" a b "));
    // The comma is the decimal separator. The next row shows that a point is refused and not read
    // as a thousands mark.
    linha("real", tdpExtended, false, "1234,5", ftFloat, 1234.5);
    linha("real com ponto", tdpExtended, false, "1234.5", ftFloat, {},
          "'1234.5' não é um valor de ponto flutuante válido.");
    linha("data", tdpDate, false, "31/01/2024", ftDate, QDate(2024, 1, 31));
    // An impossible day is an error and does not roll over into March.
    linha("data impossível", tdpDate, false, "31/02/2024", ftDate, {}, "'31/02/2024' não é uma data válida.");
    linha("data e hora", tdpDateTime, false, "31/01/2024 13:45:10", ftDateTime, QDateTime(QDate(2024, 1, 31), QTime(13, 45, 10)));
    // A date without a time is accepted and means midnight.
    linha("data e hora só com a data", tdpDateTime, false, "31/01/2024", ftDateTime, QDateTime(QDate(2024, 1, 31), QTime(0, 0)));
    linha("data e hora inválida", tdpDateTime, false, "amanhã", ftDateTime, {}, "'amanhã' não é uma data e hora válida.");
    linha("hora", tdpTime, false, "13:45", ftTime, QTime(13, 45));
    linha("hora inválida", tdpTime, false, "25:00", ftTime, {}, "'25:00' não é uma hora válida.");
    // For memo, blob and logical parameters the type is sent but the typed text is ignored, so the
    // value is null and no error is raised.
    linha("memo não envia valor", tdpMemo, false, "algo", ftMemo, {});
    linha("blob não envia valor", tdpBlob, false, "algo", ftBlob, {});
    linha("lógico não envia valor", tdpBoolean, false, "T", ftBoolean, {});
    // The null mark is looked at before the text, so abc raises no conversion error here.
    linha("nulo vale mais que o texto", tdpInteger, true, "abc", ftInteger, {});
    linha("nulo de data", tdpDate, true, "31/01/2024", ftDate, {});
}

void TstScriptsSQL::conversaoDosParametros()
{
    QFETCH(int, tipo);
    QFETCH(bool, nulo);
    QFETCH(QString, texto);
    QFETCH(int, tipoEnviado);
    QFETCH(QVariant, valor);
    QFETCH(QString, erro);
    try {
        const TParam p = TfrmParametrosScriptsSQL::ConverterParametro(QStringLiteral("P"), tipo, nulo, texto);
        // Getting this far means nothing was thrown, so a row that expects an error fails here.
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        QCOMPARE(p.Name, QStringLiteral("P"));
        QCOMPARE(int(p.DataType), tipoEnviado);
        QCOMPARE(p.IsNull(), !valor.isValid());
        if (valor.isValid())
            QCOMPARE(p.Value, valor);
    } catch (const EConvertError &e) {
        // Rows that expect success carry an empty message, so an unexpected conversion error fails
        // on this comparison.
        QCOMPARE(e.Message(), erro);
    }
}

void TstScriptsSQL::dialogoDeParametros()
{
    // A script that answers what it gets; a parameter stored as SCRIPT (as
    // older saves left) is not asked.
    int chave = 0;
    {
        // The inner scope closes the registry before the viewer opens.
        TelaScripts t;
        chave = t.gravarNovo(QStringLiteral("Eco"), QStringLiteral("SELECT :INTEIRO AS I, :TEXTO AS T, :REAL AS R, "
                                                                   ":DATA AS D, :HORA AS H, :VAZIO AS V"));
    }
    const QMap<QString, int> tipos{{QStringLiteral("INTEIRO"), tdpInteger}, {QStringLiteral("TEXTO"), tdpString},
                                   {QStringLiteral("REAL"), tdpExtended},   {QStringLiteral("DATA"), tdpDate},
                                   {QStringLiteral("HORA"), tdpTime},       {QStringLiteral("VAZIO"), tdpInteger}};
    // Saving a script stores its parameters as text, so the types are set afterwards. Captions
    // become lower case to differ from the names, which shows that the dialog displays captions:
    // INTEIRO appears as inteiro.
    for (const QString &linha : parametrosGuardados(chave)) {
        TParametrosScriptSQL p(linha.section(u'|', 0, 0).toInt());
        p.setTipoDado(tipos.value(p.Parametro()));
        p.setDescricao(p.Parametro().toLower());
        p.Gravar();
    }
    TParametrosScriptSQL legado(0);
    legado.setScript(chave);
    legado.setParametro(QStringLiteral("SCRIPT"));
    legado.setDescricao(QStringLiteral("script"));
    legado.setTipoDado(tdpString);
    legado.Gravar();

    TelaBI t;
    QStringList legendas;
    // Both flags start with the opposite of what is expected, so the checks below also fail if the
    // dialog never appears.
    bool continuouAberto = false;
    bool abertoNoErro = true;
    t.carregar(QStringLiteral("Eco"), [&](QWidget *janela) {
        legendas = legendasDoDialogo(janela);
        // The other parameters stay blank. The text quarenta is not a number, so the conversion of
        // inteiro stops the first OK.
        preencher(janela, {{QStringLiteral("inteiro"), QStringLiteral("quarenta")}});
        controle<QPushButton>(janela, "btnOK")->click();
        // Refused before anything runs: the dialog stays, the grid empty.
        continuouAberto = janela->isVisible();
        abertoNoErro = t.dados()->Active();
        // The parameter vazio gets both a text and the null mark. The result must have V null, not
        // 7.
        preencher(janela,
                  {{QStringLiteral("inteiro"), QStringLiteral("42")}, {QStringLiteral("texto"), QStringLiteral("<b>&")},
                   {QStringLiteral("real"), QStringLiteral("1,5")}, {QStringLiteral("data"), QStringLiteral("31/01/2024")},
                   {QStringLiteral("hora"), QStringLiteral("08:30")}, {QStringLiteral("vazio"), QStringLiteral("7")}},
                  {QStringLiteral("vazio")});
        controle<QPushButton>(janela, "btnOK")->click();
    });
    QCOMPARE(legendas, (QStringList{QStringLiteral("inteiro"), QStringLiteral("texto"), QStringLiteral("real"),
                                    QStringLiteral("data"), QStringLiteral("hora"), QStringLiteral("vazio")}));
    QVERIFY(continuouAberto);
    QVERIFY(!abertoNoErro);
    QCOMPARE(m_sessao->tirarCaixas(), QStringList{QStringLiteral("Ops! | 'quarenta' não é um valor inteiro válido.")});
    QVERIFY(t.dados()->Active());
    QCOMPARE(t.dados()->RecordCount(), 1);
    QCOMPARE(t.dados()->GetInt(QStringLiteral("I")), 42);
    QCOMPARE(t.dados()->GetStr(QStringLiteral("T")), QStringLiteral("<b>&"));
    QCOMPARE(t.dados()->GetExt(QStringLiteral("R")), 1.5);
    // The date is typed as 31/01/2024 and comes back from the server as 2024-01-31. The time typed
    // as 08:30 gains its seconds.
    QCOMPARE(t.dados()->GetStr(QStringLiteral("D")), QStringLiteral("2024-01-31"));
    QCOMPARE(t.dados()->GetStr(QStringLiteral("H")), QStringLiteral("08:30:00"));
    QVERIFY(t.dados()->FieldByName(QStringLiteral("V"))->IsNull());

    // Cancelling runs nothing and leaves nothing to export.
    t.carregar(QStringLiteral("Eco"), [](QWidget *janela) { controle<QPushButton>(janela, "btnCancelar")->click(); });
    QVERIFY(!t.dados()->Active());
    // The earlier load filled the pivot, so this shows that cancelling also clears the previous
    // result.
    QCOMPARE(t.pivo()->rowCount(), 0);
    QVERIFY(!t.c("btnGerarPlanilha")->isEnabled());
    QVERIFY(m_sessao->caixas.isEmpty());
}

void TstScriptsSQL::pivoDoRelatorio()
{
    TelaBI t;
    t.carregar(QStringLiteral("Feriados da fixture"));
    QVERIFY2(m_sessao->caixas.isEmpty(), qPrintable(m_sessao->caixas.join('\n')));
    // Every column starts in the filter area; the inactive one is in the
    // pivot but shows in no area.
    ModeloPivo *pivo = t.pivo();
    QCOMPARE(pivo->campos().size(), 4);
    const CampoPivo dia = pivo->campos().value(3);
    QCOMPARE(dia.nome, QStringLiteral("DIA"));
    QVERIFY(!dia.visivel);
    QCOMPARE(t.itens("lstFiltro"), (QStringList{QStringLiteral("NOME"), QStringLiteral("TIPO"), QStringLiteral("MES")}));
    QCOMPARE(t.c<QListWidget>("lstFiltro")->item(2)->text(), QStringLiteral("Mês"));
    QCOMPARE(int(pivo->campos().value(2).totalizacao), int(totSoma));

    // Fields dragged to the rows and the data split and sum.
    t.arrastar("lstFiltro", QStringLiteral("TIPO"), "lstLinhas");
    t.arrastar("lstFiltro", QStringLiteral("MES"), "lstDados");
    // The pivot may take up the drop after arrastar returns, so the comparison is retried while
    // events run. The checks after it can then be immediate.
    QTRY_COMPARE(pivo->camposDaArea(AreaPivo::Dados), QStringList{QStringLiteral("MES")});
    QCOMPARE(pivo->camposDaArea(AreaPivo::Linhas), QStringList{QStringLiteral("TIPO")});
    QCOMPARE(t.itens("lstFiltro"), QStringList{QStringLiteral("NOME")});
    QTreeView *grade = t.c<QTreeView>("grdRelatorio");
    QCOMPARE(grade->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Valores"));
    // Three types plus the total row.
    QCOMPARE(grade->model()->rowCount(), 4);
    // Months summed by type: type 0 has 1 and 2, giving 3; type 1 has 3; type 2 has 4. The total
    // is 10.
    const QStringList esperadas{QStringLiteral("0|3"), QStringLiteral("1|3"), QStringLiteral("2|4"), QStringLiteral("Total|10")};
    for (int i = 0; i < esperadas.size(); ++i) {
        const QString linha = grade->model()->index(i, 0).data().toString() + u'|'
                              + grade->model()->index(i, 1).data().toString();
        QCOMPARE(linha, esperadas[i]);
    }
    // Moving a field back to the filter takes it out of the grid.
    t.arrastar("lstLinhas", QStringLiteral("TIPO"), "lstFiltro");
    // Without a row field nothing splits the data, so a single row holds the whole sum.
    QTRY_COMPARE(grade->model()->rowCount(), 1);
    QCOMPARE(grade->model()->index(0, 1).data().toString(), QStringLiteral("10"));
}

void TstScriptsSQL::exportacoes()
{
    {
        TelaScripts t;
        // The condition is never true, so the script gives a result that has columns but no rows.
        t.gravarNovo(QStringLiteral("Nada"), QStringLiteral("SELECT TDESCRICAO AS NOME FROM TFERIADOS WHERE 1 = 0"));
    }
    TelaBI t;
    // Nothing to export before a result, nor with an empty one.
    QVERIFY(!t.c("btnGerarPlanilha")->isEnabled() && !t.c("btnGerarHTML")->isEnabled());
    t.carregar(QStringLiteral("Nada"));
    // An active dataset tells an empty result apart from a load that did not happen; the export
    // buttons stay disabled in both cases.
    QVERIFY(t.dados()->Active());
    QVERIFY(!t.c("btnGerarPlanilha")->isEnabled() && !t.c("btnGerarHTML")->isEnabled());

    t.carregar(QStringLiteral("Feriados da fixture"));
    QVERIFY(t.c("btnGerarPlanilha")->isEnabled() && t.c("btnGerarHTML")->isEnabled());
    // Sets the layout directly, without dragging. NOME goes to the rows so that the name with
    // markup reaches the exported page.
    t.pivo()->organizar({{AreaPivo::Linhas, {QStringLiteral("NOME")}}, {AreaPivo::Dados, {QStringLiteral("MES")}}});
    QTemporaryDir pasta;
    QString filtro;
    QString proposto;
    const VigiaJanelaModal vigia([&](QWidget *janela) {
        auto *dialogo = qobject_cast<QFileDialog *>(janela);
        filtro = dialogo->nameFilters().join(u';');
        // Keeps the part after the last slash, so the folder proposed does not matter. The file is
        // then saved under a different name, which shows that the choice made in the dialog is the
        // one used.
        proposto = dialogo->selectedFiles().value(0).section(u'/', -1);
        EscolherArquivoNoDialogo(dialogo, pasta.filePath(QStringLiteral("feriados.xlsx")));
    });
    t.c<QPushButton>("btnGerarPlanilha")->click();
    QCOMPARE(filtro, QStringLiteral("*.xlsx"));
    QCOMPARE(proposto, QStringLiteral("Feriados da fixture.xlsx"));
    QVERIFY(QFileInfo(pasta.filePath(QStringLiteral("feriados.xlsx"))).size() > 0);

    const VigiaJanelaModal vigiaHtml([&](QWidget *janela) {
        auto *dialogo = qobject_cast<QFileDialog *>(janela);
        filtro = dialogo->nameFilters().join(u';');
        EscolherArquivoNoDialogo(dialogo, pasta.filePath(QStringLiteral("feriados.html")));
    });
    t.c<QPushButton>("btnGerarHTML")->click();
    QCOMPARE(filtro, QStringLiteral("*.html"));
    QFile html(pasta.filePath(QStringLiteral("feriados.html")));
    QVERIFY(html.open(QIODevice::ReadOnly));
    const QString pagina = QString::fromUtf8(html.readAll());
    // The name contains <b>&, which has to arrive escaped. Finding the raw tag would mean the
    // browser takes data for markup.
    QVERIFY(pagina.contains(QStringLiteral("Fixture D &lt;b&gt;&amp;")));
    QVERIFY(!pagina.contains(QStringLiteral("Fixture D <b>")));
    QVERIFY2(m_sessao->caixas.isEmpty(), qPrintable(m_sessao->caixas.join('\n')));
}

void TstScriptsSQL::resultadoCortado()
{
    {
        TelaScripts t;
        // The recursion adds rows while n is below 80, so it yields 1 to 80. That is above the
        // limit of 50, and the viewer must receive 50 rows and say that the result was cut.
        t.gravarNovo(QStringLiteral("Muitas linhas"),
                     QStringLiteral("WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r WHERE n < 80) "
                                    "SELECT n AS N FROM r"));
    }
    TelaBI t;
    t.carregar(QStringLiteral("Muitas linhas"));
    QCOMPARE(t.dados()->RecordCount(), limiteLinhas);
    QCOMPARE(m_sessao->tirarCaixas(),
             QStringList{QStringLiteral("Atenção | O resultado tem mais linhas do que o servidor permite trazer: somente "
                                        "as primeiras %1 linhas foram carregadas.")
                             .arg(limiteLinhas)});
}

void TstScriptsSQL::consoleSql()
{
    TfrmSQL form(nullptr);
    form.show();
    auto *memo = controle<QPlainTextEdit>(&form, "memSQL");
    auto *dados = form.findChild<TClientDataSet *>(QStringLiteral("cdsSQL"));
    // The line break and the closing SQL comment still make up a single statement.
    memo->setPlainText(QStringLiteral("SELECT TDESCRICAO AS NOME FROM TFERIADOS WHERE TDESCRICAO LIKE 'Fixture%'\n"
                                      "ORDER BY TDESCRICAO -- em duas linhas"));
    controle<QPushButton>(&form, "btnExec")->click();
    QVERIFY2(m_sessao->caixas.isEmpty(), qPrintable(m_sessao->caixas.join('\n')));
    QCOMPARE(dados->RecordCount(), 4);
    QCOMPARE(controle<QTableView>(&form, "grdSQL")->model()->index(0, 0).data().toString(), QStringLiteral("Fixture A"));

    // A selection runs alone.
    memo->setPlainText(QStringLiteral("SELECT 7 AS SETE;\nDELETE FROM TFERIADOS"));
    // Selects from the start to the end of the first line, which leaves the DELETE outside the
    // selection. The semicolon at the end of the selected text does not count as a second
    // statement.
    QTextCursor cursor = memo->textCursor();
    cursor.movePosition(QTextCursor::Start);
    cursor.movePosition(QTextCursor::EndOfLine, QTextCursor::KeepAnchor);
    memo->setTextCursor(cursor);
    controle<QPushButton>(&form, "btnExec")->click();
    QVERIFY2(m_sessao->caixas.isEmpty(), qPrintable(m_sessao->caixas.join('\n')));
    QCOMPARE(dados->FieldByName(QStringLiteral("SETE"))->AsInteger(), 7);

    // The whole text is two statements: refused, nothing shown.
    memo->moveCursor(QTextCursor::End);
    // Moving the cursor dropped the selection, so now the whole text is sent.
    controle<QPushButton>(&form, "btnExec")->click();
    QCOMPARE(m_sessao->tirarCaixas(), QStringList{QStringLiteral("Ops! | O texto deve conter uma única instrução SQL.")});
    // The row from the previous run must not stay on display after a refusal.
    QVERIFY(!dados->Active());
}

void TstScriptsSQL::entradasDaBiblioteca()
{
    // In this test the boxes are read from this object and not from the session.
    FechadorCaixas fechador;
    TMetodosConfiguracoes *configuracoes = DllConfiguracoes();
    QStringList titulos;
    // Held in an optional so that emplace destroys the watcher already used and installs a new one
    // for the next window.
    std::optional<VigiaJanelaModal> vigia;
    const auto registrarJanela = [&] {
        // Notes the title and the key shown, then closes the window. The library call that opened
        // the window returns once it is closed.
        vigia.emplace([&](QWidget *janela) {
            titulos.append(janela->windowTitle() + u'|' + controle<QLineEdit>(janela, "edtCodigo")->text());
            janela->close();
        });
    };
    // The registry on a script, or on none.
    registrarJanela();
    configuracoes->CadastroScriptsSQL(m_relatorio);
    QCOMPARE(titulos.value(0), QStringLiteral("Cadastro de Scripts SQL|%1").arg(m_relatorio));
    // A key without a script must give the message and open no window, so the list of titles still
    // has one entry and no modal window remains.
    configuracoes->CadastroScriptsSQL(987654);
    QCOMPARE(fechador.caixas, QStringList{QStringLiteral("Ops! | Script não localizado.")});
    QCOMPARE(titulos.size(), 1);
    QVERIFY(QApplication::activeModalWidget() == nullptr);

    QStringList janelas;
    const auto fechar = [&] {
        vigia.emplace([&](QWidget *janela) {
            janelas.append(janela->windowTitle());
            janela->close();
        });
    };
    fechar();
    configuracoes->RelatorioBI();
    fechar();
    configuracoes->TelaSQL();
    QCOMPARE(janelas, (QStringList{QStringLiteral("Relatórios"), QStringLiteral("SQL")}));

    // A salesperson gets none of the three.
    fechador.caixas.clear();
    // From here on the library runs under the demo user. The last watcher is still in place, so a
    // window opened by mistake would be noted in janelas and closed.
    entrarComo(m_sessao->servidor().usuarioDemo(), m_sessao->servidor().senhaDemo());
    configuracoes->TelaSQL();
    configuracoes->RelatorioBI();
    configuracoes->CadastroScriptsSQL(0);
    // Back to the first user before the checks, so that even a failed check leaves the session as
    // the other tests expect it.
    entrarComo(m_sessao->servidor().usuario(), m_sessao->servidor().senha());
    // The messages follow the order of the three calls above.
    QCOMPARE(fechador.caixas,
             (QStringList{QStringLiteral("Ops! | Somente o usuário Master pode usar a consulta SQL."),
                          QStringLiteral("Ops! | Você não possui permissão para acessar o relatório BI."),
                          QStringLiteral("Ops! | Você não possui permissão para acessar o cadastro de scripts SQL.")}));
    QCOMPARE(janelas.size(), 2);
}

int main(int argc, char *argv[])
{
    // Widgets need the application object to exist first. The test object is declared last, so it
    // and its session are destroyed before the application.
    QApplication aplicacao(argc, argv);
    InstalarInterfaceUsuario();
    TstScriptsSQL teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_scriptssql.moc"
