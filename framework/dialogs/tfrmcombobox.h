#pragma once

#include "uobjparametros.h"

#include <QDialog>
#include <QList>
#include <QVariant>

#include <functional>
#include <memory>

class QComboBox;
class TConsulta;

// The Add button of the pick-list dialog: adds a record and answers true,
// with the key to select in AChave.
using TFunctionAnonimo3 = std::function<bool(QVariant &AChave)>;
// Replaces the pick-list's drop-down by another picker that sets the
// combo's current key.
using TProcedureAnonimo2 = std::function<void(QComboBox *ACombo)>;

namespace Ui {
class TfrmComboBox;
}

// Asks for one record of a server list: the list shows one column and
// answers the key column of the chosen row. An optional Add button creates
// a record and selects it; an optional picker replaces the drop-down.
class TfrmComboBox final : public QDialog
{
    Q_OBJECT

public:
    TfrmComboBox(QWidget *AOwner, const QString &AClasseMetodoLista, const QList<TParam> &AParametros,
                 const QString &ACampoLista, const QString &ACampoChave, const QVariant &AValorPadrao,
                 TFunctionAnonimo3 AMetodoBotaoAdd, TProcedureAnonimo2 AMetodoListaTreeView);
    ~TfrmComboBox() override;

    void DefinirLegenda(const QString &aLegenda);
    // The chosen key; null when nothing was chosen or the dialog was cancelled.
    const QVariant &Retorno() const { return m_retorno; }

protected:
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void preencherLista();
    // Selects the row of the key; answers false (and selects nothing) when
    // the list does not hold it.
    bool selecionar(const QVariant &chave);
    QVariant chaveAtual() const;
    void btnAdicionarClick();
    void btnOKClick();
    void btnCancelarClick();

    std::unique_ptr<Ui::TfrmComboBox> ui;
    std::unique_ptr<TConsulta> dsLista;
    QString m_campoLista;
    QString m_campoChave;
    TFunctionAnonimo3 MetodoBotaoAdd;
    TProcedureAnonimo2 MetodoListaTreeView;
    QVariant m_retorno;
};
