/*
 * Answers permission questions from the employees' permission set, and applies three answers to a
 * form's buttons in one call.
 */
#include "permissoesfuncionarios.h"

#include "permissaomodulo.h"
#include "tfrmcadastropadrao.h"

bool PossuiPermissaoFuncionarios(const QString &chave)
{
    return PossuiPermissao(&TMetodosConfiguracoes::PermissoesFuncionarios, chave);
}

void AplicarPermissoesFuncionarios(TfrmCadastroPadrao *formulario, const char *novo, const char *alterar,
                                   const char *excluir)
{
    // The null test comes first, so a missing key answers false without being looked up.
    const auto possui = [](const char *chave) { return chave && PossuiPermissaoFuncionarios(QLatin1String(chave)); };
    formulario->AplicarPermissoes(possui(novo), possui(alterar), possui(excluir));
}
