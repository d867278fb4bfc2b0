// Reading templates: the faults a hand-edited file can hold give a clear
// message naming the file and line, and a child template merges into its
// base by name.

#include "apoiorelatorios.h"
#include "excecaorelatorio.h"
#include "leitormodelo.h"

#include <QTest>

namespace {

// Written byte for byte, without text mode, so the line breaks in the literals are the ones the
// reader counts. The file is closed when the QFile goes out of scope, hence complete before the
// caller reads it.
void gravar(const QString &arquivo, const QByteArray &conteudo)
{
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
}

// The message of the ERelatorio that reading raises; empty when it reads.
QString falhaAoLer(const QString &arquivo)
{
    // The model itself is dropped, as these tests look at the message alone. Other exception types
    // are not caught and so fail the test instead of passing for a template error.
    try {
        LerModeloRelatorio(arquivo);
    } catch (const ERelatorio &e) {
        return e.Message();
    }
    return QString();
}

} // namespace

// Two data-driven pairs cover faults, one for a single file and one for a base with its child; the
// last test reads the sales fixture and checks the merged model. Each faulty template is written
// to a temporary folder first, because the reader takes a path and finds bases as files.
class TstModeloRelatorio final : public QObject
{
    Q_OBJECT

private slots:
    void modeloComDefeito_data();
    void modeloComDefeito();
    void herancaComDefeito_data();
    void herancaComDefeito();
    void herancaMesclaPorNome();
};

void TstModeloRelatorio::modeloComDefeito_data()
{
    // "linha" is the line the message must name and "trecho" a part of its wording;
    // modeloComDefeito() adds the fixed opening around them.
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<int>("linha");
    QTest::addColumn<QString>("trecho");

    QTest::newRow("tag sem fechamento") << QByteArray("<relatorio>\n<titulo nome=\"a\" altura=\"5\">\n</relatorio>\n")
                                        << 3 << "malformado";
    QTest::newRow("elemento desconhecido") << QByteArray("<relatorio>\n  <rodape nome=\"x\"/>\n</relatorio>") << 2
                                           << "<rodape> não é conhecido";
    QTest::newRow("atributo desconhecido")
        << QByteArray("<relatorio>\n<titulo nome=\"t\" altura=\"5\">\n"
                      "<texto nome=\"a\" cor-da-fonte=\"#000000\">x</texto>\n</titulo>\n</relatorio>")
        << 3 << "\"cor-da-fonte\" não é conhecido";
    QTest::newRow("medida que não é número")
        << QByteArray("<relatorio>\n<titulo nome=\"t\" altura=\"dez\"/>\n</relatorio>") << 2 << "\"dez\" não é uma medida";
    // A minus sign still makes a valid number, so this row checks the range of a measure apart
    // from its syntax.
    QTest::newRow("medida negativa")
        << QByteArray("<relatorio>\n<titulo nome=\"t\" altura=\"-5\"/>\n</relatorio>") << 2 << "\"-5\" não é uma medida";
    // The message lists the accepted words, so whoever edits the file can correct it without
    // looking elsewhere.
    QTest::newRow("opção desconhecida")
        << QByteArray("<relatorio>\n<titulo nome=\"t\" altura=\"5\">\n<texto nome=\"a\" alinhamento=\"meio\"/>\n"
                      "</titulo>\n</relatorio>")
        << 3 << "\"meio\" não é um destes: esquerda, centro, direita";
    QTest::newRow("cor por nome") << QByteArray("<relatorio>\n<titulo nome=\"t\" altura=\"5\">\n"
                                                "<linha nome=\"l\" cor=\"azul\"/>\n</titulo>\n</relatorio>")
                                  << 3 << "#RRGGBB";
    // Names are unique across kinds of item: here a text takes the name of the band that holds it.
    // Lookup and merging by name depend on this.
    QTest::newRow("nome repetido") << QByteArray("<relatorio>\n<titulo nome=\"t\" altura=\"5\">\n"
                                                 "<texto nome=\"t\">a</texto>\n</titulo>\n</relatorio>")
                                   << 3 << "\"t\" já é usado";
    QTest::newRow("sem nome") << QByteArray("<relatorio>\n<titulo nome=\"t\" altura=\"5\">\n<texto x=\"1\">a</texto>\n"
                                            "</titulo>\n</relatorio>")
                              << 3 << "falta o atributo \"nome\"";
    QTest::newRow("entidade externa")
        << QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE relatorio [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\n"
                      "<relatorio>&x;</relatorio>")
        << 2 << "DTD";
    QTest::newRow("raiz errada") << QByteArray("<report/>") << 1 << "raiz deve ser <relatorio>";
    QTest::newRow("arquivo vazio") << QByteArray("") << 1 << "não tem o elemento <relatorio>";
    // That the detail band is missing is known only once the section closes, so the line is that
    // of </dados>, the fourth.
    QTest::newRow("dados sem detalhe")
        << QByteArray("<relatorio>\n<dados nome=\"s\" alias=\"a\">\n<cabecalho nome=\"c\" altura=\"5\"/>\n</dados>\n"
                      "</relatorio>")
        << 4 << "não tem a banda <detalhe>";
    QTest::newRow("dados sem alias") << QByteArray("<relatorio>\n<dados nome=\"s\">\n</dados>\n</relatorio>") << 2
                                     << "falta o atributo \"alias\"";
    QTest::newRow("texto solto") << QByteArray("<relatorio>\nolá\n</relatorio>") << 3 << "texto fora de um elemento";
    // One number sets all margins: 150 on each side takes 300 mm, more than either side of an A4
    // page, 210 x 297.
    QTest::newRow("margens maiores que a página")
        << QByteArray("<relatorio>\n<pagina margens=\"150\"/>\n</relatorio>") << 2 << "margens não deixam espaço";
    // The content is decoded while the template is read, so a bad picture is reported with its
    // line instead of turning up when the report is prepared.
    QTest::newRow("imagem que não é imagem")
        << QByteArray("<relatorio>\n<titulo nome=\"t\" altura=\"5\">\n<imagem nome=\"i\">bm90IGFuIGltYWdl</imagem>\n"
                      "</titulo>\n</relatorio>")
        << 3 << "não é uma imagem";
    QTest::newRow("elemento dentro de texto")
        << QByteArray("<relatorio>\n<titulo nome=\"t\" altura=\"5\">\n<texto nome=\"a\">x<b>y</b></texto>\n</titulo>\n"
                      "</relatorio>")
        << 3 << "aceita apenas texto";
    // The base is named on the root element, so the line is the root's, while the message also
    // quotes the file that was looked for.
    QTest::newRow("base inexistente") << QByteArray("<relatorio base=\"naoexiste.xml\">\n</relatorio>") << 1
                                      << "\"naoexiste.xml\" não foi encontrado";
    // A stored path cannot reach outside the template's folder.
    QTest::newRow("base fora da pasta") << QByteArray("<relatorio base=\"../../../etc/hostname\"/>") << 1
                                        << "\"hostname.xml\" não foi encontrado";
}

void TstModeloRelatorio::modeloComDefeito()
{
    QFETCH(QByteArray, xml);
    QFETCH(int, linha);
    QFETCH(QString, trecho);
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("rptDefeito.xml"));
    gravar(arquivo, xml);

    const QString mensagem = falhaAoLer(arquivo);
    // Checks the start of the message, so the file name and the line are both pinned; when reading
    // succeeds the text is empty and this fails.
    QVERIFY2(mensagem.startsWith(QStringLiteral("O modelo de relatório \"rptDefeito.xml\" tem um erro na linha %1:")
                                     .arg(linha)),
             qPrintable(mensagem));
    QVERIFY2(mensagem.contains(trecho), qPrintable(mensagem));
}

void TstModeloRelatorio::herancaComDefeito_data()
{
    // "base" and "filho" are the contents of the two files and "mensagem" the part of the error
    // expected when the child is read.
    QTest::addColumn<QByteArray>("base");
    QTest::addColumn<QByteArray>("filho");
    QTest::addColumn<QString>("mensagem");

    // Shared by the rows below. Its band and its text are the names that a child overrides wrongly
    // in each case.
    const QByteArray base("<relatorio>\n<titulo nome=\"bndTitulo\" altura=\"10\">\n"
                          "<texto nome=\"txtTitulo\">Título</texto>\n</titulo>\n</relatorio>");
    // Reading the child opens base.xml, which names filho.xml again. The loop is noticed there, so
    // the message blames base.xml and reading ends instead of going round.
    QTest::newRow("herança circular") << QByteArray("<relatorio base=\"filho.xml\"/>")
                                      << QByteArray("<relatorio base=\"base.xml\"/>")
                                      << "\"base.xml\" tem um erro na linha 1: o modelo base \"filho.xml\" herda deste "
                                         "modelo (herança circular).";
    // The child's <titulo> has no name and still meets the base's title, since a template has one
    // such band. Inside it the name is a text in the base and a line here, and an override may not
    // change the kind.
    QTest::newRow("outro tipo com o mesmo nome")
        << base
        << QByteArray("<relatorio base=\"base.xml\">\n<titulo>\n<linha nome=\"txtTitulo\"/>\n</titulo>\n</relatorio>")
        << "\"filho.xml\" tem um erro na linha 3: \"txtTitulo\" já é outro tipo de elemento no modelo base.";
    // As there is one title band, a different name cannot mean a second one; it is refused, and
    // the message gives the name to use.
    QTest::newRow("banda da base com outro nome")
        << base << QByteArray("<relatorio base=\"base.xml\">\n<titulo nome=\"bndOutro\"/>\n</relatorio>")
        << "\"filho.xml\" tem um erro na linha 2: o modelo base já tem esta banda com o nome \"bndTitulo\".";
    // An element is overridden inside its own band. The same name in another band is neither an
    // override nor a new item, so it counts as a repeated name.
    QTest::newRow("nome da base noutra banda")
        << base
        << QByteArray("<relatorio base=\"base.xml\">\n<resumo nome=\"bndResumo\" altura=\"5\">\n"
                      "<texto nome=\"txtTitulo\">x</texto>\n</resumo>\n</relatorio>")
        << "\"filho.xml\" tem um erro na linha 3: o nome \"txtTitulo\" já é usado por outro item do modelo.";
    // The message names the file that holds the fault, not the child that was asked for. The child
    // also gives its base without an extension, and it is found as base.xml.
    QTest::newRow("defeito na base") << QByteArray("<relatorio>\n<titulo nome=\"t\" altura=\"5\">\n</relatorio>")
                                     << QByteArray("<relatorio base=\"base\"/>") << "\"base.xml\" tem um erro na linha 3";
}

void TstModeloRelatorio::herancaComDefeito()
{
    QFETCH(QByteArray, base);
    QFETCH(QByteArray, filho);
    QFETCH(QString, mensagem);
    QTemporaryDir pasta;
    // Both files go in the same folder because a base is looked for beside its child.
    gravar(pasta.filePath(QStringLiteral("base.xml")), base);
    gravar(pasta.filePath(QStringLiteral("filho.xml")), filho);

    const QString obtida = falhaAoLer(pasta.filePath(QStringLiteral("filho.xml")));
    // A contained part is enough here, as the rows leave out the common opening of the message and
    // the last one stops at the line number.
    QVERIFY2(obtida.contains(mensagem), qPrintable(obtida));
}

// The fixture is a child that overrides some items of its base and adds sections of its own, so
// the checks go from what was inherited to what was merged and then to what was added.
void TstModeloRelatorio::herancaMesclaPorNome()
{
    // The child names its base by a Windows path of another machine.
    ModeloRelatorio m = LerModeloRelatorio(ApoioRelatorios::modelo(QStringLiteral("vendas.xml")));

    // Both bands are optional in a template, so they are checked before the lines below read
    // through them.
    QVERIFY(m.titulo && m.rodapePagina);
    QCOMPARE(m.titulo->nome, QStringLiteral("bndCabecalho"));
    // The lookup goes by name through the whole model, so the element is found without knowing its
    // band.
    ElementoRelatorio *filtro = m.elemento(QStringLiteral("txtFiltro"));
    QVERIFY(filtro);
    // Overridden attribute; the base's text, weight and place are kept.
    QCOMPARE(filtro->tamanhoFonte, 11.0);
    QCOMPARE(filtro->texto, QStringLiteral("(Filtro)"));
    QVERIFY(filtro->negrito);
    QCOMPARE(filtro->y, 11.0);
    // Five elements in all: an override changes the base's element in place and does not append a
    // second one.
    QCOMPARE(m.titulo->elementos.size(), 5);
    QCOMPARE(m.pagina.margemEsquerda, 10.0);

    QCOMPARE(m.secoes.size(), 1);
    const SecaoDados &vendas = m.secoes.constFirst();
    QCOMPARE(vendas.alias, QStringLiteral("frxDBVendas"));
    QCOMPARE(vendas.grupos.size(), 1);
    QCOMPARE(m.grupo(QStringLiteral("grpCidade"))->campo, QStringLiteral("CIDADE"));
    QVERIFY(m.banda(QStringLiteral("bndTotalCidade")));
    // Compares addresses: the lookup hands back the band inside the model and not a copy, so a
    // change made through the pointer reaches the report.
    QCOMPARE(m.banda(QStringLiteral("bndVenda")), &m.secoes[0].detalhe);
    QCOMPARE(m.elemento(QStringLiteral("txtValor"))->formato, FormatoValor::Moeda);
    // An unknown name gives a null pointer and no exception, so callers have to test the result.
    QVERIFY(!m.elemento(QStringLiteral("txtInexistente")));
}

// Makes the test program's main(); the .moc include below must follow the class, whose Q_OBJECT is
// declared in this file.
QTEST_MAIN(TstModeloRelatorio)
#include "tst_modelorelatorio.moc"
