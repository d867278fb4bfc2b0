#pragma once

#include "tfrmcadastropadrao.h"

#include <QHash>

#include <memory>

class ModeloConjuntoDados;
class TOrvikClientDataSet;

namespace Ui {
class TfrmOperadorasCartaoCorpo;
}

// The card operators: the supplier each one is, the days it takes to pay,
// debit or credit, and a credit operator's installment options (row n is
// the option of n installments), which may be cloned.
class TfrmOperadorasCartao final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    explicit TfrmOperadorasCartao(QWidget *AOwner, int aChaveRegistro = 0, bool aNovoRegistro = false);
    ~TfrmOperadorasCartao() override;

protected:
    void ControlarEdicao() override;
    void cdsCadastroAfterInsert() override;

private:
    int chaveOperadora() const;
    int chaveParcela() const;
    bool debito() const;
    void operadoraMudou();
    void numerarParcelas();
    void abrirParcela(bool nova);
    void excluirParcela();
    void clonarParcela();
    void escolherFornecedor();

    std::unique_ptr<Ui::TfrmOperadorasCartaoCorpo> ui;
    TOrvikClientDataSet *cdsParcelas = nullptr;
    ModeloConjuntoDados *m_modeloParcelas = nullptr;
    // Option key to its installment count (its place in the list).
    QHash<int, int> m_numeroParcela;
};

// The library entry: the registry on no record.
void OperadorasCartao();
