/*
 * Prints through TImpressoraEscPos into temporary files, a local socket and targets that fail, and
 * compares what arrives with ESC/POS commands spelled out by hand. Most byte checks go through
 * imprimir, which opens a fresh file per call, prints one tagged text, closes and reads the file
 * back. The expected side is inicio() plus the bytes of the row. The station settings are built in
 * memory by estacao(), so apart from the ini test no settings file is involved.
 */
#include "destinoimpressora.h"
#include "impressorasestacao.h"
#include "soquetesteste.h"
#include "timpressoraescpos.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QByteArray ESC("\x1B", 1);
const QByteArray GS("\x1D", 1);

// Takes int, because a braced list of char would reject values above 0x7F as narrowing where char
// is signed.
QByteArray bytes(std::initializer_list<int> lista)
{
    QByteArray r;
    for (int b : lista)
        r.append(char(b));
    return r;
}

// What the printer is told first: reset and the code page.
QByteArray inicio(int pagina = 2)
{
    // Five bytes: for CP850 they are 1B 40 1B 74 02.
    return ESC + '@' + ESC + 't' + char(pagina);
}

QByteArray lerArquivo(const QString &caminho)
{
    // A file that does not open reads as empty, so a missing output shows up as a mismatch against
    // the expected bytes.
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Settings with a page and no mapped port: a bare name such as "USB" has no target here.
TImpressorasEstacao estacao(TPaginaCodigo pagina = TPaginaCodigo::CP850)
{
    TImpressorasEstacao e;
    e.Pagina = pagina;
    return e;
}

} // namespace

// Our ESC/POS layer on its own: the bytes each text becomes, the code
// pages, the targets, a failing target and the log.
class TstImpressoraEscPos final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void textoTag_data();
    void textoTag();
    void paginaCodigo_data();
    void paginaCodigo();
    void destinos_data();
    void destinos();
    void portasDaEstacao();
    void tcpRecebeOsMesmosBytesQueArquivo();
    void alvoQueNaoAbre_data();
    void alvoQueNaoAbre();
    void escritaQueFalhaNaoSegue();
    void logDeChamadasEBytes();

private:
    // The bytes one tagged text becomes after the start of the print.
    QByteArray imprimir(const QString &texto, TPaginaCodigo pagina = TPaginaCodigo::CP850);

    QTemporaryDir m_pasta;
    // Numbers the output files, so that no print reads the bytes of an earlier one.
    int m_arquivos = 0;
};

void TstImpressoraEscPos::initTestCase()
{
    QVERIFY(m_pasta.isValid());
}

// Returns the error text in place of the bytes when a step fails, which makes the caller's
// comparison fail. QVERIFY cannot be used here: it leaves the function with a plain return, and
// this one returns a value.
QByteArray TstImpressoraEscPos::imprimir(const QString &texto, TPaginaCodigo pagina)
{
    const QString arquivo = m_pasta.filePath(QStringLiteral("saida%1.bin").arg(++m_arquivos));
    TImpressoraEscPos impressora(estacao(pagina));
    if (!impressora.Abrir(QStringLiteral("file:") + arquivo) || !impressora.ImprimirTextoTag(texto))
        return "falhou: " + impressora.UltimoErro().toUtf8();
    // Closed before the file is read, so that the whole print is in it.
    impressora.Fechar();
    return lerArquivo(arquivo);
}

void TstImpressoraEscPos::textoTag_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QByteArray>("esperado");
    const QByteArray negrito = ESC + "E\x01";
    // The length is given because the command ends in a zero byte, which a plain literal would
    // take as its end.
    const QByteArray semNegrito = ESC + QByteArray("E\x00", 2);
    QTest::newRow("texto simples") << "Recibo\n" << QByteArray("Recibo\n");
    QTest::newRow("negrito") << "<negrito>Total</negrito>\n" << negrito + "Total" + semNegrito + "\n";
    // Closing the inner tag switches off the underline alone: bold stays on for "B" and ends after
    // it.
    QTest::newRow("aninhados em qualquer caixa")
        << "<NEGRITO><Sublinhado>A</sublinhado>B</negrito>"
        << negrito + ESC + "-\x01" + "A" + ESC + QByteArray("-\x00", 2) + "B" + semNegrito;
    // The two styles use different commands, GS ! and ESC M, so each is switched off by its own
    // before the next begins.
    QTest::newRow("expandido e condensado")
        << "<expandido>X</expandido><condensado>y</condensado>"
        << GS + "!\x10" + "X" + GS + QByteArray("!\x00", 2) + ESC + "M\x01" + "y" + ESC + QByteArray("M\x00", 2);
    // The printer reads an alignment at the start of a line only: it is sent there.
    QTest::newRow("centro vale da linha")
        << "<centro>Titulo</centro>\nCorpo\n" << ESC + "a\x01" + "Titulo\n" + ESC + QByteArray("a\x00", 2) + "Corpo\n";
    // The return to the left goes out after the line feed, not where the tag closes, and it is
    // sent even when no text follows.
    QTest::newRow("direita volta à esquerda no fim")
        << "<direita>R$ 10,00</direita>\n" << ESC + "a\x02" + "R$ 10,00\n" + ESC + QByteArray("a\x00", 2);
    // A style left open is switched off at the end of the text, so it does not run into the next
    // print.
    QTest::newRow("tag aberta fecha no fim") << "<negrito>X" << negrito + "X" + semNegrito;
    QTest::newRow("fechamento sem abertura") << "</negrito>X" << QByteArray("X");
    // An unknown name, a doubled bracket and a tag cut short are text, not errors.
    QTest::newRow("tags desconhecidas como escritas")
        << "<<Nome>> <b>x</b> <negrito" << QByteArray("<<Nome>> <b>x</b> <negrito");
    QTest::newRow("barra invertida escapa") << "\\<negrito>\\\\ \\x" << QByteArray("<negrito>\\ x");
    QTest::newRow("barra invertida no fim") << "fim\\" << QByteArray("fim\\");
    // Only the layer sends control bytes.
    QTest::newRow("caracteres de controle")
        << QStringLiteral("A\x1B@B\r\nC\tD\x07\\\x1B") << QByteArray("A?@B\nC D??");
}

void TstImpressoraEscPos::textoTag()
{
    QFETCH(QString, texto);
    QFETCH(QByteArray, esperado);
    // Compared as spaced hex, so a failure shows control bytes in a readable form.
    QCOMPARE(imprimir(texto).toHex(' '), (inicio() + esperado).toHex(' '));
}

void TstImpressoraEscPos::paginaCodigo_data()
{
    QTest::addColumn<TPaginaCodigo>("pagina");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QByteArray>("esperado");
    // These rows carry inicio() themselves, since the table number changes with the page. The same
    // text shows the difference: 0x80 is "Ç" in CP850 and CP860 but "€" in CP1252, and the first
    // two lack the euro sign and print "?".
    QTest::newRow("CP850") << TPaginaCodigo::CP850 << QStringLiteral("Preço São € Ç")
                           << inicio(2) + "Pre" + bytes({0x87}) + "o S" + bytes({0xC6}) + "o ? " + bytes({0x80});
    QTest::newRow("CP860") << TPaginaCodigo::CP860 << QStringLiteral("Preço São € Ç")
                           << inicio(3) + "Pre" + bytes({0x87}) + "o S" + bytes({0x84}) + "o ? " + bytes({0x80});
    QTest::newRow("CP1252") << TPaginaCodigo::CP1252 << QStringLiteral("Preço São € Ç")
                            << inicio(16) + "Pre" + bytes({0xE7}) + "o S" + bytes({0xE3}) + "o " + bytes({0x80, ' ', 0xC7});
    // An accent typed apart from its letter still finds the page's letter.
    QTest::newRow("acento separado") << TPaginaCodigo::CP850 << QStringLiteral("Sa\u0303o")
                                     << inicio(2) + "S" + bytes({0xC6}) + "o";
    // Each missing character gives its own "?", and the text after them still prints.
    QTest::newRow("fora da página") << TPaginaCodigo::CP850 << QStringLiteral("日本 ok") << inicio(2) + "?? ok";
}

void TstImpressoraEscPos::paginaCodigo()
{
    QFETCH(TPaginaCodigo, pagina);
    QFETCH(QString, texto);
    QFETCH(QByteArray, esperado);
    QCOMPARE(imprimir(texto, pagina).toHex(' '), esperado.toHex(' '));
}

void TstImpressoraEscPos::destinos_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("valido");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("endereco");
    QTest::addColumn<int>("porta");
    using T = TDestinoImpressora::Tipo;
    // In the rows that are not valid the last three columns are fillers: destinos() returns before
    // it reads them.
    QTest::newRow("dispositivo") << "/dev/usb/lp0" << true << int(T::Dispositivo) << "/dev/usb/lp0" << 0;
    QTest::newRow("tcp com porta") << "tcp://10.0.0.5:9101" << true << int(T::Tcp) << "10.0.0.5" << 9101;
    // Spaces around the text are ignored, and 9100 is used when no port is written.
    QTest::newRow("tcp sem porta") << " tcp://impressora.local " << true << int(T::Tcp) << "impressora.local" << 9100;
    QTest::newRow("tcp com caminho") << "tcp://10.0.0.5:9100/x" << false << 0 << "" << 0;
    QTest::newRow("cups") << "cups:Recibos" << true << int(T::Cups) << "Recibos" << 0;
    QTest::newRow("arquivo") << "file:/tmp/r.bin" << true << int(T::Arquivo) << "/tmp/r.bin" << 0;
    // Bare port names are not targets by themselves: they need a line in the station's settings.
    QTest::newRow("nome de porta") << "USB" << false << 0 << "" << 0;
    QTest::newRow("nome windows") << "COM1" << false << 0 << "" << 0;
    QTest::newRow("cups sem fila") << "cups:" << false << 0 << "" << 0;
}

void TstImpressoraEscPos::destinos()
{
    QFETCH(QString, texto);
    QFETCH(bool, valido);
    QFETCH(int, tipo);
    QFETCH(QString, endereco);
    QFETCH(int, porta);
    const auto d = TDestinoImpressora::Ler(texto, 9600);
    QCOMPARE(d.has_value(), valido);
    if (!d)
        return;
    QCOMPARE(int(d->tipo), tipo);
    QCOMPARE(d->endereco, endereco);
    QCOMPARE(d->porta, porta);
    // The speed passed in comes back for each valid kind of target, TCP and file included.
    QCOMPARE(d->velocidade, 9600);
}

void TstImpressoraEscPos::portasDaEstacao()
{
    const QString ini = m_pasta.filePath(QStringLiteral("estacao.ini"));
    QFile f(ini);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The page name is in lower case here and "usb" is looked up in lower case below, so both
    // comparisons must ignore case.
    f.write("[CONEXAO]\nservidor=127.0.0.1\n[IMPRESSORAS]\nUSB=file:/tmp/recibo.bin\nCOM1=/dev/ttyS0\n"
            "pagina de codigo=cp860\n");
    f.close();
    const TImpressorasEstacao e = TImpressorasEstacao::Ler(ini);
    QCOMPARE(e.Pagina, TPaginaCodigo::CP860);
    QCOMPARE(e.Destino(QStringLiteral("usb"))->endereco, QStringLiteral("/tmp/recibo.bin"));
    // The speed comes from the caller, not from the ini file.
    QCOMPARE(e.Destino(QStringLiteral("COM1"), 19200)->velocidade, 19200);
    // A port text written as a target is used as it is.
    QCOMPARE(e.Destino(QStringLiteral("tcp://127.0.0.1:9100"))->tipo, TDestinoImpressora::Tipo::Tcp);
    QVERIFY(!e.Destino(QStringLiteral("LPT1")));
    // Without the section: CP850 and no port mapped.
    const TImpressorasEstacao vazia = TImpressorasEstacao::Ler(m_pasta.filePath(QStringLiteral("nao-existe.ini")));
    QCOMPARE(vazia.Pagina, TPaginaCodigo::CP850);
    QVERIFY(!vazia.Destino(QStringLiteral("USB")));
}

void TstImpressoraEscPos::tcpRecebeOsMesmosBytesQueArquivo()
{
    const QString texto = QStringLiteral("<centro><negrito>Orvik</negrito></centro>\nAção: 1\n");
    // Listening before Abrir, so the connection is accepted by the system and the bytes wait until
    // aceitarELer fetches them.
    const SoqueteTeste ouvinte = SoqueteTeste::escutando();
    QVERIFY(ouvinte.porta() > 0);
    {
        // The block ends the printer's life, and its destructor closes the port. The listener is
        // read after that, when no more bytes can come.
        TImpressoraEscPos impressora(estacao());
        QVERIFY2(impressora.Abrir(QStringLiteral("tcp://127.0.0.1:%1").arg(ouvinte.porta())),
                 qPrintable(impressora.UltimoErro()));
        QVERIFY(impressora.ImprimirTextoTag(texto));
        QVERIFY(impressora.Cortar());
    }
    const QByteArray pelaRede = ouvinte.aceitarELer();
    // The file holds the text alone, so the full cut (GS V A 0) that was sent over the network is
    // added by hand.
    const QByteArray esperado = imprimir(texto) + GS + "VA" + char(0);
    QCOMPARE(pelaRede.toHex(' '), esperado.toHex(' '));
}

void TstImpressoraEscPos::alvoQueNaoAbre_data()
{
    QTest::addColumn<QString>("porta");
    // Static, because the rows run after this function has returned and the port must go on
    // refusing them.
    static const SoqueteTeste recusa = SoqueteTeste::fechado();
    // The CUPS server named here refuses connections: no queue can exist.
    qputenv("CUPS_SERVER", QByteArray("127.0.0.1:") + QByteArray::number(recusa.porta()));
    QTest::newRow("porta tcp recusada") << QStringLiteral("tcp://127.0.0.1:%1").arg(recusa.porta());
    QTest::newRow("dispositivo que não existe") << QStringLiteral("/dev/orvik-impressora-inexistente");
    QTest::newRow("pasta que não existe") << QStringLiteral("file:/nao/existe/recibo.bin");
    QTest::newRow("fila cups") << QStringLiteral("cups:Recibos");
    QTest::newRow("porta sem destino na estação") << QStringLiteral("USB");
}

void TstImpressoraEscPos::alvoQueNaoAbre()
{
    QFETCH(QString, porta);
    TImpressoraEscPos impressora(estacao());
    QVERIFY(!impressora.Abrir(porta));
    QVERIFY(!impressora.Aberta());
    QVERIFY(!impressora.UltimoErro().isEmpty());
    // Printing on a port that did not open has to report failure as well.
    QVERIFY(!impressora.ImprimirTextoTag(QStringLiteral("x")));
}

void TstImpressoraEscPos::escritaQueFalhaNaoSegue()
{
    // /dev/full opens but takes no byte.
    TImpressoraEscPos impressora(estacao());
    QVERIFY(impressora.Abrir(QStringLiteral("file:/dev/full")));
    // The failure must show in the print call itself, not first at the close.
    QVERIFY(!impressora.ImprimirTextoTag(QStringLiteral("Recibo\n")));
    QVERIFY2(impressora.UltimoErro().contains(QLatin1String("escrita")), qPrintable(impressora.UltimoErro()));
    // Closing after a failed write still succeeds and leaves the printer closed.
    QVERIFY(impressora.Fechar());
    QVERIFY(!impressora.Aberta());
}

void TstImpressoraEscPos::logDeChamadasEBytes()
{
    const QString log = m_pasta.filePath(QStringLiteral("impressora.log"));
    const QString saida = m_pasta.filePath(QStringLiteral("log.bin"));
    {
        TImpressoraEscPos impressora(estacao());
        impressora.DefinirLog(true, log);
        QVERIFY(impressora.Abrir(QStringLiteral("file:") + saida));
        QVERIFY(impressora.ImprimirTextoTag(QStringLiteral("<negrito>A</negrito>")));
        // EnviarBytes runs with the log off and must leave no line. Turning the log on again
        // appends to the same file, so the earlier lines survive.
        impressora.DefinirLog(false);
        QVERIFY(impressora.EnviarBytes(QByteArray("\x1Bp", 2)));
        impressora.DefinirLog(true, log);
        QVERIFY(impressora.Cortar(TCorte::Parcial));
    }
    const QStringList linhas = QString::fromUtf8(lerArquivo(log)).split(u'\n', Qt::SkipEmptyParts);
    // Abrir, ImprimirTextoTag, Cortar and Fechar. The last one comes from the destructor at the
    // end of the block.
    QCOMPARE(linhas.size(), 4);
    // Each line: date, time, call, result and the bytes sent (no dates compared).
    QVERIFY2(linhas[0].section(u' ', 2).startsWith(QLatin1String("Abrir ok")), qPrintable(linhas[0]));
    // section(' ', 2) skips the date and the time. The reset and code page travel with the first
    // text after opening, and the cut that follows does not repeat them.
    QCOMPARE(linhas[1].section(u' ', 2), QStringLiteral("ImprimirTextoTag ok 1B 40 1B 74 02 1B 45 01 41 1B 45 00"));
    QCOMPARE(linhas[2].section(u' ', 2), QStringLiteral("Cortar ok 1D 56 42 00"));
    QCOMPARE(linhas[3].section(u' ', 2), QStringLiteral("Fechar ok"));
}

// Starts a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TstImpressoraEscPos)

#include "tst_impressoraescpos.moc"
