#pragma once

#include "argumentosexatos.h"
#include "tfrmcadastropadrao.h"

#include <cstdint>

// The stock's plain lists: a description under its own key.

// The brands of the products.
class TfrmCadastroMarcas final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    explicit TfrmCadastroMarcas(QWidget *AOwner, int aChaveRegistro = 0, bool aNovoRegistro = false);
    ORVIK_ARGUMENTOS_EXATOS(TfrmCadastroMarcas)
};

// The grids a product is kept by (sizes, colours).
class TfrmCadastroGradeProdutos final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    explicit TfrmCadastroGradeProdutos(QWidget *AOwner, int aChaveRegistro = 0, bool aNovoRegistro = false);
    ORVIK_ARGUMENTOS_EXATOS(TfrmCadastroGradeProdutos)
};

// The library entries.
void CadastroMarcas();
void GradeProdutos(std::int32_t AChaveGradeProdutos);
