#pragma once

#include "dadosrelatorio.h"
#include "modelorelatorio.h"
#include "paginapreparada.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

class TClientDataSet;

// A report to run: a template loaded from its file, the datasets it reads
// by alias, and the changes a runner makes by name before laying it out.
//
//   Relatorio r;
//   r.carregar(pasta + "/rptComissao.xml");      // raises ERelatorio
//   r.definirDados("frxDBRelatorio", conjunto);
//   r.definirTexto("txtTitulo", "Comissões");
//   r.definirVisivel("lblDocumento", false);
//   r.formatarNulos({"txtValor"});
//   ExportarPdf(r.preparar(), "comissoes.pdf");  // or the preview
//
// Everything runs on the thread that owns the datasets (the user
// interface's); fonts need a QGuiApplication.
class Relatorio final
{
public:
    Relatorio() = default;

    // Reads the template and its base, replacing what was loaded before
    // (the datasets stay).
    void carregar(const QString &arquivo);
    bool carregado() const { return m_carregado; }
    const QString &arquivo() const { return m_modelo.arquivo; }

    // The dataset a template's alias names (letter case ignored). The
    // dataset must stay open until preparar() returns.
    void definirDados(const QString &alias, const TClientDataSet &conjunto);
    void definirDados(const QString &alias, std::shared_ptr<const IDadosRelatorio> dados);
    void removerDados(const QString &alias);

    // The template itself, for changes the calls below do not cover (an
    // element's width, a group's field).
    ModeloRelatorio &modelo() { return m_modelo; }
    // By name; null when the template has no such item.
    ElementoRelatorio *elemento(const QString &nome) { return m_modelo.elemento(nome); }
    BandaRelatorio *banda(const QString &nome) { return m_modelo.banda(nome); }
    GrupoRelatorio *grupo(const QString &nome) { return m_modelo.grupo(nome); }
    SecaoDados *secao(const QString &nome) { return m_modelo.secao(nome); }

    // Shows or hides the element, band, group or data section of that name;
    // false when there is none.
    bool definirVisivel(const QString &nome, bool visivel);
    // The text (expressions included) of a text element or barcode; false
    // when there is none.
    bool definirTexto(const QString &nome, const QString &texto);
    // What the report is called in the preview's window, the suggested
    // export name and the documents' titles (the template's file name until
    // set; loading a template clears it).
    void definirTitulo(const QString &titulo) { m_modelo.tituloDocumento = titulo; }
    // The named texts print 0 (in their format) instead of nothing for a
    // null value; names the template lacks are skipped.
    void formatarNulos(const QStringList &nomes);

    // Lays the report out. Raises ERelatorio when nothing is loaded, or a
    // visible part names a dataset, field or expression that is not valid.
    RelatorioPreparado preparar() const;

private:
    ModeloRelatorio m_modelo;
    bool m_carregado = false;
    QHash<QString, std::shared_ptr<const IDadosRelatorio>> m_dados;
};
