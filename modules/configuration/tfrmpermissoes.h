#pragma once

#include <QDialog>
#include <QList>

#include <memory>

class ModeloConjuntoDados;
class TOrvikClientDataSet;
class VinculoEditores;

namespace Ui {
class TfrmPermissoes;
}

// The permission matrix: the groups above, and below one collapsible panel
// per area with a tab per subject and a check box per permission key. The
// rows of the group shown are always in edit: a tick is saved when another
// group is chosen or the matrix closes. A group lacking its row in an area
// gets one, with nothing granted, when it is chosen. The group form opens
// from here to add or edit a group; a group is deleted only when nothing
// refers to it.
class TfrmPermissoes final : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmPermissoes(QWidget *AOwner);
    ~TfrmPermissoes() override;

    // Saves the ticks before the matrix closes; a save the server refuses
    // keeps it open.
    void done(int r) override;

private:
    void montarMatriz();
    void cdsGruposPermissoesAfterScroll();
    void atualizarBotoes();
    // Posts every area being edited, in the matrix's order of saving.
    void gravarAreas();
    // Puts the group's rows back in edit, so that the boxes take ticks.
    void editarAreas();
    void btnAdicionarClick();
    void btnEditarClick();
    void btnExcluirClick();

    std::unique_ptr<Ui::TfrmPermissoes> ui;
    TOrvikClientDataSet *cdsGruposPermissoes = nullptr;
    ModeloConjuntoDados *m_modelo = nullptr;
    // One per area, in the order of AreasPermissoes().
    QList<TOrvikClientDataSet *> m_areas;
};

// The library entry: the matrix, modal.
void ConfigurarPermissoes();
