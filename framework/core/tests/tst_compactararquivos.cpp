/*
 * Exercises both forms of CompactarArquivos, one taking contents with their names and one taking
 * file paths, and reads the results back with LerZip. The successful cases compare entry names,
 * bytes and compression. The failing cases check the message as well as the disk, where either the
 * previous archive must be untouched or no archive may appear. All tests work in one temporary
 * folder, so they use different archive names to stay independent.
 */
#include "compactararquivos.h"
#include "excecoes.h"
#include "leiturazip.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A failed QVERIFY here records the failure but returns only from this helper, so the calling test
// still runs on.
void gravar(const QString &caminho, const QByteArray &conteudo)
{
    // The file is closed, and its data written out, when f goes out of scope; callers can read it
    // right after the call.
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
}

// A file that cannot be opened reads as empty, with no failure recorded.
QByteArray lerArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// The zip writers against libzip reading back what they wrote: names in
// UTF-8, bytes as given, deflate, an empty archive that opens, the old file
// replaced only by a complete archive, and refusals before anything is
// written.
class TstCompactarArquivos final : public QObject
{
    Q_OBJECT

private slots:
    void conteudosNaOrdemDosNomes();
    void semNomesArquivoVazioValido();
    void recusasDeixamOArquivoAnterior_data();
    void recusasDeixamOArquivoAnterior();
    void arquivosPeloNomeSemPasta();
    void arquivoIlegivelNaoGravaNada();
    void pastaInexistenteEErroDoFechamento();

private:
    // Lives as long as the test object and removes the folder with everything in it at the end.
    QTemporaryDir m_pasta;
};

void TstCompactarArquivos::conteudosNaOrdemDosNomes()
{
    // The accented letters make the byte comparison below notice any change of encoding in the
    // content.
    const QByteArray xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><natOp>Devolução</natOp>").toUtf8();
    const QString zip = m_pasta.filePath(QStringLiteral("notas.zip"));
    // An old file of that name is replaced.
    gravar(zip, "não é um zip");
    // A fourth content past the names is left out.
    CompactarArquivos({xml, "segundo", QByteArray(5000, 'x'), "sobra"},
                      {QStringLiteral("nota_1.xml"), QStringLiteral("ação_2.xml"), QStringLiteral("nota_3.xml")}, zip);
    const auto entradas = LerZip(zip);
    // Stops the test before the result is dereferenced, since LerZip may return nothing.
    QVERIFY(entradas);
    QCOMPARE(entradas->size(), 3);
    QCOMPARE(entradas->at(0).nome, QStringLiteral("nota_1.xml"));
    QCOMPARE(entradas->at(0).conteudo, xml);
    QCOMPARE(entradas->at(1).nome, QStringLiteral("ação_2.xml"));
    QCOMPARE(entradas->at(2).conteudo, QByteArray(5000, 'x'));
    for (const EntradaZip &e : *entradas)
        QVERIFY2(e.deflate, qPrintable(e.nome));
    // Deflate must really shrink the data: the 5000 equal bytes alone would exceed this limit if
    // stored as they are.
    QVERIFY(QFileInfo(zip).size() < 5000);
}

void TstCompactarArquivos::semNomesArquivoVazioValido()
{
    const QString zip = m_pasta.filePath(QStringLiteral("vazio.zip"));
    gravar(zip, "conteúdo antigo");
    // The element type is spelled out to pick the form that takes contents; the QStringList
    // further down picks the one that takes paths. With no entries, both must still write an
    // archive that LerZip can open.
    CompactarArquivos(QList<QByteArray>{}, {}, zip);
    const auto entradas = LerZip(zip);
    QVERIFY(entradas);
    QVERIFY(entradas->isEmpty());
    const QString deArquivos = m_pasta.filePath(QStringLiteral("vazio2.zip"));
    CompactarArquivos(QStringList{}, deArquivos);
    QVERIFY(LerZip(deArquivos));
}

void TstCompactarArquivos::recusasDeixamOArquivoAnterior_data()
{
    QTest::addColumn<int>("conteudos");
    QTest::addColumn<QStringList>("nomes");
    QTest::addColumn<QString>("mensagem");
    const QStringList dois{QStringLiteral("a.xml"), QStringLiteral("b.xml")};
    // One content for two names. The opposite case, more contents than names, is accepted and
    // covered by conteudosNaOrdemDosNomes.
    QTest::newRow("menos conteúdos que nomes") << 1 << dois
                                               << QStringLiteral("Há 2 nome(s) de arquivo para compactar, mas somente "
                                                                 "1 conteúdo(s).");
    QTest::newRow("nome repetido") << 2 << QStringList{QStringLiteral("a.xml"), QStringLiteral("a.xml")}
                                   << QStringLiteral("O nome \"a.xml\" aparece mais de uma vez entre os arquivos a "
                                                     "compactar.");
    // The name is a single blank, not an empty string, so a name made of blanks counts as missing
    // too.
    QTest::newRow("nome em branco") << 2 << QStringList{QStringLiteral("a.xml"), QStringLiteral(" ")}
                                    << QStringLiteral("Um dos arquivos a compactar está sem nome.");
}

void TstCompactarArquivos::recusasDeixamOArquivoAnterior()
{
    QFETCH(int, conteudos);
    QFETCH(QStringList, nomes);
    QFETCH(QString, mensagem);
    const QString zip = m_pasta.filePath(QStringLiteral("anterior.zip"));
    // Every row first writes a good archive, so that there is something for the refused call to
    // damage.
    CompactarArquivos({QByteArray("antigo")}, {QStringLiteral("antigo.txt")}, zip);
    const QByteArray antes = lerArquivo(zip);
    try {
        // Builds the given number of equal contents, so rows differ only in how many there are and
        // in the names.
        CompactarArquivos(QList<QByteArray>(conteudos, "novo"), nomes, zip);
        QFAIL("aceito");
    } catch (const Exception &e) {
        QCOMPARE(e.Message(), mensagem);
    }
    // Compares the whole file byte by byte, which also shows a rewrite that would hold the same
    // entries.
    QCOMPARE(lerArquivo(zip), antes);
}

void TstCompactarArquivos::arquivosPeloNomeSemPasta()
{
    // A second folder, so that the two paths share no directory and the entries can be seen to
    // carry the file name alone.
    QTemporaryDir outra;
    const QString a = m_pasta.filePath(QStringLiteral("35240311222333000181550010000001231123456788-nfe.pdf"));
    const QString b = outra.filePath(QStringLiteral("relatório.pdf"));
    gravar(a, "%PDF-1.4 um");
    gravar(b, "%PDF-1.4 dois");
    const QString zip = m_pasta.filePath(QStringLiteral("pdfs.zip"));
    CompactarArquivos(QStringList{a, b}, zip);
    const auto entradas = LerZip(zip);
    QVERIFY(entradas);
    QCOMPARE(entradas->size(), 2);
    QCOMPARE(entradas->at(0).nome, QFileInfo(a).fileName());
    QCOMPARE(entradas->at(1).nome, QStringLiteral("relatório.pdf"));
    // The content is checked for the second file, the one with an accent in its name, which shows
    // that it was found and read under that name.
    QCOMPARE(entradas->at(1).conteudo, QByteArray("%PDF-1.4 dois"));
    QVERIFY(entradas->at(0).deflate);
    // Two files of one name in different folders would be one entry twice.
    gravar(outra.filePath(QFileInfo(a).fileName()), "outro");
    // The first file is valid and only the second clashes with it, so the refusal must leave no
    // partial archive behind, as the next check verifies.
    QVERIFY_THROWS_EXCEPTION(Exception, CompactarArquivos(QStringList{a, outra.filePath(QFileInfo(a).fileName())},
                                                          m_pasta.filePath(QStringLiteral("repetidos.zip"))));
    QVERIFY(!QFile::exists(m_pasta.filePath(QStringLiteral("repetidos.zip"))));
}

void TstCompactarArquivos::arquivoIlegivelNaoGravaNada()
{
    const QString zip = m_pasta.filePath(QStringLiteral("ilegivel.zip"));
    const QString falta = m_pasta.filePath(QStringLiteral("não-existe.pdf"));
    try {
        CompactarArquivos(QStringList{falta}, zip);
        QFAIL("aceito");
    } catch (const Exception &e) {
        // The message must carry the full path as it was passed in, not just the file name.
        QCOMPARE(e.Message(), QStringLiteral("Não foi possível abrir o arquivo \"%1\" para compactá-lo.").arg(falta));
    }
    QVERIFY(!QFile::exists(zip));
}

// libzip writes the archive only when it closes: a folder that is not there
// fails then, and the failure is an error, not a silent success.
void TstCompactarArquivos::pastaInexistenteEErroDoFechamento()
{
    // Neither of the two folders in this path is created, so the archive has nowhere to go
    // although its content and name are valid.
    const QString zip = m_pasta.filePath(QStringLiteral("não/existe/notas.zip"));
    try {
        CompactarArquivos({QByteArray("x")}, {QStringLiteral("x.xml")}, zip);
        QFAIL("aceito");
    } catch (const Exception &e) {
        // Only the opening words and the path are fixed here; the text between them may vary with
        // the step that fails.
        QVERIFY2(e.Message().startsWith(QStringLiteral("Não foi possível ")), qPrintable(e.Message()));
        QVERIFY(e.Message().contains(zip));
    }
    QVERIFY(!QFile::exists(zip));
}

// Runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TstCompactarArquivos)
#include "tst_compactararquivos.moc"
