#pragma once

#include "modelopivo.h"

#include <QDialog>
#include <QList>

#include <memory>

class QListWidget;
class TOrvikClientDataSet;

namespace Ui {
class TfrmBI;
}

// The report viewer: runs a stored script chosen by name, with the values
// of its parameters asked first, and shows the rows in a pivot whose fields
// the user drags between the filter, row, column and data areas; the pivot
// as shown is exported as a spreadsheet or an HTML page.
class TfrmBI final : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmBI(QWidget *AOwner);
    ~TfrmBI() override;

private:
    void carregarRelatorio();
    void montarPivo(int chaveScript);
    void mostrarCampos();
    void lerAreas();
    void atualizarExportacao();
    void gerarPlanilha();
    void gerarHtml();
    QString escolherArquivo(const QString &titulo, const QString &sufixo);
    QList<QListWidget *> listas() const;

    std::unique_ptr<Ui::TfrmBI> ui;
    TOrvikClientDataSet *cdsRelatorio = nullptr;
    ModeloPivo *m_pivo = nullptr;
    // Set while the lists are filled from the pivot, so that their changes
    // are not read back.
    bool m_mostrando = false;
    bool m_leituraPendente = false;
};

// The library entry: the report viewer.
void RelatorioBI();
