/*
 * Checks that BibliotecaTardia finds and calls a function of a real library, and that a missing
 * library or function raises an Exception with a Portuguese message naming what is missing. The
 * failing cases run from a data table through one shared test body.
 */
#include "bibliotecatardia.h"
#include "excecoes.h"

#include <QTest>

#include <cstring>

class TstBibliotecaTardia final : public QObject
{
    Q_OBJECT

private slots:
    void abreEChama();
    void faltasDitasEmPortugues_data();
    void faltasDitasEmPortugues();
};

void TstBibliotecaTardia::abreEChama()
{
    const BibliotecaTardia c("libc.so.6");
    // decltype gives funcao the exact signature of strlen, so the returned function can be called
    // directly.
    QCOMPARE(c.funcao<decltype(std::strlen)>("strlen")("orvik"), size_t(5));
}

void TstBibliotecaTardia::faltasDitasEmPortugues_data()
{
    QTest::addColumn<QString>("biblioteca");
    QTest::addColumn<QString>("funcao");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("library missing") << "libnaoexiste-orvik.so.1"
                                     << "f"
                                     << "A biblioteca libnaoexiste-orvik.so.1 não pôde ser carregada; verifique a "
                                        "instalação do sistema.";
    // This library does open, so the row reaches the function lookup and its different message.
    QTest::newRow("function missing") << "libc.so.6"
                                      << "funcao_que_nao_existe"
                                      << "A biblioteca libc.so.6 não tem a função funcao_que_nao_existe; verifique "
                                         "a instalação do sistema.";
}

void TstBibliotecaTardia::faltasDitasEmPortugues()
{
    QFETCH(QString, biblioteca);
    QFETCH(QString, funcao);
    QFETCH(QString, mensagem);
    const QByteArray nome = biblioteca.toUtf8();
    // Built outside the try block: a missing library must be reported by funcao, not by the
    // constructor. The named byte array outlives the object that received its pointer.
    const BibliotecaTardia b(nome.constData());
    // Asked twice: a library that failed to open stays failed, and says so.
    for (int i = 0; i < 2; ++i) {
        try {
            b.funcao<void()>(funcao.toUtf8().constData());
            QFAIL("no error");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), mensagem);
        }
    }
}

QTEST_GUILESS_MAIN(TstBibliotecaTardia)
#include "tst_bibliotecatardia.moc"
