/*
 * Prices a taxi ride: picks the tariff band from the day and hour, adds up the parts of the fare
 * with their display texts, and checks a discount against the city's rules. AnalisarValores gets
 * the band from BandeiraDoHorario, which tests the tariff's hour windows with NaJanela. The
 * `original` it returns does not depend on the discount, so it can be handed to ConferirDesconto,
 * and the checked discount then gives the final `total` on another pass. No state is kept between
 * calls; ConferirDesconto changes the discount passed to it.
 */
#include "valoresviagem.h"

#include "formatfloat.h"

#include <algorithm>

namespace {

constexpr auto arredondar = Arredondamento::MeioAfastandoDoZero;

Dinheiro centavos(const Dinheiro &valor)
{
    return valor.arredondado(2, arredondar);
}

} // namespace

bool NaJanela(double das, double ate, double hora)
{
    if (das < ate)
        return das <= hora && hora < ate;
    // Equal bounds also land here and cover the whole day, as the default 0 to 0 does. From 20 to
    // 6, the hours 22.5 and 3 are inside and 12 is not.
    return hora >= das || hora < ate;
}

BandeiraTarifa BandeiraDoHorario(const EntradaTarifa &entrada, const TarifaTaxi &tarifa)
{
    if (!entrada.aceitaBandeiraI)
        return BandeiraTarifa::II;
    const int dia = entrada.data.dayOfWeek();
    if (dia == Qt::Sunday || entrada.feriado)
        return BandeiraTarifa::II;
    // Minutes become a fraction to match the settings, so 14:45 is 14.75; seconds are dropped.
    const double h = entrada.hora.hour() + entrada.hora.minute() / 60.0;
    const bool sabado = dia == Qt::Saturday;
    if (sabado ? NaJanela(tarifa.bandeiraISabadoDas, tarifa.bandeiraISabadoAte, h)
               : NaJanela(tarifa.bandeiraISemanaDas, tarifa.bandeiraISemanaAte, h))
        return BandeiraTarifa::I;
    if (sabado ? NaJanela(tarifa.bandeiraIISabadoDas, tarifa.bandeiraIISabadoAte, h)
               : NaJanela(tarifa.bandeiraIISemanaDas, tarifa.bandeiraIISemanaAte, h))
        return BandeiraTarifa::II;
    return BandeiraTarifa::Nenhuma;
}

ValoresViagem AnalisarValores(const EntradaTarifa &entrada, const TarifaTaxi &tarifa, const DescontoViagem &desconto)
{
    ValoresViagem v;
    const DestinoFixoViagem &fixo = entrada.fixo;
    double d = std::max(entrada.distancia, 0.0);
    const Dinheiro espera = tarifa.horaParada * entrada.horasParadas;
    v.textoBandeirada = fixo.comDistancia() ? QString() : QStringLiteral("Bandeirada: ") + tarifa.bandeirada.formatado();
    v.textoDistancia = QStringLiteral("Distância: ") + FormatFloat(QStringLiteral("0.## Km"), d);
    v.textoPedagio = QStringLiteral("Pedágio: ") + entrada.pedagio.formatado();
    v.textoHorasParadas = QStringLiteral("Horas paradas: ") + espera.formatado();
    // Only the km of the stops beyond the fixed destination are charged by
    // distance; without a route line there are none, never fewer.
    if (fixo.comDistancia())
        d = std::max(0.0, d - fixo.distancia);

    v.bandeira = BandeiraDoHorario(entrada, tarifa);
    Dinheiro preco;
    switch (v.bandeira) {
    case BandeiraTarifa::I:
        v.textoBandeira = QStringLiteral("Bandeira I (%1 / Km)").arg(tarifa.valorBandeiraI.formatado());
        preco = centavos(tarifa.valorBandeiraI.multiplicado(Dinheiro::deDouble(d), arredondar));
        break;
    case BandeiraTarifa::II:
        v.textoBandeira = QStringLiteral("Bandeira II (%1 / Km)").arg(tarifa.valorBandeiraII.formatado());
        preco = centavos(tarifa.valorBandeiraII.multiplicado(Dinheiro::deDouble(d), arredondar));
        break;
    // No window matched: `preco` keeps its initial value and the kilometres add nothing to the
    // fare.
    case BandeiraTarifa::Nenhuma:
        v.textoBandeira = QStringLiteral("Bandeira indefinida");
        break;
    }

    if (!fixo.comDistancia()) {
        // A flag fall of 5.00, 10 km at 3.00, a toll of 4.00 and 40.00 of waiting give 79.00. A
        // chosen destination whose distance is 0 is priced here too.
        v.original = tarifa.bandeirada + preco + entrada.pedagio + espera;
    } else {
        if (fixo.tabelado) {
            const QString tabela = QStringLiteral("Valor Tabelado (") + tarifa.entidadeTabelado + u')';
            v.textoBandeira = fixo.comParadas ? tabela + QStringLiteral(" / ") + v.textoBandeira : tabela;
        }
        const Dinheiro base = preco + entrada.pedagio + espera;
        switch (fixo.tipoValor) {
        case tvdBandeirasIeII:
            v.original = base + (v.bandeira == BandeiraTarifa::I ? fixo.valorBandeiraI : fixo.valorBandeiraII);
            break;
        case tvdBandeiraII:
            v.original = base + fixo.valorBandeiraII;
            break;
        case tvdValorFixo:
            v.original = base + fixo.valorFixo;
            break;
        case tvdCalculado:
            v.original = preco;
            break;
        }
    }
    v.original = centavos(v.original);
    v.total = v.original - desconto.valor;
    v.textoTotal = QStringLiteral("Valor total:\n") + v.total.formatado();
    return v;
}

SituacaoDesconto ConferirDesconto(DescontoViagem &desconto, const Dinheiro &original, const RegrasCidade &regras)
{
    // Worked out again on each call, so the value follows a changed fare: 10 percent of 80.00 is
    // 8.00.
    if (desconto.tipo == tdescPercentualSobrePreco)
        desconto.valor = centavos(original.percentual(Dinheiro::deDouble(desconto.percentual), arredondar));
    SituacaoDesconto s = SituacaoDesconto::Aceito;
    // No discount passes before the rules are read, even in a city that forbids discounts.
    if (desconto.valor.ehZero())
        return s;
    // The first rule broken decides the answer. The minimum applies to what is left to pay, with a
    // little slack for the double comparison: for a minimum of 50, 49.995 passes and 49.99 is
    // refused.
    if (regras.naoPermitirDesconto)
        s = SituacaoDesconto::Proibido;
    else if (centavos(desconto.valor) > centavos(original))
        s = SituacaoDesconto::AcimaDaViagem;
    else if ((original - desconto.valor).paraDouble() < regras.minimoDesconto - 0.009)
        s = SituacaoDesconto::AbaixoDoMinimo;
    // The reset also puts the type back to a percentage, of 0.
    if (s != SituacaoDesconto::Aceito)
        desconto = DescontoViagem{};
    return s;
}
