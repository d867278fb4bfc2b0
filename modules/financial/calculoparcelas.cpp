/*
 * Splits a document's amounts into installments, keeps amounts and percentages in step when one is
 * edited, and packs the list into request parameters. Gerar builds the installments from the
 * totals and the due-date rules, and Recalcular settles a single one after an edit. The functions
 * that build parameters do not check the list, so a caller runs Validar, and compares the sum from
 * Somar through ConfereComDocumento, before using them. No state is kept between calls, and
 * amounts stay in Dinheiro throughout.
 */
#include "calculoparcelas.h"

#include "uobjfinanceiro.h"

#include "escritorconjuntodados.h"
#include "untmetodosglobais.h"

#include <algorithm>

namespace CalculoParcelas {

namespace {

// A tie goes to the even neighbour: 2.5 units become 2 and 3.5 become 4. Both conversions between
// amount and percentage use this same rule.
constexpr Arredondamento regra = Arredondamento::MeioParaPar;

const Dinheiro cem = Dinheiro::deReais(100);

// base is read and then moved to the date returned, so each installment counts from the one before
// and the calls must go in order from i = 0. Payment at sight leaves base alone and puts every
// installment on today's date.
QDate vencimentoComCondicao(const Vencimentos &v, int i, QDate &base)
{
    if (v.AVista)
        return v.Hoje;
    // Past the condition's lines the last line's rule goes on.
    const LinhaCondicao linha = v.Linhas.isEmpty() ? LinhaCondicao{} : v.Linhas.value(i, v.Linhas.last());
    // A count of days or a fortnight counts from the base date: the first
    // installment falls on it.
    const QDate vencimento = i == 0 && linha.Regra != tvDiaDetermido
                                 ? base
                                 : TFinanceiro::ProximoVencimento(linha.Regra, linha.Numero, base);
    base = vencimento;
    return vencimento;
}

} // namespace

QList<Parcela> Gerar(const ValoresParcelamento &total, int quantidade, int casas, const Vencimentos &vencimentos)
{
    QList<Parcela> parcelas;
    // Leaves before the totals would be split into zero or fewer parts.
    if (quantidade < 1)
        return parcelas;
    // Each total is split on its own, and the five lists are then read side by side by installment
    // index.
    const QList<Dinheiro> valores = total.Valor.repartido(quantidade, casas);
    const QList<Dinheiro> juros = total.Juros.repartido(quantidade, casas);
    const QList<Dinheiro> descontos = total.Desconto.repartido(quantidade, casas);
    const QList<Dinheiro> acrescimos = total.Acrescimos.repartido(quantidade, casas);
    const QList<Dinheiro> retencoes = total.RetencaoImpostos.repartido(quantidade, casas);
    QDate base = vencimentos.Base;
    for (int i = 0; i < quantidade; ++i) {
        Parcela p;
        p.Numero = i + 1;
        p.Valor = valores[i];
        p.Juros = juros[i];
        p.Desconto = descontos[i];
        p.Acrescimos = acrescimos[i];
        p.RetencaoImpostos = retencoes[i];
        // Taken from the amounts already split, not from the totals, so rounding in the parts can
        // make the percentages differ slightly between installments.
        p.PercentualJuros = Percentual(p.Juros, p.Valor);
        p.PercentualDesconto = Percentual(p.Desconto, p.Valor);
        p.PercentualAcrescimos = Percentual(p.Acrescimos, p.Valor);
        // Discount and withheld taxes lower the total: 100 + 5 - 10 + 2 - 1 gives 96.
        p.Total = p.Valor + p.Juros - p.Desconto + p.Acrescimos - p.RetencaoImpostos;
        if (vencimentos.ComCondicao) {
            // Key and payment type come from line i alone. Past the last line they are those of a
            // default line, while the due date goes on by the last line's rule.
            p.ChaveParcelaCondicao = vencimentos.Linhas.value(i).Chave;
            p.TipoPagamento = vencimentos.Linhas.value(i).TipoPadrao;
            p.Vencimento = vencimentoComCondicao(vencimentos, i, base);
        } else {
            p.TipoPagamento = vencimentos.TiposSemCondicao.value(i);
            // The first installment falls on the base date itself; only then does base advance by
            // the monthly rule for the next one.
            p.Vencimento = base;
            base = TFinanceiro::ProximoVencimento(TMensal, vencimentos.DiaMensal, base);
        }
        parcelas.append(p);
    }
    return parcelas;
}

// What percentage of valor the amount is: 5 on 200 gives 500 / 200 = 2.5. Multiplying first leaves
// a single rounding at the end, and a zero valor answers zero instead of dividing by it.
Dinheiro Percentual(const Dinheiro &quantia, const Dinheiro &valor)
{
    if (quantia.ehZero() || valor.ehZero())
        return {};
    return (quantia * 100).razao(valor, regra);
}

// The way back from Percentual: 2.5 percent of 200 is 5. Both directions round, so a round trip
// may differ in the last place.
Dinheiro QuantiaDoPercentual(const Dinheiro &percentual, const Dinheiro &valor)
{
    if (percentual.ehZero() || valor.ehZero())
        return {};
    return valor.percentual(percentual, regra);
}

// The edited field stands and its counterpart is derived from it. A new Valor keeps the
// percentages and redoes the amounts: going from 100 to 200 at 5 percent takes Juros from 5 to 10.
// Withheld taxes have no percentage and are left as they are.
void Recalcular(Parcela &p, Edicao edicao)
{
    switch (edicao) {
    case Edicao::Valor:
    case Edicao::Total:
        p.Juros = QuantiaDoPercentual(p.PercentualJuros, p.Valor);
        p.Desconto = QuantiaDoPercentual(p.PercentualDesconto, p.Valor);
        p.Acrescimos = QuantiaDoPercentual(p.PercentualAcrescimos, p.Valor);
        break;
    case Edicao::Juros:
        p.PercentualJuros = Percentual(p.Juros, p.Valor);
        break;
    case Edicao::Desconto:
        p.PercentualDesconto = Percentual(p.Desconto, p.Valor);
        break;
    case Edicao::Acrescimos:
        p.PercentualAcrescimos = Percentual(p.Acrescimos, p.Valor);
        break;
    case Edicao::PercentualJuros:
        p.Juros = QuantiaDoPercentual(p.PercentualJuros, p.Valor);
        break;
    case Edicao::PercentualDesconto:
        p.Desconto = QuantiaDoPercentual(p.PercentualDesconto, p.Valor);
        break;
    case Edicao::PercentualAcrescimos:
        p.Acrescimos = QuantiaDoPercentual(p.PercentualAcrescimos, p.Valor);
        break;
    }
    // Comes last because it needs the amounts settled by the switch. A zero Valor gives a zero
    // Total whatever the other amounts hold.
    p.Total = p.Valor.ehZero() ? Dinheiro() : p.Valor + p.Juros - p.Desconto + p.Acrescimos - p.RetencaoImpostos;
}

// Adds up the five amounts only; percentages cannot be summed and the installments' own totals are
// not used.
ValoresParcelamento Somar(const QList<Parcela> &parcelas)
{
    ValoresParcelamento soma;
    for (const Parcela &p : parcelas) {
        soma.Valor += p.Valor;
        soma.Juros += p.Juros;
        soma.Desconto += p.Desconto;
        soma.Acrescimos += p.Acrescimos;
        soma.RetencaoImpostos += p.RetencaoImpostos;
    }
    return soma;
}

// Answers the message for the first problem in list order, testing date, value and payment type of
// each installment in turn. An empty text means that nothing was found, which is also the answer
// for an empty list.
QString Validar(const QList<Parcela> &parcelas)
{
    for (const Parcela &p : parcelas) {
        if (!p.Vencimento.isValid())
            return QStringLiteral("A data de vencimento da parcela %1 é inválida.").arg(p.Numero);
        if (p.Valor <= Dinheiro())
            return QStringLiteral("O valor da parcela %1 não pode ser igual ou menor que zero.").arg(p.Numero);
        if (p.TipoPagamento <= 0)
            return QStringLiteral("Favor informar o tipo de pagamento da parcela nº %1.").arg(p.Numero);
    }
    return {};
}

bool ConfereComDocumento(const Dinheiro &soma, const Dinheiro &documento)
{
    // A difference of one cent either way is accepted: 99.99 against 100.00 agrees, 99.98 does
    // not.
    return (soma - documento).abs() <= Dinheiro::deUnidades(Dinheiro::Escala / 100);
}

QString MensagemDiferencaDocumento(const Dinheiro &soma, const Dinheiro &documento)
{
    // Drops the thousands points, so 1.234,56 is shown as 1234,56.
    const auto numero = [](const Dinheiro &d) { return d.formatadoSemSimbolo(2).remove(u'.'); };
    return QStringLiteral("A soma dos valores das parcelas não é igual ao valor total do documento:\r\n"
                          "Soma das parcelas: R$ %1\r\nValor do documento: R$ %2")
        .arg(numero(soma), numero(documento));
}

// Writes one row per installment. Values are added without naming their column, so they must
// follow the exact order in which the fields are declared.
QByteArray ConjuntoParcelas(const QList<Parcela> &parcelas)
{
    EscritorConjuntoDados e;
    for (const char *campo : {"CHAVE", "CHAVE_PARCELA_COND", "NPARCELA"})
        e.adicionarCampo(QString::fromLatin1(campo), tdpInteger, 0);
    for (const char *campo : {"NVALOR", "NJUROS", "PERC_JUROS", "NDESCONTO", "PERC_DESCONTO", "NACRESCIMOS",
                              "PERC_ACRESCIMOS", "NRETENCAO_IMPOSTOS", "NVALORTOTAL"})
        e.adicionarCampo(QString::fromLatin1(campo), tdpExtended, 0);
    e.adicionarCampo(QStringLiteral("DATA_VENCIMENTO"), tdpDate, 0);
    e.adicionarCampo(QStringLiteral("TIPO_PAGAMENTO"), tdpString, 40);
    e.adicionarCampo(QStringLiteral("NCHTIPO_PAGAMENTO"), tdpInteger, 0);
    for (const Parcela &p : parcelas) {
        e.novaLinha();
        e.adicionarInteiro(p.Chave);
        e.adicionarInteiro(p.ChaveParcelaCondicao);
        e.adicionarInteiro(p.Numero);
        // Nine values for the nine extended fields above, in the same order; swapping two would
        // still compile and store each under the other's name.
        for (const Dinheiro &d : {p.Valor, p.Juros, p.PercentualJuros, p.Desconto, p.PercentualDesconto, p.Acrescimos,
                                  p.PercentualAcrescimos, p.RetencaoImpostos, p.Total})
            e.adicionarDinheiro(d);
        // An invalid date still fills its place with a null, so the values after it stay under
        // their own columns.
        if (p.Vencimento.isValid())
            e.adicionarValor(p.Vencimento);
        else
            e.adicionarNulo();
        // Cut to the 40 characters declared for the field.
        e.adicionarValor(p.DescricaoTipoPagamento.left(40));
        e.adicionarInteiro(p.TipoPagamento);
    }
    return e.finalizar();
}

QList<TParam> ParametrosContaComParcelas(const ContaParcelada &conta, bool competenciaMesAnterior, int condicao,
                                         const QList<Parcela> &parcelas)
{
    // The parameters carry no names here, so their order is what identifies them. The installments
    // go last, as the text of their data set.
    return {AddParamInt(conta.Empresa), AddParamInt(conta.Tipo), AddParamInt(conta.Origem), AddParamInt(conta.Documento),
            AddParamInt(conta.Entidade), AddParamStr(conta.Descricao), AddParamDt(conta.Competencia),
            AddParamBln(competenciaMesAnterior), AddParamBln(conta.BoletoEmMaos), AddParamInt(conta.Grupo),
            AddParamInt(conta.ContaBancaria), AddParamStr(conta.Observacao), AddParamInt(condicao),
            AddParamStr(QString::fromUtf8(ConjuntoParcelas(parcelas)))};
}

QList<TParam> ParametrosCondicaoDocumento(const CondicaoDocumento &condicao, const QList<Parcela> &parcelas)
{
    EscritorConjuntoDados e;
    e.adicionarCampo(QStringLiteral("CONDICAO_PAGAMENTO"), tdpInteger, 0);
    e.adicionarCampo(QStringLiteral("AVISTA"), tdpBoolean, 0);
    for (const char *campo : {"TIPO_CONDICAO", "QTD_PARCELAS"})
        e.adicionarCampo(QString::fromLatin1(campo), tdpInteger, 0);
    for (const char *campo : {"JUROS", "ACRESCIMOS", "DESCONTO", "VALOR", "VALORTOTAL"})
        e.adicionarCampo(QString::fromLatin1(campo), tdpExtended, 0);
    e.novaLinha();
    e.adicionarInteiro(condicao.Condicao);
    e.adicionarLogico(condicao.AVista);
    e.adicionarInteiro(condicao.Tipo);
    e.adicionarInteiro(parcelas.size());
    const ValoresParcelamento &v = condicao.Valores;
    // The order follows the fields declared above and differs from ConjuntoParcelas: here
    // interest, additions and discount come before the value.
    for (const Dinheiro &d : {v.Juros, v.Acrescimos, v.Desconto, v.Valor, v.Total()})
        e.adicionarDinheiro(d);
    // A single installment with key 0 is enough to set the flag; an empty list leaves it false.
    const bool regeradas = std::any_of(parcelas.begin(), parcelas.end(), [](const Parcela &p) { return p.Chave == 0; });
    // Both sets travel in one text as a two-element array, the condition's single row first and
    // the installments second.
    return {AddParamInt(condicao.Chave), AddParamInt(condicao.Origem), AddParamInt(condicao.Documento),
            AddParamBln(regeradas),
            AddParamStr(QString::fromUtf8("[" + e.finalizar() + "," + ConjuntoParcelas(parcelas) + "]"))};
}

} // namespace CalculoParcelas
