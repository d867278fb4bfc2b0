#pragma once

#include "argumentosexatos.h"
#include "tfrmcadastropadrao.h"

#include <cstdint>
#include <memory>

class ListaConsulta;

namespace Ui {
class TfrmAliquotasEstaduaisProdutosCorpo;
}

// The ICMS rate of one product in each state, with how its ICMS and ICMS ST
// bases are found. Opened on a rate of the product, or with rate key 0 on a
// new rate. Any user may keep them: the registry asks no key.
class TfrmAliquotasEstaduaisProdutos final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    TfrmAliquotasEstaduaisProdutos(QWidget *AOwner, int AChaveProduto, int AChaveRegistro);
    ORVIK_ARGUMENTOS_EXATOS(TfrmAliquotasEstaduaisProdutos)
    ~TfrmAliquotasEstaduaisProdutos() override;

protected:
    void cdsCadastroAfterInsert() override;

private:
    void cadastrarEstado();

    std::unique_ptr<Ui::TfrmAliquotasEstaduaisProdutosCorpo> ui;
    int FChaveProduto = 0;
    ListaConsulta *m_estados = nullptr;
};

// The library entry: AChaveRegistro 0 starts a new rate of the product.
void AliquotasEstaduaisProdutos(std::int32_t AChaveProduto, std::int32_t AChaveRegistro);
