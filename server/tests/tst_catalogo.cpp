/*
 * Checks the declared catalogue of tables, queries and methods from three sides. The first tests
 * read the catalogue and schema singletons and assert on the rights found there, while the name
 * test builds small areas by hand to see clashes reported. The authorisation test feeds made-up
 * sessions to the rights check. The last test is the one that sets up a database: it creates the
 * schema in a temporary SQLite file and asks for the plan of each listed read, without running the
 * read itself.
 */
#include "areacatalogo.h"
#include "autorizacao.h"
#include "bancodados.h"
#include "catalogo.h"
#include "errorequisicao.h"
#include "esquema.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

// The catalogue's declarations themselves: every table, query and method
// declares the right it needs, and the rights say what the rules promise.
Q_DECLARE_METATYPE(AreaCatalogo)

class TesteCatalogo final : public QObject
{
    Q_OBJECT

private slots:
    void declaracoesCoerentes();
    void nomesDeclaradosUmaVez_data();
    void nomesDeclaradosUmaVez();
    void cadaEntradaDeclaraSeuDireito();
    void trilhaDeAuditoriaSoDoServidor();
    void usuariosEPermissoesSoComODireito();
    void naoDeclaradoERecusadoAtodos();
    void leiturasDeUmaPessoaPorIndice_data();
    void leiturasDeUmaPessoaPorIndice();

private:
    // Holds the SQLite file of the plan test; it belongs to the object because that file must
    // outlive the single data row that creates it.
    QTemporaryDir m_pasta;
};

void TesteCatalogo::declaracoesCoerentes()
{
    // Undeclared rights, rights naming no permission column, parameters a
    // query does not have, classes without a table, searchable secrets.
    QCOMPARE(Catalogo::instancia().verificar(), QStringList());
    QCOMPARE(Esquema::instancia().verificar(), QStringList());
}

void TesteCatalogo::nomesDeclaradosUmaVez_data()
{
    using namespace Declarar;
    QTest::addColumn<AreaCatalogo>("outra");
    // An empty text means no clash is expected; otherwise it is the kind and name the report must
    // contain.
    QTest::addColumn<QString>("repetida");
    const QString sql = QStringLiteral("SELECT CHAVE FROM TFERIADOS");
    const Direito sessao = Direito::sessao();
    // Gives an area with nothing but a name. Each row then fills in what it needs, so a clashing
    // row yields exactly one report.
    const auto area = [](const char *nome) {
        AreaCatalogo a;
        a.nome = QString::fromLatin1(nome);
        return a;
    };
    // Shares the class part of its query and method names with the first area, which is no clash:
    // the name as a whole has to repeat.
    AreaCatalogo distinta = area("b");
    distinta.consultas = {consulta("TBD_Feriados.SQLOutra", "TFERIADOS", sql, sessao)};
    distinta.metodos = {metodo("TdmServerFeriados", "Outro", MetodosServidor::Get, {}, sessao)};
    QTest::newRow("nomes distintos") << distinta << QString();
    AreaCatalogo consultaRepetida = area("b");
    // Letter case does not tell two names apart: lookups ignore it.
    consultaRepetida.consultas = {consulta("tbd_feriados.sqllista", "TFERIADOS", sql, sessao)};
    QTest::newRow("consulta") << consultaRepetida << QStringLiteral("consulta TBD_Feriados.SQLLista");
    AreaCatalogo metodoRepetido = area("b");
    // The verb differs from the first area's Get, and it is still a repeat: a method is told apart
    // by class and name alone.
    metodoRepetido.metodos = {metodo("TdmServerFeriados", "LISTAR", MetodosServidor::Post, {}, sessao)};
    QTest::newRow("método") << metodoRepetido << QStringLiteral("método TdmServerFeriados/Listar");
    AreaCatalogo classeRepetida = area("b");
    // Points the class at another table, so the clash rests on the class name and not on an
    // identical pair.
    classeRepetida.classes = {{QStringLiteral("TBD_Feriados"), QStringLiteral("TPERIODOS")}};
    QTest::newRow("classe") << classeRepetida << QStringLiteral("classe TBD_Feriados");
    AreaCatalogo tabelaRepetida = area("b");
    tabelaRepetida.tabelas = {tabela("TFERIADOS", {texto("TDESCRICAO", 10)}, DireitosTabela::todas(sessao))};
    QTest::newRow("tabela") << tabelaRepetida << QStringLiteral("tabela TFERIADOS");
}

void TesteCatalogo::nomesDeclaradosUmaVez()
{
    QFETCH(AreaCatalogo, outra);
    QFETCH(QString, repetida);
    using namespace Declarar;
    AreaCatalogo primeira;
    primeira.nome = QStringLiteral("a");
    const Direito sessao = Direito::sessao();
    primeira.tabelas = {tabela("TFERIADOS", {texto("TDESCRICAO", 10)}, DireitosTabela::todas(sessao))};
    primeira.classes = {{QStringLiteral("TBD_Feriados"), QStringLiteral("TFERIADOS")}};
    primeira.consultas = {consulta("TBD_Feriados.SQLLista", "TFERIADOS", QStringLiteral("SELECT CHAVE FROM TFERIADOS"), sessao)};
    primeira.metodos = {metodo("TdmServerFeriados", "Listar", MetodosServidor::Get, {}, sessao)};
    // The order matters to the last check: the report lists the areas as given, hence "a, b".
    const QStringList faltas = AreaCatalogo::repetidas({primeira, outra});
    if (repetida.isEmpty()) {
        QCOMPARE(faltas, QStringList());
        return;
    }
    // Must come before faltas[0] is read, since a failed QCOMPARE leaves the function and so keeps
    // an empty list from being indexed. The expected name is in the first area's spelling:
    // "tbd_feriados.sqllista" in the second is still reported as "TBD_Feriados.SQLLista".
    QCOMPARE(faltas.size(), 1);
    QVERIFY2(faltas[0].contains(repetida) && faltas[0].contains(QStringLiteral("a, b")), qPrintable(faltas[0]));
}

void TesteCatalogo::cadaEntradaDeclaraSeuDireito()
{
    int tabelas = 0;
    for (const Tabela &t : Esquema::instancia().tabelas()) {
        // Internal tables are neither held to a declared right nor counted in the minimum below.
        if (t.interna)
            continue;
        ++tabelas;
        for (Operacao op : {Operacao::Ver, Operacao::Inserir, Operacao::Alterar, Operacao::Excluir})
            QVERIFY2(t.direitos.de(op).declarado(), qPrintable(t.nome));
    }
    const QList<const Consulta *> consultas = Catalogo::instancia().consultas();
    for (const Consulta *c : consultas) {
        QVERIFY2(c->direito.declarado(), qPrintable(c->nome));
        // Resolved: no query is left pointing at its table's right.
        for (const Direito::Alternativa &a : c->direito.alternativas())
            QVERIFY2(a.tipo != Direito::Alternativa::Tipo::DaTabela && a.tipo != Direito::Alternativa::Tipo::PorRegistro,
                     qPrintable(c->nome));
    }
    for (const MetodosServidor::Metodo &m : Catalogo::instancia().metodos())
        QVERIFY2(m.direito.declarado(), qPrintable(m.classe + u'/' + m.nome));
    // The walk saw the whole catalogue.
    QVERIFY(tabelas > 20);
    // Lower bounds, so a new entry needs no change here, while an empty list, which would pass the
    // loops above without one check, fails.
    QVERIFY(consultas.size() > 40);
    QVERIFY(Catalogo::instancia().metodos().size() >= 17);
}

void TesteCatalogo::trilhaDeAuditoriaSoDoServidor()
{
    for (const char *nome : {"TAUDITORIA", "TDETALHESAUDITORIA"}) {
        const Tabela *t = Esquema::instancia().tabela(QString::fromLatin1(nome));
        QVERIFY(t);
        // Reading is left out on purpose of this list: the test only binds the three operations
        // that write.
        for (Operacao op : {Operacao::Inserir, Operacao::Alterar, Operacao::Excluir})
            QVERIFY2(t->direitos.de(op).recusadoATodos(), nome);
    }
}

void TesteCatalogo::usuariosEPermissoesSoComODireito()
{
    // Writing users, groups and permission rows needs the users or the
    // permissions keys, and nothing lets any session write them.
    for (const Tabela &t : Esquema::instancia().tabelas()) {
        // The prefix match brings in a new TPERMISSOES_ table without an edit here.
        if (t.nome != u"TUSUARIOS" && t.nome != u"TGRUPOSPERMISSOES" && !t.nome.startsWith(u"TPERMISSOES_"))
            continue;
        for (Operacao op : {Operacao::Inserir, Operacao::Alterar, Operacao::Excluir}) {
            const Direito &d = t.direitos.de(op);
            // With no alternatives the loop below would check nothing and pass, so the empty list
            // is ruled out first.
            QVERIFY2(!d.alternativas().isEmpty(), qPrintable(t.nome));
            // Each alternative is looked at, because one that asks for less than a permission
            // would be enough to open the table.
            for (const Direito::Alternativa &a : d.alternativas()) {
                QVERIFY2(a.tipo == Direito::Alternativa::Tipo::Permissao, qPrintable(t.nome));
                QVERIFY2(a.coluna.startsWith(u"LUSUARIOS_") || a.coluna.startsWith(u"LPERMISSOES_"),
                         qPrintable(t.nome + u' ' + a.coluna));
            }
        }
    }
}

void TesteCatalogo::naoDeclaradoERecusadoAtodos()
{
    // Has both master flags set, so a refusal below cannot be put down to a session that lacks
    // power.
    Sessao master;
    master.usuario = 1;
    master.master = true;
    master.controleTotal = true;
    // Neither needs the database: refused before any lookup.
    QVERIFY(!Autorizacao::possui(master, Direito()));
    QVERIFY(!Autorizacao::possui(master, Direito::ninguem()));
    QVERIFY(Autorizacao::possui(master, Direito::somenteMaster()));
    Sessao comum;
    comum.usuario = 7;
    comum.grupo = 3;
    QVERIFY(!Autorizacao::possui(comum, Direito::somenteMaster()));
    QVERIFY(Autorizacao::possui(comum, Direito::sessao()));
    // The right names a column and the third argument supplies the record's values: user 7 matches
    // CHAVE 7, is refused on CHAVE 1, and is refused as well when no values are given.
    QVERIFY(Autorizacao::possui(comum, Direito::proprioUsuario("CHAVE"), {{QStringLiteral("CHAVE"), 7}}));
    QVERIFY(!Autorizacao::possui(comum, Direito::proprioUsuario("CHAVE"), {{QStringLiteral("CHAVE"), 1}}));
    QVERIFY(!Autorizacao::possui(comum, Direito::proprioUsuario("CHAVE")));
    // The group arrives here as the text "3" and still has to match the number 3 of the session.
    QVERIFY(Autorizacao::possui(comum, Direito::proprioGrupo("GRUPO"), {{QStringLiteral("GRUPO"), QStringLiteral("3")}}));
    try {
        // Unlike possui, which answers with a bool, exigir throws; the message has to carry the
        // action's description passed in here.
        Autorizacao::exigir(comum, Direito(), QStringLiteral("fazer algo"));
        QFAIL("um direito não declarado foi aceito");
    } catch (const ErroRequisicao &e) {
        QCOMPARE(e.status(), 403);
        QVERIFY(e.mensagem().contains(QStringLiteral("fazer algo")));
    }
}

void TesteCatalogo::leiturasDeUmaPessoaPorIndice_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("parametros");
    // What the people forms read for the one person on screen, and what
    // every write of a person or of its rows reads for its rights.
    for (const char *nome :
         {"TBD_CadastroEntidade.SQLCadastro", "TBD_CadastroEntidade.SQLDescricao", "TBD_CadastroEntidade.SQLEAutonomo",
          "TBD_EnderecosEntidades.SQLCadastro", "TBD_EnderecosEntidades.SQLPesquisa", "TBD_Contatos.SQLCadastro",
          "TBD_Contatos.SQLListaContatos", "TBD_Contatos.SQLListaContatosEx", "TBD_PassaportesEntidade.SQLCadastro",
          "TBD_PassaportesEntidade.SQLListaPassaportesEntidade", "TBD_NUMERO_PASSAPORTE.SQLPesquisa",
          "TBD_RelacionamentoEntidades.SQLChaveRelacaoEntidade", "TBD_DocsExamesFuncionarios.SQLCadastro",
          "TBD_AdvertenciasFuncionarios.SQLCadastro", "TBD_CadastroEntidade.SQLDespesasEntidade",
          "TBD_TiposDocCargoObrigatorios.SQLVerificarDocsObrigatorioCargo", "TBD_Anexos.SQLListaAnexos"}) {
        // The text comes from the catalogue itself, so the plan examined belongs to the declared
        // query and not to a copy that could drift from it.
        const Consulta &c = Catalogo::instancia().consulta(QString::fromLatin1(nome));
        QTest::newRow(nome) << c.sql << c.parametros;
    }
    const Tabela *pessoas = Esquema::instancia().tabela(u"TENTIDADES");
    // Checked before the pointer is used on the next line to read the table's own query.
    QVERIFY(pessoas && pessoas->porCategoria.declarado());
    QTest::newRow("tipos de uma pessoa") << pessoas->porCategoria.sql << QStringList{QStringLiteral("CHAVE")};
}

// A read that walks a whole table for one person made every small request
// as slow as the table is large; the plans tell without timing anything.
void TesteCatalogo::leiturasDeUmaPessoaPorIndice()
{
    QFETCH(QString, sql);
    QFETCH(QStringList, parametros);
    // The function runs once for each data row; the flag makes the first one create the schema and
    // the rest reuse it.
    static bool criado = false;
    if (!criado) {
        BancoDados::configurar(m_pasta.filePath(QStringLiteral("planos.sqlite")));
        BancoDados::instancia().criarEsquema();
        criado = true;
    }
    QSqlQuery q(BancoDados::instancia().conexao());
    // The {PESQUISA} marker is not SQL and would fail to prepare. The condition 1 = 1 narrows
    // nothing, so the index has to come from the fixed part of the query. The replacement works on
    // a copy because replace changes the string in place, and sql is still printed on failure.
    QVERIFY2(q.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + QString(sql).replace(QStringLiteral("{PESQUISA}"), QStringLiteral("1 = 1"))),
             qPrintable(sql));
    // Null values will do: EXPLAIN QUERY PLAN describes the statement without executing it, but
    // the placeholders still need something bound.
    for (const QString &p : parametros)
        q.bindValue(u':' + p, QVariant());
    QVERIFY2(q.exec(), qPrintable(sql));
    QStringList plano;
    // Column 3 of SQLite's plan output is the readable detail of each step.
    while (q.next())
        plano.append(q.value(3).toString());
    // SQLite writes SEARCH for a step that looks rows up and SCAN for one that walks them all. A
    // scan over an index is refused too, as it also starts with "SCAN ". The constant row is let
    // through because it reads no table. A failure prints the whole plan, not just the step.
    for (const QString &passo : plano)
        QVERIFY2(!passo.startsWith(u"SCAN ") || passo == u"SCAN CONSTANT ROW", qPrintable(plano.join(u'\n')));
}

// Runs with a QCoreApplication, so no display is needed. The moc include below is required because
// the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TesteCatalogo)

#include "tst_catalogo.moc"
