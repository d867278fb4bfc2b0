/*
 * Wraps Qt's print preview around its own copy of a prepared report and adds exports to the tool
 * bar. Whenever the dialog needs its pages, a signal brings the printer to ImprimirPaginas, the
 * routine that also prints on paper. The export actions share one path: ask for a file, complete
 * its extension, call the writer given for that format and show an ERelatorio as a message.
 */
#include "previarelatorio.h"

#include "excecaorelatorio.h"
#include "exportacaorelatorio.h"
#include "impressaorelatorio.h"
#include "uobjmensagens.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

namespace {

// Dots per inch: an A4 page of 210 x 297 mm comes out as 1240 x 1754 pixels.
constexpr int ResolucaoJpeg = 150;

// The report's title as a file name: separators of dates and paths become
// "-" ("31/03/2024" → "31-03-2024"), what file systems refuse goes.
QString nomeArquivo(const QString &titulo)
{
    QString nome;
    for (const QChar c : titulo) {
        // White space is tested before control characters because tabs and line breaks are both:
        // dropped as controls, they would join the words around them.
        if (c == u'/' || c == u'\\' || c == u'|')
            nome += u'-';
        else if (c.isSpace())
            nome += u' ';
        else if (c.category() != QChar::Other_Control && !QStringLiteral(":*?\"<>").contains(c))
            nome += c;
    }
    // Dropped characters can leave double spaces: "A : B" is "A  B" here and becomes "A B".
    nome = nome.simplified();
    // A leading dot would make the file hidden on Unix; a title of dots alone ends empty and takes
    // the fallback name.
    while (nome.startsWith(u'.'))
        nome.remove(0, 1);
    return nome.isEmpty() ? QStringLiteral("relatorio") : nome;
}

} // namespace

// The dialog keeps a pointer to m_impressora, so the printer must be declared before it in the
// class: members are built in that order and destroyed in reverse.
PreviaRelatorio::PreviaRelatorio(RelatorioPreparado relatorio, QWidget *pai)
    : m_relatorio(std::move(relatorio)), m_dialogo(std::make_unique<QPrintPreviewDialog>(&m_impressora, pai))
{
    ConfigurarImpressora(m_impressora, m_relatorio);
    // The lambda holds this, which stays valid because the class cannot be copied and the
    // connection ends with the dialog it owns.
    QObject::connect(m_dialogo.get(), &QPrintPreviewDialog::paintRequested, m_dialogo.get(),
                     [this](QPrinter *impressora) { ImprimirPaginas(*impressora, m_relatorio); });
    if (!m_relatorio.titulo.isEmpty())
        m_dialogo->setWindowTitle(m_dialogo->windowTitle() + QStringLiteral(" - ") + m_relatorio.titulo);
    // The dialog gives no accessor for its inner preview widget, so it is looked up by type.
    if (auto *previa = m_dialogo->findChild<QPrintPreviewWidget *>()) {
        previa->setZoomMode(QPrintPreviewWidget::CustomZoom);
        previa->setZoomFactor(1.0);
    }

    m_pdf = criarAcao(QStringLiteral("acaoExportarPdf"), QStringLiteral("Exportar para PDF"),
                      QStringLiteral("Arquivos PDF (*.pdf)"), QStringLiteral("pdf"),
                      [this](const QString &arquivo) { ExportarPdf(m_relatorio, arquivo); });
    m_html = criarAcao(QStringLiteral("acaoExportarHtml"), QStringLiteral("Exportar para HTML"),
                       QStringLiteral("Páginas HTML (*.html *.htm)"), QStringLiteral("html"),
                       [this](const QString &arquivo) { ExportarHtml(m_relatorio, arquivo); });
    m_jpeg = criarAcao(QStringLiteral("acaoExportarJpeg"), QStringLiteral("Exportar para JPEG"),
                       QStringLiteral("Imagens JPEG (*.jpg *.jpeg)"), QStringLiteral("jpg"),
                       [this](const QString &arquivo) { ExportarImagens(m_relatorio, arquivo, ResolucaoJpeg); });
    m_csv = criarAcao(QStringLiteral("acaoExportarCsv"), QStringLiteral("Exportar para CSV"),
                      QStringLiteral("Arquivos CSV (*.csv)"), QStringLiteral("csv"),
                      [this](const QString &arquivo) { ExportarCsv(m_relatorio, arquivo); });
    // One button with a menu: four captions would not fit the tool bar.
    auto *menu = new QMenu(m_dialogo.get());
    menu->addActions({m_pdf, m_html, m_jpeg, m_csv});
    auto *exportar = new QAction(m_dialogo->style()->standardIcon(QStyle::SP_DialogSaveButton),
                                 QStringLiteral("Exportar"), m_dialogo.get());
    exportar->setObjectName(QStringLiteral("acaoExportar"));
    exportar->setMenu(menu);
    // The tool bar makes the button itself when the action is added, so it can only be fetched
    // afterwards. Instant popup opens the menu on a plain click, since the action has no handler
    // of its own.
    if (auto *barra = m_dialogo->findChild<QToolBar *>()) {
        barra->addSeparator();
        barra->addAction(exportar);
        if (auto *botao = qobject_cast<QToolButton *>(barra->widgetForAction(exportar)))
            botao->setPopupMode(QToolButton::InstantPopup);
    }
}

// Defined here, where QPrintPreviewDialog is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
PreviaRelatorio::~PreviaRelatorio() = default;

void PreviaRelatorio::exec()
{
    m_dialogo->exec();
}

QAction *PreviaRelatorio::criarAcao(const QString &nome, const QString &texto, const QString &filtro,
                                    const QString &sufixo, std::function<void(const QString &arquivo)> gravar)
{
    auto *acao = new QAction(texto, m_dialogo.get());
    acao->setObjectName(nome);
    // The strings and the writer are captured by value: they are used at each click, long after
    // this call has returned.
    QObject::connect(acao, &QAction::triggered, m_dialogo.get(), [this, texto, filtro, sufixo, gravar] {
        QString arquivo = QFileDialog::getSaveFileName(m_dialogo.get(), texto,
                                                       QDir::home().filePath(nomeArquivo(m_relatorio.titulo) + u'.' + sufixo),
                                                       filtro, nullptr, QFileDialog::DontConfirmOverwrite);
        // An empty name means the user cancelled.
        if (arquivo.isEmpty())
            return;
        // "vendas" becomes "vendas.csv" in the CSV export, while an extension the user typed is
        // kept, whatever it is.
        if (QFileInfo(arquivo).suffix().isEmpty())
            arquivo += u'.' + sufixo;
        try {
            gravar(arquivo);
        } catch (const ERelatorio &e) {
            TMensagens::Erro(e.Message());
        }
    });
    return acao;
}

void MostrarPreviaRelatorio(const RelatorioPreparado &relatorio, QWidget *pai)
{
    PreviaRelatorio(relatorio, pai).exec();
}
