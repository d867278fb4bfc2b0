/*
 * Joins the tables of the catalogue areas into one schema in memory and answers lookups on it:
 * tables and columns by name, incoming references, index names, and the tables named in a piece of
 * SQL. The schema is built at the first call of instancia() and is constant afterwards, so the
 * pointers it hands out stay good while the program runs. The functions of Declarar build the
 * Tabela and Coluna values such a catalogue is made of, and verificar() lists the declarations
 * that break its rules, leaving the reaction to the caller.
 */
#include "esquema.h"

#include "areacatalogo.h"
#include "errorequisicao.h"

#include <QCryptographicHash>
#include <QRegularExpression>

TTipoDadosParametros Coluna::tipoWire() const
{
    // There is no default case, so a compiler can warn when a new TipoColuna is not handled. Keys
    // and references travel as integers.
    switch (tipo) {
    case TipoColuna::Chave:
    case TipoColuna::Inteiro:
    case TipoColuna::Referencia:
        return tdpInteger;
    case TipoColuna::Real:
    case TipoColuna::Dinheiro:
        return tdpExtended;
    case TipoColuna::Texto:
        return tdpString;
    case TipoColuna::Logico:
        return tdpBoolean;
    case TipoColuna::Data:
        return tdpDate;
    case TipoColuna::DataHora:
        return tdpDateTime;
    case TipoColuna::Hora:
        return tdpTime;
    case TipoColuna::Memo:
        return tdpMemo;
    case TipoColuna::Blob:
        return tdpBlob;
    }
    return tdpString;
}

// Ignores case and answers null when there is no such column. The pointer leads into `colunas` and
// dies with any change to that list.
const Coluna *Tabela::coluna(QStringView nomeColuna) const
{
    for (const Coluna &c : colunas) {
        if (c.nome.compare(nomeColuna, Qt::CaseInsensitive) == 0)
            return &c;
    }
    return nullptr;
}

const Esquema &Esquema::instancia()
{
    // A local static is built once, even when threads race to it. Nothing called while it is being
    // built may call instancia() again.
    static const Esquema esquema;
    return esquema;
}

Esquema::Esquema()
{
    for (const AreaCatalogo &area : AreaCatalogo::todas())
        m_tabelas += area.tabelas;
    for (int i = 0; i < m_tabelas.size(); ++i) {
        // Internal tables are keyed by their first column instead.
        if (!m_tabelas[i].interna)
            m_tabelas[i].colunas.prepend({QStringLiteral("CHAVE"), TipoColuna::Chave});
        // The name is stored as declared, but tabela() searches in upper case, so a table declared
        // in lower case would not be found.
        m_indice.insert(m_tabelas[i].nome, i);
    }
}

const Tabela *Esquema::tabela(QStringView nome) const
{
    const auto it = m_indice.constFind(nome.toString().toUpper());
    // An internal table answers as an unknown one does, so tabelaExigida() gives 404 for both.
    if (it == m_indice.constEnd() || m_tabelas[*it].interna)
        return nullptr;
    return &m_tabelas[*it];
}

const Tabela &Esquema::tabelaExigida(QStringView nome) const
{
    const Tabela *t = tabela(nome);
    if (!t)
        throw ErroRequisicao(404, QStringLiteral("A tabela \"%1\" não existe.").arg(nome));
    return *t;
}

// The first table in catalogue order wins when several have the column, and internal tables are
// searched too.
const Coluna *Esquema::colunaQualquer(QStringView nome) const
{
    for (const Tabela &t : m_tabelas) {
        if (const Coluna *c = t.coluna(nome))
            return c;
    }
    return nullptr;
}

QList<ReferenciaEntrante> Esquema::referenciasPara(const QString &tabela) const
{
    QList<ReferenciaEntrante> lista;
    for (const Tabela &t : m_tabelas) {
        for (const Coluna &c : t.colunas) {
            // The comparison is exact, so `tabela` must be spelled as in the catalogue. A table
            // that refers to itself is listed as well.
            if (c.tipo == TipoColuna::Referencia && c.tabelaReferida == tabela)
                lista.append({&t, &c});
        }
    }
    return lista;
}

QList<const Tabela *> Esquema::criadasCom(const QString &tabela) const
{
    QList<const Tabela *> lista;
    for (const Tabela &t : m_tabelas) {
        if (!t.criadaComReferido)
            continue;
        const Coluna *c = t.coluna(t.umaLinhaPor);
        // The column named by umaLinhaPor is the one that points to the record; a name that
        // matches no column is passed over here and reported by verificar().
        if (c && c->tabelaReferida == tabela)
            lista.append(&t);
    }
    return lista;
}

QStringList Esquema::verificar() const
{
    QStringList erros;
    for (const Tabela &t : m_tabelas) {
        // A row that comes with a record names it through a foreign key.
        const Coluna *unica = t.umaLinhaPor.isEmpty() ? nullptr : t.coluna(t.umaLinhaPor);
        // Two faults are caught: umaLinhaPor naming no column, and criadaComReferido without a
        // reference column to hang on. If umaLinhaPor is empty the entry ends in the dot, as
        // "TABELA.".
        if ((!t.umaLinhaPor.isEmpty() && !unica)
            || (t.criadaComReferido && (!unica || unica->tipo != TipoColuna::Referencia)))
            erros.append(t.nome + u'.' + t.umaLinhaPor);
        for (const Coluna &c : t.colunas) {
            // The first letter tells the kind of value, so a column name must not be empty.
            const QChar prefixo = c.nome.at(0);
            bool ok = true;
            switch (c.tipo) {
            case TipoColuna::Chave: ok = c.nome == u"CHAVE"; break;
            case TipoColuna::Inteiro:
            case TipoColuna::Real:
            case TipoColuna::Dinheiro: ok = prefixo == u'N'; break;
            case TipoColuna::Referencia:
                // NCH... by convention; a few older names (NGRUPOCONTA, NBANCO)
                // are keys of other tables too.
                ok = prefixo == u'N' && m_indice.contains(c.tabelaReferida);
                break;
            case TipoColuna::Texto: ok = prefixo == u'T' && c.tamanho > 0; break;
            case TipoColuna::Logico: ok = prefixo == u'L'; break;
            case TipoColuna::Data:
            case TipoColuna::DataHora: ok = prefixo == u'D'; break;
            case TipoColuna::Hora: ok = prefixo == u'H'; break;
            case TipoColuna::Memo:
            case TipoColuna::Blob: ok = prefixo == u'M'; break;
            }
            // The exemption covers the whole switch, not just the prefix: the size of a text and
            // the table of a reference go unchecked too.
            if (!ok && !c.nomeForaDoPadrao)
                erros.append(t.nome + u'.' + c.nome);
        }
        for (const auto &[nome, colunas] : indices(t) + indicesTexto(t)) {
            // An index names columns of its table (its name fits, see indices()).
            bool ok = nome.size() <= 63;
            for (const QString &c : colunas.split(u',', Qt::SkipEmptyParts))
                ok = ok && t.coluna(c.trimmed());
            if (!ok)
                erros.append(nome);
        }
    }
    return erros;
}

namespace {

// "IX_TABELA_COLUNA_..."; PostgreSQL cuts names at 63 characters: a longer
// one keeps its start and a digest of the whole, so two never end up alike.
QString nomeIndice(const QString &prefixo, const Tabela &tabela, const QString &colunas)
{
    QString nome = prefixo + tabela.nome;
    for (const QString &c : colunas.split(u',', Qt::SkipEmptyParts))
        nome += u'_' + c.trimmed();
    // 54 characters, an underscore and 8 digits of the digest make exactly 63. The right side is
    // worked out before the assignment, so the digest still sees the full name.
    if (nome.size() > 63)
        nome = nome.left(54) + u'_'
               + QString::fromLatin1(QCryptographicHash::hash(nome.toUtf8(), QCryptographicHash::Md5).toHex().left(8))
                     .toUpper();
    return nome;
}

} // namespace

// Each reference column gets an index without asking. Declaring the same single column in
// `indices` would yield the same name twice.
QList<QPair<QString, QString>> Esquema::indices(const Tabela &tabela)
{
    QList<QPair<QString, QString>> lista;
    for (const Coluna &c : tabela.colunas) {
        if (c.tipo == TipoColuna::Referencia)
            lista.append({QStringLiteral("IX_%1_%2").arg(tabela.nome, c.nome), c.nome});
    }
    for (const QString &colunas : tabela.indices)
        lista.append({nomeIndice(QStringLiteral("IX_"), tabela, colunas), colunas});
    return lista;
}

QList<QPair<QString, QString>> Esquema::indicesTexto(const Tabela &tabela)
{
    QList<QPair<QString, QString>> lista;
    for (const QString &coluna : tabela.indicesTexto)
        lista.append({nomeIndice(QStringLiteral("IXT_"), tabela, coluna), coluna});
    return lista;
}

QList<Esquema::TabelaLida> Esquema::tabelasLidas(const QString &sql)
{
    static const QRegularExpression re(
        QStringLiteral("\\b(?:FROM|JOIN)\\s+(T[A-Z0-9_]*)(?:\\s+(?:AS\\s+)?([A-Z][A-Z0-9_]*))?"),
        QRegularExpression::CaseInsensitiveOption);
    // The pattern takes the word after the table as its alias. In "FROM TFERIADOS WHERE" that word
    // is WHERE, so these keywords are turned back into no alias.
    static const QStringList palavras{QStringLiteral("WHERE"), QStringLiteral("LEFT"), QStringLiteral("JOIN"),
                                      QStringLiteral("INNER"), QStringLiteral("ON"), QStringLiteral("ORDER"),
                                      QStringLiteral("GROUP"), QStringLiteral("UNION"), QStringLiteral("CROSS"),
                                      QStringLiteral("LIMIT"), QStringLiteral("HAVING"), QStringLiteral("USING")};
    QList<TabelaLida> lidas;
    for (auto it = re.globalMatch(sql); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString tabela = m.captured(1).toUpper();
        // Words that merely look like a table, and internal tables, are dropped. A table read
        // twice gives two entries, each with its own alias.
        if (!instancia().tabela(tabela))
            continue;
        const QString apelido = m.captured(2).toUpper();
        lidas.append({tabela, palavras.contains(apelido) ? QString() : apelido});
    }
    return lidas;
}

namespace Declarar {

namespace {
// The size stays 0 except for texts, where verificar() demands more than 0.
Coluna simples(const char *nome, TipoColuna tipo, int tamanho = 0)
{
    return {QString::fromLatin1(nome), tipo, tamanho};
}
} // namespace

// CHAVE is not to be listed among the columns: the Esquema constructor puts it in front of every
// table that is not internal.
Tabela tabela(const char *nome, QList<Coluna> colunas, DireitosTabela direitos)
{
    return {QString::fromLatin1(nome), std::move(colunas), std::move(direitos)};
}

// Each string is one index, its columns separated by commas: {"A,B", "C"} adds two indexes, the
// first over two columns.
Tabela comIndices(Tabela tabela, const QStringList &indices)
{
    tabela.indices += indices;
    return tabela;
}

Coluna texto(const char *nome, int tamanho) { return simples(nome, TipoColuna::Texto, tamanho); }

Coluna textoSecreto(const char *nome, int tamanho)
{
    Coluna c = texto(nome, tamanho);
    c.secreta = true;
    return c;
}

// A sealed column is always secret as well, because it starts from textoSecreto().
Coluna textoSelado(const char *nome, int tamanho)
{
    Coluna c = textoSecreto(nome, tamanho);
    c.selada = true;
    return c;
}

Coluna inteiro(const char *nome) { return simples(nome, TipoColuna::Inteiro); }
Coluna real(const char *nome) { return simples(nome, TipoColuna::Real); }
Coluna dinheiro(const char *nome) { return simples(nome, TipoColuna::Dinheiro); }
Coluna logico(const char *nome) { return simples(nome, TipoColuna::Logico); }

QList<Coluna> logicos(const char *nomesSeparadosPorEspaco)
{
    QList<Coluna> lista;
    // "LA LB" gives two columns. Only spaces separate, so a literal split over several lines needs
    // one at each break, or two names merge.
    const auto nomes = QString::fromLatin1(nomesSeparadosPorEspaco).split(u' ', Qt::SkipEmptyParts);
    for (const QString &n : nomes)
        lista.append({n, TipoColuna::Logico});
    return lista;
}

Coluna data(const char *nome) { return simples(nome, TipoColuna::Data); }
Coluna dataHora(const char *nome) { return simples(nome, TipoColuna::DataHora); }
Coluna hora(const char *nome) { return simples(nome, TipoColuna::Hora); }
Coluna memo(const char *nome) { return simples(nome, TipoColuna::Memo); }
Coluna blob(const char *nome) { return simples(nome, TipoColuna::Blob); }

Coluna referencia(const char *nome, const char *tabela)
{
    Coluna c = simples(nome, TipoColuna::Referencia);
    // Only the name is kept, so tables can be declared in any order; verificar() later checks that
    // the table exists, with the same spelling.
    c.tabelaReferida = QString::fromLatin1(tabela);
    return c;
}

// A reference that also makes the row belong to the record it names.
Coluna dependente(const char *nome, const char *tabela)
{
    Coluna c = referencia(nome, tabela);
    c.vinculo = Vinculo::Dependente;
    return c;
}

Coluna comPadrao(Coluna coluna, const QVariant &padrao)
{
    coluna.padrao = padrao;
    return coluna;
}

// For columns whose name breaks the prefix rule on purpose; verificar() then leaves them out of
// its list.
Coluna foraDoPadrao(Coluna coluna)
{
    coluna.nomeForaDoPadrao = true;
    return coluna;
}

} // namespace Declarar
