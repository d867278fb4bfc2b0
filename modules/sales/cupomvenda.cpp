/*
 * Turns data the caller has already gathered into receipts, sent to the printer line by line. The
 * order and the return share the opening, the separator and the closing, but find a row's value
 * differently: an order multiplies price by quantity and takes off the row's discount, while a
 * return uses the stored total. Text goes out only once the port is open, and the closing step
 * must end each receipt, since it cuts the paper and closes the port.
 */
#include "cupomvenda.h"

#include "impressoracupom.h"

namespace CupomVenda {

namespace {

const QString fim = QStringLiteral("\n");

// "###,###,##0.00".
QString valor(const Dinheiro &d)
{
    return d.formatadoSemSimbolo(2);
}

// A quantity as the receipt writes it: no trailing zeros, a decimal comma.
QString quantidade(double q)
{
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 comes out as 0,3, and 2.5 as 2,5.
    return QString::number(q, 'g', 15).replace(u'.', u',');
}

QString textoItem(const Linha &l, const Dinheiro &unitario)
{
    return l.codigo + u' ' + l.descricao + u' ' + quantidade(l.quantidade) + u' ' + l.unidade + u' ' + valor(unitario);
}

// Item text and value text fill 65 columns; an item text of 56 characters
// or more takes the value right behind it.
void imprimirLinha(IImpressoraCupom &impressora, QString item, const Dinheiro &total)
{
    const QString valorTexto = u' ' + valor(total);
    if (item.size() < 56) {
        // A 20-character item with a 6-character value (the leading space and 10,00) gives n = 38,
        // so 39 spaces are added and 20 + 39 + 6 makes 65. A negative n means the value is too
        // wide to pad, and it follows the item directly.
        const qsizetype n = 64 - item.size() - valorTexto.size();
        if (n >= 0)
            item += QString(n + 1, u' ');
    }
    impressora.imprimirFormatado(item + valorTexto + fim, 1, false, false, false, false);
}

bool abrirECabecalho(IImpressoraCupom &impressora, const Cabecalho &c, const QString &titulo)
{
    impressora.selecionarModelo(8);
    if (!impressora.abrirPorta(QStringLiteral("USB")))
        return false;
    impressora.imprimirFormatado(c.nomeFantasia + fim, 3, false, false, false, true);
    impressora.imprimirTexto(c.endereco + fim);
    impressora.imprimirTexto(fim);
    impressora.imprimirTexto(QStringLiteral("CNPJ: ") + c.cnpj + fim);
    impressora.imprimirTexto(QStringLiteral("Telefone: ") + c.telefone + fim);
    impressora.imprimirTexto(fim);
    impressora.imprimirTexto(titulo + fim);
    impressora.imprimirFormatado(QStringLiteral("CÓDIGO   DESCRIÇÃO QTD UN VL.UNIT(R$) VL TOTAL(R$)") + fim, 2, false,
                                 true, false, false);
    return true;
}

void separador(IImpressoraCupom &impressora)
{
    impressora.imprimirTexto(QString(50, u'_') + fim);
}

void totalEFim(IImpressoraCupom &impressora, const Dinheiro &total)
{
    impressora.imprimirTexto(QStringLiteral("TOTAL R$") + QString(34, u' ') + valor(total) + fim);
    impressora.imprimirTexto(fim);
    impressora.acionarGuilhotina(1);
    impressora.fecharPorta();
}

} // namespace

QString mensagemPortaFechada()
{
    return QStringLiteral("Erro ao abrir porta de comunicação com a impressora.");
}

bool imprimirPedido(IImpressoraCupom &impressora, const Cabecalho &cabecalho, const Pedido &pedido)
{
    if (!abrirECabecalho(impressora, cabecalho, pedido.titulo + QStringLiteral(" Nº ") + QString::number(pedido.chave)))
        return false;
    for (const Linha &l : pedido.produtos) {
        QString item = textoItem(l, l.unitario);
        // The item text goes out alone and the discount line then carries the net value: 2 at
        // 50,00 less 10,00 ends in 90,00.
        if (l.desconto > Dinheiro()) {
            impressora.imprimirFormatado(item + fim, 1, false, false, false, false);
            item = QStringLiteral("   Desconto -") + valor(l.desconto);
        }
        imprimirLinha(impressora, item,
                      l.unitario.multiplicado(Dinheiro::deDouble(l.quantidade), Arredondamento::MeioAfastandoDoZero)
                          - l.desconto);
    }
    separador(impressora);
    if (pedido.desconto > Dinheiro()) {
        impressora.imprimirTexto(QStringLiteral("Subtotal R$") + QString(31, u' ') + valor(pedido.valorVenda) + fim);
        impressora.imprimirTexto(QStringLiteral("Desconto R$") + QString(30, u' ') + u'-' + valor(pedido.desconto) + fim);
    }
    totalEFim(impressora, pedido.valorTotal);
    return true;
}

bool imprimirDevolucao(IImpressoraCupom &impressora, const Cabecalho &cabecalho, qint64 devolucao,
                       const QList<Linha> &linhas)
{
    if (!abrirECabecalho(impressora, cabecalho, QStringLiteral("Devolução Nº ") + QString::number(devolucao)))
        return false;
    // Summed from the same stored totals the rows print, so TOTAL agrees with the lines above it.
    Dinheiro total;
    for (const Linha &l : linhas) {
        imprimirLinha(impressora, textoItem(l, l.unitario), l.total);
        total += l.total;
    }
    separador(impressora);
    totalEFim(impressora, total);
    return true;
}

} // namespace CupomVenda
