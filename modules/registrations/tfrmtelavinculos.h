#pragma once

#include "unttipos.h"
#include "uobjparametros.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class TOrvikClientDataSet;

namespace Ui {
class TfrmTelaVinculos;
}

// An operation on the two lists of the link dialog (the left one, the right
// one), built by the caller, which may capture what it needs.
using TProcVincular = std::function<void(TOrvikClientDataSet &origem, TOrvikClientDataSet &destino)>;

// Moves rows between a list of what is available (left) and a list of what
// is linked (right), each a server query, through the operations its caller
// hands it: ">" links the left list's current row, "<" unlinks the right
// list's current row (either may be missing, and its button then stays
// off). Both lists are read again after each move, and the moved row is
// made current where it arrived. Only the given columns show, under the
// given titles; the first one is also what identifies a moved row. Escape
// closes it; the caller shows it modally and frees it.
class TfrmTelaVinculos final : public QDialog
{
    Q_OBJECT

public:
    TfrmTelaVinculos(QWidget *AOwner, const QString &ATituloVinculo, const QString &ATituloOrigem,
                     const QString &ATituloDestino, const TMatrizTexto &AColunas, const TMatrizTexto &ATitulosColunas,
                     const QString &AMetodoOrigem, const QList<TParam> &AParametrosOrigem,
                     const QString &AMetodoDestino, const QList<TParam> &AParametrosDestino, TProcVincular AVincular,
                     TProcVincular ADesvincular);
    ~TfrmTelaVinculos() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void btnVincularClick();
    void btnDesvincularClick();
    // Runs a move; the lists are read again whether it worked or not.
    void mover(const TProcVincular &operacao, TOrvikClientDataSet &de, TOrvikClientDataSet &para, bool avancar);
    void atualizarBotoes();
    QVariant identidade(const TOrvikClientDataSet &lista) const;

    std::unique_ptr<Ui::TfrmTelaVinculos> ui;
    TOrvikClientDataSet *cdsOrigem = nullptr;
    TOrvikClientDataSet *cdsDestino = nullptr;
    TProcVincular FVincular;
    TProcVincular FDesvincular;
    TMatrizTexto FColunas;
    TMatrizTexto FTitulosColunas;
};
