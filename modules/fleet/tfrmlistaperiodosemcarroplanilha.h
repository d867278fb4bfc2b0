/*
 * Declares the dialog that lists a sheet's periods without car; its owner passes the sheet's key
 * once, at construction.
 */
#pragma once

#include "argumentosexatos.h"

#include <QDialog>

#include <memory>

class TConsulta;
class TOrvikClientDataSet;

namespace Ui {
class TfrmListaPeriodoSemCarroPlanilha;
}

// The periods without car of a trip sheet, added, changed and deleted from
// the list.
class TfrmListaPeriodoSemCarroPlanilha final : public QDialog
{
    Q_OBJECT

public:
    TfrmListaPeriodoSemCarroPlanilha(QWidget *AOwner, int AChavePlanilha);
    ORVIK_ARGUMENTOS_EXATOS(TfrmListaPeriodoSemCarroPlanilha)
    ~TfrmListaPeriodoSemCarroPlanilha() override;

private:
    void Reler();
    void ControlarBotoes();
    void btnAdicionarClick();
    void btnAlterarClick();
    void btnExcluirClick();

    std::unique_ptr<Ui::TfrmListaPeriodoSemCarroPlanilha> ui;
    std::unique_ptr<TConsulta> m_lista;
    // Owned by the dialog as its QObject child, not by a smart pointer, so it outlives m_lista.
    TOrvikClientDataSet *cdsPeriodos = nullptr;
    int m_chavePlanilha = 0;
};
