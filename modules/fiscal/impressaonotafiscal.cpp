/*
 * Loads an invoice's XML into the one NF-e component held by dmNFe and prints it through the DANFE
 * linked to it. The two print functions fetch the XML from the server by key, while the PDF
 * function is given it. All three share the component's loaded invoice and the DANFE's settings,
 * so dmNFe must exist first and each load is preceded by a Clear.
 */
#include "impressaonotafiscal.h"

#include "dmnfe.h"

#include "excecoes.h"
#include "untmetodosglobais.h"
#include "uobjmetodosrest.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

namespace {

QString xmlDaNota(int nota)
{
    return TMetodosRest::RestToStr(QStringLiteral("TdmServerNotaFiscal\\XMLNFe"), {AddParamInt(nota)});
}

} // namespace

QString LogoDANFE()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("logo.jpg"));
}

void ImprimirDANFENotaFiscal(int AChaveNotaFiscal, bool ACancelada, const QString &AProtocoloCancelamento)
{
    const QString xml = xmlDaNota(AChaveNotaFiscal);
    TOrvikNFeDANFeRL &danfe = dmNFe->OrvikNFeDANFeRL1;
    danfe.SetTipoDANFE(tiRetrato);
    danfe.Logo = LogoDANFE();
    TOrvikNFe &nfe = dmNFe->OrvikNFe1;
    nfe.NotasFiscais().Clear();
    nfe.NotasFiscais().LoadFromString(xml, true);
    // Both marks are set on each print, so a cancelled invoice leaves nothing behind for the next
    // one. A cancellation without its protocol prints unmarked.
    const bool marcada = ACancelada && !AProtocoloCancelamento.isEmpty();
    danfe.NFeCancelada = marcada;
    danfe.ProtocoloNFe = marcada ? AProtocoloCancelamento : QString();
    nfe.NotasFiscais().Imprimir();
}

void ImprimirCCeNotaFiscal(int AChaveNotaFiscal, int AChaveCartaCorrecao)
{
    const QString xmlNFe = xmlDaNota(AChaveNotaFiscal);
    const QString xmlCCe =
        TMetodosRest::RestToStr(QStringLiteral("TdmServerNotaFiscal\\XMLCCe"), {AddParamInt(AChaveCartaCorrecao)});
    if (xmlNFe.isEmpty())
        return;
    TOrvikNFe &nfe = dmNFe->OrvikNFe1;
    nfe.NotasFiscais().Clear();
    nfe.NotasFiscais().LoadFromString(xmlNFe, true);
    if (xmlCCe.isEmpty())
        return;
    nfe.EventoNFe().Evento.Clear();
    nfe.EventoNFe().LerXMLFromString(xmlCCe);
    nfe.ImprimirEvento();
}

QString GerarPDFNotaFiscal(const QByteArray &AXML, const QString &AChaveAcesso, const QString &AProtocoloCancelamento,
                           const QString &APasta)
{
    TOrvikNFe &nfe = dmNFe->OrvikNFe1;
    TOrvikNFeDANFeRL &danfe = dmNFe->OrvikNFeDANFeRL1;
    nfe.NotasFiscais().Clear();
    QBuffer texto;
    texto.setData(AXML);
    texto.open(QIODevice::ReadOnly);
    nfe.NotasFiscais().LoadFromStream(texto, true);
    danfe.SetPathPDF(APasta);
    // Uses the folder as the DANFE gives it back, not APasta. No separator is added, so PathPDF()
    // has to end in one.
    const QString arquivo = danfe.PathPDF() + AChaveAcesso + QStringLiteral("-nfe.pdf");
    // Set up before the marks change, so they are also reset when the printing or the check below
    // throws.
    const auto restaurar = qScopeGuard([&danfe] {
        danfe.NFeCancelada = false;
        danfe.ProtocoloNFe.clear();
        danfe.MostrarStatus = true;
    });
    danfe.NFeCancelada = !AProtocoloCancelamento.isEmpty();
    danfe.ProtocoloNFe = AProtocoloCancelamento;
    danfe.MostrarStatus = false;
    nfe.NotasFiscais().ImprimirPDF();
    if (!QFileInfo(arquivo).isFile())
        throw Exception(QStringLiteral("O arquivo PDF \"%1\" não foi gerado.").arg(arquivo));
    return arquivo;
}
