#pragma once

#include "argumentosexatos.h"
#include "tfrmcadastropadrao.h"

#include <cstdint>

class ListaConsulta;
class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QTimeEdit;

// An expense actually incurred by a travel package: its supplier, currency,
// value and quote date, the forecast cost it settles, and its payment
// condition, posted to the financial module as payables and reversed from
// there. A posted expense is locked until it is reversed.
class TfrmDespesasPacoteViagem final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    TfrmDespesasPacoteViagem(QWidget *AOwner, int aChavePacoteViagem, int aChaveRegistro, bool aNovoRegistro);
    ORVIK_ARGUMENTOS_EXATOS(TfrmDespesasPacoteViagem)

protected:
    void ControlarEdicao() override;
    void cdsCadastroAfterInsert() override;
    void cdsCadastroBeforePost() override;
    void btnAlterarClick() override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QWidget *montarCorpo();
    void montarMenu();

    bool comDespesa() const;
    bool emEdicao() const;
    bool lancada() const;
    // The key of the saved expense on screen; 0 while none is.
    int chaveDespesa() const;

    void aoMudarDespesa();
    void relerDespesa();
    void habilitarMenu();

    void escolherFornecedor();
    void condicaoPagamento();
    void lancar();
    void estornar();

    int m_pacote = 0;
    QDateEdit *dtpDataCotacao = nullptr;
    QTimeEdit *dtpHoraCotacao = nullptr;
    QCheckBox *chkVinculada = nullptr;
    QComboBox *cboPrevisao = nullptr;
    QWidget *pnlPrevisao = nullptr;
    QLineEdit *edtCondicaoPagamento = nullptr;
    QPushButton *btnCondicaoPagamento = nullptr;
    QPushButton *btnLancarFinanceiro = nullptr;
    ListaConsulta *m_previsoes = nullptr;
    QAction *mnuVisualizarLancamento = nullptr;
    QAction *mnuEstornarLancamento = nullptr;
};

// The library entry.
void DespesasPacotes(std::int32_t AChavePacoteViagem, std::int32_t AChaveRegistro, bool ANovoRegistro);
