#pragma once

#include "argumentosexatos.h"
#include "horasplanilha.h"
#include "tfrmcadastropadrao.h"

#include <cstdint>
#include <memory>

class ListaConsulta;
class QTimeEdit;
class TConsulta;

namespace Ui {
class TfrmViagemPlanilhaViagensCorpo;
}

// One trip of a trip sheet: recorded loosely while the sheet's cash is open
// (only the destination is required), checked and posted once the cash is
// closed by a user who may check ("Conferido. Lançar!"). A new trip takes
// the first driver of the queue who is neither on a break nor on a trip,
// that driver's car and the car's highest KM. A checked trip is neither
// changed nor deleted until its posting is undone.
class TfrmViagemPlanilhaViagens final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    TfrmViagemPlanilhaViagens(QWidget *aOwner, int AChavePLanilha, int aChaveRegistro = 0, bool aNovoRegistro = false);
    ORVIK_ARGUMENTOS_EXATOS(TfrmViagemPlanilhaViagens)
    ~TfrmViagemPlanilhaViagens() override;

    // The clock whose time of day a new trip starts at.
    void DefinirRelogio(Relogio relogio) { m_relogio = std::move(relogio); }

protected:
    void ControlarEdicao() override;
    void cdsCadastroAfterInsert() override;
    void cdsCadastroBeforePost() override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    bool Editando() const;
    bool Conferida() const;
    int Inteiro(const QString &campo) const;
    void AoMudarRegistro();
    void CampoAlterado(const QString &campo);
    void CarregarPagamento();
    void LerFila();
    void KmFinalSaiu();
    void TerminouClicado();
    void CaptacaoExternaClicada();
    void Reler();
    void btnCondicaoPagamentoClick();
    void btnConferirLancarClick();
    void mnuExibirLancamentoViagemClick();
    void mnuDesfazerLancamentoViagemClick();

    std::unique_ptr<Ui::TfrmViagemPlanilhaViagensCorpo> ui;
    std::unique_ptr<TConsulta> m_fila;
    ListaConsulta *m_cidades = nullptr;
    int m_chavePlanilha = 0;
    bool m_caixaFechado = false;
    bool m_usuarioPodeConferir = false;
    Relogio m_relogio;
};

// The library entry: a trip of the sheet, or a new one.
void ViagensPlanilhaViagem(std::int32_t AChavePlanilha, std::int32_t AChaveViagemPlanilha, bool ANovaViagem);
