/*
 * Runs each report through one path: find the template, load it, write the title and filter texts,
 * adjust it, attach the datasets, call the caller's hook, then prepare and perhaps preview it. The
 * hook comes after the changes made here, so it can override them, and preparation comes last
 * because it works on the finished report. The constructor publishes the object through the
 * DMRelatorios global and the destructor withdraws it. CarregarRecursos needs no instance and
 * fills the template folder beforehand.
 */
#include "udmrelatorios.h"

#include "ajustesrelatorios.h"
#include "excecaorelatorio.h"
#include "formatar.h"
#include "funcoesdados.h"
#include "pastarelatorios.h"
#include "previarelatorio.h"
#include "uobjmensagens.h"

#include <QApplication>
#include <QFileInfo>
#include <QtGlobal>

TDMRelatorios *DMRelatorios = nullptr;

TDMRelatorios::TDMRelatorios(QString pastaRelatorios)
    : m_pasta(pastaRelatorios.isEmpty() ? PastaModelosRelatorios() : std::move(pastaRelatorios))
{
    cdsComissaoCaptacaoFrota.SetClasseMetodoServidor(
        QStringLiteral("TBD_FechamentoComissao.SQLRelatorioComissaoCaptacoaFrota"));
    cdsComissaoFixaFrota.SetClasseMetodoServidor(QStringLiteral("TBD_FechamentoComissao.SQLRelatorioComissaoFixaMotorista"));
    DMRelatorios = this;
}

TDMRelatorios::~TDMRelatorios()
{
    // Cleared only while it still points here, so destroying an older instance leaves a newer one
    // published.
    if (DMRelatorios == this)
        DMRelatorios = nullptr;
}

void TDMRelatorios::CarregarRecursos()
{
    // Works on the default folder, not on one given to a constructor, since no instance is
    // involved.
    const QString pasta = PastaModelosRelatorios();
    try {
        GravarModelosAusentes(pasta);
    } catch (const Exception &e) {
        qWarning("%s", qUtf8Printable(e.Message()));
    }
}

void TDMRelatorios::CarregarRelatorioPadrao(Relatorio &Report, const QString &TemplateName) const
{
    Report.carregar(ArquivoModelo(m_pasta, TemplateName));
}

std::optional<RelatorioPreparado> TDMRelatorios::CarregarRelatorio(Relatorio &ARelatorio, const QString &ANomeRelatorio,
                                                                   const QString &ATitulo, const QString &AFiltro,
                                                                   const QVariantList &ASubstituirFiltro,
                                                                   const TParametros *AParametrosFiltros,
                                                                   bool AExibirNaTela,
                                                                   const EventoRelatorio &AoIniciarRelatorio)
{
    const QString arquivo = ArquivoModelo(m_pasta, ANomeRelatorio);
    try {
        if (!QFileInfo(arquivo).isFile())
            throw ERelatorio(QStringLiteral("O modelo \"%1\" não existe.").arg(arquivo));
        CarregarRelatorioPadrao(ARelatorio, ANomeRelatorio);
    } catch (const ERelatorio &e) {
        // The user learns the report cannot run; the file's fault is for
        // whoever keeps the templates.
        qWarning("%s", qUtf8Printable(e.Message()));
        TMensagens::Erro(QStringLiteral("Relatório não encontrado."));
        return std::nullopt;
    }

    // Without a title the template keeps its own title and date texts, because txtData is written
    // only together with txtTitulo.
    if (!ATitulo.isEmpty()) {
        ARelatorio.definirTitulo(ATitulo);
        DefinirTextoLiteral(ARelatorio, QStringLiteral("txtTitulo"), ATitulo);
        DefinirTextoLiteral(ARelatorio, QStringLiteral("txtData"),
                            DataHoraServidor().date().toString(QStringLiteral("dd/MM/yyyy")));
    }
    // Filter values are record texts: the lenient formatter keeps a "%" of
    // theirs, and the text is taken as it is.
    DefinirTextoLiteral(ARelatorio, QStringLiteral("txtFiltro"),
                        AFiltro.isEmpty() ? QString() : Formatar(AFiltro, ASubstituirFiltro));
    // The adjustments get the file name without its last suffix, so a file rptComissao.fr3 is
    // passed as rptComissao.
    AjustarRelatorio(QFileInfo(arquivo).completeBaseName(), ARelatorio, AParametrosFiltros);

    for (const FonteDadosRelatorio *fonte : {&frxDBRelatorio, &frxDBRelatorioAux, &frxDBComissaoCaptacaoFrota,
                                       &frxDBComissaoFixaFrota}) {
        // Report objects are shared between runs, so an empty slot is removed by name; otherwise a
        // dataset attached for an earlier report could still feed this one.
        if (fonte->DataSet)
            ARelatorio.definirDados(fonte->UserName, *fonte->DataSet);
        else
            ARelatorio.removerDados(fonte->UserName);
    }
    if (AoIniciarRelatorio)
        AoIniciarRelatorio(ARelatorio);

    // Stands outside the try above, so an error raised while preparing reaches the caller and is
    // not shown as a missing report.
    RelatorioPreparado pronto = ARelatorio.preparar();
    if (AExibirNaTela)
        MostrarPreviaRelatorio(pronto, QApplication::activeWindow());
    return pronto;
}

void TDMRelatorios::FormartarNulosRelatorio(Relatorio *ARelatorio, const QStringList &ANomeComponente)
{
    if (ARelatorio)
        ARelatorio->formatarNulos(ANomeComponente);
}
