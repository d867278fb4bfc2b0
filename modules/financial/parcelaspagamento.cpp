/*
 * Holds the arithmetic and checks of a payment entry and converts it to and from the four-part
 * answer. Recalcular spreads amounts over the installments, Validar decides whether the entry can
 * be finished, and Resposta then writes the installments out as rows. LerCondicao goes the other
 * way for the condition document, reading its fields by name through Valor. Amounts stay in
 * Dinheiro throughout and become double only when written into the answer.
 */
#include "parcelaspagamento.h"

#include "untmetodosglobais.h"

namespace {

// Data that is present but has no row counts as missing.
bool temDados(const std::optional<ConjuntoDados> &dados)
{
    return dados && !dados->linhas.isEmpty();
}

QVariant chaveOuNulo(int chave)
{
    return chave > 0 ? QVariant(chave) : QVariant();
}

} // namespace

Dinheiro TParcelasPagamento::GetSomaParcelas() const
{
    Dinheiro soma;
    for (const TParcelaPagamento &p : *this)
        soma += p.Valor - p.ValorDesconto;
    return soma;
}

Dinheiro TParcelasPagamento::GetSomaDesconto() const
{
    Dinheiro soma;
    for (const TParcelaPagamento &p : *this)
        soma += p.ValorDesconto;
    return soma;
}

namespace LancamentoPagamento {

// Only Valor of the other lines is rewritten; discounts stay. With a total of 110,00 and 10,00 on
// the edited line of four, the remaining 100,00 becomes 33,33, 33,33 and 33,34.
void Recalcular(TParcelasPagamento &parcelas, int linha, const Dinheiro &total, int casas)
{
    // Fewer than two lines would leave nobody to share with, and repartido would be asked for no
    // parts.
    if (linha < 0 || linha >= parcelas.size() || parcelas.size() < 2)
        return;
    const Dinheiro resto = total - parcelas[linha].Valor;
    if (resto <= Dinheiro())
        return;
    const QList<Dinheiro> partes = resto.repartido(int(parcelas.size()) - 1, casas);
    int k = 0;
    for (int i = 0; i < parcelas.size(); ++i) {
        if (i != linha)
            parcelas[i].Valor = partes[k++];
    }
}

QString TextoDiferenca(const Dinheiro &pago, const Dinheiro &total, int casas)
{
    // Rounded before the test for zero, so a difference too small to be shown gives no text
    // instead of a shortfall or change of nothing.
    const Dinheiro diferenca = (pago - total).arredondado(CasasDecimaisExibidas(casas), Arredondamento::MeioParaPar);
    if (diferenca.ehZero())
        return QString();
    return (diferenca > Dinheiro() ? QStringLiteral("Troco ") : QStringLiteral("Falta ")) + diferenca.formatado(casas);
}

bool MesmoTotal(const Dinheiro &anterior, const Dinheiro &novo)
{
    // 90 units are 0,009, just under one cent: 100,00 and 100,009 are the same total, 100,00 and
    // 100,01 are not.
    return (anterior - novo).abs() <= Dinheiro::deUnidades(90);
}

QString Validar(const TParcelasPagamento &parcelas, const Dinheiro &total)
{
    // Checks one side only, on the sum net of discounts. For a total of 100,00, a sum of 99,99 is
    // short by 0,01 and refused, while 120,00 passes.
    if (total - parcelas.GetSomaParcelas() > Dinheiro::deUnidades(90))
        return QStringLiteral("A soma das parcelas é diferente do valor total.");
    for (int i = 0; i < parcelas.size(); ++i) {
        const TParcelaPagamento &p = parcelas[i];
        // Messages count installments from 1, as NPARCELA does.
        const int n = i + 1;
        if (p.Valor <= Dinheiro())
            return QStringLiteral("O valor da parcela %1 não pode ser igual ou menor que zero.").arg(n);
        if (p.TipoPagamento.ID == 0)
            return QStringLiteral("Favor informar o tipo de pagamento da parcela nº %1.").arg(n);
        if (p.TipoPagamento.Modalidade == mpCartao && !temDados(p.DadosCartao))
            return QStringLiteral("Favor informar os dados do cartão da parcela nº %1.").arg(n);
        if (p.TipoPagamento.Modalidade == mpCheque && !temDados(p.DadosCheque))
            return QStringLiteral("Favor informar os dados do cheque da parcela nº %1.").arg(n);
        if (p.TipoPagamento.Modalidade == mpVoucher && p.NumeroVoucher.trimmed().isEmpty())
            return QStringLiteral("Favor informar o nº do voucher da parcela nº %1.").arg(n);
    }
    return QString();
}

RespostaPagamento Resposta(const CondicaoPagamentoEntrada &condicao, const TParcelasPagamento &parcelas)
{
    RespostaPagamento r;
    // Values in a row are matched to fields by position alone, so a field added or moved here
    // needs the same change in the row below; the installment fields follow the same rule.
    r.condicao.campos = {{QStringLiteral("CHAVE"), tdpInteger},         {QStringLiteral("NCHCONDICAO_PAGAMENTO"), tdpInteger},
                         {QStringLiteral("LAVISTA"), tdpBoolean},       {QStringLiteral("NTIPO_CONDICAO"), tdpInteger},
                         {QStringLiteral("NQTD_PARCELAS"), tdpInteger}, {QStringLiteral("NVALOR"), tdpExtended},
                         {QStringLiteral("NJUROS"), tdpExtended},       {QStringLiteral("NACRESCIMOS"), tdpExtended},
                         {QStringLiteral("NDESCONTO"), tdpExtended},    {QStringLiteral("NVALORTOTAL"), tdpExtended}};
    // No interest, additions or discount on the document itself.
    r.condicao.linhas.append({condicao.Chave, condicao.Condicao, condicao.AVista, condicao.TipoCondicao,
                              condicao.QuantidadeParcelas, condicao.Valor.paraDouble(), 0.0, 0.0, 0.0,
                              condicao.Valor.paraDouble()});
    r.parcelas.campos = {{QStringLiteral("CHAVE"), tdpInteger},           {QStringLiteral("NCHCOND_PAGAMENTO_DOC"), tdpInteger},
                         {QStringLiteral("NPARCELA"), tdpInteger},        {QStringLiteral("NVALOR"), tdpExtended},
                         {QStringLiteral("NJUROS"), tdpExtended},         {QStringLiteral("NACRESCIMOS"), tdpExtended},
                         {QStringLiteral("NDESCONTO"), tdpExtended},      {QStringLiteral("NVALORTOTAL"), tdpExtended},
                         {QStringLiteral("DDATA_VENCIMENTO"), tdpDate},   {QStringLiteral("NCHTIPO_PAGAMENTO"), tdpInteger},
                         {QStringLiteral("TNUMERO_VOUCHER"), tdpString, 60}};
    // NVALORTOTAL is the value less the discount: 50,00 with 5,00 off gives 45,00. A missing
    // payment type or voucher number is written as null.
    for (int i = 0; i < parcelas.size(); ++i) {
        const TParcelaPagamento &p = parcelas[i];
        r.parcelas.linhas.append({p.ChaveParcelaCondicao, condicao.Chave, i + 1, p.Valor.paraDouble(), 0.0, 0.0,
                                  p.ValorDesconto.paraDouble(), (p.Valor - p.ValorDesconto).paraDouble(),
                                  p.DataVencimento, chaveOuNulo(p.TipoPagamento.ID),
                                  p.NumeroVoucher.isEmpty() ? QVariant() : QVariant(p.NumeroVoucher)});
        // Each line adds an entry to both lists, empty when its type takes none, so index i stays
        // the same installment everywhere. Card or cheque data left from a previously chosen type
        // is dropped.
        r.cartoes.append(p.TipoPagamento.Modalidade == mpCartao ? p.DadosCartao : std::nullopt);
        r.cheques.append(p.TipoPagamento.Modalidade == mpCheque ? p.DadosCheque : std::nullopt);
    }
    return r;
}

QDate DataInformada(double serial)
{
    return serial == 0 ? QDate() : SerialParaDataHora(serial).date();
}

QVariant Valor(const ConjuntoDados &dados, int linha, QLatin1StringView campo)
{
    // The name is compared without regard to case and the first match wins. A row outside the data
    // gives null through value(), not an error.
    for (int i = 0; i < dados.campos.size(); ++i) {
        if (dados.campos[i].nome.compare(campo, Qt::CaseInsensitive) == 0)
            return dados.linhas.value(linha).value(i);
    }
    return {};
}

std::optional<CondicaoPagamentoEntrada> LerCondicao(const RespostaPagamento &resposta)
{
    if (resposta.condicao.linhas.isEmpty())
        return std::nullopt;
    const auto campo = [&resposta](const char *nome) { return Valor(resposta.condicao, 0, QLatin1StringView(nome)); };
    // Fields the answer lacks come back as null and so read as 0 or false; an amount that cannot
    // be read becomes zero.
    CondicaoPagamentoEntrada c;
    c.Chave = campo("CHAVE").toInt();
    c.Condicao = campo("NCHCONDICAO_PAGAMENTO").toInt();
    c.AVista = campo("LAVISTA").toBool();
    c.TipoCondicao = campo("NTIPO_CONDICAO").toInt();
    c.QuantidadeParcelas = campo("NQTD_PARCELAS").toInt();
    c.Valor = Dinheiro::deValor(campo("NVALOR")).value_or(Dinheiro());
    return c;
}

} // namespace LancamentoPagamento
