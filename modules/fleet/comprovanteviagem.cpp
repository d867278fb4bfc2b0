/*
 * Turns the data of a trip, or of a discount alone, into the text variables a receipt prints. Fare
 * texts already formatted are copied as they stand, while amounts, dates and percentages are
 * formatted here. Neither function keeps state or prints.
 */
#include "comprovanteviagem.h"

#include <QRegularExpression>

namespace {

QString percentual(double valor)
{
    // Shares the money formatting without its symbol, so percentages follow the same number format
    // as amounts.
    return Dinheiro::deDouble(valor).formatadoSemSimbolo() + u'%';
}

} // namespace

TVariaveisImpressaoComprovanteViagem VariaveisComprovante(const DadosComprovante &dados)
{
    TVariaveisImpressaoComprovanteViagem v;
    v.NomeMotorista = dados.motorista;
    v.NomeCliente = dados.cliente;
    v.TelefoneCliente = dados.telefone;
    v.Carro = dados.veiculo;
    v.ViagemPaga = dados.paga ? QStringLiteral("VIAGEM PAGA") : QStringLiteral("NÃO PAGO");
    v.DataHoraViagem = dados.data.toString(QStringLiteral("dd/MM/yyyy")) + u' ' + dados.hora.toString(QStringLiteral("HH:mm"));
    v.ValorBandeirada = dados.valores.textoBandeirada;
    v.Bandeira = dados.valores.textoBandeira;
    v.Distancia = dados.valores.textoDistancia;
    v.ValorPedagio = dados.valores.textoPedagio;
    v.ValorHorasParadas = dados.valores.textoHorasParadas;
    v.ValorDesconto = dados.desconto.valor.formatado();
    v.PercentualDesconto = percentual(dados.desconto.percentual);
    v.Valor = dados.valores.original.formatado();
    static const QRegularExpression valorTotal(QStringLiteral("valor total"), QRegularExpression::CaseInsensitiveOption);
    v.ValorTotal = dados.valores.textoTotal;
    const QRegularExpressionMatch m = valorTotal.match(v.ValorTotal);
    // Replaces just the first match and keeps the text around it: for a paid trip "VALOR TOTAL:
    // 50" becomes "Valor total pago: 50". A text without the phrase prints unchanged.
    if (m.hasMatch())
        v.ValorTotal.replace(m.capturedStart(), m.capturedLength(),
                             dados.paga ? QStringLiteral("Valor total pago") : QStringLiteral("Valor total estimado (fechado)"));
    v.Origem = dados.origem;
    v.Destino = dados.destino;
    // A blank description adds no empty brackets; "Centro" with "Hotel" gives "Centro (Hotel)".
    if (!dados.descricaoDestinoFixo.trimmed().isEmpty())
        v.Destino += QStringLiteral(" (") + dados.descricaoDestinoFixo + u')';
    QStringList paradas;
    for (const QString &p : dados.paradas)
        paradas.append(p.trimmed());
    // A blank stop still takes a line; "Nenhuma" stands for an empty list only.
    v.Paradas = paradas.isEmpty() ? QStringLiteral("Nenhuma") : paradas.join(u'\n');
    return v;
}

TVariaveisImpressaoComprovanteViagem VariaveisCupomDesconto(double percentualDesconto, double valor)
{
    TVariaveisImpressaoComprovanteViagem v;
    v.ValorDesconto = Dinheiro::deDouble(valor).formatado();
    v.PercentualDesconto = percentual(percentualDesconto);
    return v;
}
