#pragma once

#include "tfrmcadastropadrao.h"

#include <QVariant>

#include <memory>
#include <optional>

class QComboBox;

namespace Ui {
class TfrmCadastroImpressorasNaoFiscaisCorpo;
}

// The receipt (non-fiscal) printer profiles: brand, model, speed, port,
// cutter, drawer, log and the text layout the profile prints, with the
// layout's variables to pick from. The model and speed lists follow the
// profile's brand.
class TfrmCadastroImpressorasNaoFiscais final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    explicit TfrmCadastroImpressorasNaoFiscais(QWidget *AOwner, int aChaveRegistro = 0, bool aNovoRegistro = false);
    ~TfrmCadastroImpressorasNaoFiscais() override;

private:
    void cboMarcaImpressoraChange();
    void btnIncluirVariavelClick();
    void btnCaminhoLogClick();
    // The model and speed lists of the record's brand, showing its values.
    void mostrarListasDaMarca();

    std::unique_ptr<Ui::TfrmCadastroImpressorasNaoFiscaisCorpo> ui;
    // The brand whose lists the two boxes hold (null for none); unset before the first.
    std::optional<QVariant> m_marcaDasListas;
};

// The library entry: the printer profiles on no record.
void ConfiguracoesImpressorasNF();
