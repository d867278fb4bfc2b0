#pragma once

#include "argumentosexatos.h"
#include "tfrmcadastropadrao.h"

#include <cstdint>
#include <memory>

class ListaConsulta;

namespace Ui {
class TfrmItensNotaFiscalCorpo;
}

// One item of an invoice as it goes on the document: product, fiscal
// classification, CFOP, tax situation, quantities, values and the ICMS,
// ICMS ST, IPI and II amounts. Every value is typed: the form computes
// nothing. The invoice editor opens it on (invoice, 0, true) to add an item
// and on (invoice, item, false) to change one.
class TfrmItensNotaFiscal final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    TfrmItensNotaFiscal(QWidget *AOwner, int AChaveNotaFiscal, int AChaveItemNotaFiscal, bool ANovo);
    ORVIK_ARGUMENTOS_EXATOS(TfrmItensNotaFiscal)
    ~TfrmItensNotaFiscal() override;

protected:
    void ControlarEdicao() override;
    void cdsCadastroAfterInsert() override;

private:
    void pesquisarProduto();

    std::unique_ptr<Ui::TfrmItensNotaFiscalCorpo> ui;
    int FChaveNotaFiscal = 0;
    ListaConsulta *m_ncms = nullptr;
    ListaConsulta *m_cfops = nullptr;
};
