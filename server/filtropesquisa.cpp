/*
 * Turns the client's search text into an SQL condition with named placeholders and the values
 * bound to them. interpretar cuts the text into conditions and tries three shapes on each: a
 * "contains" search, a null test and a comparison. localizar exchanges the client's expression for
 * the SQL that the query lists for it, and valorComparado brings a compared literal to the type of
 * the column. On SQLite a search in a text column may also get a restriction on its trigram table.
 * Text that fits none of the shapes ends in an ErroRequisicao.
 */
#include "filtropesquisa.h"

#include "bancodados.h"
#include "dinheirobanco.h"
#include "errorequisicao.h"
#include "indicetextosqlite.h"
#include "textobrasileiro.h"
#include "valorjson.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

ErroRequisicao filtroInvalido(const QString &condicao)
{
    return ErroRequisicao(400, QStringLiteral("O filtro de pesquisa \"%1\" não é aceito.").arg(condicao));
}

// Splits at the AND keywords that stand outside quotes and parentheses.
QStringList condicoes(const QString &texto)
{
    QStringList lista;
    int nivel = 0;
    bool emTexto = false;
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        // A doubled quote inside a literal switches the state twice, so the text after it still
        // counts as quoted: 'D''AVILA AND CIA' stays in one piece.
        if (c == u'\'')
            emTexto = !emTexto;
        if (emTexto)
            continue;
        if (c == u'(')
            ++nivel;
        else if (c == u')')
            --nivel;
        else if (nivel == 0 && c.isSpace() && texto.mid(i + 1, 4).compare(u"AND ", Qt::CaseInsensitive) == 0) {
            lista.append(texto.mid(inicio, i - inicio).trimmed());
            // Both steps jump over the keyword. In "A = 1 AND B = 2" the blank is at 5, the next
            // condition starts at 10, and i becomes 9 so that the loop goes on at 10.
            inicio = i + 5;
            i += 4;
        }
    }
    lista.append(texto.mid(inicio).trimmed());
    // Blank pieces are dropped, so a blank filter gives an empty list, which interpretar answers
    // with "1 = 1".
    lista.removeAll(QString());
    return lista;
}

// Makes two spellings of one expression comparable: "e.tDescricao " and "E.TDESCRICAO" both become
// "E.TDESCRICAO". The result serves only for comparing and never goes into the SQL.
QString normalizar(QStringView expressao)
{
    QString n;
    for (const QChar c : expressao) {
        if (!c.isSpace())
            n += c.toUpper();
    }
    return n;
}

// Reads the string literal that ends at the end of `texto`; answers its
// value and where it starts.
bool literalNoFim(const QString &texto, QString *valor, qsizetype *inicio)
{
    if (!texto.endsWith(u'\''))
        return false;
    // Reads backwards from the character before the closing quote. Two quotes in a row stand for
    // one quote of the value, and a single one opens the literal: 'D''AVILA' gives D'AVILA.
    qsizetype i = texto.size() - 2;
    QString invertido;
    while (i >= 0) {
        if (texto[i] == u'\'') {
            if (i > 0 && texto[i - 1] == u'\'') {
                invertido += u'\'';
                i -= 2;
                continue;
            }
            break;
        }
        invertido += texto[i--];
    }
    // The start was reached without an opening quote, as with a text that is a lone quote.
    if (i < 0)
        return false;
    std::reverse(invertido.begin(), invertido.end());
    *valor = invertido;
    *inicio = i;
    return true;
}

// The listed expression a condition names and the type its literal is converted to. The pointer
// leads into the query's own list, so the Consulta must outlive it.
struct Expressao
{
    const ExpressaoPesquisa *pesquisa = nullptr;
    TipoColuna tipo = TipoColuna::Texto;
};

// Looks the client's expression up among those the query lists, ignoring case and blanks. Callers
// build their SQL from the entry found, so an expression that is not listed cannot get through: it
// throws.
Expressao localizar(const QString &textoCliente, const Consulta &consulta, const QString &condicao)
{
    const QString procurada = normalizar(textoCliente);
    for (const ExpressaoPesquisa &e : consulta.pesquisa) {
        if (normalizar(e.cliente) != procurada)
            continue;
        Expressao encontrada{&e, TipoColuna::Texto};
        // A plain column (with or without its table alias) takes the type
        // the schema gives it; other expressions compare as text.
        const QString coluna = e.cliente.section(u'.', -1).trimmed();
        // The query's own table is asked first, because the same column name may have another type
        // elsewhere; only then does any table's column of that name decide.
        const Coluna *c = Esquema::instancia().tabela(consulta.tabela)
                              ? Esquema::instancia().tabela(consulta.tabela)->coluna(coluna)
                              : nullptr;
        if (!c)
            c = Esquema::instancia().colunaQualquer(coluna);
        if (c)
            encontrada.tipo = c->tipo;
        return encontrada;
    }
    throw ErroRequisicao(400, QStringLiteral("A pesquisa por \"%1\" não é aceita pela consulta %2 (filtro \"%3\").")
                                  .arg(textoCliente.trimmed(), consulta.nome, condicao));
}

// Converts a literal to the form its column is compared in, or throws when it does not convert.
QVariant valorComparado(const QString &literal, TipoColuna tipo, const QString &condicao)
{
    switch (tipo) {
    case TipoColuna::Data:
    case TipoColuna::DataHora: {
        QString brasileiro = literal;
        // Dots are taken as date separators too: "31.12.2024" is read as "31/12/2024".
        brasileiro.replace(u'.', u'/');
        const auto dh = TextoBrasileiro::paraDataHora(brasileiro);
        if (!dh)
            throw filtroInvalido(condicao);
        // For a date column the time of the literal is dropped; a date-time column keeps it to the
        // second.
        return tipo == TipoColuna::Data ? dh->date().toString(Qt::ISODate)
                                        : dh->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    case TipoColuna::Dinheiro: {
        bool ok = false;
        const double d = literal.toDouble(&ok);
        // The amount must take the form that the database in use stores, which differs on SQLite;
        // no result from paraBanco refuses the filter.
        const auto guardado = ok ? DinheiroBanco::paraBanco(d, BancoDados::instancia().ehSqlite()) : std::nullopt;
        if (!guardado)
            throw filtroInvalido(condicao);
        return *guardado;
    }
    case TipoColuna::Real: {
        bool ok = false;
        const double d = literal.toDouble(&ok);
        if (!ok || !std::isfinite(d))
            throw filtroInvalido(condicao);
        return d;
    }
    case TipoColuna::Chave:
    case TipoColuna::Inteiro:
    case TipoColuna::Referencia:
    case TipoColuna::Logico: {
        // Only a whole number the column can hold: a fraction would be
        // rounded by the database, and a value past the column's range is an
        // error on PostgreSQL (no row on SQLite).
        bool ok = false;
        std::optional<qint64> n = literal.trimmed().toLongLong(&ok);
        // A text such as "5.0" is no integer to toLongLong, so it gets a second reading as a
        // double.
        if (!ok) {
            const double d = literal.toDouble(&ok);
            n = ok ? ValorJson::inteiroExato(d) : std::nullopt;
        }
        // A logical column takes 0 or 1, the others the 32-bit range: 3000000000 is refused, being
        // above 2147483647.
        const qint64 minimo = tipo == TipoColuna::Logico ? 0 : std::numeric_limits<qint32>::min();
        const qint64 maximo = tipo == TipoColuna::Logico ? 1 : std::numeric_limits<qint32>::max();
        if (!n || *n < minimo || *n > maximo)
            throw ErroRequisicao(400, QStringLiteral("O valor \"%1\" do filtro de pesquisa \"%2\" não é um número "
                                                     "inteiro de %3 a %4.")
                                          .arg(literal, condicao)
                                          .arg(minimo)
                                          .arg(maximo));
        return qlonglong(*n);
    }
    // Text, memo, time and blob columns are compared with the literal as it was sent.
    default:
        return literal;
    }
}

// On SQLite, the trigram table of a plain column a search looks into and
// its table's key as the query names it; nothing when the column has none
// or the query's text does not tell plainly which of its tables it is.
struct TrigramasDaColuna
{
    QString tabela;
    QString chave;
};

std::optional<TrigramasDaColuna> trigramasDaColuna(const ExpressaoPesquisa &expressao, const Consulta &consulta)
{
    // Matches a bare column with at most one qualifier, such as TDESCRICAO or E.TDESCRICAO. A
    // function call or a concatenation does not match and gets no trigrams.
    static const QRegularExpression simples(QStringLiteral("^(?:([A-Z][A-Z0-9_]*)\\.)?([A-Z][A-Z0-9_]*)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = simples.match(expressao.sql.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const QString qualificador = m.captured(1).toUpper();
    // The one table the column's qualifier names; unqualified, the query's
    // own table, read once.
    QList<Esquema::TabelaLida> candidatas;
    for (const Esquema::TabelaLida &lida : Esquema::tabelasLidas(consulta.sql)) {
        // A table with an alias is known by the alias alone: after FROM TENTIDADES E the qualifier
        // E matches and TENTIDADES does not.
        const bool nomeada = qualificador.isEmpty()
                                 ? lida.tabela.compare(consulta.tabela, Qt::CaseInsensitive) == 0
                                 : (lida.apelido.isEmpty() ? lida.tabela : lida.apelido) == qualificador;
        if (nomeada)
            candidatas.append(lida);
    }
    // With no match, or with a table read twice, it is open which rows are meant. The search then
    // relies on LIKE alone.
    if (candidatas.size() != 1)
        return std::nullopt;
    const Tabela *tabela = Esquema::instancia().tabela(candidatas.first().tabela);
    if (!tabela)
        return std::nullopt;
    for (const auto &[nome, coluna] : Esquema::indicesTexto(*tabela)) {
        if (coluna.compare(m.captured(2), Qt::CaseInsensitive) != 0)
            continue;
        const QString nomeNaConsulta = candidatas.first().apelido.isEmpty() ? tabela->nome : candidatas.first().apelido;
        // The key is the first column of each table, so this gives for instance "E.CHAVE".
        return TrigramasDaColuna{nome, nomeNaConsulta + u'.' + tabela->colunas.constFirst().nome};
    }
    return std::nullopt;
}

} // namespace

FiltroPesquisa FiltroPesquisa::interpretar(const QString &texto, const Consulta &consulta)
{
    FiltroPesquisa filtro;
    QStringList partes;
    int n = 0;
    for (const QString &condicao : condicoes(texto)) {
        // Each condition has its own number, so two conditions on one column keep separate values.
        const QString marcador = QStringLiteral("_PESQUISA%1").arg(++n);
        const QString maiusculo = condicao.toUpper();
        const qsizetype contendo = maiusculo.indexOf(u") CONTAINING UPPER(");
        if (maiusculo.startsWith(u"UPPER(") && contendo > 0) {
            QString literal;
            qsizetype inicio = 0;
            // 19 is the length of ") CONTAINING UPPER(". In UPPER(TNOME) CONTAINING UPPER('ana')
            // it is found at 11, the rest is 'ana') and the expression is the 5 characters from
            // position 6.
            const QString resto = condicao.mid(contendo + 19).trimmed();
            // The literal has to be the whole argument: 'a' || 'b' also ends in a literal, but
            // that one does not start at 0.
            if (!resto.endsWith(u')') || !literalNoFim(resto.chopped(1).trimmed(), &literal, &inicio) || inicio != 0)
                throw filtroInvalido(condicao);
            const Expressao e = localizar(condicao.mid(6, contendo - 6), consulta, condicao);
            QString padrao = literal;
            // The backslash goes first, or those added for % and _ would be doubled. "10%" becomes
            // "10\%" and finds a real percent sign.
            padrao.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("\\%")).replace(u'_', QStringLiteral("\\_"));
            // A number or a date is searched as its text; PostgreSQL has no
            // UPPER of a number.
            const bool colunaDeTexto = e.tipo == TipoColuna::Texto || e.tipo == TipoColuna::Memo;
            // Money is searched as its amount in reais, not as SQLite's count
            // of ten-thousandths.
            const QString numero = e.tipo == TipoColuna::Dinheiro ? QStringLiteral("REAIS(%1)").arg(e.pesquisa->sql)
                                                                  : e.pesquisa->sql;
            const QString expressao = colunaDeTexto ? e.pesquisa->sql : QStringLiteral("CAST(%1 AS VARCHAR(255))").arg(numero);
            partes.append(QStringLiteral("UPPER(%1) LIKE UPPER(:%2) ESCAPE '\\'").arg(expressao, marcador));
            filtro.valores.insert(marcador, u'%' + padrao + u'%');
            // The trigram table is an extra condition for SQLite only; on PostgreSQL the index
            // serves the LIKE itself.
            if (!BancoDados::instancia().ehSqlite() || !colunaDeTexto)
                continue;
            if (const auto trigramas = trigramasDaColuna(*e.pesquisa, consulta)) {
                const QString parametro = marcador + QStringLiteral("_TRIGRAMAS");
                const QString restricao = IndiceTextoSqlite::restricao(trigramas->tabela, trigramas->chave, parametro, literal);
                // The restriction is joined to the LIKE by AND and does not replace it. When it
                // comes back empty, the LIKE does the search alone.
                if (!restricao.isEmpty()) {
                    partes.append(restricao);
                    filtro.valores.insert(parametro, IndiceTextoSqlite::valorPesquisa(literal));
                }
            }
            continue;
        }
        // A quoted literal ends in a quote, so a comparison with the text 'X IS NULL' does not
        // land here. The 8 characters cut off are " IS NULL".
        if (maiusculo.endsWith(u" IS NULL")) {
            const Expressao e = localizar(condicao.chopped(8), consulta, condicao);
            partes.append(QStringLiteral("(%1) IS NULL").arg(e.pesquisa->sql));
            continue;
        }
        QString literal;
        qsizetype inicio = 0;
        const bool entreAspas = literalNoFim(condicao, &literal, &inicio);
        if (!entreAspas) {
            inicio = condicao.size();
            // Walks back over digits, dots and minus signs: "NVALOR >= -5.5" gives "-5.5". Whether
            // that run is a proper number is checked in valorComparado, for numeric columns.
            while (inicio > 0 && (condicao[inicio - 1].isDigit() || condicao[inicio - 1] == u'.'
                                  || condicao[inicio - 1] == u'-'))
                --inicio;
            literal = condicao.mid(inicio);
            if (literal.isEmpty())
                throw filtroInvalido(condicao);
        }
        const QString antes = condicao.left(inicio).trimmed();
        // The two-character operators come first: ">=" also ends in "=", and a match on that would
        // leave "NVALOR >" as the expression.
        static const char *const operadores[] = {">=", "<=", "<>", "=", ">", "<"};
        const char *operador = nullptr;
        for (const char *op : operadores) {
            if (antes.endsWith(QLatin1String(op))) {
                operador = op;
                break;
            }
        }
        if (!operador)
            throw filtroInvalido(condicao);
        const Expressao e = localizar(antes.chopped(int(qstrlen(operador))), consulta, condicao);
        // The operator is written from the fixed list above and the value is bound, so neither is
        // copied from the filter text.
        partes.append(QStringLiteral("(%1) %2 :%3").arg(e.pesquisa->sql, QLatin1String(operador), marcador));
        filtro.valores.insert(marcador, valorComparado(literal, e.tipo, condicao));
    }
    filtro.sql = partes.isEmpty() ? QStringLiteral("1 = 1") : partes.join(QStringLiteral(" AND "));
    return filtro;
}
