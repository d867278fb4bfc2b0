/*
 * Loads the port map and the code page from one section of the ini file, then resolves a port text
 * against that map.
 */
#include "impressorasestacao.h"

#include "arquivoini.h"
#include "dmbelvane.h"

namespace {
const QString secao = QStringLiteral("IMPRESSORAS");
const QString chavePagina = QStringLiteral("pagina de codigo");
}

TImpressorasEstacao TImpressorasEstacao::Ler()
{
    return Ler(Tdm::CaminhoArquivoConexao());
}

TImpressorasEstacao TImpressorasEstacao::Ler(const QString &caminhoIni)
{
    TImpressorasEstacao r;
    TArquivoIni ini;
    // An unreadable file leaves the defaults: CP850 and no mapped port.
    if (!ini.Ler(caminhoIni))
        return r;
    for (const auto &[chave, valor] : ini.Valores(secao)) {
        if (chave.compare(chavePagina, Qt::CaseInsensitive) == 0)
            r.Pagina = PaginasCodigo::DeNome(valor).value_or(TPaginaCodigo::CP850);
        else
            r.Portas.append({chave, valor});
    }
    return r;
}

std::optional<TDestinoImpressora> TImpressorasEstacao::Destino(const QString &porta, int velocidade) const
{
    if (auto proprio = TDestinoImpressora::Ler(porta, velocidade))
        return proprio;
    for (const auto &[nome, destino] : Portas) {
        // The first matching name decides. Its value must itself be a target: a name mapped to
        // another name is not followed.
        if (nome.compare(porta.trimmed(), Qt::CaseInsensitive) == 0)
            return TDestinoImpressora::Ler(destino, velocidade);
    }
    return std::nullopt;
}
