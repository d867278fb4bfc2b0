#pragma once

#include "notafiscal.h"

#include <QString>

#include <memory>
#include <vector>

class QIODevice;
class TOrvikNFe;

// The invoices loaded in the NF-e component, in loading order.
class TNotasFiscais final
{
public:
    explicit TNotasFiscais(TOrvikNFe &owner);
    TNotasFiscais(const TNotasFiscais &) = delete;
    TNotasFiscais &operator=(const TNotasFiscais &) = delete;

    NotaFiscal &Add();
    // A new document at `indice` (0 to Count()); throws std::out_of_range
    // elsewhere.
    NotaFiscal &Insert(int indice);
    // 0-based; throws std::out_of_range outside the collection.
    NotaFiscal &Items(int indice) { return *m_itens.at(std::size_t(indice)); }
    // Copies `item` into the document at `indice`.
    void SetItem(int indice, const NotaFiscal &item) { Items(indice).Assign(item); }
    int Count() const { return int(m_itens.size()); }
    void Clear() { m_itens.clear(); }

    // The linked DANFE prints, or writes the PDFs of, every loaded
    // document. Throw EOrvikNFeException "Componente DANFE não associado."
    // without one.
    void Imprimir();
    void ImprimirCancelado();
    void ImprimirResumido();
    void ImprimirPDF();
    void ImprimirResumidoPDF();

    // Regenerates every document in order.
    void GerarNFe();

    // Splits the text into documents, plain or processed, and adds one item
    // per document, regenerated when AGerarNFe is set. Answers whether the
    // collection holds any item afterwards, earlier ones included. A reader
    // failure propagates; the items added before it, and the one it failed
    // on, stay.
    bool LoadFromString(const QString &AXMLString, bool AGerarNFe = true);
    // The whole UTF-8 text of the stream, from its start.
    bool LoadFromStream(QIODevice &AStream, bool AGerarNFe = true);
    // The whole UTF-8 text of the file; the items it adds take its path as
    // NomeArq. Throws EOrvikNFeException when the file cannot be read.
    bool LoadFromFile(const QString &CaminhoArquivo, bool AGerarNFe = true);

    // Saves every document in order (the file name and folder parts of
    // PathNomeArquivo, the computed ones when blank), stopping at the first
    // that fails; answers the last result.
    bool GravarXML(const QString &PathNomeArquivo = {});

private:

    TOrvikNFe &m_owner;
    std::vector<std::unique_ptr<NotaFiscal>> m_itens;
};
