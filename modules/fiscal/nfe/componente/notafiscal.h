#pragma once

#include "nfe.h"
#include "nfer.h"

#include <QString>

class TOrvikNFe;

// One invoice loaded in the NF-e component: its model, the reader bound to
// it and the text it was read from.
class NotaFiscal final
{
public:
    // A new document takes the settings' model, version, environment and
    // emission type, and the linked DANFE's print type; reading a document
    // overwrites what it carries.
    explicit NotaFiscal(TOrvikNFe &owner);
    NotaFiscal(const NotaFiscal &) = delete;
    NotaFiscal &operator=(const NotaFiscal &) = delete;

    TNFe &NFe() { return m_nfe; }
    const TNFe &NFe() const { return m_nfe; }

    // The document's text as last read. A text that does not declare UTF-8
    // gets the UTF-8 declaration in place of its own, since it is written
    // as UTF-8.
    const QString &XMLOriginal() const { return m_xmlOriginal; }
    void SetXMLOriginal(const QString &valor);
    // XMLOriginal when it holds a signature; else empty.
    const QString &XMLAssinado() const { return m_xmlAssinado; }

    // The file the document was loaded from or saved to; empty for a
    // document loaded from a text or a stream.
    const QString &NomeArq() const { return m_nomeArq; }
    void SetNomeArq(const QString &valor) { m_nomeArq = valor; }

    // The alerts of the last regeneration.
    const QString &Alertas() const { return m_alertas; }

    // The digits of the access key.
    QString NumID() const;

    // The protocol's status, and its reason text.
    bool Confirmada() const;
    bool Processada() const;
    bool Cancelada() const;
    QString Msg() const;

    // Keeps the text and reads it into the model; the reader's failures
    // propagate.
    bool LerXML(const QString &AXML);
    // Writing the document's XML reads it (LerXML).
    void SetXML(const QString &AXML) { LerXML(AXML); }

    // Takes the model, the texts and the file name of `origem`; the
    // component stays.
    void Assign(const NotaFiscal &origem);

    // Completes the document for saving: a document without an access key
    // (one built in memory) gets the key of its own fields. A document that
    // was read keeps the key it was authorised with, and its text. Answers
    // XMLOriginal.
    QString GerarXML();

    // The linked DANFE prints, or writes the PDF of, this document alone.
    // Throws EOrvikNFeException "Componente DANFE não associado." without
    // one.
    void Imprimir();
    void ImprimirPDF();

    // Writes XMLOriginal as UTF-8. The name is NomeArquivo, or the key's
    // digits followed by "-nfe.xml"; a name that holds a folder keeps it,
    // else the folder is PathArquivo, or the settings' document folder.
    // Missing folders are created. A failed write goes through the
    // component's error path ("Erro ao salvar.") and answers false when a
    // log hook handled it.
    bool GravarXML(const QString &NomeArquivo = {}, const QString &PathArquivo = {});

private:
    QString nomeCalculado() const;
    QString pastaDocumento() const;

    TOrvikNFe &m_owner;
    TNFe m_nfe;
    TNFeR m_leitor {m_nfe};
    QString m_xmlOriginal;
    QString m_xmlAssinado;
    QString m_nomeArq;
    QString m_alertas;
};
