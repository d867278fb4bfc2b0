#pragma once

#include "paginapreparada.h"

#include <QPrinter>

#include <functional>
#include <memory>

class QAction;
class QPrintPreviewDialog;
class QWidget;

// The preview of a prepared report: Qt's print preview (print, page setup,
// zoom, page navigation, with Qt's pt_BR texts once they are loaded) on the
// default printer at zoom 1, plus an "Exportar" button on its tool bar
// whose menu exports to PDF, HTML, JPEG (150 dpi, one file per page) and
// CSV. Exports overwrite the
// chosen file without asking.
class PreviaRelatorio final
{
public:
    explicit PreviaRelatorio(RelatorioPreparado relatorio, QWidget *pai = nullptr);
    ~PreviaRelatorio();
    PreviaRelatorio(const PreviaRelatorio &) = delete;
    PreviaRelatorio &operator=(const PreviaRelatorio &) = delete;

    // Modal; returns when the user closes it.
    void exec();

    QPrintPreviewDialog &dialogo() const { return *m_dialogo; }
    QAction *acaoExportarPdf() const { return m_pdf; }
    QAction *acaoExportarHtml() const { return m_html; }
    QAction *acaoExportarJpeg() const { return m_jpeg; }
    QAction *acaoExportarCsv() const { return m_csv; }

private:
    QAction *criarAcao(const QString &nome, const QString &texto, const QString &filtro, const QString &sufixo,
                       std::function<void(const QString &arquivo)> gravar);

    RelatorioPreparado m_relatorio;
    // The preview paints at the printer's resolution: a high one, so that
    // what it shows is laid out as the PDF and the paper are.
    QPrinter m_impressora{QPrinter::HighResolution};
    std::unique_ptr<QPrintPreviewDialog> m_dialogo;
    QAction *m_pdf = nullptr;
    QAction *m_html = nullptr;
    QAction *m_jpeg = nullptr;
    QAction *m_csv = nullptr;
};

// Shows the preview modally; returns when the user closes it.
void MostrarPreviaRelatorio(const RelatorioPreparado &relatorio, QWidget *pai = nullptr);
