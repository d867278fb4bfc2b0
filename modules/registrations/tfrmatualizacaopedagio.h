#pragma once

#include <QDialog>

#include <memory>

class ModeloConjuntoDados;
class TOrvikClientDataSet;

namespace Ui {
class TfrmAtualizacaoPedagio;
}

// Raises the toll value of every city that has one by one percentage: the
// user simulates to see the new values, then the server applies it to the
// cities the simulation listed.
class TfrmAtualizacaoPedagio final : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmAtualizacaoPedagio(QWidget *AOwner);
    ~TfrmAtualizacaoPedagio() override;

private:
    // The percentage typed, 0 when it is not a number.
    double Percentual() const;
    void btnSimularClick();
    void btnAtualizarClick();

    std::unique_ptr<Ui::TfrmAtualizacaoPedagio> ui;
    TOrvikClientDataSet *cdsCIdadesPedagio = nullptr;
    ModeloConjuntoDados *m_modelo = nullptr;
};

// The library entry: the toll update.
void AtualizarPedagios();
