#pragma once

#include "argumentosexatos.h"
#include "tfrmcadastropadrao.h"

#include <memory>

class ListaConsulta;
class SubListaRegistro;

namespace Ui {
class TfrmManutencoesFrotaCorpo;
}

// The maintenances of the vehicles: supplier, car, date, odometer, the
// parts and services done (whose sum the server keeps as the total), and
// the posting of the total as a payable of the supplier. A posted
// maintenance is locked until its posting is undone.
class TfrmManutencoesFrota final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    explicit TfrmManutencoesFrota(QWidget *AOwner, int aChaveRegistro = 0, bool aNovoRegistro = false);
    ORVIK_ARGUMENTOS_EXATOS(TfrmManutencoesFrota)
    ~TfrmManutencoesFrota() override;

protected:
    void ControlarEdicao() override;
    void cdsCadastroAfterInsert() override;
    void cdsCadastroBeforePost() override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    bool Editando() const;
    bool Lancada() const;
    void MostrarData();
    void EditarItem(bool novo);
    void ExcluirItem();
    void RelerManutencao();
    void btnLancarFinanceiroClick();
    void mnuDesfazerLancamentoFinanceiroClick();
    void mnuExibirLancamentoFinanceiroClick();

    std::unique_ptr<Ui::TfrmManutencoesFrotaCorpo> ui;
    ListaConsulta *m_carros = nullptr;
    SubListaRegistro *m_itens = nullptr;
};

// The library entry.
void ManutencoesFrota();
