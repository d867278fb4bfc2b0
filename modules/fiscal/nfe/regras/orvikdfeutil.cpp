/*
 * Checks and formats the numbers of fiscal documents, and writes or reads XML signature text by
 * plain concatenation and search, without a parser. The number checks test the length before they
 * index or slice, because the digit helpers do no bounds checking of their own. The year tests
 * take their clock from ambienteDFe(), so the same number can pass in one year and fail in
 * another.
 */
#include "orvikdfeutil.h"

#include "ambientedfe.h"
#include "digitomodulo11.h"
#include "orvikdfeexception.h"
#include "rotinastexto.h"
#include "validacoescodigos.h"

#include <QStringList>

namespace {

int currentYear()
{
    return ambienteDFe().agora().date().year() % 100;
}

bool isNearCurrentYear(QStringView digitosAno)
{
    const int ano = digitosAno.toInt();
    const int atual = currentYear();
    // Inclusive on both sides: in 2018 the texts "17", "18" and "19" pass.
    return ano >= atual - 1 && ano <= atual + 1;
}

int digitAt(const QString &digitos, qsizetype posicao)
{
    // The position must exist and hold an ASCII digit; callers ensure this with SomenteNumeros and
    // a length test.
    return digitos[posicao].unicode() - u'0';
}

// The last digit is the modulo-11 check digit of the ones before it.
bool endsWithCheckDigit(const QString &digitos)
{
    // Needs at least one digit, or the index would be -1.
    const qsizetype ultimo = digitos.size() - 1;
    return digitAt(digitos, ultimo) == digitoModulo11(QStringView(digitos).first(ultimo));
}

} // namespace

QString FormatarChaveAcesso(const QString &valor)
{
    const QString digitos = SomenteNumeros(valor);
    QStringList grupos;
    // mid() stops at the end of the text, so a short last group needs no special case: 44 digits
    // give 11 groups, 10 digits give 4, 4 and 2.
    for (qsizetype i = 0; i < digitos.size(); i += 4)
        grupos.append(digitos.mid(i, 4));
    return grupos.join(u' ');
}

bool ValidaDIDSI(const QString &valor)
{
    const QString digitos = SomenteNumeros(valor);
    if (digitos.size() != 11 && digitos.size() != 12)
        return false;
    // The year sits right after the leading 2 or 4, at indexes 1 and 2.
    return (digitos[0] == u'2' || digitos[0] == u'4')
        && isNearCurrentYear(QStringView(digitos).sliced(1, 2)) && endsWithCheckDigit(digitos);
}

bool ValidaDIRE(const QString &valor)
{
    // The text is tested as given, without stripping separators first, so a dotted or dashed
    // number already fails on its length or its characters.
    return valor.size() == 12 && ValidarNumeros(valor)
        && isNearCurrentYear(QStringView(valor).first(2));
}

bool ValidaRE(const QString &valor)
{
    if (!ValidaDIRE(valor))
        return false;
    // ValidaDIRE has ensured 12 characters, so the slice is in range. Three digits cannot exceed
    // 999, which leaves "000" as the value refused here.
    const int serie = QStringView(valor).sliced(9, 3).toInt();
    return serie >= 1 && serie <= 999;
}

bool ValidaDrawback(const QString &valor)
{
    QString digitos = SomenteNumeros(valor);
    // The long form carries two more digits in front: "20180012345" becomes "180012345", and the
    // two-digit year is then first in both forms.
    if (digitos.size() == 11)
        digitos = digitos.sliced(2);
    return digitos.size() == 9 && isNearCurrentYear(QStringView(digitos).first(2))
        && endsWithCheckDigit(digitos);
}

bool ValidaRECOPI(const QString &valor)
{
    const QString digitos = SomenteNumeros(valor);
    if (digitos.size() != 20)
        return false;
    const QStringView texto(digitos);
    // The second check digit is computed over 19 digits, so it also covers the first one.
    return digitAt(digitos, 18) == digitoModulo11(texto.first(18), 1, 18)
        && digitAt(digitos, 19) == digitoModulo11(texto.first(19), 1, 19);
}

bool ValidaNVE(const QString &)
{
    return true;
}

bool XmlEstaAssinado(const QString &xml)
{
    // The closing bracket is left out of the search text so that a start tag with attributes, such
    // as xmlns, matches too.
    return xml.contains(u"<signature", Qt::CaseInsensitive);
}

QString SignatureElement(const QString &URI, bool addX509Data, const QString &idSignature,
                         TSSLDgst digest)
{
    const bool sha256 = digest == dgstSHA256;
    const QString canonical = QStringLiteral("http://www.w3.org/TR/2001/REC-xml-c14n-20010315");
    const QString signatureMethod = sha256
        ? QStringLiteral("http://www.w3.org/2001/04/xmldsig-more#rsa-sha256")
        : QStringLiteral("http://www.w3.org/2000/09/xmldsig#rsa-sha1");
    const QString digestMethod = sha256 ? QStringLiteral("http://www.w3.org/2001/04/xmlenc#sha256")
                                        : QStringLiteral("http://www.w3.org/2000/09/xmldsig#sha1");
    // In XML Signature an empty reference URI means the whole document, while "#" plus an
    // identifier points at the element bearing it.
    const QString referencia = URI.isEmpty() ? QString() : QStringLiteral("#") + URI;

    // The enveloped-signature transform comes before canonicalization: it takes this element out
    // of the digested data, so filling in the signature leaves the digest unchanged.
    return QStringLiteral("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"") + idSignature
        + QStringLiteral(">") + QStringLiteral("<SignedInfo>")
        + QStringLiteral("<CanonicalizationMethod Algorithm=\"") + canonical
        + QStringLiteral("\" />")
        + QStringLiteral("<SignatureMethod Algorithm=\"") + signatureMethod + QStringLiteral("\"/>")
        + QStringLiteral("<Reference URI=\"") + referencia + QStringLiteral("\">")
        + QStringLiteral("<Transforms>")
        + QStringLiteral(
            "<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/>")
        + QStringLiteral("<Transform Algorithm=\"") + canonical + QStringLiteral("\"/>")
        + QStringLiteral("</Transforms>")
        + QStringLiteral("<DigestMethod Algorithm=\"") + digestMethod + QStringLiteral("\"/>")
        + QStringLiteral("<DigestValue></DigestValue></Reference></SignedInfo>")
        + QStringLiteral("<SignatureValue></SignatureValue><KeyInfo>")
        + (addX509Data ? QStringLiteral("<X509Data><X509Certificate></X509Certificate></X509Data>")
                       : QString())
        + QStringLiteral("</KeyInfo></Signature>");
}

QString ExtraiURI(const QString &xml, const QString &idAttr)
{
    const QString atributo = (idAttr.isEmpty() ? QStringLiteral("Id") : idAttr) + u'=';
    const qsizetype posAtributo = xml.indexOf(atributo);
    if (posAtributo < 0)
        return {};
    // For "Id=" the search starts at the equals sign; for a longer attribute it starts inside the
    // name, which holds no quote.
    const qsizetype aspasInicial = xml.indexOf(u'"', posAtributo + 2);
    if (aspasInicial < 0)
        throw EOrvikDFeException(QStringLiteral("Não encontrei inicio do URI: aspas inicial"));
    const qsizetype aspasFinal = xml.indexOf(u'"', aspasInicial + 1);
    if (aspasFinal < 0)
        throw EOrvikDFeException(QStringLiteral("Não encontrei inicio do URI: aspas final"));
    // With Id="NFe35" at position 0 the quotes are at 3 and 9, so 5 characters are taken from
    // position 4.
    return xml.mid(aspasInicial + 1, aspasFinal - aspasInicial - 1);
}
