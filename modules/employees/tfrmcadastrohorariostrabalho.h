#pragma once

#include "tfrmcadastropadrao.h"

#include <memory>

class ModeloConjuntoDados;
class TOrvikClientDataSet;

namespace Ui {
class TfrmCadastroHorariosTrabalhoCorpo;
}

// The work schedules: a tolerance in minutes and the schedule's cycles,
// one of them current, each an ordered list of working stretches from a
// weekday and time to another. The panel at the bottom shows what the
// current cycle expects on the selected stretch's start day.
class TfrmCadastroHorariosTrabalho final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    explicit TfrmCadastroHorariosTrabalho(QWidget *AOwner, int aChaveRegistro = 0, bool aNovoRegistro = false);
    ~TfrmCadastroHorariosTrabalho() override;

protected:
    void ControlarEdicao() override;

private:
    void AbrirCiclos();
    void AbrirEventos();
    void MostrarCargaHoraria();
    int ChaveCiclo() const;
    int ChaveEvento() const;
    void btnAdicionarCicloClick();
    void btnAlterarCicloClick();
    void btnExcluirCicloClick();
    void btnCicloAtualClick();
    void btnAdicionarEventoClick();
    void btnAlterarEventoClick();
    void btnExcluirEventoClick();
    void MoverEvento(bool ASubir);
    // The cycle's description, asked with its column's limit; false when
    // cancelled.
    bool PerguntarDescricaoCiclo(QString &ADescricao);

    std::unique_ptr<Ui::TfrmCadastroHorariosTrabalhoCorpo> ui;
    TOrvikClientDataSet *cdsCicloHorario = nullptr;
    TOrvikClientDataSet *cdsEventosCilcosHorarios = nullptr;
    int m_horarioAberto = -1;
    int m_cicloAberto = -1;
};

// The library entry: the work schedules on no record.
void CadastroHorariosTrabalho();
