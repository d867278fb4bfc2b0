/*
 * Checks the package format from both sides: the exact bytes that montar writes, what ler gives
 * back, and the packages it must refuse. Expected and damaged packages come mostly from
 * PacoteBruto, which builds them without montar, so an error made alike in writing and reading
 * would still show. The functions ending in _data fill the tables of rows that QtTest runs through
 * the test of the same name.
 */
#include "pacoteanexo.h"
#include "pacotebruto.h"
#include "untmetodosglobais.h"

#include <QtTest>

using namespace PacoteAnexo;
using namespace PacoteBruto;

// The package of an attached file: its bytes, its round trip, and the
// packages a reader must refuse without writing or allocating what they
// claim.
class TstPacoteAnexo final : public QObject
{
    Q_OBJECT

private slots:
    void bytesDoPacote();
    void idaEVolta_data();
    void idaEVolta();
    void pacotesRecusados_data();
    void pacotesRecusados();
    void acimaDoLimite_data();
    void acimaDoLimite();
    void base64EmLinhas();
};

// A name of five characters keeps its first five bytes of UTF-16, not ten.
void TstPacoteAnexo::bytesDoPacote()
{
    const QByteArray pacote = montar(QStringLiteral("a.txt"), "oi");
    // Compared as spaced hex so that a failure shows which byte differs.
    QCOMPARE(descomprimir(pacote).toHex(' '), aTxt(2, "oi").toHex(' '));
    QCOMPARE(descomprimir(pacote).mid(8, 5), QByteArray("a\0.\0t", 5));
    // zlib's header of the best compression.
    QCOMPARE(pacote.left(2).toHex(), QByteArray("78da"));
}

void TstPacoteAnexo::idaEVolta_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QByteArray>("conteudo");
    QTest::newRow("vazio") << "vazio.txt" << QByteArray();
    // The length is explicit because the literal holds zeros, which would otherwise cut it short.
    QTest::newRow("com zeros") << "dados.bin" << QByteArray("\0\1\0\xff\0", 5);
    // Thirteen characters, so the name is stored as 13 bytes: six whole UTF-16 units and half of
    // the seventh.
    QTest::newRow("nome acentuado e ímpar") << "relatório.pdf" << QByteArray("%PDF-1.4");
    QTest::newRow("sem nome") << "" << QByteArray("x");
    // Long runs compress to very little, so a small input has to fill a large output buffer.
    QTest::newRow("grande e repetitivo") << "log.txt" << QByteArray(300000, 'a');
}

void TstPacoteAnexo::idaEVolta()
{
    QFETCH(QString, nome);
    QFETCH(QByteArray, conteudo);
    const QByteArray pacote = montar(nome, conteudo);
    // The limit equals the file's size, which must still be accepted.
    QCOMPARE(ler(pacote, conteudo.size()), conteudo);
    // Through the wire's Base64 as well.
    QCOMPARE(ler(DecodeBase64(base64(pacote)), 1 << 20), conteudo);
}

void TstPacoteAnexo::pacotesRecusados_data()
{
    QTest::addColumn<QByteArray>("pacote");
    QTest::addColumn<QString>("mensagem");
    const QByteArray bom = montar(QStringLiteral("a.txt"), QByteArray(5000, 'z') + "fim");
    const QString curto = QStringLiteral("O anexo está danificado: o conteúdo termina antes do esperado.");
    // Six bytes off the end take away zlib's four-byte checksum and the last two bytes of
    // compressed data.
    QTest::newRow("cortado") << bom.left(bom.size() - 6) << curto;
    // The header announces 50 bytes but only three follow, so the stream ends while the read still
    // has room.
    QTest::newRow("N além do fim") << comprimir(aTxt(50, "oi")) << curto;
    QTest::newRow("sem o byte final") << comprimir(aTxt(2, "oi", {})) << curto;
    // The byte after the file is the right zero, so the end check passes and it is terminar that
    // finds the five extra bytes.
    QTest::newRow("maior que o cabeçalho") << comprimir(aTxt(2, "oi", QByteArray("\0extra", 6)))
                                           << QStringLiteral("O anexo está danificado: o conteúdo é maior do que o indicado.");
    QTest::newRow("byte final errado") << comprimir(aTxt(2, "oi", "\x01"))
                                       << QStringLiteral("O anexo está danificado: o fim do pacote não é válido.");
    // The zlib stream itself is whole here; the four added bytes remain as unread input.
    QTest::newRow("dados depois do fluxo") << bom + "lixo"
                                           << QStringLiteral("O anexo está danificado: há dados após o fim do pacote.");
    // mid(4) removes the leading 1 so that a 2 can take its place; the rest of the package is
    // valid.
    QTest::newRow("versão 2") << comprimir(inteiroLE(2) + aTxt(2, "oi").mid(4))
                              << QStringLiteral("O anexo está danificado: o cabeçalho não é válido.");
    // Refused by the limit on the name's length, before the reader asks for the name.
    QTest::newRow("nome enorme") << comprimir(inteiroLE(1) + inteiroLE(0x7fffffff) + "abc")
                                 << QStringLiteral("O anexo está danificado: o cabeçalho não é válido.");
    QTest::newRow("não é zlib") << QByteArray("isto não é um pacote")
                                << QStringLiteral("O anexo está danificado: não foi possível descompactá-lo.");
    QTest::newRow("vazio") << QByteArray() << curto;
}

void TstPacoteAnexo::pacotesRecusados()
{
    QFETCH(QByteArray, pacote);
    QFETCH(QString, mensagem);
    try {
        // 1 MiB is above the file sizes these rows announce, so a refusal for size would be a
        // wrong result.
        ler(pacote, 1 << 20);
        QFAIL("o pacote foi aceito");
    } catch (const ETamanhoAnexo &e) {
        QFAIL(qPrintable(e.Message()));
    } catch (const EPacoteAnexo &e) {
        QCOMPARE(e.Message(), mensagem);
    }
}

// A file over the limit is refused from its header, before any of it is
// inflated: a package of a few bytes claiming two gigabytes allocates nothing.
void TstPacoteAnexo::acimaDoLimite_data()
{
    QTest::addColumn<QByteArray>("pacote");
    QTest::addColumn<qint64>("limite");
    QTest::newRow("um byte acima") << montar(QStringLiteral("a.txt"), QByteArray(101, 'x')) << qint64(100);
    // Announces 2147483647 bytes while holding two, so only a check of the header can give the
    // size error; reading on would report a short package.
    QTest::newRow("cabeçalho de 2 GiB") << comprimir(aTxt(0x7fffffff, "oi")) << qint64(1 << 20);
}

void TstPacoteAnexo::acimaDoLimite()
{
    QFETCH(QByteArray, pacote);
    QFETCH(qint64, limite);
    QVERIFY_THROWS_EXCEPTION(ETamanhoAnexo, ler(pacote, limite));
    // The counterpart of the first row: 100 bytes pass the limit that refuses 101.
    QCOMPARE(ler(montar(QStringLiteral("a.txt"), QByteArray(100, 'x')), 100).size(), 100);
}

void TstPacoteAnexo::base64EmLinhas()
{
    const QString texto = base64(QByteArray(200, '\xfe'));
    const QStringList linhas = texto.split(QStringLiteral("\r\n"));
    QCOMPARE(linhas.size(), 4);
    QCOMPARE(linhas[0].size(), 76);
    // 200 bytes are 67 groups of up to three, so 268 characters; three full lines take 228 and
    // leave 40.
    QCOMPARE(linhas[3].size(), 268 - 3 * 76);
    QCOMPARE(DecodeBase64(texto), QByteArray(200, '\xfe'));
    QCOMPARE(base64({}), QString());
}

// No application object is created, as these tests use no event loop.
QTEST_APPLESS_MAIN(TstPacoteAnexo)

#include "tst_pacoteanexo.moc"
