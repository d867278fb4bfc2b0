/*
 * Builds, checks and takes apart 44-digit access keys. The two builders settle the numeric code,
 * join fixed-width fields into a 43-digit body behind a letter prefix and hand it to closeKey,
 * which appends the digit from GerarDigito. Validation repeats that computation on the first 43
 * digits, then checks fields by position. Extraction goes by position too, so a change of field
 * width must reach both sides.
 */
#include "chaveacesso.h"

#include "ambientedfe.h"
#include "codigosuf.h"
#include "digitomodulo11.h"
#include "rotinastexto.h"
#include "validacaodocumentos.h"
#include "validacoescodigos.h"

#include <stdexcept>

namespace {

constexpr qsizetype digitosSemVerificador = 43;
constexpr qsizetype digitosChave = 44;
constexpr int codigoNumericoSorteado = 0;
constexpr int codigoNumericoDoNumero = -1;
constexpr int codigoNumericoZerado = -2;

// Repeats the draw until it is not 0, so a pinned `sortear` hook must yield another number sooner
// or later or this never returns.
int drawNonZero(quint32 maximo)
{
    int codigo = 0;
    while (codigo == 0)
        codigo = int(ambienteDFe().sortear(maximo));
    return codigo;
}

// State, year and month, and the issuer's document: the part both key forms
// share.
QString keyHead(int codigoUF, const QDateTime &emissao, const QString &CNPJ)
{
    const QDate data = emissao.date();
    return IntToStrZero(codigoUF, 2) + IntToStrZero(data.year() % 100, 2)
        + IntToStrZero(data.month(), 2) + (SomenteNumeros(CNPJ) + QString(14, u'0')).left(14);
}

// Closes a key body with its check digit; any failure leaves the key empty.
bool closeKey(QString &chave, const QString &corpo, const QDateTime &emissao)
{
    chave.clear();
    int digito = 0;
    // The body is built before the date is checked, so an invalid date is stopped here.
    // GerarDigito also refuses a body that does not hold exactly 43 digits; the prefix letters do
    // not count.
    if (!emissao.date().isValid() || !GerarDigito(digito, corpo))
        return false;
    chave = corpo + QString::number(digito);
    return true;
}

} // namespace

bool GerarChave(QString &chave, int codigoUF, int codigoNumerico, int modelo, int serie,
                int numero, int tpemi, const QDateTime &emissao, const QString &CNPJ)
{
    // The special values are settled before the body is built. A drawn code lies between 1 and
    // 99,999,998, so it fits its eight digits and cannot be mistaken for -1 or -2 below.
    if (codigoNumerico == codigoNumericoSorteado)
        codigoNumerico = drawNonZero(99'999'998);
    if (codigoNumerico == codigoNumericoDoNumero)
        codigoNumerico = GerarCodigoNumerico(numero);
    else if (codigoNumerico == codigoNumericoZerado)
        codigoNumerico = 0;

    const QString corpo = QStringLiteral("NFe") + keyHead(codigoUF, emissao, CNPJ)
        + IntToStrZero(modelo, 2) + IntToStrZero(serie, 3) + IntToStrZero(numero, 9)
        + IntToStrZero(tpemi, 1) + IntToStrZero(codigoNumerico, 8);
    return closeKey(chave, corpo, emissao);
}

bool GerarChaveCTe(QString &chave, int codigoUF, int codigoNumerico, int modelo, int serie,
                   int numero, const QDateTime &emissao, const QString &CNPJ)
{
    if (codigoNumerico == codigoNumericoSorteado)
        codigoNumerico = drawNonZero(999'999'998);
    if (codigoNumerico == codigoNumericoDoNumero)
        codigoNumerico = GerarCodigoNumerico(numero);

    const QString corpo = QStringLiteral("CTe") + keyHead(codigoUF, emissao, CNPJ)
        + IntToStrZero(modelo, 2) + IntToStrZero(serie, 3) + IntToStrZero(numero, 9)
        + IntToStrZero(codigoNumerico, 9);
    return closeKey(chave, corpo, emissao);
}

int GerarCodigoNumerico(int numero)
{
    // The sign plays no part: only the number's digits feed the passes.
    const QString digitos = QString::number(qAbs(qint64(numero)));
    // Ten copies give at least ten digits, so the nine read in each pass exist even for a
    // one-digit number.
    QString s = digitos.repeated(10);
    for (int passo = 0; passo < 9; ++passo) {
        int soma = 0;
        for (int j = 0; j < 9; ++j)
            soma += (s[j].unicode() - u'0') * (j + 2);
        // The remainder goes in front and feeds the next pass. For number 1 the first sum is 54,
        // remainder 10, and "10" is prepended; the second is 51, remainder 7. Nine passes prepend
        // at least nine digits, so the eight kept are all remainders.
        s.prepend(QString::number(soma % 11));
    }
    return s.left(8).toInt();
}

bool GerarDigito(int &digito, const QString &chave)
{
    digito = 0;
    const QString digitos = SomenteNumeros(chave);
    if (digitos.size() < digitosSemVerificador)
        return false;
    digito = digitoModulo11(QStringView(digitos).first(digitosSemVerificador));
    // A complete 44-digit key also answers false here, although `digito` is already set.
    return digitos.size() == digitosSemVerificador;
}

bool ValidarChave(const QString &chave)
{
    const QString digitos = SomenteNumeros(chave);
    if (digitos.size() != digitosChave)
        return false;
    int digito = 0;
    // GerarDigito accepts exactly 43 digits, so the key goes in without its last one.
    return GerarDigito(digito, digitos.left(digitosSemVerificador))
        && digito == digitos[digitosSemVerificador].unicode() - u'0'
        && ValidarCodigoUF(digitos.left(2).toInt()) && ValidarAAMM(digitos.mid(2, 4))
        && ValidarCNPJ(digitos.mid(6, 14));
}

int RetornarCodigoNumerico(const QString &chave, double versao)
{
    const QString digitos = SomenteNumeros(chave);
    // From 2.00 on, index 34 holds the emission type and the code starts after it; before, the
    // code itself began there and had nine digits.
    const qsizetype inicio = versao >= 2.0 ? 35 : 34;
    const qsizetype tamanho = versao >= 2.0 ? 8 : 9;
    if (digitos.size() <= inicio)
        throw std::invalid_argument("RetornarCodigoNumerico: the key ends before its numeric code");
    return digitos.mid(inicio, tamanho).toInt();
}

int RetornarDigito(const QString &chave)
{
    if (chave.isEmpty() || chave.back() < u'0' || chave.back() > u'9')
        throw std::invalid_argument("RetornarDigito: the key does not end with a digit");
    return chave.back().unicode() - u'0';
}

QString ExtrairModeloChaveAcesso(const QString &chaveNFe)
{
    if (!ValidarChave(chaveNFe))
        return {};
    return SomenteNumeros(chaveNFe).mid(20, 2);
}

int ExtrairUFChaveAcesso(const QString &chaveNFe)
{
    return SomenteNumeros(chaveNFe).left(2).toInt();
}
