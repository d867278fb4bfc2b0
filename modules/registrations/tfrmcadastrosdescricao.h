#pragma once

#include "tfrmcadastropadrao.h"

#include <cstdint>

// The plain lists of choices that the people and address forms offer: a
// description under its own key.

// Professions of people, under the professions' keys.
class TfrmCadastroProfissoesEntidades final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    explicit TfrmCadastroProfissoesEntidades(QWidget *AOwner, int aChaveRegistro = 0, bool aNovoRegistro = false);
};

// Complements of addresses ("Sala", "Fundos"); anyone keeps them.
class TfrmCadastroComplementosEnderecos final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    explicit TfrmCadastroComplementosEnderecos(QWidget *AOwner, int aChaveRegistro = 0, bool aNovoRegistro = false);
};

// The answers to "Como nos conheceu?"; anyone keeps them.
class TfrmRespostasComoConheceuEmpresa final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    explicit TfrmRespostasComoConheceuEmpresa(QWidget *AOwner, int aChaveRegistro = 0, bool aNovoRegistro = false);
};

// The library entries.
void CadastroProfissoesEntidades(std::int32_t AChaveRegistro, bool ANovoRegistro);
void CadastroComplementosEnderecos();
void CadastroRespostasComoConheceuEmpresa();
