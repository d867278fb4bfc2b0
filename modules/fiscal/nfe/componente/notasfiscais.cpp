/*
 * Owns the component's invoices and moves them between XML text, files and the linked DANFE. The
 * stream and file loaders only decode to text; LoadFromString strips the tag prefixes, cuts the
 * text with fimDocumento and adds one item per piece. Items are held by pointer, so a reference
 * from Add or Insert stays valid while the collection grows, until Clear or the collection's end.
 * Printing goes through the owner, which must have a DANFE linked first.
 */
#include "notasfiscais.h"

#include "arquivotexto.h"
#include "leitor.h"
#include "orviknfe.h"
#include "orviknfeexception.h"

#include <QIODevice>
#include <QStringView>

#include <stdexcept>

namespace {

// Where the document that starts at `inicio` ends, or -1 when no document
// follows. A processed document ends with its wrapper, but only when the
// wrapper closes before another invoice begins: a plain document followed
// by a processed one is two documents, each with its own protocol.
qsizetype fimDocumento(const QString &texto, qsizetype inicio)
{
    const qsizetype fimNFe = texto.indexOf(u"</NFe>", inicio);
    if (fimNFe < 0)
        return -1;
    const qsizetype depoisNFe = fimNFe + 6;

    qsizetype proximaNFe = -1;
    for (qsizetype i = texto.indexOf(u"<NFe", depoisNFe); i >= 0;
         i = texto.indexOf(u"<NFe", i + 4)) {
        // "<NFe" also begins longer tag names, so the character after it decides: only '>' or
        // white space makes it an invoice. At the very end of the text a null QChar stands in,
        // which is neither.
        const QChar seguinte = i + 4 < texto.size() ? texto[i + 4] : QChar();
        if (seguinte == u'>' || seguinte.isSpace()) {
            proximaNFe = i;
            break;
        }
    }

    qsizetype fim = -1;
    // Either wrapper name may close the document; the nearer one wins, so a later document's
    // wrapper is not taken for this one's.
    for (const QStringView fecho : {QStringView(u"</nfeProc>"), QStringView(u"</procNFe>")}) {
        const qsizetype p = texto.indexOf(fecho, depoisNFe);
        if (p >= 0 && (fim < 0 || p + fecho.size() < fim))
            fim = p + fecho.size();
    }
    // In "<NFe></NFe><NFe></NFe></nfeProc>" the wrapper closes after the second "<NFe", so the
    // first piece ends right after its own "</NFe>".
    if (fim >= 0 && (proximaNFe < 0 || fim <= proximaNFe))
        return fim;
    return depoisNFe;
}

} // namespace

TNotasFiscais::TNotasFiscais(TOrvikNFe &owner)
    : m_owner(owner)
{}

NotaFiscal &TNotasFiscais::Add()
{
    m_itens.push_back(std::make_unique<NotaFiscal>(m_owner));
    return *m_itens.back();
}

NotaFiscal &TNotasFiscais::Insert(int indice)
{
    if (indice < 0 || indice > Count())
        throw std::out_of_range("TNotasFiscais::Insert: index out of range");
    return **m_itens.insert(m_itens.begin() + indice, std::make_unique<NotaFiscal>(m_owner));
}

void TNotasFiscais::Imprimir()
{
    m_owner.VerificarDANFE().ImprimirDANFE(nullptr);
}

void TNotasFiscais::ImprimirCancelado()
{
    m_owner.VerificarDANFE().ImprimirDANFECancelado(nullptr);
}

void TNotasFiscais::ImprimirResumido()
{
    m_owner.VerificarDANFE().ImprimirDANFEResumido(nullptr);
}

void TNotasFiscais::ImprimirPDF()
{
    m_owner.VerificarDANFE().ImprimirDANFEPDF(nullptr);
}

void TNotasFiscais::ImprimirResumidoPDF()
{
    m_owner.VerificarDANFE().ImprimirDANFEResumidoPDF(nullptr);
}

void TNotasFiscais::GerarNFe()
{
    for (const auto &item : m_itens)
        item->GerarXML();
}

bool TNotasFiscais::LoadFromString(const QString &AXMLString, bool AGerarNFe)
{
    // Documents are told apart by their closing tags, written without prefix.
    QString texto = AXMLString;
    RetirarPrefixos(texto);
    qsizetype inicio = 0;
    for (qsizetype fim = fimDocumento(texto, inicio); fim >= 0; fim = fimDocumento(texto, inicio)) {
        const QString documento = texto.sliced(inicio, fim - inicio).trimmed();
        // The next search starts where this piece ended, so each pass consumes at least one
        // "</NFe>" and the loop ends.
        inicio = fim;
        NotaFiscal &item = Add();
        item.LerXML(documento);
        if (AGerarNFe)
            item.GerarXML();
    }
    return Count() > 0;
}

bool TNotasFiscais::LoadFromStream(QIODevice &AStream, bool AGerarNFe)
{
    AStream.seek(0);
    return LoadFromString(DecodificarUtf8(AStream.readAll()), AGerarNFe);
}

bool TNotasFiscais::LoadFromFile(const QString &CaminhoArquivo, bool AGerarNFe)
{
    const QString texto = LerArquivoUtf8<EOrvikNFeException>(CaminhoArquivo);
    // Items loaded earlier keep their own NomeArq; only those from this index on take the path.
    const int antes = Count();
    if (!LoadFromString(texto, AGerarNFe))
        return false;
    for (int i = antes; i < Count(); ++i)
        Items(i).SetNomeArq(CaminhoArquivo);
    return true;
}

bool TNotasFiscais::GravarXML(const QString &PathNomeArquivo)
{
    // "a/b.xml" splits into "a/" and "b.xml". Without a separator `corte` is -1, which gives a
    // blank folder and the whole text as the name.
    const qsizetype corte =
        qMax(PathNomeArquivo.lastIndexOf(u'/'), PathNomeArquivo.lastIndexOf(u'\\'));
    const QString pasta = PathNomeArquivo.left(corte + 1);
    const QString nome = PathNomeArquivo.mid(corte + 1);

    // An empty collection answers true.
    bool gravado = true;
    for (const auto &item : m_itens) {
        gravado = item->GravarXML(nome, pasta);
        if (!gravado)
            break;
    }
    return gravado;
}
