#pragma once

#include "tfrmcadastropadrao.h"

#include <QList>

#include <memory>

class FuncionarioRegistro;
class ListaConsulta;
class PeriodoRegistro;
class TConsulta;

namespace Ui {
class TfrmCadastroFaltasFuncionariosCorpo;
}

// The absences of the employees: from a date to another, by a reason,
// optionally between two times of day. While a new absence is typed, more
// date ranges of the same employee may be added ("Inserir mais"), each with
// its own reason; they are saved as absences of their own right after it.
class TfrmCadastroFaltasFuncionarios final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    explicit TfrmCadastroFaltasFuncionarios(QWidget *AOwner, int aChaveRegistro = 0, bool aNovoRegistro = false);
    ~TfrmCadastroFaltasFuncionarios() override;

    // The further date ranges being typed.
    int QuantidadeIntervalosAdicionais() const { return int(m_adicionais.size()); }

protected:
    void ControlarEdicao() override;
    void cdsCadastroBeforePost() override;
    void cdsCadastroAfterPost() override;
    void btnCancelarClick() override;

private:
    class IntervaloAdicional;

    void btnInserirMaisClick();
    void btnAdicionarMotivoClick();
    void removerIntervalo(IntervaloAdicional *intervalo);
    void removerIntervalos();
    void gravarIntervalos();

    std::unique_ptr<Ui::TfrmCadastroFaltasFuncionariosCorpo> ui;
    FuncionarioRegistro *m_funcionario = nullptr;
    ListaConsulta *m_motivos = nullptr;
    std::unique_ptr<PeriodoRegistro> m_periodo;
    // The reasons every further range lists.
    std::unique_ptr<TConsulta> m_listaMotivos;
    QList<IntervaloAdicional *> m_adicionais;
};

// The library entry: the absences registry on no record.
void CadastroFaltasFuncionarios();
