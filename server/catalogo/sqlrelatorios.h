#pragma once

#include "areacatalogo.h"
#include "errorequisicao.h"
#include "unttipos.h"
#include "unttiposcadastro.h"

#include <iterator>

// Pieces shared by the report queries. They read alike on SQLite, where
// dates and date-times are ISO texts, and on PostgreSQL, where they are DATE
// and TIMESTAMP: both write a date cast to text as "yyyy-MM-dd HH:mm:ss".
namespace SqlRelatorios {

// The query with the types of the columns it computes, whose names the
// reports fix (VALOR_BASE, DATA, MOTORISTA...) and no table declares.
inline Consulta comColunas(Consulta consulta, QList<Coluna> colunas)
{
    consulta.colunas = std::move(colunas);
    return consulta;
}

inline QString textoIso(const QString &coluna)
{
    return QStringLiteral("CAST(%1 AS VARCHAR(19))").arg(coluna);
}

// "yyyy-MM-dd" of a date or date-time (answer it as a date).
inline QString dia(const QString &coluna)
{
    return QStringLiteral("SUBSTR(%1, 1, 10)").arg(textoIso(coluna));
}

// "HH:MM" of a date-time.
inline QString horaDe(const QString &coluna)
{
    return QStringLiteral("SUBSTR(%1, 12, 5)").arg(textoIso(coluna));
}

// Whole minutes of a time of day kept as a fraction of a day.
inline QString minutos(const QString &fracao)
{
    return QStringLiteral("CAST(ROUND((%1) * 1440) AS INTEGER)").arg(fracao);
}

inline QString doisDigitos(const QString &numero)
{
    return QStringLiteral("(CASE WHEN (%1) < 10 THEN '0' ELSE '' END || CAST(%1 AS VARCHAR(4)))").arg(numero);
}

// "HH:MM" of a time of day kept as a fraction of a day; null stays null.
inline QString horaFracao(const QString &coluna)
{
    const QString m = minutos(coluna);
    return QStringLiteral("(CASE WHEN %1 IS NULL THEN NULL ELSE %2 || ':' || %3 END)")
        .arg(coluna, doisDigitos(QStringLiteral("%1 / 60").arg(m)),
             doisDigitos(QStringLiteral("%1 - (%1 / 60) * 60").arg(m)));
}

// The month of a date, in words ("março").
inline QString mesPorExtenso(const QString &coluna)
{
    static const char *const meses[] = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                                         "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};
    QString sql = QStringLiteral("(CASE SUBSTR(%1, 6, 2)").arg(textoIso(coluna));
    for (int i = 0; i < 12; ++i)
        sql += QStringLiteral(" WHEN '%1' THEN '%2'").arg(i + 1, 2, 10, QLatin1Char('0')).arg(QString::fromUtf8(meses[i]));
    return sql + QStringLiteral(" END)");
}

// "Sim" or "Não" of a logical column (null is "Não").
inline QString simNao(const QString &coluna)
{
    return QStringLiteral("(CASE WHEN COALESCE(%1, 0) = 1 THEN 'Sim' ELSE 'Não' END)").arg(coluna);
}

// The text of an ordinal from a list of texts; other values are empty.
template <typename Textos>
QString textoDoOrdinal(const QString &coluna, const Textos &textos)
{
    QString sql = QStringLiteral("(CASE %1").arg(coluna);
    int ordinal = 0;
    for (const char *texto : textos)
        sql += QStringLiteral(" WHEN %1 THEN '%2'")
                   .arg(ordinal++)
                   .arg(QString::fromUtf8(texto).replace(u'\'', QStringLiteral("''")));
    return sql + QStringLiteral(" ELSE '' END)");
}

// A fixed list of codes and texts as the rows (IINDICE_ITEM, TDESCRICAO)
// of a union, in the order given.
inline QString linhasFixas(const QList<std::pair<int, QString>> &linhas)
{
    QStringList selects;
    for (const auto &[codigo, texto] : linhas)
        selects.append(QStringLiteral("SELECT %1 AS IINDICE_ITEM, '%2' AS TDESCRICAO")
                           .arg(codigo)
                           .arg(QString(texto).replace(u'\'', QStringLiteral("''"))));
    return selects.join(QStringLiteral(" UNION ALL "));
}

// The query of such a list in the order of its codes; any session reads it.
inline Consulta listaFixa(const char *nome, const char *tabela, const QList<std::pair<int, QString>> &linhas)
{
    return comColunas(Declarar::consulta(nome, tabela,
                                         QStringLiteral("SELECT IINDICE_ITEM, TDESCRICAO FROM (%1) L ORDER BY 1")
                                             .arg(linhasFixas(linhas)),
                                         Direito::sessao()),
                      {Declarar::inteiro("IINDICE_ITEM"), Declarar::texto("TDESCRICAO", 120)});
}

// The texts of an enumeration by their ordinals, for listaFixa.
template <typename Textos>
QList<std::pair<int, QString>> ordinais(const Textos &textos)
{
    QList<std::pair<int, QString>> linhas;
    for (const char *texto : textos)
        linhas.append({int(linhas.size()), QString::fromUtf8(texto)});
    return linhas;
}

// The origin text of a document ordinal.
inline QString descricaoOrigem(const QString &coluna)
{
    return textoDoOrdinal(coluna, DescricaoOrigemDocumento);
}

// The street with its type, as the people's forms show it: "Rua das
// Flores" from the type's ordinal and the name; the name alone when the type
// is missing, null when the name is.
inline QString logradouro(const QString &tipo, const QString &nome)
{
    return QStringLiteral("(CASE WHEN %2 IS NULL THEN NULL ELSE LTRIM(%1 || ' ' || %2) END)")
        .arg(textoDoOrdinal(tipo, DescricaoTipoLogradouro), nome);
}

// One line of an address: "Rua das Flores, 120 - Centro - Campinas/SP", the
// parts that are missing left out. `tabela` is the alias of the address row,
// whose street type is `colunaTipo` (NTIPO_LOGRADOURO of a person's
// address, NTIPOENDERECO of a company); the other aliases name the joined
// district, city and state.
inline QString endereco(const QString &tabela, const QString &colunaTipo, const QString &bairro,
                        const QString &cidade, const QString &estado)
{
    return QStringLiteral("(COALESCE(%1, '') || CASE WHEN %2.TNUMERO IS NULL THEN '' ELSE ', ' || %2.TNUMERO END"
                          " || CASE WHEN %3.TDESCRICAO IS NULL THEN '' ELSE ' - ' || %3.TDESCRICAO END"
                          " || CASE WHEN %4.TDESCRICAO IS NULL THEN '' ELSE ' - ' || %4.TDESCRICAO END"
                          " || CASE WHEN %5.TSIGLA IS NULL THEN '' ELSE '/' || %5.TSIGLA END)")
        .arg(logradouro(tabela + u'.' + colunaTipo, tabela + QStringLiteral(".TLOGRADOURO")), tabela, bairro, cidade,
             estado);
}

// The accounts of a report, with the texts of their payment type, bank
// account and group. `descricao` is what TDESCRICAO answers, `mais` adds
// columns and `juncoes` tables; the alias of the accounts is C.
inline QString selecaoContas(const QString &tabela, const QString &descricao = QStringLiteral("C.TDESCRICAO"),
                      const QString &mais = {}, const QString &juncoes = {})
{
    return QStringLiteral(
               "SELECT C.CHAVE, %4 AS TDESCRICAO, C.DTCADASTRO, C.DTCOMPETENCIA, C.DTVENCIMENTO, C.DTQUITACAO, "
               "C.NPARCELA, C.NQTDPARCELA, C.NVALOR, C.NJUROS, C.NACRESCIMOS, C.NDESCONTO, C.NVALORTOTAL, "
               "C.NVALORPAGO, C.NCHENTIDADE, C.NSTATUS, TP.TDESCRICAO AS TIPO_COBRANCA, "
               "CB.TDESCRICAO AS CONTA_BANCARIA, G.TDESCRICAO AS GRUPO_CONTA%2 FROM %1 C "
               "LEFT JOIN TTIPOSPAGAMENTO TP ON TP.CHAVE = C.NTIPOCOBRANCA "
               "LEFT JOIN TCONTABANCARIA CB ON CB.CHAVE = C.NCONTABANCARIA "
               "LEFT JOIN TGRUPOCONTA G ON G.CHAVE = C.NGRUPOCONTA %3")
        .arg(tabela, mais, juncoes, descricao);
}

// The state CONSIDERAR_CONTAS asks for (1 settled, 2 open, 3 the other).
inline QString situacaoRelatorioContas()
{
    return QStringLiteral("CASE COALESCE(:CONSIDERAR_CONTAS, 0) WHEN 1 THEN 2 WHEN 2 THEN 1 ELSE 3 END");
}

// The keys the accounts report may answer, each branch found through an
// index: one person's accounts (of the state asked for, when one is), or
// the period's accounts by the date compared. The filter's ORs would
// otherwise walk the whole period (ten years of a customer's accounts)
// or the whole table. A key in two branches is still one key.
inline QString candidatasRelatorioContas(const QString &tabela)
{
    const auto periodo = [&](const char *marca, const char *coluna, const char *ate) {
        return QStringLiteral("SELECT CHAVE FROM %1 WHERE COALESCE(:ENTIDADE, 0) = 0 AND COALESCE(:%2, 0) = 1 "
                              "AND %3 >= :DATA_DE AND %3 %4")
            .arg(tabela, QLatin1String(marca), QLatin1String(coluna), QLatin1String(ate));
    };
    return QStringLiteral(
               "C.CHAVE IN (SELECT CHAVE FROM %1 WHERE COALESCE(:ENTIDADE, 0) <> 0 "
               "AND COALESCE(:CONSIDERAR_CONTAS, 0) <> 0 AND NCHENTIDADE = :ENTIDADE AND NSTATUS = %2 "
               "UNION ALL SELECT CHAVE FROM %1 WHERE COALESCE(:ENTIDADE, 0) <> 0 "
               "AND COALESCE(:CONSIDERAR_CONTAS, 0) = 0 AND NCHENTIDADE = :ENTIDADE "
               "UNION ALL %3 UNION ALL %4 UNION ALL %5 UNION ALL %6)")
        .arg(tabela, situacaoRelatorioContas(), periodo("DATA_LANCAMENTO", "DTCADASTRO", "< :DATA_ATE_SEGUINTE"),
             periodo("DATA_COMPETENCIA", "DTCOMPETENCIA", "<= :DATA_ATE"),
             periodo("DATA_VENCIMENTO", "DTVENCIMENTO", "<= :DATA_ATE"),
             periodo("DATA_QUITACAO", "DTQUITACAO", "<= :DATA_ATE"));
}

// The filter of the accounts report form over `tabela` (alias C): which
// date is compared with the period, which states, only overdue ones, one
// person.
inline QString filtroRelatorioContas(const QString &tabela)
{
    return candidatasRelatorioContas(tabela) + QStringLiteral(
        " AND ((COALESCE(:DATA_LANCAMENTO, 0) = 1 AND C.DTCADASTRO >= :DATA_DE AND C.DTCADASTRO < :DATA_ATE_SEGUINTE) "
        "OR (COALESCE(:DATA_COMPETENCIA, 0) = 1 AND C.DTCOMPETENCIA >= :DATA_DE AND C.DTCOMPETENCIA <= :DATA_ATE) "
        "OR (COALESCE(:DATA_VENCIMENTO, 0) = 1 AND C.DTVENCIMENTO >= :DATA_DE AND C.DTVENCIMENTO <= :DATA_ATE) "
        "OR (COALESCE(:DATA_QUITACAO, 0) = 1 AND C.DTQUITACAO >= :DATA_DE AND C.DTQUITACAO <= :DATA_ATE)) "
        "AND (COALESCE(:CONSIDERAR_CONTAS, 0) = 0 OR C.NSTATUS = ") + situacaoRelatorioContas() + QStringLiteral(") "
        "AND (COALESCE(:SOMENTE_VENCIDAS, 0) = 0 OR (C.NSTATUS = 1 AND C.DTVENCIMENTO < CURRENT_DATE)) "
        "AND (COALESCE(:ENTIDADE, 0) = 0 OR C.NCHENTIDADE = :ENTIDADE)");
}

// Rows come sorted by the grouping first (a report group needs them so),
// then by the order chosen in the form.
inline QString ordemRelatorioContas()
{
    return QStringLiteral(
        "ORDER BY CASE COALESCE(:AGRUPAR, 0) WHEN 1 THEN C.TDESCRICAO WHEN 2 THEN TP.TDESCRICAO "
        "WHEN 3 THEN CB.TDESCRICAO WHEN 4 THEN G.TDESCRICAO ELSE '' END, "
        "CASE WHEN :ORDENAR = 1 THEN C.TDESCRICAO END, CASE WHEN :ORDENAR = 2 THEN C.DTCADASTRO END, "
        "CASE WHEN :ORDENAR = 3 THEN C.DTVENCIMENTO END, CASE WHEN :ORDENAR = 4 THEN C.DTQUITACAO END, "
        "CASE WHEN :ORDENAR = 5 THEN TP.TDESCRICAO END, CASE WHEN :ORDENAR = 6 THEN CB.TDESCRICAO END, "
        "CASE WHEN :ORDENAR = 7 THEN G.TDESCRICAO END, CASE WHEN :ORDENAR = 8 THEN C.DTCOMPETENCIA END, C.CHAVE");
}

// The choices of the accounts filter forms are item indexes, which
// ordemRelatorioContas maps to columns: a value that no item gives is
// refused rather than read as another choice.
inline Consulta comEscolhasContas(Consulta consulta)
{
    consulta.validar = [](const QVariantMap &valores) {
        const struct { const char *nome; qint64 maximo; } faixas[] = {
            {"CONSIDERAR_CONTAS", 3}, {"AGRUPAR", 4}, {"ORDENAR", 8}};
        for (const auto &f : faixas) {
            const QVariant v = valores.value(QString::fromLatin1(f.nome));
            bool ok = true;
            const qint64 n = v.isNull() ? 0 : v.toLongLong(&ok);
            if (!ok || n < 0 || n > f.maximo)
                throw ErroRequisicao(400, QStringLiteral("O parâmetro %1 deve estar entre 0 e %2.")
                                              .arg(QLatin1String(f.nome))
                                              .arg(f.maximo));
        }
    };
    return consulta;
}

} // namespace SqlRelatorios
