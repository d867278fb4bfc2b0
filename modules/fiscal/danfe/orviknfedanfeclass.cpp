/*
 * Holds what the DANFE printers have in common: the link to the invoice component, the folder of
 * the PDF files and the texts of the product columns and referenced documents. The print
 * operations here only raise an exception through naoImplementado. The column texts put a second
 * value under the first after a line break, and their numbers pass through FormatQuantidade and
 * FormatValorUnitario, which follow the same choice between a custom mask and a count of decimals.
 */
#include "orviknfedanfeclass.h"

#include "arquivosconf.h"
#include "formatfloat.h"
#include "formatosdanfe.h"
#include "nfe.h"
#include "orvikdfeutil.h"
#include "orviknfe.h"
#include "orviknfeexception.h"
#include "rotinastexto.h"

#include <cmath>

// A count outside 0 to 4 falls back to 2 and isn't brought to the nearest limit: 5 gives 2, not 4.
void TCasasDecimais::Set_qCom(int valor)
{
    m_qCom = valor >= 0 && valor <= 4 ? valor : 2;
}

// Unit prices take up to 10 decimals; outside that range the count also becomes 2.
void TCasasDecimais::Set_vUnCom(int valor)
{
    m_vUnCom = valor >= 0 && valor <= 10 ? valor : 2;
}

// The link is changed through the component's SetDANFE, not by storing a pointer here. A null
// argument detaches this object from its present component, and asking for the component already
// linked does nothing.
void TOrvikNFeDANFEClass::SetOrvikNFe(TOrvikNFe *nfe)
{
    if (nfe == OrvikNFe())
        return;
    if (nfe)
        nfe->SetDANFE(this);
    else if (OrvikNFe())
        OrvikNFe()->SetDANFE(nullptr);
}

void TOrvikNFeDANFEClass::SetPathPDF(const QString &pasta)
{
    // An empty folder stays empty, because a delimiter alone would name the root directory.
    m_pathPDF = pasta.isEmpty() ? QString() : PathWithDelim(pasta);
}

// The folder is worked out on each call, so it can change with the loaded invoices and the
// settings. The first invoice supplies the issuer, model and date for the whole set. Without a
// component or an invoice there is nothing to derive it from, and the stored folder is returned as
// it is.
QString TOrvikNFeDANFEClass::PathPDF() const
{
    TOrvikNFe *nfe = OrvikNFe();
    if (!nfe || nfe->NotasFiscais().Count() == 0)
        return m_pathPDF;
    const TNFe &primeira = nfe->NotasFiscais().Items(0).NFe();
    TArquivosConfNFe &arquivos = nfe->Configuracoes().Arquivos();
    // With the setting off, an invalid date is passed on purpose, and below an empty literal:
    // GetPath is then given no emission date or model text to work with.
    const QDateTime data =
        arquivos.EmissaoPathNFe() ? DateTimeToQDateTime(primeira.Ide.dEmi) : QDateTime();
    const QString literal =
        arquivos.AdicionarLiteral() ? arquivos.LiteralModelo(primeira.Ide.modelo) : QString();
    return PathWithDelim(arquivos.GetPath(m_pathPDF, literal, primeira.Emit.CNPJCPF, data, QString()));
}

// Never returns: it throws with the operation and the class name, so the message tells which
// printer was in use.
void TOrvikNFeDANFEClass::naoImplementado(const QString &operacao) const
{
    throw EOrvikNFeException(operacao + QStringLiteral(" não implementado em: ") + NomeClasse());
}

// This and the other print methods down to ImprimirINUTILIZACAOPDF ignore their argument and
// throw, so a printer without the operation fails visibly instead of seeming to have printed.
void TOrvikNFeDANFEClass::ImprimirDANFE(const TNFe *)
{
    naoImplementado(QStringLiteral("Imprimir"));
}

void TOrvikNFeDANFEClass::ImprimirDANFECancelado(const TNFe *)
{
    naoImplementado(QStringLiteral("ImprimirCancelado"));
}

void TOrvikNFeDANFEClass::ImprimirDANFEResumido(const TNFe *)
{
    naoImplementado(QStringLiteral("ImprimirResumido"));
}

void TOrvikNFeDANFEClass::ImprimirDANFEPDF(const TNFe *)
{
    naoImplementado(QStringLiteral("ImprimirDANFEPDF"));
}

void TOrvikNFeDANFEClass::ImprimirDANFEResumidoPDF(const TNFe *)
{
    naoImplementado(QStringLiteral("ImprimirDANFEResumidoPDF"));
}

void TOrvikNFeDANFEClass::ImprimirEVENTO(const TNFe *)
{
    naoImplementado(QStringLiteral("Imprimir"));
}

void TOrvikNFeDANFEClass::ImprimirEVENTOPDF(const TNFe *)
{
    naoImplementado(QStringLiteral("ImprimirPDF"));
}

void TOrvikNFeDANFEClass::ImprimirINUTILIZACAO(const TNFe *)
{
    naoImplementado(QStringLiteral("Imprimir"));
}

void TOrvikNFeDANFEClass::ImprimirINUTILIZACAOPDF(const TNFe *)
{
    naoImplementado(QStringLiteral("ImprimirPDF"));
}

QString TOrvikNFeDANFEClass::FormatQuantidade(double dValor, bool dForcarDecimais) const
{
    double inteira = 0;
    // A whole number takes the empty mask unless decimals are forced: 3 then has no fixed
    // decimals, while forced, with a count of 2, it uses ",0.00" and prints "3,00".
    if (!(std::modf(dValor, &inteira) > 0) && !dForcarDecimais)
        return FormatFloat(QString(), dValor);
    if (m_casasDecimais.Formato == tdetMascara)
        return FormatFloat(m_casasDecimais._Mask_qCom, dValor);
    return FormatFloat(MascaraCasasDecimais(m_casasDecimais._qCom()), dValor);
}

// Unlike quantities, whole prices have no short form: 5 with a count of 2 prints "5,00".
QString TOrvikNFeDANFEClass::FormatValorUnitario(double dValor) const
{
    if (m_casasDecimais.Formato == tdetMascara)
        return FormatFloat(m_casasDecimais._Mask_vUnCom, dValor);
    return FormatFloat(MascaraCasasDecimais(m_casasDecimais._vUnCom()), dValor);
}

QString TOrvikNFeDANFEClass::ManterCodigo(const QString &scEAN, const QString &scProd) const
{
    return UsaCodigoEanImpressao && !scEAN.isEmpty() ? scEAN.trimmed() : scProd.trimmed();
}

QString TOrvikNFeDANFEClass::ManterNomeImpresso(const QString &sXNome, const QString &sXFant) const
{
    return ImprimeNomeFantasia && !sXFant.isEmpty() ? sXFant : sXNome;
}

// Decimals are forced so that both lines have the same form: 2 and 24 with two decimals give
// "2,00" over "24,00". This method, ManterUnidades and ManterValoresUnitarios each test only their
// own second value, so the columns of a row stay level only when the caller gives all three second
// values or none.
QString TOrvikNFeDANFEClass::ManterQuantidades(double dQCom, double dQTrib) const
{
    QString texto = FormatQuantidade(dQCom, true);
    if (dQTrib > 0)
        texto += u'\n' + FormatQuantidade(dQTrib, true);
    return texto;
}

QString TOrvikNFeDANFEClass::ManterUnidades(const QString &sUCom, const QString &sUTrib) const
{
    QString texto = sUCom.trimmed();
    // Tested after trimming, so a unit made of blanks adds no second line.
    if (!sUTrib.trimmed().isEmpty())
        texto += u'\n' + sUTrib.trimmed();
    return texto;
}

QString TOrvikNFeDANFEClass::ManterValoresUnitarios(double dVCom, double dVTrib) const
{
    QString texto = FormatValorUnitario(dVCom);
    if (dVTrib > 0)
        texto += u'\n' + FormatValorUnitario(dVTrib);
    return texto;
}

// Returns an empty text, without the line break, when the setting is off or there are no
// references; otherwise `sQuebraLinha` closes the text, so the caller can append to it directly.
QString TOrvikNFeDANFEClass::ManterDocreferenciados(const TNFe &aNFE, bool bImprimirDadosDocReferenciados,
                                                    const QString &sQuebraLinha) const
{
    const TNFrefCollection &referencias = aNFE.Ide.NFref;
    if (!bImprimirDadosDocReferenciados || referencias.Count() == 0)
        return {};
    QString texto;
    // Puts the title before the first document of a kind and only a comma before the next: two
    // invoices in a row give "NFe Ref.:(key 1), (key 2)", and a CTe after them adds ", CTe
    // Ref.:(key 3)".
    const auto adicionar = [&texto](const QString &titulo, const QString &documento) {
        if (texto.isEmpty())
            texto = titulo;
        else if (texto.contains(titulo))
            texto += QStringLiteral(", ");
        else
            texto += QStringLiteral(", ") + titulo;
        texto += u'(' + documento + u')';
    };
    for (int i = 0; i < referencias.Count(); ++i) {
        const TNFrefCollectionItem &ref = referencias.Items(i);
        if (!ref.refNFe.isEmpty()) {
            // In the 44-digit access key the model follows the state (2 digits), year and month
            // (4) and issuer (14), hence two digits from index 20. A model other than 59 and 65 is
            // titled as an NFe.
            const QString modelo = SomenteNumeros(ref.refNFe).mid(20, 2);
            const QString titulo = modelo == u"59"   ? QStringLiteral("CFe-SAT Ref.:")
                                   : modelo == u"65" ? QStringLiteral("NFCe Ref.:")
                                                     : QStringLiteral("NFe Ref.:");
            adicionar(titulo, FormatarChaveAcesso(ref.refNFe));
        }
        // These tests are independent, not alternatives: an entry with several kinds filled in
        // contributes one document for each.
        if (!ref.refCTe.isEmpty())
            adicionar(QStringLiteral("CTe Ref.:"), FormatarChaveAcesso(ref.refCTe));
        if (ref.RefECF.modelo != ECFModRefVazio)
            adicionar(QStringLiteral("ECF Ref.:"), QStringLiteral("modelo: ") + ECFModRefToStr(ref.RefECF.modelo)
                                                       + QStringLiteral(" ECF: ") + ref.RefECF.nECF
                                                       + QStringLiteral(" COO: ") + ref.RefECF.nCOO);
        if (!ref.RefNF.CNPJ.isEmpty())
            adicionar(QStringLiteral("NF Ref.:"),
                      QStringLiteral("série: ") + QString::number(ref.RefNF.serie) + QStringLiteral(" número: ")
                          + QString::number(ref.RefNF.nNF) + QStringLiteral(" emit: ")
                          + FormatarCNPJouCPF(ref.RefNF.CNPJ) + QStringLiteral(" modelo: ")
                          + QString::number(ref.RefNF.modelo));
        // The number tells whether this kind is filled in; 0 means there is none.
        if (ref.RefNFP.nNF > 0)
            adicionar(QStringLiteral("NFP Ref.:"),
                      QStringLiteral("série: ") + QString::number(ref.RefNFP.serie) + QStringLiteral(" número: ")
                          + QString::number(ref.RefNFP.nNF) + QStringLiteral(" modelo: ") + ref.RefNFP.modelo
                          + QStringLiteral(" emit: ") + FormatarCNPJouCPF(ref.RefNFP.CNPJCPF)
                          + QStringLiteral(" IE: ") + ref.RefNFP.IE + QStringLiteral(" UF: ")
                          + CUFtoUF(ref.RefNFP.cUF));
    }
    return texto + sQuebraLinha;
}
