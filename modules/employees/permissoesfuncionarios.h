#pragma once

#include <QString>

class TfrmCadastroPadrao;

// The employees area's permission answer for a key (PermissoesFuncionarios
// of the configuration library).
bool PossuiPermissaoFuncionarios(const QString &chave);

// A registry's new, change and delete buttons under these keys; a null key
// is never allowed.
void AplicarPermissoesFuncionarios(TfrmCadastroPadrao *formulario, const char *novo, const char *alterar,
                                   const char *excluir);
