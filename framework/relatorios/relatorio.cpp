/*
 * Holds a template and the datasets it reads, and joins them only in preparar(), which hands both
 * to MontarRelatorio. Changes by name edit the loaded template in place, so they must follow
 * carregar(), which replaces it; datasets are kept apart and survive a reload.
 */
#include "relatorio.h"

#include "excecaorelatorio.h"
#include "leitormodelo.h"
#include "montadorrelatorio.h"

void Relatorio::carregar(const QString &arquivo)
{
    // Cleared first: if reading throws, preparar() refuses to run on the template left from
    // before.
    m_carregado = false;
    m_modelo = LerModeloRelatorio(arquivo);
    m_carregado = true;
}

void Relatorio::definirDados(const QString &alias, const TClientDataSet &conjunto)
{
    definirDados(alias, std::make_shared<DadosConjuntoCliente>(conjunto));
}

void Relatorio::definirDados(const QString &alias, std::shared_ptr<const IDadosRelatorio> dados)
{
    // Lower case on insertion and removal makes the alias ignore case; a repeated alias replaces
    // the earlier dataset.
    m_dados.insert(alias.toLower(), std::move(dados));
}

void Relatorio::removerDados(const QString &alias)
{
    m_dados.remove(alias.toLower());
}

bool Relatorio::definirVisivel(const QString &nome, bool visivel)
{
    // The first match wins: an element hides a band, group or section of the same name.
    if (ElementoRelatorio *e = m_modelo.elemento(nome)) {
        e->visivel = visivel;
        return true;
    }
    if (BandaRelatorio *b = m_modelo.banda(nome)) {
        b->visivel = visivel;
        return true;
    }
    if (GrupoRelatorio *g = m_modelo.grupo(nome)) {
        g->visivel = visivel;
        return true;
    }
    if (SecaoDados *s = m_modelo.secao(nome)) {
        s->visivel = visivel;
        return true;
    }
    return false;
}

bool Relatorio::definirTexto(const QString &nome, const QString &texto)
{
    ElementoRelatorio *e = m_modelo.elemento(nome);
    if (!e || (e->tipo != TipoElemento::Texto && e->tipo != TipoElemento::CodigoBarras))
        return false;
    e->texto = texto;
    return true;
}

void Relatorio::formatarNulos(const QStringList &nomes)
{
    for (const QString &nome : nomes) {
        if (ElementoRelatorio *e = m_modelo.elemento(nome); e && e->tipo == TipoElemento::Texto)
            e->nuloComoZero = true;
    }
}

RelatorioPreparado Relatorio::preparar() const
{
    if (!m_carregado)
        throw ERelatorio(QStringLiteral("Nenhum modelo de relatório foi carregado."));
    // Borrowed pointers, valid during the call because m_dados keeps ownership.
    QHash<QString, const IDadosRelatorio *> dados;
    for (auto it = m_dados.constBegin(); it != m_dados.constEnd(); ++it)
        dados.insert(it.key(), it.value().get());
    return MontarRelatorio(m_modelo, dados);
}
