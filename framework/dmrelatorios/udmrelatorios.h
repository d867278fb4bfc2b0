#pragma once

#include "paginapreparada.h"
#include "relatorio.h"
#include "uorvikclientdataset.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <optional>

class TParametros;

// A dataset as the templates see it: the user name they read
// ("frxDBRelatorio") and the dataset a caller attaches before a report
// runs. Every report the runner lays out sees the slots that hold one; a
// dataset freed since is no longer held.
struct FonteDadosRelatorio
{
    QString UserName;
    QPointer<const TClientDataSet> DataSet;
};

// The report data module of a library (one per library, global
// `DMRelatorios`, created at start-up right after `dm`): the shared report
// objects and datasets, and the runner every report goes through.
//
// A caller opens its data, attaches it and runs the template by the name it
// has always used:
//
//   DMRelatorios->frxDBRelatorio.DataSet = &cdsRelatorio;
//   DMRelatorios->CarregarRelatorio(DMRelatorios->frxPadrao, "rptComissao.fr3", "Comissões",
//                                   "(De %s até %s)", {de, ate}, &parametros, true);
//
// Datasets a template reads under other names (a form's own) go straight to
// the report object: relatorio.definirDados("frxDBPedido", cdsPedido).
class TDMRelatorios final
{
public:
    // Becomes the library's `DMRelatorios`. Templates are read from
    // `pastaRelatorios` (the workstation's report folder by default).
    explicit TDMRelatorios(QString pastaRelatorios = {});
    ~TDMRelatorios();
    TDMRelatorios(const TDMRelatorios &) = delete;
    TDMRelatorios &operator=(const TDMRelatorios &) = delete;

    // The configuration library writes the templates that the report folder
    // lacks when it starts, before it creates its data module. A folder that
    // cannot be written is reported on stderr and the library still starts.
    static void CarregarRecursos();

    // A caller's hook that runs when the report is about to be laid out,
    // after the runner's own changes (groups, null values...).
    using EventoRelatorio = std::function<void(Relatorio &ARelatorio)>;

    // The standard runner. Loads the template ANomeRelatorio ("rptX.fr3" or
    // "rptX.xml") of the report folder into ARelatorio; when it is missing
    // or cannot be read, shows "Relatório não encontrado." and answers
    // nothing. With a title, writes it and the server's date into txtTitulo
    // and txtData, and names the report by it (preview window, export); writes AFiltro filled with ASubstituirFiltro (%s, %d...)
    // into txtFiltro; applies the template's adjustments by
    // AParametrosFiltros (nothing for null); lays the report out and, with
    // AExibirNaTela, shows it in the preview. Answers the prepared report
    // for the caller to print or export. Texts are written as they are: a
    // "%" or "[" in data prints as itself.
    std::optional<RelatorioPreparado> CarregarRelatorio(Relatorio &ARelatorio, const QString &ANomeRelatorio,
                                                        const QString &ATitulo, const QString &AFiltro,
                                                        const QVariantList &ASubstituirFiltro,
                                                        const TParametros *AParametrosFiltros, bool AExibirNaTela,
                                                        const EventoRelatorio &AoIniciarRelatorio = {});

    // Loads into Report the template of the report folder named by the file
    // part of TemplateName (a stored path of another machine is ignored).
    // Raises ERelatorio when it cannot be read.
    void CarregarRelatorioPadrao(Relatorio &Report, const QString &TemplateName) const;

    // The named texts print 0 instead of nothing for a null value; missing
    // names are skipped, a null report is left alone, and a second call
    // changes nothing.
    static void FormartarNulosRelatorio(Relatorio *ARelatorio, const QStringList &ANomeComponente);

    const QString &PastaRelatorios() const { return m_pasta; }

    Relatorio frxPadrao;
    Relatorio frxPadraoPaisagem;
    Relatorio frxComissaoCaptacaoFrota;

    // Opened by the fleet's commission reports with EMPRESA, DATA_INI and
    // DATA_FIM.
    TOrvikClientDataSet cdsComissaoCaptacaoFrota;
    TOrvikClientDataSet cdsComissaoFixaFrota;

    FonteDadosRelatorio frxDBRelatorio{QStringLiteral("frxDBRelatorio")};
    FonteDadosRelatorio frxDBRelatorioAux{QStringLiteral("frxDBRelatorioAux")};
    FonteDadosRelatorio frxDBComissaoCaptacaoFrota{QStringLiteral("frxDBComissaoCaptacaoFrota"), &cdsComissaoCaptacaoFrota};
    FonteDadosRelatorio frxDBComissaoFixaFrota{QStringLiteral("frxDBComissaoFixaFrota"), &cdsComissaoFixaFrota};

private:
    QString m_pasta;
};

// This library's report data module; created when the library starts.
extern TDMRelatorios *DMRelatorios;
