/*
 * Turns invoices and events into print jobs: a layout class builds the pages, a job record says
 * where they go, and enviar hands it to the configured output or to the default executor. The
 * printing methods take either the invoice passed in or the linked component's loaded ones, while
 * events come from the component alone. Paper and preview jobs share one set of settings, and PDF
 * jobs get their file path, with its folder created, before any layout starts. Operations without
 * a layout raise EOrvikNFeException.
 */
#include "orviknfedanferl.h"

#include "eventonfe.h"
#include "formatfloat.h"
#include "formatosdanfe.h"
#include "nfe.h"
#include "orviknfe.h"
#include "orviknfeexception.h"
#include "tfrldanfeeventorlretrato.h"
#include "tfrldanferlretrato.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString AutorPdf = QStringLiteral("Orvik");

// The text without the first occurrence of `marca`, in any letter case:
// "NFe3524…" gives the key, "ID1101…" the event's number.
QString semPrimeira(QString texto, QStringView marca)
{
    // The search gives -1 when the marker is absent, and the text then comes back unchanged. The
    // parameter is a copy, so the caller's ID keeps its prefix.
    const qsizetype posicao = texto.indexOf(marca, 0, Qt::CaseInsensitive);
    if (posicao >= 0)
        texto.remove(posicao, marca.size());
    return texto;
}

// An invoice passed in wins over the loaded ones; with neither an invoice nor a component the list
// is empty. The pointers are borrowed from the component, so its invoice list must not change
// while they are in use.
QList<const TNFe *> documentos(const TNFe *NFe, TOrvikNFe *componente)
{
    if (NFe)
        return {NFe};
    QList<const TNFe *> todos;
    if (componente) {
        for (int i = 0; i < componente->NotasFiscais().Count(); ++i)
            todos.append(&componente->NotasFiscais().Items(i).NFe());
    }
    return todos;
}

// The file a PDF is written to, its folder made. A bare name goes to the
// user's data folder: the program's own folder is often not writable.
QString arquivoPdf(const QString &nome)
{
    const QString arquivo = nome.trimmed();
    if (arquivo.isEmpty())
        throw EOrvikNFeException(QStringLiteral("Erro ao gerar PDF. Arquivo não informado"));
    QString pasta;
    QString caminho = arquivo;
    // Either kind of slash marks a name that carries a folder, and such a name is used as given.
    if (!arquivo.contains(u'/') && !arquivo.contains(u'\\')) {
        pasta = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
        caminho = QDir(pasta).filePath(arquivo);
    } else {
        pasta = QFileInfo(arquivo).absolutePath();
    }
    // mkpath also succeeds when the folder already exists, so repeated exports to one folder pass.
    if (!QDir().mkpath(pasta) || !QFileInfo(pasta).isDir())
        throw EOrvikNFeException(QStringLiteral("Erro ao gerar PDF. Diretório: ") + pasta
                                 + QStringLiteral(" não pode ser criado"));
    return caminho;
}

} // namespace

// The margins and the four decimals replace the base class defaults. SetTipoDANFE runs this
// class's own override, as m_exibirEAN is already initialised when the body starts.
TOrvikNFeDANFeRL::TOrvikNFeDANFeRL()
{
    MargemInferior = 0.7;
    MargemSuperior = 0.7;
    MargemEsquerda = 0.7;
    MargemDireita = 0.7;
    CasasDecimais().Set_qCom(4);
    CasasDecimais().Set_vUnCom(4);
    ProdutosPorPagina = 0;
    SetTipoDANFE(tiRetrato);
}

// Going back from portrait to another kind does not restore the EAN setting; it has to be set
// again.
void TOrvikNFeDANFeRL::SetTipoDANFE(TdfTipoImpressao tipo)
{
    TOrvikNFeDANFEClass::SetTipoDANFE(tipo);
    if (tipo == tiRetrato)
        m_exibirEAN = false;
}

void TOrvikNFeDANFeRL::SetExibirEAN(bool exibir)
{
    // The kind must be chosen before this call: a request made while the kind is portrait is
    // dropped, not remembered.
    m_exibirEAN = exibir && TipoDANFE() != tiRetrato;
}

DocumentoDanfe TOrvikNFeDANFeRL::montarDANFE(const TNFe &NFe) const
{
    // Only landscape and simplified are refused; any other kind, tiSemGeracao included, is laid
    // out as portrait.
    switch (TipoDANFE()) {
    case tiPaisagem:
        throw EOrvikNFeException(QStringLiteral("DANFE em paisagem não implementado."));
    case tiSimplificado:
        throw EOrvikNFeException(QStringLiteral("DANFE simplificado não implementado."));
    default:
        break;
    }
    return TfrlDANFeRLRetrato(*this).Montar(NFe);
}

void TOrvikNFeDANFeRL::enviar(const TrabalhoDanfe &trabalho) const
{
    if (m_saida)
        m_saida(trabalho);
    else
        ExecutarTrabalhoDanfe(trabalho);
}

TrabalhoDanfe TOrvikNFeDANFeRL::trabalhoImpressao() const
{
    TrabalhoDanfe trabalho;
    trabalho.destino = MostrarPreview ? TrabalhoDanfe::Destino::Previa : TrabalhoDanfe::Destino::Impressora;
    trabalho.impressora = Impressora;
    // Zero or a negative count still prints one copy.
    trabalho.copias = NumCopias <= 0 ? 1 : NumCopias;
    trabalho.tituloJanela = QStringLiteral("DANFe");
    return trabalho;
}

void TOrvikNFeDANFeRL::ImprimirDANFE(const TNFe *NFe)
{
    const QList<const TNFe *> lista = documentos(NFe, OrvikNFe());
    if (lista.isEmpty())
        return;
    TrabalhoDanfe trabalho = trabalhoImpressao();
    // The print dialog is asked for only when the job goes straight to paper and no printer was
    // named.
    trabalho.dialogoImpressao = !MostrarPreview && Impressora.isEmpty();
    // Laid out first, all of them: a document that fails leaves nothing
    // half printed.
    for (const TNFe *documento : lista)
        trabalho.documentos.append(montarDANFE(*documento));
    enviar(trabalho);
}

void TOrvikNFeDANFeRL::ImprimirDANFEPDF(const TNFe *NFe)
{
    // Each invoice is laid out and sent before the next one starts, unlike ImprimirDANFE: if the
    // third fails, the first two have already been sent. PathPDF is joined directly to the name
    // because it ends with a delimiter, and when it is blank the bare name ends up in the user's
    // data folder.
    for (const TNFe *documento : documentos(NFe, OrvikNFe()))
        SalvarPDF(*documento,
                  PathPDF() + semPrimeira(documento->infNFe.ID, u"NFe") + QStringLiteral("-nfe.pdf"));
}

void TOrvikNFeDANFeRL::SalvarPDF(const TNFe &NFe, const QString &arquivo)
{
    TrabalhoDanfe trabalho;
    trabalho.destino = TrabalhoDanfe::Destino::Pdf;
    // Resolved before the layout, so a blank name or a folder that cannot be made raises before
    // any page is built.
    trabalho.arquivo = arquivoPdf(arquivo);
    trabalho.documentos.append(montarDANFE(NFe));
    const QString numero = FormatFloat(QStringLiteral("000,000,000"), NFe.Ide.nNF);
    trabalho.titulo = QStringLiteral("DANFE - Nota fiscal nº ") + numero;
    trabalho.autor = AutorPdf;
    trabalho.palavrasChave =
        QStringLiteral("Número:") + numero + QStringLiteral("; Data de emissão: ") + FormatarData(NFe.Ide.dEmi)
        + QStringLiteral("; Destinatário: ") + NFe.Dest.xNome + QStringLiteral("; CNPJ: ") + NFe.Dest.CNPJCPF
        + QStringLiteral("; Valor total: ")
        + FormatFloat(QStringLiteral("###,###,###,###,##0.00"), NFe.Total.ICMSTot.vNF.toDouble());
    enviar(trabalho);
}

void TOrvikNFeDANFeRL::imprimirEventos(bool pdf)
{
    TOrvikNFe *componente = OrvikNFe();
    if (!componente)
        return;
    const TInfEventoCollection &eventos = componente->EventoNFe().Evento;
    for (int i = 0; i < eventos.Count(); ++i) {
        const TInfEventoCollectionItem &evento = eventos.Items(i);
        const TNFe *NFe = nullptr;
        // Stops at the first loaded invoice whose ID without its prefix equals the event's key.
        // Without a match NFe stays null, and the event is still laid out.
        for (int j = 0; j < componente->NotasFiscais().Count() && !NFe; ++j) {
            const TNFe &candidata = componente->NotasFiscais().Items(j).NFe();
            if (semPrimeira(candidata.infNFe.ID, u"NFe") == evento.InfEvento.chNFe)
                NFe = &candidata;
        }
        TrabalhoDanfe trabalho;
        if (pdf) {
            trabalho.destino = TrabalhoDanfe::Destino::Pdf;
            trabalho.arquivo = arquivoPdf(PathPDF() + semPrimeira(evento.InfEvento.id, u"ID")
                                          + QStringLiteral("-procEventoNFe.pdf"));
            trabalho.autor = AutorPdf;
        } else {
            // Replaces the whole job, which is why the title is set after this branch, from the
            // document just appended.
            trabalho = trabalhoImpressao();
        }
        trabalho.documentos.append(TfrlDANFeEventoRLRetrato(*this).Montar(evento, NFe));
        trabalho.titulo = trabalho.documentos.constFirst().titulo;
        enviar(trabalho);
    }
}

void TOrvikNFeDANFeRL::ImprimirEVENTO(const TNFe *)
{
    imprimirEventos(false);
}

void TOrvikNFeDANFeRL::ImprimirEVENTOPDF(const TNFe *)
{
    imprimirEventos(true);
}

void TOrvikNFeDANFeRL::ImprimirINUTILIZACAO(const TNFe *)
{
    throw EOrvikNFeException(QStringLiteral("Relatório de inutilização de numeração não implementado."));
}

void TOrvikNFeDANFeRL::ImprimirINUTILIZACAOPDF(const TNFe *)
{
    // The argument is unused there, so null is enough to raise the same error.
    ImprimirINUTILIZACAO(nullptr);
}
