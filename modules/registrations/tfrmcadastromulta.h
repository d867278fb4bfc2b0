#pragma once

#include "tfrmcadastropadrao.h"

#include <cstdint>
#include <memory>

class ComboConsulta;

namespace Ui {
class TfrmCadastroMultaCorpo;
}

// The traffic fines of one employee. A fine can be posted to the payables
// of the financial module, payable to the supplier the fleet settings name
// for fines; a posted fine cannot be changed or deleted until the posting
// is undone. The financial actions stay off while that module does not
// offer them.
class TfrmCadastroMulta final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    // AChaveRegistro 0 opens the form on a new fine of the employee.
    TfrmCadastroMulta(QWidget *AOwner, int AChaveFuncionario, int AChaveRegistro);
    ~TfrmCadastroMulta() override;

protected:
    void ControlarEdicao() override;
    void cdsCadastroAfterInsert() override;
    void cdsCadastroBeforePost() override;
    void btnAlterarClick() override;
    void btnExcluirClick() override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    bool Lancada() const;
    bool EditandoOuInserindo() const;
    void MostrarData();
    void cboTipoChange();
    void btnAnexosClick();
    void btnlancarFinanceiroClick();
    void btnAdicinarGrupoConta4Click();
    void mnuExibirContasClick();
    void mnuDesfazerLancamentoFinanceiroClick();
    // Reads the fine again after the financial module changed it.
    void RelerMulta();

    std::unique_ptr<Ui::TfrmCadastroMultaCorpo> ui;
    std::unique_ptr<ComboConsulta> m_funcionarios;
    std::unique_ptr<ComboConsulta> m_tipos;
    std::unique_ptr<ComboConsulta> m_veiculos;
    int m_chaveFuncionario = 0;
    bool m_lancarDisponivel = false;
    bool m_exibirContasDisponivel = false;
    bool m_desfazerDisponivel = false;
};

// The library entry: one fine of an employee (AChaveMulta 0: a new one).
void CadastroMultas(std::int32_t AChaveMulta, std::int32_t AChaveFuncionario);
