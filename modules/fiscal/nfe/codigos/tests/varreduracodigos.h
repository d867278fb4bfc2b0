#pragma once

// A sweep over every value of one code conversion, both ways, against the
// codes written out again in the test: a slip in either table shows as the
// ordinal whose code differs.

#include <QHash>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QTest>

// Codes that read back as another ordinal than the one that wrote them.
using Releituras = QHash<QString, int>;

// A conversion seen through ordinals, so one data table holds every pair.
// Either direction may be missing for the routines that have only one.
struct ConversaoCodigos
{
    QString (*paraTexto)(int) = nullptr;
    int (*deTexto)(bool &, const QString &) = nullptr;
};
Q_DECLARE_METATYPE(ConversaoCodigos)

template <typename E>
E argumento(QString (*)(E));

template <auto ParaTexto>
ConversaoCodigos soParaTexto()
{
    using E = decltype(argumento(ParaTexto));
    return {[](int v) { return ParaTexto(static_cast<E>(v)); }};
}

template <auto DeTexto>
ConversaoCodigos soDeTexto()
{
    return {nullptr, [](bool &ok, const QString &s) { return static_cast<int>(DeTexto(ok, s)); }};
}

template <auto ParaTexto, auto DeTexto>
ConversaoCodigos par()
{
    return {soParaTexto<ParaTexto>().paraTexto, soDeTexto<DeTexto>().deTexto};
}

// Columns of a sweep row:
// - codigos: the code of each ordinal in declaration order ("" when the value
//   writes nothing); every value of the enumeration is listed;
// - padrao: the ordinal an unknown text reads as (with ok false);
// - vazio: the ordinal the empty text reads as with ok true, or -1 when the
//   empty text is unknown;
// - releitura: codes that read back as another ordinal (-1: read as unknown).
inline void colunasVarredura()
{
    QTest::addColumn<ConversaoCodigos>("conversao");
    QTest::addColumn<QStringList>("codigos");
    QTest::addColumn<int>("padrao");
    QTest::addColumn<int>("vazio");
    QTest::addColumn<Releituras>("releitura");
}

inline void linhaVarredura(const char *nome, ConversaoCodigos conversao, const QStringList &codigos,
                           int padrao, int vazio = -1, const Releituras &releitura = {})
{
    QTest::newRow(nome) << conversao << codigos << padrao << vazio << releitura;
}

inline void lerComo(const ConversaoCodigos &conversao, const QString &texto, int esperado,
                    bool okEsperado)
{
    bool ok = !okEsperado;
    const int lido = conversao.deTexto(ok, texto);
    QVERIFY2(lido == esperado && ok == okEsperado,
             qPrintable(QStringLiteral("\"%1\" read as %2 (ok %3), expected %4 (ok %5)")
                            .arg(texto)
                            .arg(lido)
                            .arg(ok)
                            .arg(esperado)
                            .arg(okEsperado)));
}

inline void varrer()
{
    QFETCH(ConversaoCodigos, conversao);
    QFETCH(QStringList, codigos);
    QFETCH(int, padrao);
    QFETCH(int, vazio);
    QFETCH(Releituras, releitura);

    if (conversao.paraTexto) {
        for (int v = 0; v < codigos.size(); ++v) {
            const QString escrito = conversao.paraTexto(v);
            QVERIFY2(escrito == codigos.at(v),
                     qPrintable(QStringLiteral("ordinal %1 wrote \"%2\", expected \"%3\"")
                                    .arg(v)
                                    .arg(escrito, codigos.at(v))));
        }
        // A value outside the enumeration has no row.
        QCOMPARE(conversao.paraTexto(codigos.size()), QString());
    }
    if (!conversao.deTexto)
        return;

    for (int v = 0; v < codigos.size(); ++v) {
        const QString &codigo = codigos.at(v);
        if (codigo.isEmpty())
            continue;
        const int esperado = releitura.value(codigo, v);
        const bool ok = esperado >= 0;
        for (const QString &texto : {codigo, codigo.toLower(), codigo.toUpper()}) {
            lerComo(conversao, texto, ok ? esperado : padrao, ok);
            if (QTest::currentTestFailed())
                return;
        }
    }
    lerComo(conversao, QStringLiteral("@"), padrao, false);
    if (QTest::currentTestFailed())
        return;
    lerComo(conversao, QString(), vazio >= 0 ? vazio : padrao, vazio >= 0);
}

// Single readings the sweep does not reach: codes no value writes, and the
// documented rows spelled out.
inline void colunasLeitura()
{
    QTest::addColumn<ConversaoCodigos>("conversao");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("valor");
    QTest::addColumn<bool>("ok");
}

inline void linhaLeitura(const char *nome, ConversaoCodigos conversao, const QString &texto,
                         int valor, bool ok)
{
    QTest::newRow(nome) << conversao << texto << valor << ok;
}

inline void ler()
{
    QFETCH(ConversaoCodigos, conversao);
    QFETCH(QString, texto);
    QFETCH(int, valor);
    QFETCH(bool, ok);
    lerComo(conversao, texto, valor, ok);
}
