/*
 * Looks up each key among the sales permissions and passes the three answers to the form in the
 * order new, alter, delete.
 */
#include "permissoesvendas.h"

#include "permissaomodulo.h"
#include "tfrmcadastropadrao.h"

void AplicarPermissoesVendas(TfrmCadastroPadrao *formulario, const char *novo, const char *alterar,
                             const char *excluir)
{
    const auto possui = [](const char *chave) {
        return PossuiPermissao(&TMetodosConfiguracoes::PermissoesVendas, QLatin1String(chave));
    };
    formulario->AplicarPermissoes(possui(novo), possui(alterar), possui(excluir));
}
