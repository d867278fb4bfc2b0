/*
 * Loads, completes, prints and saves one invoice. Reading keeps the text beside the model; saving
 * writes that text, not one rebuilt from the model. The access key ties the steps together: it
 * names the file, and is generated from the fields only when the document has none.
 */
#include "notafiscal.h"

#include "arquivosconf.h"
#include "chaveacesso.h"
#include "orvikdfeutil.h"
#include "orviknfe.h"
#include "orviknfeexception.h"
#include "rotinastexto.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <utility>

namespace {

const QString declaracaoUtf8 = QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>)");

bool declaraUtf8(const QString &texto)
{
    // The standard declaration takes 38 characters, so the first 50 cover it without searching the
    // whole document.
    const QString inicio = texto.left(50).toLower();
    return inicio.contains(u"encoding=\"utf-8\"") || inicio.contains(u"encoding='utf-8'");
}

// The text without the XML declaration that opens it, if any.
QString semDeclaracao(const QString &texto)
{
    const QString aberto = texto.trimmed();
    if (!aberto.startsWith(u"<?xml"))
        return texto;
    // A declaration that is never closed leaves the text as it came.
    const qsizetype fim = aberto.indexOf(u"?>");
    return fim < 0 ? texto : aberto.mid(fim + 2);
}

bool temPasta(const QString &nome)
{
    return nome.contains(u'/') || nome.contains(u'\\');
}

// Written whole or not at all: a failed save never leaves half a document.
void gravarUtf8(const QString &nomeArquivo, const QString &texto)
{
    if (texto.isEmpty())
        throw EOrvikNFeException(QStringLiteral("Nenhum XML para salvar."));
    QDir().mkpath(QFileInfo(nomeArquivo).absolutePath());
    QSaveFile arquivo(nomeArquivo);
    // QSaveFile writes to a temporary file, and only commit puts it in place of the target; on an
    // earlier failure the existing file stays.
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(texto.toUtf8()) < 0
        || !arquivo.commit())
        throw EOrvikNFeException(arquivo.errorString());
}

} // namespace

// The component is held by reference and must outlive the document.
NotaFiscal::NotaFiscal(TOrvikNFe &owner)
    : m_owner(owner)
{
    TConfiguracoesNFe &configuracoes = owner.Configuracoes();
    TIde &ide = m_nfe.Ide;
    ide.modelo = configuracoes.Geral().ModeloDFCodigo();
    m_nfe.infNFe.SetVersao(VersaoDFToDbl(configuracoes.Geral().VersaoDF()));
    ide.tpNF = tnSaida;
    ide.indPag = ipVista;
    ide.tpAmb = configuracoes.WebServices().Ambiente();
    ide.tpEmis = configuracoes.Geral().FormaEmissao();
    if (owner.DANFE())
        ide.tpImp = owner.DANFE()->TipoDANFE();
    m_nfe.Emit.EnderEmit.nro = QStringLiteral("SEM NUMERO");
}

void NotaFiscal::SetXMLOriginal(const QString &valor)
{
    // Without the swap, a text declaring another encoding would contradict the UTF-8 bytes written
    // later.
    m_xmlOriginal = declaraUtf8(valor) ? valor : declaracaoUtf8 + semDeclaracao(valor);
    // Recomputed with each new text, so a signed copy of an earlier one cannot linger.
    m_xmlAssinado = XmlEstaAssinado(m_xmlOriginal) ? m_xmlOriginal : QString();
}

void NotaFiscal::Assign(const NotaFiscal &origem)
{
    // The reader is left out because it is bound to this object's own model.
    m_nfe = origem.m_nfe;
    m_xmlOriginal = origem.m_xmlOriginal;
    m_xmlAssinado = origem.m_xmlAssinado;
    m_nomeArq = origem.m_nomeArq;
    m_alertas = origem.m_alertas;
}

QString NotaFiscal::NumID() const
{
    return SomenteNumeros(m_nfe.infNFe.ID);
}

bool NotaFiscal::Confirmada() const
{
    return TOrvikNFe::CstatConfirmada(m_nfe.procNFe.cStat);
}

bool NotaFiscal::Processada() const
{
    return TOrvikNFe::CstatProcessado(m_nfe.procNFe.cStat);
}

bool NotaFiscal::Cancelada() const
{
    return TOrvikNFe::CstatCancelada(m_nfe.procNFe.cStat);
}

QString NotaFiscal::Msg() const
{
    return m_nfe.procNFe.xMotivo;
}

bool NotaFiscal::LerXML(const QString &AXML)
{
    SetXMLOriginal(AXML);
    // The reader gets the text as passed, not the copy with the replaced declaration. That copy is
    // already stored, so it stays even when reading fails.
    m_leitor.Leitor().SetArquivo(AXML);
    return m_leitor.LerXml();
}

QString NotaFiscal::GerarXML()
{
    TimeZoneConf().Assign(m_owner.Configuracoes().WebServices().TimeZoneConf());
    m_alertas.clear();
    const QString idAnterior = m_nfe.infNFe.ID;

    // The key of an authorised document is never rebuilt: the printed key
    // and the PDF name must be the ones the authority registered, even when
    // the document's fields would give another.
    if (NumID().isEmpty()) {
        const TIde &ide = m_nfe.Ide;
        // A CNPJ in the Avulsa group takes precedence over the issuer's.
        const QString cnpj = m_nfe.Avulsa.CNPJ.isEmpty() ? m_nfe.Emit.CNPJCPF : m_nfe.Avulsa.CNPJ;
        QString chave;
        if (GerarChave(chave, ide.cUF, ide.cNF, ide.modelo, ide.serie, ide.nNF,
                       TpEmisToStr(ide.tpEmis).toInt(), DateTimeToQDateTime(ide.dEmi), cnpj)) {
            m_nfe.infNFe.ID = chave;
            // The check digit and numeric code are read back from the key so that the fields agree
            // with it.
            m_nfe.Ide.cDV = RetornarDigito(chave);
            m_nfe.Ide.cNF = RetornarCodigoNumerico(chave, m_nfe.infNFe.Versao());
        } else {
            // The ID stays without digits here, so a later GravarXML without a file name throws.
            m_alertas = QStringLiteral("Erro ao gerar a chave da NFe!");
        }
    }

    // Only the remembered name changes, no file on disk: "/docs/x.xml" becomes "/docs/", the key's
    // digits and "-nfe.xml".
    if (!m_nomeArq.isEmpty() && m_nfe.infNFe.ID != idAnterior)
        m_nomeArq = PathWithDelim(QFileInfo(m_nomeArq).path()) + nomeCalculado();
    return m_xmlOriginal;
}

void NotaFiscal::Imprimir()
{
    m_owner.VerificarDANFE().ImprimirDANFE(&m_nfe);
}

void NotaFiscal::ImprimirPDF()
{
    m_owner.VerificarDANFE().ImprimirDANFEPDF(&m_nfe);
}

QString NotaFiscal::nomeCalculado() const
{
    return NumID() + QStringLiteral("-nfe.xml");
}

QString NotaFiscal::pastaDocumento() const
{
    TArquivosConfNFe &arquivos = m_owner.Configuracoes().Arquivos();
    // The folder's date is the emission date or the current one, as EmissaoPathNFe says.
    const QDateTime data = arquivos.EmissaoPathNFe() ? DateTimeToQDateTime(m_nfe.Ide.dEmi)
                                                     : QDateTime::currentDateTime();
    return arquivos.GetPathNFe(data, m_nfe.Emit.CNPJCPF, m_nfe.Ide.modelo);
}

bool NotaFiscal::GravarXML(const QString &NomeArquivo, const QString &PathArquivo)
{
    if (m_xmlOriginal.isEmpty())
        GerarXML();

    QString nome = NomeArquivo.trimmed();
    if (nome.isEmpty()) {
        // Thrown outside the try below, so this error reaches the caller directly and not through
        // GerarException.
        if (NumID().isEmpty())
            throw EOrvikNFeException(QStringLiteral("ID Inválido. Impossível Salvar XML"));
        nome = nomeCalculado();
    }
    // "a.xml" with the path "/out" becomes "/out/a.xml", while "sub/a.xml" ignores PathArquivo.
    if (!temPasta(nome)) {
        const QString pasta = PathArquivo.trimmed();
        nome = PathWithDelim(pasta.isEmpty() ? pastaDocumento() : pasta) + nome;
    }
    // Set after GerarXML, which may itself rename, and before writing, so the name stays even if
    // the write fails.
    m_nomeArq = nome;

    try {
        gravarUtf8(nome, m_xmlOriginal);
    } catch (const std::exception &e) {
        m_owner.GerarException(QStringLiteral("Erro ao salvar."), &e);
        // Reached only when GerarException returns instead of throwing.
        return false;
    }
    return true;
}
