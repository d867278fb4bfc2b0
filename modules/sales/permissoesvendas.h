#pragma once

class TfrmCadastroPadrao;

// The sales area's permissions of the session's user, applied to a
// registry's new, alter and delete buttons.
void AplicarPermissoesVendas(TfrmCadastroPadrao *formulario, const char *novo, const char *alterar,
                             const char *excluir);
