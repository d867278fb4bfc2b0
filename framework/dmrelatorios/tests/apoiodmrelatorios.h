#pragma once

// Support for the report data module's tests: a logged session on the
// stand-in server with its demo data (SessaoTeste), a report folder of
// their own with the templates the library carries, the demo's queries
// opened as a caller opens them, and what a prepared report prints.

#include "apoiorelatorios.h"
#include "dmbelvane.h"
#include "exportacaorelatorio.h"
#include "pastarelatorios.h"
#include "sessaoteste.h"
#include "udmrelatorios.h"
#include "untmetodosglobais.h"
#include "uorvikclientdataset.h"

#include <QApplication>
#include <QDialog>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

namespace ApoioDmRelatorios {

// The demo's rows are in March 2024.
inline QDate marco(int dia)
{
    return QDate(2024, 3, dia);
}

// A query of the demo opened on this library's session.
inline std::unique_ptr<TOrvikClientDataSet> abrir(const QString &consulta, const QList<TParam> &parametros)
{
    auto ds = std::make_unique<TOrvikClientDataSet>();
    ds->SetClasseMetodoServidor(consulta);
    for (const TParam &p : parametros)
        ds->Parametros().Add(p);
    ds->Open();
    return ds;
}

// Every text of every page, one per line, in printing order.
inline QString textos(const RelatorioPreparado &relatorio)
{
    QStringList linhas;
    for (const PaginaPreparada &pagina : relatorio.paginas) {
        for (const ItemPagina &item : pagina.itens) {
            if (item.tipo == TipoItem::Texto)
                linhas.append(item.texto());
        }
    }
    return linhas.join(u'\n');
}

// The texts of one element, in printing order.
inline QStringList textosDe(const RelatorioPreparado &relatorio, const QString &elemento)
{
    QStringList encontrados;
    for (const PaginaPreparada &pagina : relatorio.paginas) {
        for (const ItemPagina &item : pagina.itens) {
            if (item.elemento == elemento)
                encontrados.append(item.texto());
        }
    }
    return encontrados;
}

// A text with every run of blanks made one blank, so that poppler's layout
// spacing does not matter.
inline QString simples(const QString &texto)
{
    static const QRegularExpression brancos(QStringLiteral("\\s+"));
    return QString(texto).replace(brancos, QStringLiteral(" ")).trimmed();
}

// The PDF's text as poppler reads it in drawing order (a caption broken
// into two lines reads as one text), blanks made single; empty (and the
// reason in `erro`) when it cannot be read.
inline QString textoPdf(const RelatorioPreparado &relatorio, const QTemporaryDir &pasta, QString *erro)
{
    const QString pdf = pasta.filePath(QStringLiteral("relatorio.pdf"));
    ExportarPdf(relatorio, pdf);
    return simples(ApoioRelatorios::executar(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")}, erro));
}

// Records and closes every modal window that opens while it lives (the
// preview), so that no test waits on one.
class VigiaJanelas final
{
public:
    VigiaJanelas()
    {
        QObject::connect(&m_relogio, &QTimer::timeout, &m_relogio, [this] {
            QWidget *janela = QApplication::activeModalWidget();
            if (!janela || janela == m_ultima)
                return;
            m_ultima = janela;
            abertas.append(QString::fromLatin1(janela->metaObject()->className()));
            if (auto *dialogo = qobject_cast<QDialog *>(janela))
                dialogo->reject();
            else
                janela->close();
        });
        m_relogio.start(10);
    }

    QStringList abertas;

private:
    QTimer m_relogio;
    QPointer<QWidget> m_ultima;
};

// A session of this program as a module library, with a report data module
// whose folder is new and holds the templates the library carries.
class Sessao final
{
public:
    Sessao()
    {
        if (!sessao.pronta())
            return;
        GravarModelosAusentes(pasta.path());
        modulo = std::make_unique<TDMRelatorios>(pasta.path());
    }

    bool pronta() const { return modulo != nullptr; }
    QString erro() { return sessao.erro(); }

    SessaoTeste sessao;
    QTemporaryDir pasta;
    std::unique_ptr<TDMRelatorios> modulo;
};

} // namespace ApoioDmRelatorios
