#pragma once

#include <QString>

// The fiscal area's permission answer for a key.
bool PossuiPermissaoFiscal(const QString &chave);

// Whether the user may open the CFOP or the NCM registry and add a code
// there: the buttons that register one from another form follow it.
bool PodeCadastrarCfop();
bool PodeCadastrarNcm();
