#pragma once

#include "dinheiro.h"
#include "tfrmcadastropadrao.h"

class QLabel;
class QLineEdit;

// "Abatimento pela devolução": the return credits deducted from one
// document (origin and key). A credit may not take the document past what
// it was worth before any credit, nor a return past its balance; a row
// already there may be raised by what the others leave.
class TfrmAbatimentoDevolucao final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    // `limite`: what is left of the document to deduct from, as the caller
    // shows it (the order's total with its credits taken off).
    TfrmAbatimentoDevolucao(QWidget *AOwner, int cliente, int origem, int documento, double limite);

protected:
    void ControlarEdicao() override;
    void cdsCadastroBeforePost() override;
    void btnAlterarClick() override;
    void btnNovoClick() override;

private:
    Dinheiro saldo(int devolucao) const;
    Dinheiro abatidoNoDocumento() const;
    void mostrarSaldo();

    QLineEdit *edtValorAbatido = nullptr;
    QLabel *lblSaldo = nullptr;
    int m_origem = 0;
    int m_documento = 0;
    // What the document was worth before any credit.
    Dinheiro m_antesDosAbatimentos;
    // The row being changed as it was stored.
    Dinheiro m_valorAnterior;
    int m_devolucaoAnterior = 0;
};
