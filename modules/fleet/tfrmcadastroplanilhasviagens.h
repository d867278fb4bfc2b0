#pragma once

#include "argumentosexatos.h"
#include "horasplanilha.h"
#include "tfrmcadastropadrao.h"

#include <cstdint>
#include <memory>

class ListaConsulta;

namespace Ui {
class TfrmCadastroPlanilhasViagensCorpo;
}

// The trip sheets, the dispatch desk's daily cash: the day (and the shift,
// when the company works with shifts), the cash at the start and at the end
// and who checked each. A new sheet takes the cars and drivers of the same
// sheet a week before. Closing the cash, and undoing it, are the server's;
// a closed sheet is neither changed nor deleted here.
class TfrmCadastroPlanilhasViagens final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    explicit TfrmCadastroPlanilhasViagens(QWidget *AOwner, int aChaveRegistro = 0, bool aNovoRegistro = false);
    ORVIK_ARGUMENTOS_EXATOS(TfrmCadastroPlanilhasViagens)
    ~TfrmCadastroPlanilhasViagens() override;

    // The clock whose time of day gives the shift of a new sheet.
    void DefinirRelogio(Relogio relogio) { m_relogio = std::move(relogio); }

protected:
    void ControlarEdicao() override;
    void cdsCadastroAfterInsert() override;
    void cdsCadastroBeforePost() override;
    void cdsCadastroAfterPost() override;
    void btnAlterarClick() override;
    void btnGravarClick() override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    bool EditandoOuInserindo() const;
    bool CaixaFechado() const;
    void MostrarData();
    void btnFecharCaixaClick();
    void btnVisualizarPlanilhaClick();
    void mnuDesfazerFechamentoCaixaClick();
    // Reads the sheets again after the server changed the cash.

    std::unique_ptr<Ui::TfrmCadastroPlanilhasViagensCorpo> ui;
    ListaConsulta *m_conferenteInicial = nullptr;
    ListaConsulta *m_conferenteFinal = nullptr;
    bool FComPeriodo = false;
    bool FInserindo = false;
    bool m_visualizarDisponivel = false;
    Relogio m_relogio;
};

// The library entry: the sheet of that key, or a new one; answers the key
// of the sheet shown when the form closes with OK, else 0.
std::int32_t CadastrarPlanilha(std::int32_t AChavePlanilha, bool ANovaPlanilha);
