/*
 * Builds a table of search conditions, each entry paired with the filter text expected for it.
 * Text becomes a CONTAINING test without regard to case and with apostrophes doubled, dates change
 * from slashes to dots, a decimal comma becomes a point and integers keep just their digits. A
 * date or real that can't be converted turns into a test of the main table's key for null, while
 * an integer without digits tests its own column for null.
 */
#pragma once

// Filters that the client's writer produces and the server's reader must
// accept, shared by both sides' tests. Each vector: the rows as the search
// dialog hands them over, the alias of the main table, the filter text.

#include "escritorfiltro.h"

#include <QList>
#include <QString>

struct VetorFiltro
{
    const char *nome;
    // Conditions are joined with AND in list order.
    QList<CondicaoFiltro> condicoes;
    // Qualifies the key when a value is refused: with ENT, 31/02/2020 gives ENT.CHAVE IS NULL;
    // with no alias, "ontem" gives plain CHAVE IS NULL.
    QString alias;
    // Empty in the first case, where both texts are empty: a condition left blank adds nothing to
    // the filter.
    QString filtro;
};

inline QList<VetorFiltro> vetoresFiltro()
{
    const auto c = [](const char *expressao, const char *operador, const QString &texto, TFieldType tipo) {
        return CondicaoFiltro{QString::fromUtf8(expressao), QString::fromLatin1(operador), texto, tipo};
    };
    // The values in each entry follow the order of the fields of VetorFiltro. The integer "a4b2"
    // keeps 4 and 2 and is written quoted as '42'; the real "12,5" is written unquoted as 12.5,
    // while "12.5" typed with a point is refused.
    return {
        {"todos os textos vazios", {c("TDESCRICAO", "=", QString(), ftString), c("CHAVE", ">", QString(), ftInteger)}, {}, {}},
        {"texto contém, sem caixa", {c("tdescricao", "=", QStringLiteral("natal"), ftString)}, {},
         QStringLiteral("UPPER(TDESCRICAO) CONTAINING UPPER('natal')")},
        {"texto ignora o operador", {c("TDESCRICAO", ">", QStringLiteral("a"), ftWideString)}, {},
         QStringLiteral("UPPER(TDESCRICAO) CONTAINING UPPER('a')")},
        {"apóstrofo dobrado", {c("TDESCRICAO", "=", QStringLiteral("d'Oeste"), ftString)}, {},
         QStringLiteral("UPPER(TDESCRICAO) CONTAINING UPPER('d''Oeste')")},
        {"tentativa de fechar o literal",
         {c("TDESCRICAO", "=", QStringLiteral("x') OR 1=1; DELETE FROM TFERIADOS --"), ftString)}, {},
         QStringLiteral("UPPER(TDESCRICAO) CONTAINING UPPER('x'') OR 1=1; DELETE FROM TFERIADOS --')")},
        {"data válida", {c("ENT.DDATANASCIMENTO", ">=", QStringLiteral("01/02/1990"), ftDate)}, {},
         QStringLiteral("ENT.DDATANASCIMENTO >= '01.02.1990'")},
        {"data e hora", {c("DDATAHORA", "<", QStringLiteral("25/12/2020 10:30"), ftDateTime)}, {},
         QStringLiteral("DDATAHORA < '25.12.2020 10:30'")},
        {"data impossível", {c("ENT.DDATANASCIMENTO", "=", QStringLiteral("31/02/2020"), ftDate)}, QStringLiteral("ENT"),
         QStringLiteral("ENT.CHAVE IS NULL")},
        {"data que não é data", {c("DDATA", "=", QStringLiteral("ontem"), ftDate)}, {}, QStringLiteral("CHAVE IS NULL")},
        {"real com vírgula", {c("NVALOR", ">", QStringLiteral("12,5"), ftFloat)}, {}, QStringLiteral("NVALOR > 12.5")},
        {"real com ponto", {c("NVALOR", "=", QStringLiteral("12.5"), ftFloat)}, {}, QStringLiteral("CHAVE IS NULL")},
        {"real com duas vírgulas", {c("NVALOR", "=", QStringLiteral("1,2,5"), ftCurrency)}, {},
         QStringLiteral("CHAVE IS NULL")},
        {"vírgula sozinha", {c("NVALOR", "=", QStringLiteral(","), ftFloat)}, {}, QStringLiteral("CHAVE IS NULL")},
        {"inteiro só com os dígitos", {c("CHAVE", "<=", QStringLiteral("a4b2"), ftInteger)}, {},
         QStringLiteral("CHAVE <= '42'")},
        {"inteiro sem dígitos", {c("NCHBAIRRO", "=", QStringLiteral("nenhum"), ftInteger)}, {},
         QStringLiteral("NCHBAIRRO IS NULL")},
        {"duas linhas com AND",
         {c("TDESCRICAO", "=", QStringLiteral("dia"), ftString), c("CHAVE", ">", QStringLiteral("3"), ftInteger)}, {},
         QStringLiteral("UPPER(TDESCRICAO) CONTAINING UPPER('dia') AND CHAVE > '3'")},
        {"expressão com vírgula",
         {c("PVI.NVALOR * COALESCE(C.NVALOR, 1)", ">", QStringLiteral("100"), ftFloat)}, {},
         QStringLiteral("PVI.NVALOR * COALESCE(C.NVALOR, 1) > 100")},
        {"expressão de texto", {c("NDIAFERIADO || '/' || NMESFERIADO", "=", QStringLiteral("25/12"), ftString)}, {},
         QStringLiteral("UPPER(NDIAFERIADO || '/' || NMESFERIADO) CONTAINING UPPER('25/12')")},
    };
}
