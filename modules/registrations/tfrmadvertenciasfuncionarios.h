#pragma once

#include "tfrmcadastropadrao.h"

#include <memory>

class ComboConsulta;
class QDateTimeEdit;

namespace Ui {
class TfrmAdvertenciasFuncionariosCorpo;
}

// The disciplinary warnings of one employee. Choosing the reason numbers
// the warning and decides whether it turns into a suspension, from how many
// warnings of that reason the employee already has; a saved warning prints
// as a warning or a suspension letter.
class TfrmAdvertenciasFuncionarios final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    // AChaveRegistro 0 opens the form on a new warning of the employee.
    TfrmAdvertenciasFuncionarios(QWidget *AOwner, int AChaveFuncionario, int AChaveRegistro);
    ~TfrmAdvertenciasFuncionarios() override;

protected:
    void ControlarEdicao() override;
    void cdsCadastroAfterInsert() override;
    void cdsCadastroBeforePost() override;

private:
    bool GerouSuspensao() const;
    bool EditandoOuInserindo() const;
    void MostrarDatas();
    void CopiarDatas();
    void cboMotivoAdvertenciaChange();
    void btnImprimirClick();
    void btnAdicionarMotivoClick();

    std::unique_ptr<Ui::TfrmAdvertenciasFuncionariosCorpo> ui;
    std::unique_ptr<ComboConsulta> m_funcionarios;
    std::unique_ptr<ComboConsulta> m_motivos;
    // Each date picker and the date field it stands for.
    QList<QPair<QDateTimeEdit *, QString>> m_datas;
    int m_chaveFuncionario = 0;
};
