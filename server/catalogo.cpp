/*
 * Builds, once per process, the lookup tables behind the server's queries, classes and methods
 * from the areas declared elsewhere, and checks those declarations. The constructor collects the
 * areas first, then completes each query's SQL, parameters and right, gathering faults on the way.
 * Lookups afterwards only read that state, so the references and pointers they hand out stay
 * valid. The consistency check adds the faults it can see only on the finished catalogue.
 */
#include "catalogo.h"

#include "areacatalogo.h"
#include "errorequisicao.h"

namespace {

// Collects the :NAME parameters of a statement, upper-cased, each once, in order of first
// appearance. Colons inside quoted text are skipped; a doubled quote flips the flag twice and so
// changes nothing. For "COALESCE(TTABELA, '') <> '' AND (COALESCE(:TIPO_LOG, -1) = -1 OR NTIPOLOG
// = :TIPO_LOG)" the result is just TIPO_LOG.
QStringList placeholders(const QString &sql)
{
    QStringList nomes;
    bool emTexto = false;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (c == u'\'') {
            emTexto = !emTexto;
        } else if (!emTexto && c == u':' && i + 1 < sql.size() && (sql[i + 1].isLetter() || sql[i + 1] == u'_')) {
            qsizetype fim = i + 1;
            while (fim < sql.size() && (sql[fim].isLetterOrNumber() || sql[fim] == u'_'))
                ++fim;
            const QString nome = sql.mid(i + 1, fim - i - 1).toUpper();
            if (!nomes.contains(nome))
                nomes.append(nome);
            // Leaves i on the name's last character, because the loop's own increment then moves
            // past it.
            i = fim - 1;
        }
    }
    return nomes;
}

} // namespace

// Splits at commas only while the parenthesis depth is 0: "CHAVE, COALESCE(A, B)" gives "CHAVE"
// and "COALESCE(A, B)". Blank pieces are dropped, so an empty list or a trailing comma adds
// nothing.
QList<ExpressaoPesquisa> expressoes(const QString &lista)
{
    QList<ExpressaoPesquisa> resultado;
    int nivel = 0;
    QString atual;
    auto fechar = [&]() {
        const QString e = atual.trimmed();
        if (!e.isEmpty())
            resultado.append({e, e});
        atual.clear();
    };
    for (const QChar c : lista) {
        if (c == u'(')
            ++nivel;
        else if (c == u')')
            --nivel;
        if (c == u',' && nivel == 0)
            fechar();
        else
            atual += c;
    }
    // The last piece has no comma after it to close it.
    fechar();
    return resultado;
}

namespace {
// Declared ahead because the constructor calls it before its definition; the default argument may
// appear only here.
QStringList faltasDoDireito(const QString &onde, const Direito &direito, const QStringList &parametros, bool deMetodo,
                            bool conferirParametros = true);
} // namespace

const Catalogo &Catalogo::instancia()
{
    static const Catalogo catalogo;
    return catalogo;
}

Catalogo::Catalogo()
{
    const Esquema &esquema = Esquema::instancia();
    // The returned function looks up the table's right for an operation; an unknown table yields a
    // default Direito instead of a null access.
    auto direitoDaTabela = [&](const QString &tabela) {
        const Tabela *t = esquema.tabela(tabela);
        return [t](Operacao operacao) { return t ? t->direitos.de(operacao) : Direito(); };
    };
    const QList<AreaCatalogo> &areas = AreaCatalogo::todas();
    // Repeated names must be found in the areas themselves: inserting into the hashes below
    // replaces an earlier entry of the same name without a trace.
    m_faltas = AreaCatalogo::repetidas(areas);
    for (const AreaCatalogo &area : areas) {
        for (auto it = area.classes.constBegin(); it != area.classes.constEnd(); ++it)
            m_classes.insert(it.key().toUpper(), it.value());
        for (const Consulta &c : area.consultas)
            m_consultas.insert(c.nome.toUpper(), c);
        m_metodos += area.metodos;
    }
    // A second pass, so that every area's own queries are already in the hash when the contains
    // test decides whether a class needs the default one. TBD_Anexos, for example, gets
    // TBD_Anexos.SQLCadastro over TANEXOS, under that table's viewing right.
    for (const AreaCatalogo &area : areas) {
        for (auto it = area.classes.constBegin(); it != area.classes.constEnd(); ++it) {
            // Every class reads one record of its table through SQLCadastro
            // unless an area declares that query itself.
            Consulta c;
            c.nome = it.key() + QStringLiteral(".SQLCadastro");
            c.tabela = it.value();
            c.sql = QStringLiteral("SELECT {COLUNAS} FROM %1 WHERE CHAVE = :CHAVE").arg(it.value());
            c.direito = Direito::daTabela(Operacao::Ver);
            if (!m_consultas.contains(c.nome.toUpper()))
                m_consultas.insert(c.nome.toUpper(), c);
        }
    }
    for (Consulta &c : m_consultas) {
        QStringList colunas;
        if (const Tabela *t = esquema.tabela(c.tabela)) {
            for (const Coluna &coluna : t->colunas)
                colunas.append(coluna.nome);
        }
        c.sql.replace(QStringLiteral("{COLUNAS}"), colunas.join(QStringLiteral(", ")));
        c.parametros = placeholders(c.sql);
        // Checks the right as declared, before the next line overwrites it with the resolved one.
        m_faltas += faltasDoDireito(c.nome, c.direito, c.parametros, false);
        c.direito = c.direito.resolvido(direitoDaTabela(c.tabela), c.parametros);
    }
}

const Consulta &Catalogo::consulta(QStringView nome) const
{
    // Keys were stored upper-cased, so the name must be upper-cased too; this makes the lookup
    // case-insensitive.
    const auto it = m_consultas.constFind(nome.toString().toUpper());
    if (it == m_consultas.constEnd())
        throw ErroRequisicao(404, QStringLiteral("A consulta \"%1\" não existe no servidor.").arg(nome));
    return *it;
}

const Tabela &Catalogo::tabelaDaClasse(QStringView classe) const
{
    const auto it = m_classes.constFind(classe.toString().toUpper());
    if (it == m_classes.constEnd())
        throw ErroRequisicao(404, QStringLiteral("A classe \"%1\" não existe no servidor.").arg(classe));
    return Esquema::instancia().tabelaExigida(*it);
}

const MetodosServidor::Metodo *Catalogo::metodo(QStringView classe, QStringView nome) const
{
    // The first match in area order wins; the pointer refers to the catalogue's own list, which
    // does not change after construction.
    for (const MetodosServidor::Metodo &m : m_metodos) {
        if (m.classe.compare(classe, Qt::CaseInsensitive) == 0 && m.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return &m;
    }
    return nullptr;
}

// The order is that of the hash, hence unspecified; a caller that needs a stable order must sort.
QList<const Consulta *> Catalogo::consultas() const
{
    QList<const Consulta *> lista;
    for (const Consulta &c : m_consultas)
        lista.append(&c);
    return lista;
}

namespace {

// The faults of one right: undeclared, or an alternative that cannot hold.
QStringList faltasDoDireito(const QString &onde, const Direito &direito, const QStringList &parametros, bool deMetodo,
                            bool conferirParametros)
{
    using Tipo = Direito::Alternativa::Tipo;
    QStringList faltas;
    if (!direito.declarado())
        return {onde + QStringLiteral(": nenhuma permissão declarada")};
    for (const Direito::Alternativa &a : direito.alternativas()) {
        switch (a.tipo) {
        case Tipo::Permissao: {
            const Tabela *t = Esquema::instancia().tabela(a.tabela);
            // Holds only for an existing logical column of a table with the permissions prefix.
            const Coluna *c = t ? t->coluna(a.coluna) : nullptr;
            if (!a.tabela.startsWith(u"TPERMISSOES_") || !c || c->tipo != TipoColuna::Logico)
                faltas.append(onde + QStringLiteral(": a permissão %1.%2 não existe").arg(a.tabela, a.coluna));
            break;
        }
        case Tipo::DaTabela:
            // Only a query takes its table's right.
            if (deMetodo || !conferirParametros)
                faltas.append(onde + QStringLiteral(": permissão da tabela sem tabela"));
            break;
        case Tipo::PorRegistro:
            if (!deMetodo)
                faltas.append(onde + QStringLiteral(": só um método confere a permissão de cada registro"));
            break;
        case Tipo::TabelaIndicada:
        case Tipo::ProprioUsuario:
        case Tipo::ProprioGrupo:
            // The comparison is case-sensitive and query parameters are stored upper-cased, so a
            // query's right must name its parameter in upper case.
            if (conferirParametros && !parametros.contains(a.parametro))
                faltas.append(onde + QStringLiteral(": o parâmetro %1 não existe").arg(a.parametro));
            break;
        case Tipo::Sessao:
            break;
        }
    }
    return faltas;
}

} // namespace

QStringList Catalogo::verificar() const
{
    // Indexed by the numeric value of Operacao, so the order must follow that enumeration; the
    // words only appear in the messages.
    static const char *const operacoes[] = {"ver", "inserir", "alterar", "excluir"};
    QStringList faltas = m_faltas;
    const Esquema &esquema = Esquema::instancia();
    for (const Tabela &t : esquema.tabelas()) {
        if (t.interna)
            continue;
        for (int op = 0; op < 4; ++op) {
            // A table's right may look at the parameters of the queries
            // that use it (CHAVE of SQLCadastro).
            faltas += faltasDoDireito(t.nome + u' ' + QLatin1String(operacoes[op]),
                                      t.direitos.de(static_cast<Operacao>(op)), {}, false, false);
        }
    }
    for (auto it = m_classes.constBegin(); it != m_classes.constEnd(); ++it) {
        if (!esquema.tabela(it.value()))
            faltas.append(QStringLiteral("%1: a tabela %2 não existe").arg(it.key(), it.value()));
    }
    for (const Consulta &c : m_consultas) {
        if (!esquema.tabela(c.tabela))
            faltas.append(QStringLiteral("%1: a tabela %2 não existe").arg(c.nome, c.tabela));
        // Looks at the resolved right, so it also catches a query that took an undeclared right
        // from its table.
        if (!c.direito.declarado())
            faltas.append(c.nome + QStringLiteral(": nenhuma permissão declarada"));
        for (const ExpressaoPesquisa &e : c.pesquisa) {
            for (const Tabela &t : esquema.tabelas()) {
                for (const Coluna &coluna : t.colunas) {
                    // A plain substring test against the secret columns of every table, not just
                    // the query's own, since an expression may reach a joined table. It can
                    // therefore also report a longer name that merely contains a secret one.
                    if (coluna.secreta && e.sql.contains(coluna.nome, Qt::CaseInsensitive))
                        faltas.append(QStringLiteral("%1: a coluna %2 não pode ser pesquisada").arg(c.nome, coluna.nome));
                }
            }
        }
    }
    for (const MetodosServidor::Metodo &m : m_metodos)
        faltas += faltasDoDireito(m.classe + u'/' + m.nome, m.direito, m.argumentos, true);
    return faltas;
}
