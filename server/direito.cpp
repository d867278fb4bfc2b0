/*
 * Builds the rights a catalogue declares and settles those that defer to a table. A right is a
 * state plus a list of alternatives: the factories fill in one alternative, operator| joins the
 * lists, and resolvido() swaps DaTabela entries for what the table declares. The state matters as
 * much as the list, since an empty list means one thing under Declarado and another under Ninguem.
 */
#include "direito.h"

#include <QByteArray>

Direito Direito::com(Alternativa alternativa)
{
    Direito d;
    d.m_tipo = Tipo::Declarado;
    d.m_alternativas.append(std::move(alternativa));
    return d;
}

Direito Direito::sessao()
{
    // The empty braces make an Alternativa with its defaults, whose tipo is Sessao.
    return com({});
}

Direito Direito::somenteMaster()
{
    // Declared but with no alternative: an ordinary user has no way to hold it, yet it counts
    // neither as undeclared nor as refused to all.
    Direito d;
    d.m_tipo = Tipo::Declarado;
    return d;
}

Direito Direito::ninguem()
{
    Direito d;
    d.m_tipo = Tipo::Ninguem;
    return d;
}

Direito Direito::permissao(const char *tabela, const char *coluna)
{
    Alternativa a;
    a.tipo = Alternativa::Tipo::Permissao;
    a.tabela = QString::fromLatin1(tabela);
    a.coluna = QString::fromLatin1(coluna);
    return com(a);
}

Direito Direito::daTabela(Operacao operacao)
{
    Alternativa a;
    a.tipo = Alternativa::Tipo::DaTabela;
    a.operacao = operacao;
    return com(a);
}

Direito Direito::porRegistro()
{
    Alternativa a;
    a.tipo = Alternativa::Tipo::PorRegistro;
    return com(a);
}

Direito Direito::verTabelaIndicada(const char *parametro, const char *sql)
{
    Alternativa a;
    a.tipo = Alternativa::Tipo::TabelaIndicada;
    a.parametro = QString::fromLatin1(parametro);
    a.sql = sql ? QString::fromLatin1(sql) : QString();
    return com(a);
}

Direito Direito::proprioUsuario(const char *parametro)
{
    Alternativa a;
    a.tipo = Alternativa::Tipo::ProprioUsuario;
    a.parametro = QString::fromLatin1(parametro);
    return com(a);
}

Direito Direito::proprioGrupo(const char *parametro)
{
    Alternativa a;
    a.tipo = Alternativa::Tipo::ProprioGrupo;
    a.parametro = QString::fromLatin1(parametro);
    return com(a);
}

Direito Direito::operator|(const Direito &outro) const
{
    // Ninguem keeps its refusal in the state alone, so joining it to a declared right would lose
    // it.
    Q_ASSERT(!recusadoATodos() && !outro.recusadoATodos());
    Direito d = *this;
    if (outro.declarado())
        d.m_tipo = Tipo::Declarado;
    d.m_alternativas += outro.m_alternativas;
    return d;
}

bool Direito::porRegistroDeclarado() const
{
    for (const Alternativa &a : m_alternativas) {
        if (a.tipo == Alternativa::Tipo::PorRegistro)
            return true;
    }
    return false;
}

Direito Direito::resolvido(const std::function<Direito(Operacao)> &daTabela, const QStringList &parametros) const
{
    Direito r = *this;
    r.m_alternativas.clear();
    bool recusado = false;
    for (const Alternativa &a : m_alternativas) {
        if (a.tipo != Alternativa::Tipo::DaTabela) {
            r.m_alternativas.append(a);
            continue;
        }
        const Direito daqui = daTabela(a.operacao);
        // One undeclared table right makes the whole result undeclared, even when other
        // alternatives were already collected.
        if (!daqui.declarado())
            return {};
        recusado = recusado || daqui.recusadoATodos();
        for (const Alternativa &herdada : daqui.m_alternativas) {
            // Only inherited ways are filtered by parameter; those the right declares itself were
            // kept above without this test.
            if (herdada.parametro.isEmpty() || parametros.contains(herdada.parametro))
                r.m_alternativas.append(herdada);
        }
    }
    // A list emptied by the parameter filter alone stays Declarado, which equals somenteMaster().
    if (recusado && r.m_alternativas.isEmpty())
        r.m_tipo = Tipo::Ninguem;
    return r;
}

const Direito &DireitosTabela::de(Operacao operacao) const
{
    switch (operacao) {
    case Operacao::Ver:
        return ver;
    case Operacao::Inserir:
        return inserir;
    case Operacao::Alterar:
        return alterar;
    case Operacao::Excluir:
        break;
    }
    return excluir;
}

DireitosTabela DireitosTabela::formulario(const char *tabela, const char *radical)
{
    const QByteArray r(radical);
    // The order is that of the fields: ver, inserir, alterar, excluir, so _CADASTRAR guards
    // inserting.
    return {Direito::permissao(tabela, (r + "_ACESSAR").constData()),
            Direito::permissao(tabela, (r + "_CADASTRAR").constData()),
            Direito::permissao(tabela, (r + "_ALTERAR").constData()),
            Direito::permissao(tabela, (r + "_EXCLUIR").constData())};
}

DireitosTabela DireitosTabela::unico(const char *tabela, const char *coluna)
{
    return todas(Direito::permissao(tabela, coluna));
}

DireitosTabela DireitosTabela::todas(const Direito &direito)
{
    return {direito, direito, direito, direito};
}

DireitosTabela DireitosTabela::leituraLivre(const Direito &escrever)
{
    return {Direito::sessao(), escrever, escrever, escrever};
}
