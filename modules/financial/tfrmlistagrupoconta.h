#pragma once

#include "unttiposfinanceiro.h"

#include <QDialog>

#include <cstdint>
#include <memory>

class QTreeWidgetItem;

namespace Ui {
class TFrmListaGrupoConta;
}

// The account-group picker: the active groups of one kind as a tree, each
// under its parent (a group whose parent is not listed stands at the top).
// When only groups without sub-groups may be chosen, OK on one that has
// them is refused. A double click is OK.
class TFrmListaGrupoConta final : public QDialog
{
    Q_OBJECT

public:
    TFrmListaGrupoConta(QWidget *AOwner, bool ASelecionarApenasFilho, int AChaveSelecionada,
                        TTipoOperacao ATipoGrupoConta);
    ~TFrmListaGrupoConta() override;

    // The group of the selected node; 0 when none is selected.
    int ChaveGrupoConta() const;

private:
    void CarregarArvore();
    QTreeWidgetItem *LocalizarNo(int aChave) const;
    void btnOKClick();

    std::unique_ptr<Ui::TFrmListaGrupoConta> ui;
    bool SomenteFilhos;
    TTipoOperacao TipoGrupoConta;
};

// The library entry: the picker over the backdrop; the chosen group's key,
// 0 when cancelled.
std::int32_t ObterGrupoConta(std::int32_t ATipoGrupoConta, std::int32_t AChaveAtual, bool ASelecionarApenasFilho);
