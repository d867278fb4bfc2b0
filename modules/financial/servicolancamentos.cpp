#include "servicolancamentos.h"

#include "uobjfinanceiro.h"

#include "entradasegura.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"

namespace {

QList<TParam> documento(std::int32_t AOrigem, std::int32_t ADocumento)
{
    return {AddParamInt(QStringLiteral("ORIGEM"), AOrigem), AddParamInt(QStringLiteral("DOCUMENTO"), ADocumento)};
}

} // namespace

bool DocumentoLancadoFinanceiro(std::int32_t AOrigem, std::int32_t ADocumento)
{
    return ExecutarEntrada([=] {
        const auto lancadas = [&](TTipoConta tipo) {
            return MetodoToInt(TFinanceiro::ClasseConta(tipo, QStringLiteral("SQLExisteLancamento")),
                               documento(AOrigem, ADocumento));
        };
        return lancadas(tcContaPagar) + lancadas(tcContaReceber) > 0;
    });
}

bool ComissaoLancadaDocumento(std::int32_t AOrigem, std::int32_t ADocumento)
{
    return ExecutarEntrada([=] {
        return MetodoToInt(TFinanceiro::ClasseConta(tcContaReceber, QStringLiteral("SQLComissaoLancadaDocumento")),
                           documento(AOrigem, ADocumento))
               > 0;
    });
}
