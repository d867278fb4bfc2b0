#pragma once

#include "uobjparametros.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <cstdint>
#include <memory>

class QTreeWidgetItem;

namespace Ui {
class TFrmListaArvore;
}

// Picks one node of a tree that a server query answers as rows of CHAVE,
// PAI (0 at the first level) and DESCRICAO: a row whose parent is not in
// the answer never shows. It may require a leaf, and it may refuse a node
// of the first level (it then answers 0 for it). OK without a node chosen
// is refused.
class TFrmListaArvore final : public QDialog
{
    Q_OBJECT

public:
    TFrmListaArvore(QWidget *AOwner, const QString &AClasseMetodoConsulta, const QList<TParam> &AParametros,
                    int AChaveSelecionada, bool ASelecionarApenasFilho, bool APermitirSelecionarNivel1);
    ~TFrmListaArvore() override;

    // The chosen node's key when a leaf is required, when the first level
    // may be chosen or when the node has a parent; 0 otherwise, and with no
    // node chosen.
    int ChaveSelecionada() const;

private:
    void carregar(int chaveSelecionada);
    void btnOKClick();

    std::unique_ptr<Ui::TFrmListaArvore> ui;
    QString FClasseMetodoConsulta;
    QList<TParam> FParametros;
    bool FSomenteFilhos = false;
    bool FPermitirSelecionarNivel1 = false;
};

// The library entries: the sub-stocks of a stock (0: of every stock) and the
// product groups, over the backdrop. OK answers the chosen key (0 for a node
// that may not be chosen); any other ending answers the current key.
std::int32_t SelecionarSubEstoque(std::int32_t AEstoque, std::int32_t ASubestoqueAtual, bool ASelecionarApenasFilho);
std::int32_t SelecionarGrupoProduto(std::int32_t AGrupoAtual);
