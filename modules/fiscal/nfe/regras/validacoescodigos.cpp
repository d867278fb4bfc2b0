/*
 * Accepts or refuses coded values of the layout by table lookup, by range and by check-digit
 * arithmetic. Country and municipality codes arrive as integers and become text first, because
 * their tables are strings of codes between bars and the arithmetic works on digit positions.
 * ValidarNumeros or SomenteNumeros makes sure of decimal digits before digit() reads a position.
 * Nothing here keeps state, so the calls may come in any order.
 */
#include "validacoescodigos.h"

#include "codigosuf.h"
#include "digitomodulo11.h"
#include "rotinastexto.h"

#include <QStringView>

#include <algorithm>
#include <iterator>

namespace {

// The four-digit codes of the central bank's country table.
constexpr QStringView listaPaises =
    u"|0132|7560|0175|0230|0370|0400|0418|0434|0477|0531|0590|0639|0647|0655|0698|0728|0736|"
    u"0779|0809|0817|0833|0850|0876|0884|2291|0906|0973|0990|0981|1015|1058|1082|1112|0310|"
    u"1155|1198|1279|1457|1414|1490|1504|1508|1511|1538|1546|1376|1589|1600|1635|5118|7412|"
    u"1651|1694|1732|1775|8885|1830|1872|1902|1937|1961|1988|1953|1996|2321|7838|2356|2402|"
    u"6874|2445|2399|2437|2470|2461|2453|2496|2518|2534|2550|2593|8702|2674|2712|1619|2755|"
    u"2810|2852|2895|1910|2933|2976|3018|3050|3093|3131|3174|3379|3255|3298|3310|3344|3417|"
    u"3450|3514|3557|3573|3611|3654|3727|3697|3751|3794|3832|3867|3913|3999|3964|4030|4111|"
    u"4200|4235|4260|4278|4316|4340|4383|4405|4421|4456|4472|4499|4502|4525|4553|4588|4618|"
    u"4642|4677|3595|4723|4740|4766|4774|4855|4880|4936|0930|4995|5053|4944|4952|4979|4985|"
    u"5010|5070|5088|5177|5215|5258|5282|5312|5355|5380|5428|5487|5568|5665|5738|5754|5800|"
    u"5452|5762|5860|5894|5932|5991|6033|6114|6076|6238|6254|6289|6408|6475|6602|6700|6750|"
    u"6769|6858|6777|6904|6912|6971|7102|7153|6955|7005|7200|7056|7285|7358|7370|7315|7447|"
    u"7480|7501|7544|7595|7641|7676|7706|7722|7765|7803|7919|7820|7951|8001|8109|8052|8150|"
    u"8206|8230|8249|8273|8281|8311|8338|8451|8478|5517|8486|8508|8583|8630|8664|8753|8907|"
    u"6653|8958|";

// Both ends belong to the run, so an item standing alone repeats its number; 714 lies between the
// runs 701-713 and 716-722 and is refused.
struct FaixaServicos {
    int primeiro;
    int ultimo;
};

// The items of the national list of services, as runs of consecutive items.
constexpr FaixaServicos listaServicos[] = {
    {101, 108},   {201, 201},   {302, 305},   {401, 423},   {501, 509},   {601, 605},
    {701, 713},   {716, 722},   {801, 802},   {901, 903},   {1001, 1010}, {1101, 1104},
    {1201, 1217}, {1302, 1305}, {1401, 1413}, {1501, 1518}, {1601, 1601}, {1701, 1706},
    {1708, 1724}, {1801, 1801}, {1901, 1901}, {2001, 2003}, {2101, 2101}, {2201, 2201},
    {2301, 2301}, {2401, 2401}, {2501, 2504}, {2601, 2601}, {2701, 2701}, {2801, 2801},
    {2901, 2901}, {3001, 3001}, {3101, 3101}, {3201, 3201}, {3301, 3301}, {3401, 3401},
    {3501, 3501}, {3601, 3601}, {3701, 3701}, {3801, 3801}, {3901, 3901}, {4001, 4001},
};

// Published municipality codes whose last digit does not follow the check
// digit rule.
constexpr QStringView municipiosExcecao =
    u"|2201919|2202251|2201988|2611533|3117836|3152131|4305871|5203939|5203962|";

constexpr int municipioExterior = 9999999;

// Tests neither the position nor the character: the caller must have made sure of the length and
// of the decimal digits.
int digit(QStringView texto, qsizetype posicao)
{
    return texto[posicao].unicode() - u'0';
}

} // namespace

bool ValidarAAMM(const QString &AAMM)
{
    if (AAMM.size() != 4 || !ValidarNumeros(AAMM))
        return false;
    // Length and digits are tested first, so two characters remain here and no sign or blank
    // reaches toInt; 2413 gives month 13 and is refused.
    const int mes = QStringView(AAMM).sliced(2).toInt();
    return mes >= 1 && mes <= 12;
}

int ValidarCodigoPais(int iPais)
{
    // The bars make the code match a whole entry, not the end of one and the start of the next;
    // 132 has to become 0132 to be found.
    const QString sPais = IntToStrZero(iPais, 4);
    if (listaPaises.contains(u'|' + sPais + u'|'))
        return 1;
    if (!ValidarNumeros(sPais))
        return -1;
    return digit(sPais, 3) == digitoModulo11(QStringView(sPais).first(3)) ? 0 : -1;
}

bool ValidarCListServ(int cListServ)
{
    return std::any_of(std::cbegin(listaServicos), std::cend(listaServicos),
                       [cListServ](FaixaServicos f) {
                           return cListServ >= f.primeiro && cListServ <= f.ultimo;
                       });
}

bool ValidarMod(int modelo, double versao)
{
    if (versao >= 4.0)
        return modelo == 1 || modelo == 2;
    return modelo == 1;
}

bool ValidarMunicipio(int municipio)
{
    if (municipio == municipioExterior)
        return true;

    const QString codigo = QString::number(municipio);
    // For these codes the list alone decides: 2201919 is accepted although the sum below would ask
    // for a final 1, and 2201911 is refused.
    if (municipiosExcecao.contains(u'|' + codigo.left(6)))
        return municipiosExcecao.contains(u'|' + codigo + u'|');

    if (codigo.size() != 7 || !ValidarNumeros(codigo)
        || !ValidarCodigoUF(QStringView(codigo).first(2).toInt())
        || QStringView(codigo).sliced(2, 4) == u"0000")
        return false;

    // Weights 1, 2, 1, 2, 1, 2 on the first six digits; a two-digit product
    // adds its two digits.
    int soma = 0;
    // For 3550308 the products 3, 10, 5, 0, 3, 0 add 3+1+5+0+3+0 = 12, the remainder is 2 and the
    // last digit must be 8.
    for (qsizetype i = 0; i < 6; ++i) {
        const int produto = digit(codigo, i) * (i % 2 == 0 ? 1 : 2);
        soma += produto / 10 + produto % 10;
    }
    const int resto = soma % 10;
    const int esperado = resto == 0 ? 0 : 10 - resto;
    return digit(codigo, 6) == esperado;
}

bool ValidarNumeros(const QString &s)
{
    // The empty test is needed because all_of answers true for an empty range.
    return !s.isEmpty()
        && std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool ValidarISUF(const QString &ISUF)
{
    const QString digitos = SomenteNumeros(ISUF);
    if (digitos.size() < 9)
        return false;
    int soma = 0;
    for (qsizetype i = 0; i < 8; ++i)
        soma += digit(digitos, i) * int(9 - i);
    // The result runs from 1 to 11, and 10 and 11 both become 0. For 12345678 the sum is 156, the
    // remainder 2 and the ninth digit 9.
    const int esperado = 11 - soma % 11;
    return digit(digitos, 8) == (esperado > 9 ? 0 : esperado);
}
