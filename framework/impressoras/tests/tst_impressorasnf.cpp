/*
 * Saves printer profiles, prints through them and checks three results: the bytes in the output
 * file, the message boxes the session collected and the printer log. gravarPerfil stores a profile
 * and returns its key, and imprimir loads a new object by that key, so what prints is what was
 * stored. Before each test init() empties the scene and points the port "USB" of conexao.ini at
 * m_saida, and cleanup() fails the test on errors nobody expected. The session has to start first,
 * in initTestCase.
 */
#include "arquivoini.h"
#include "dmbelvane.h"
#include "excecoes.h"
#include "sessaoteste.h"
#include "uobjimpressorasnf.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QByteArray ESC("\x1B", 1);
const QByteArray GS("\x1D", 1);
// Prefix of the receipt's variable names as a layout writes them between << and >>.
const QString comprovante = QStringLiteral("TVariaveisImpressaoComprovanteViagem.");

QByteArray inicio(int pagina = 2)
{
    return ESC + '@' + ESC + 't' + char(pagina);
}

QByteArray lerArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The defaults describe a profile that prints to the output file, with cut, drawer and log off. A
// test changes just the fields it is about.
struct Perfil
{
    TMarcasImpressorasNF marca = minfEpson;
    QString porta = QStringLiteral("USB");
    QString layout;
    bool guilhotina = false;
    bool gaveta = false;
    bool log = false;
    QString caminhoLog;
};

// Starts from key 0 and reads the key after Gravar, so each call gives the profile to be loaded
// later. The positions 2 and 3 of brand and model, and the speed 115200, are the ones
// perfilGravadoELido reads back.
int gravarPerfil(const Perfil &p)
{
    TImpressorasNF perfil(0);
    perfil.setDescricao(QStringLiteral("Balcão"));
    perfil.SetMarcaImpressoraNF(2, p.marca);
    perfil.SetModeloImpressoraNF(3, mepnfTM_T20);
    perfil.setPorta(p.porta);
    perfil.setVelocidade(115200);
    perfil.setUsarGuilhotina(p.guilhotina);
    perfil.setUsarGaveta(p.gaveta);
    perfil.setAtivarLog(p.log);
    perfil.setCaminhoLog(p.caminhoLog);
    perfil.setLayout(p.layout);
    perfil.Gravar();
    return perfil.Chave();
}

// The file descriptors of this process open on `caminho`.
int descritoresAbertos(const QString &caminho)
{
    // On Linux each entry here is a symbolic link to what the descriptor has open, so counting the
    // links that point to the path counts the open handles.
    int n = 0;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    // QDir::System keeps links whose target is no ordinary file, such as devices, sockets and
    // pipes. /dev/full would be missed without it.
    for (const QString &fd : fds.entryList(QDir::NoDotAndDotDot | QDir::System | QDir::Files)) {
        if (QFile::symLinkTarget(fds.filePath(fd)) == caminho)
            ++n;
    }
    return n;
}

} // namespace

// Printer profiles on the stand-in printing their layouts through a file
// target: the bytes against goldens, and what happens when something fails.
class TstImpressorasNF final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void perfilGravadoELido();
    void listaVariaveis();
    void comprovanteCompleto();
    void variaveis_data();
    void variaveis();
    void empresaEUsuarioDaSessao();
    void portaQueNaoAbre();
    void outraMarcaNaoImprime();
    void impressaoQueFalhaNaoCortaNemAbreGaveta();
    void logSoComArquivoExistente();

private:
    // This workstation's [IMPRESSORAS]: "USB" goes to the output file.
    void configurarEstacao(const QString &pagina = QStringLiteral("CP850"));
    bool imprimir(int perfil, const TVariaveisImpressaoComprovanteViagem &v = {});

    std::unique_ptr<SessaoTeste> m_sessao;
    QTemporaryDir m_pasta;
    // The file behind the port "USB". It is removed before each test, so its existence shows that
    // the current one printed.
    QString m_saida;
};

void TstImpressorasNF::initTestCase()
{
    m_sessao = std::make_unique<SessaoTeste>();
    QVERIFY2(m_sessao->pronta(), qPrintable(m_sessao->erro()));
    QVERIFY(m_pasta.isValid());
    // Must be set before the first init(), which removes this file and writes its path into
    // conexao.ini.
    m_saida = m_pasta.filePath(QStringLiteral("recibo.bin"));
}

// Qt Test calls this before each data row too. It brings the page back to CP850, so a row that
// chose CP1252 does not affect the next test.
void TstImpressorasNF::init()
{
    m_sessao->tirarCaixas();
    QFile::remove(m_saida);
    configurarEstacao();
}

void TstImpressorasNF::cleanup()
{
    // An error collected during a test or data row fails that one, even when its own checks
    // passed.
    QVERIFY2(m_sessao->errosInesperados.isEmpty(), qPrintable(m_sessao->errosInesperados.join('\n')));
    m_sessao->errosInesperados.clear();
}

void TstImpressorasNF::configurarEstacao(const QString &pagina)
{
    TArquivoIni ini;
    // The file is read before it is written, so that the settings beside these two are carried
    // over. A failed QVERIFY marks the test as failed but leaves only this helper.
    QVERIFY(ini.Ler(Tdm::CaminhoArquivoConexao()));
    ini.EscreverTexto(QStringLiteral("IMPRESSORAS"), QStringLiteral("USB"), QStringLiteral("file:") + m_saida);
    ini.EscreverTexto(QStringLiteral("IMPRESSORAS"), QStringLiteral("pagina de codigo"), pagina);
    QVERIFY(ini.Gravar(Tdm::CaminhoArquivoConexao(), nullptr));
}

bool TstImpressorasNF::imprimir(int perfil, const TVariaveisImpressaoComprovanteViagem &v)
{
    TImpressorasNF impressora(perfil);
    return impressora.Imprimir(v);
}

void TstImpressorasNF::perfilGravadoELido()
{
    Perfil p;
    p.marca = minBematech;
    p.layout = QStringLiteral("linha 1\nlinha 2");
    p.guilhotina = true;
    const int chave = gravarPerfil(p);
    // A second object built from the key alone, so the values come from the stored record and not
    // from the one that wrote it.
    const TImpressorasNF lido(chave);
    QCOMPARE(lido.GetMarcaImpressoraNF(2), minBematech);
    QCOMPARE(lido.GetModeloImpressoraNF(3), mepnfTM_T20);
    QCOMPARE(lido.Porta(), QStringLiteral("USB"));
    QCOMPARE(lido.Velocidade(), 115200);
    QVERIFY(lido.UsarGuilhotina());
    QVERIFY(!lido.UsarGaveta());
    QCOMPARE(lido.Layout(), p.layout);
}

void TstImpressorasNF::listaVariaveis()
{
    const QStringList lista = TImpressorasNF::ListaVariaveis();
    // The positions fix the order: the company's names end at 8, and the receipt's run from 9 to
    // 26. A variable added in between shifts them and has to be reflected here.
    QCOMPARE(lista.size(), 27);
    QCOMPARE(lista.first(), QStringLiteral("TVariaveisImpressaoEmpresa.RazaoSocial"));
    QCOMPARE(lista[8], QStringLiteral("TVariaveisImpressaoEmpresa.UsuarioLogado"));
    QCOMPARE(lista[9], comprovante + QStringLiteral("NomeMotorista"));
    QCOMPARE(lista[22], comprovante + QStringLiteral("Paradas"));
    QCOMPARE(lista.last(), comprovante + QStringLiteral("PercentualDesconto"));
}

void TstImpressorasNF::comprovanteCompleto()
{
    Perfil p;
    p.guilhotina = true;
    p.gaveta = true;
    // Covers a variable inside tags, a variable name in lower case and a last line without a line
    // end.
    p.layout = QStringLiteral("<centro><negrito><<TVariaveisImpressaoEmpresa.NomeFantasia>></negrito></centro>\n"
                              "CNPJ: <<tvariaveisimpressaoempresa.cnpj>>\n"
                              "Motorista: <<TVariaveisImpressaoComprovanteViagem.NomeMotorista>>\n"
                              "<expandido><<TVariaveisImpressaoComprovanteViagem.ValorTotal>></expandido>");
    TVariaveisImpressaoComprovanteViagem v;
    v.NomeMotorista = QStringLiteral("João");
    v.ValorTotal = QStringLiteral("Valor total pago R$ 42,00");
    QVERIFY(imprimir(gravarPerfil(p), v));
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    // Bold is sent before the alignment although <centro> is written first: the alignment waits
    // for the first text of the line. Bold ends before the line feed, the alignment after it. The
    // layout stops after </expandido>, and the final "\n" is added by the print.
    const QByteArray esperado = inicio() + ESC + "E\x01" + ESC + "a\x01" + "Orvik Demonstra\x87\xC6o" + ESC
                                + QByteArray("E\x00", 2) + "\n" + ESC + QByteArray("a\x00", 2)
                                + "CNPJ: 12.345.678/0001-95\nMotorista: Jo\xC6o\n" + GS + "!\x10"
                                + "Valor total pago R$ 42,00" + GS + QByteArray("!\x00", 2) + "\n"
                                // The cut, then the drawer.
                                + GS + "VA" + char(0) + ESC + "p" + char(0) + "\x19\xFA";
    QCOMPARE(lerArquivo(m_saida).toHex(' '), esperado.toHex(' '));
}

void TstImpressorasNF::variaveis_data()
{
    QTest::addColumn<QString>("pagina");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("motorista");
    QTest::addColumn<QByteArray>("esperado");
    const QString motorista = QStringLiteral("<<TVariaveisImpressaoComprovanteViagem.NomeMotorista>>");
    QTest::newRow("nome em minúsculas") << "CP850" << motorista.toLower() << "Ana" << QByteArray("Ana\n");
    QTest::newRow("variável repetida") << "CP850" << motorista + u'-' + motorista << "Ana" << QByteArray("Ana-Ana\n");
    // A misspelled name stays in the print as written, brackets included, and the print still
    // succeeds.
    QTest::newRow("nome que não é variável")
        << "CP850" << "<<TVariaveisImpressaoComprovanteViagem.NomeMotorsta>>" << "Ana"
        << QByteArray("<<TVariaveisImpressaoComprovanteViagem.NomeMotorsta>>\n");
    // The layout's own backslash prints and escapes nothing: the tag after it holds.
    QTest::newRow("barras do layout") << "CP850" << "C:\\recibos\\<negrito>x" << ""
                                      << QByteArray("C:\\recibos\\") + ESC + "E\x01x\n" + ESC + QByteArray("E\x00", 2);
    // Tags count only in the layout: inside a value they print as text.
    QTest::newRow("valor com tag") << "CP850" << motorista << "<negrito>Ana</negrito>"
                                   << QByteArray("<negrito>Ana</negrito>\n");
    QTest::newRow("valor com barra invertida") << "CP850" << motorista << "a\\<b\\\\" << QByteArray("a\\<b\\\\\n");
    // Both ESC bytes become "?", so a value cannot send the printer a command such as a reset.
    QTest::newRow("valor com ESC") << "CP850" << motorista << QStringLiteral("A\x1B@\x1Bp") << QByteArray("A?@?p\n");
    // A value put into the layout is not searched for variables again.
    QTest::newRow("valor com outra variável")
        << "CP850" << motorista << "<<TVariaveisImpressaoEmpresa.CNPJ>>"
        << QByteArray("<<TVariaveisImpressaoEmpresa.CNPJ>>\n");
    QTest::newRow("valor em várias linhas") << "CP850" << motorista << "Parada 1\nParada 2"
                                            << QByteArray("Parada 1\nParada 2\n");
    // The same name in two pages: "ã" is 0x84 in CP860 and 0xE3 in CP1252, "Á" is 0x86 and 0xC1.
    QTest::newRow("acentos em CP860") << "CP860" << motorista << "João Ávila" << QByteArray("Jo\x84o \x86vila\n");
    QTest::newRow("acentos em CP1252") << "CP1252" << motorista << "João Ávila" << QByteArray("Jo\xE3o \xC1vila\n");
}

void TstImpressorasNF::variaveis()
{
    QFETCH(QString, pagina);
    QFETCH(QString, layout);
    QFETCH(QString, motorista);
    QFETCH(QByteArray, esperado);
    // Replaces the CP850 set by init(), and has to come before the print, which uses the station's
    // page.
    configurarEstacao(pagina);
    Perfil p;
    p.layout = layout;
    TVariaveisImpressaoComprovanteViagem v;
    v.NomeMotorista = motorista;
    QVERIFY(imprimir(gravarPerfil(p), v));
    // The table number expected in the start bytes: 2, 3 or 16, as in NumeroEscPos.
    const int numero = pagina == u"CP850" ? 2 : pagina == u"CP860" ? 3 : 16;
    QCOMPARE(lerArquivo(m_saida).toHex(' '), (inicio(numero) + esperado).toHex(' '));
}

void TstImpressorasNF::empresaEUsuarioDaSessao()
{
    Perfil p;
    p.layout = QStringLiteral("<<TVariaveisImpressaoEmpresa.UsuarioLogado>>|<<TVariaveisImpressaoEmpresa.DataHora>>|"
                              "<<TVariaveisImpressaoEmpresa.Endereco>>");
    // No receipt values are passed: the three variables are filled from the session and the clock.
    QVERIFY(imprimir(gravarPerfil(p)));
    // mid(5) skips the reset and code page, and trimmed() drops the added line end. Reading the
    // CP850 bytes as Latin-1 holds for plain ASCII, so the address is compared by its unaccented
    // beginning.
    const QStringList partes = QString::fromLatin1(lerArquivo(m_saida).mid(5)).trimmed().split(u'|');
    QCOMPARE(partes.size(), 3);
    QCOMPARE(partes[0], m_sessao->servidor().usuario());
    // The moment of printing is not known in advance, so the form dd/dd/dddd dd:dd:dd is checked
    // instead of the value.
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d$")).match(partes[1]).hasMatch(),
             qPrintable(partes[1]));
    QVERIFY2(partes[2].startsWith(QLatin1String("Rua das Flores")), qPrintable(partes[2]));
}

void TstImpressorasNF::portaQueNaoAbre()
{
    Perfil p;
    // configurarEstacao maps only "USB", so this name finds no target. The result is false and one
    // message box that names model and port, with no exception.
    p.porta = QStringLiteral("COM9");
    p.layout = QStringLiteral("x");
    QVERIFY(!imprimir(gravarPerfil(p)));
    QCOMPARE(m_sessao->tirarCaixas(),
             QStringList{QStringLiteral("Ops! | Erro ao tentar se comunicar com a impressora Epson TM-T20 através da porta COM9.")});
}

void TstImpressorasNF::outraMarcaNaoImprime()
{
    // Neither brand prints: the answer is false, without a message box and without creating the
    // output file.
    for (TMarcasImpressorasNF marca : {minfOutras, minBematech}) {
        Perfil p;
        p.marca = marca;
        p.layout = QStringLiteral("x");
        QVERIFY(!imprimir(gravarPerfil(p)));
        QCOMPARE(m_sessao->tirarCaixas(), QStringList());
        QVERIFY(!QFile::exists(m_saida));
    }
}

void TstImpressorasNF::impressaoQueFalhaNaoCortaNemAbreGaveta()
{
    const QString log = m_pasta.filePath(QStringLiteral("falha.log"));
    // The log has to exist beforehand, since the print does not create it. The temporary QFile
    // closes at the end of the statement and leaves an empty file.
    QFile(log).open(QIODevice::WriteOnly);
    Perfil p;
    // Opens, and takes no byte.
    p.porta = QStringLiteral("file:/dev/full");
    p.layout = QStringLiteral("Recibo");
    p.guilhotina = true;
    p.gaveta = true;
    p.log = true;
    p.caminhoLog = log;
    const int chave = gravarPerfil(p);
    // Unlike a port that does not open, a failed write shows its box and then leaves through
    // EAbort.
    QVERIFY_THROWS_EXCEPTION(EAbort, imprimir(chave));
    QCOMPARE(m_sessao->tirarCaixas(), QStringList{QStringLiteral("Ops! | Ocorreu um erro ao realizar a impressão.")});
    QStringList chamadas;
    for (const QString &linha : QString::fromUtf8(lerArquivo(log)).split(u'\n', Qt::SkipEmptyParts))
        chamadas.append(linha.section(u' ', 2, 3));
    // Cut and drawer are on in the profile, yet neither appears after the failed text, while the
    // port is still closed.
    QCOMPARE(chamadas, QStringList({QStringLiteral("ImprimirTextoTag falhou"), QStringLiteral("Fechar ok")}));
    // No handle may stay open after the exception.
    QCOMPARE(descritoresAbertos(QStringLiteral("/dev/full")), 0);
}

void TstImpressorasNF::logSoComArquivoExistente()
{
    const QString log = m_pasta.filePath(QStringLiteral("impressora.log"));
    Perfil p;
    p.layout = QStringLiteral("A");
    p.log = true;
    p.caminhoLog = log;
    const int chave = gravarPerfil(p);
    QVERIFY(imprimir(chave));
    // The print succeeds although the log file is missing, and it does not create it.
    QVERIFY(!QFile::exists(log));
    QFile(log).open(QIODevice::WriteOnly);
    QVERIFY(imprimir(chave));
    const QString texto = QString::fromUtf8(lerArquivo(log));
    // Five start bytes, 41 for "A" and the added line feed 0A.
    QVERIFY2(texto.contains(QLatin1String("ImprimirTextoTag ok 1B 40 1B 74 02 41 0A")), qPrintable(texto));
    // A profile with the log off leaves the file as it is.
    p.log = false;
    QVERIFY(imprimir(gravarPerfil(p)));
    QCOMPARE(QString::fromUtf8(lerArquivo(log)), texto);
}

int main(int argc, char *argv[])
{
    // Widgets need a QApplication. Built before the test object, it also outlives the session that
    // object holds.
    QApplication aplicacao(argc, argv);
    TstImpressorasNF teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_impressorasnf.moc"
