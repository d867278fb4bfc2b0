#pragma once

#include "tfrmcadastropadrao.h"

#include <memory>

class FuncionarioRegistro;
class PeriodoRegistro;

namespace Ui {
class TfrmCadastroPeriodoAmamentacaoFuncionarioCorpo;
}

// The periods in which an employee is entitled to breast-feeding breaks:
// the employee and a start and an end, each a date and a time of day.
class TfrmCadastroPeriodoAmamentacaoFuncionario final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    explicit TfrmCadastroPeriodoAmamentacaoFuncionario(QWidget *AOwner, int aChaveRegistro = 0,
                                                       bool aNovoRegistro = false);
    ~TfrmCadastroPeriodoAmamentacaoFuncionario() override;

protected:
    void cdsCadastroBeforePost() override;

private:
    std::unique_ptr<Ui::TfrmCadastroPeriodoAmamentacaoFuncionarioCorpo> ui;
    FuncionarioRegistro *m_funcionario = nullptr;
    std::unique_ptr<PeriodoRegistro> m_periodo;
};

// The library entry: the breast-feeding periods on no record.
void CadastroPeriodoAmamentacao();
