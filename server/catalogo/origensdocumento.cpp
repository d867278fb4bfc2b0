/*
 * Holds two process-wide maps keyed by origin, one of document data and one of callbacks, and uses
 * them to keep a document's posted flag. Constructing a Registro or an Acompanhamento fills them,
 * so both must exist before a lookup that depends on them.
 */
#include "origensdocumento.h"

#include "bancodados.h"

#include <map>

namespace OrigensDocumento {

namespace {

std::map<qint64, Origem> &registradas()
{
    // Built on first use, so static objects in other files can register whatever their
    // initialization order.
    static std::map<qint64, Origem> origens;
    return origens;
}

std::multimap<qint64, Acompanhar> &acompanhamentos()
{
    static std::multimap<qint64, Acompanhar> lista;
    return lista;
}

} // namespace

Registro::Registro(int origem, Origem dados)
{
    // A repeated origin replaces the earlier entry, whereas callbacks accumulate.
    registradas().insert_or_assign(origem, dados);
}

Acompanhamento::Acompanhamento(int origem, Acompanhar acompanhar)
{
    acompanhamentos().emplace(origem, acompanhar);
}

std::optional<Origem> procurar(qint64 origem)
{
    const auto it = registradas().find(origem);
    if (it == registradas().end())
        return std::nullopt;
    return it->second;
}

QList<Direito> direitos()
{
    QList<Direito> todos;
    for (const auto &[origem, dados] : registradas())
        todos.append(dados.direito());
    return todos;
}

void marcarLancado(qint64 origem, qint64 documento, bool lancado)
{
    const std::optional<Origem> dados = procurar(origem);
    if (!dados)
        return;
    // Callbacks run before the flag is written, and even when the origin has no flag column.
    const auto [primeiro, fim] = acompanhamentos().equal_range(origem);
    for (auto it = primeiro; it != fim; ++it)
        it->second(documento, lancado);
    if (!dados->colunaLancado)
        return;
    // Table and column come from the registrations in the code, never from
    // the request.
    BancoDados::instancia().executar(QStringLiteral("UPDATE %1 SET %2 = :LANCADO WHERE CHAVE = :DOCUMENTO")
                                         .arg(QLatin1String(dados->tabela), QLatin1String(dados->colunaLancado)),
                                     {{QStringLiteral("LANCADO"), lancado ? 1 : 0}, {QStringLiteral("DOCUMENTO"), documento}});
}

} // namespace OrigensDocumento
