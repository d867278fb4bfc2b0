#pragma once

#include <QDialog>

#include <memory>

class ModeloConjuntoDados;
class TClientDataSet;

namespace Ui {
class TfrmSQL;
}

// The master user's SQL console: "Exec." sends the selected text, or the
// whole text without a selection, to the server, which runs it only as one
// read-only statement within its row cap and time-out and audits it; the
// rows show in a read-only grid. Nothing here writes, so there is nothing to
// commit.
class TfrmSQL final : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmSQL(QWidget *AOwner);
    ~TfrmSQL() override;

private:
    void btnExecClick();

    std::unique_ptr<Ui::TfrmSQL> ui;
    TClientDataSet *cdsSQL = nullptr;
    ModeloConjuntoDados *m_modelo = nullptr;
};

// The library entry: the console, for the master user only.
void TelaSQL();
