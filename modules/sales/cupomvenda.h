#pragma once

#include "dinheiro.h"

#include <QList>
#include <QString>

class IImpressoraCupom;

// The receipts of a sales order and of a sales return on the receipt
// printer, in the exact order of calls the printer expects: the company's
// header, the title, the column heading, one line per product (a discounted
// one on two lines), the separator, the totals, the cut.
//
// Kept as the receipt has always printed them: only products are listed
// while TOTAL is the order's total, services included; and with discounts
// on rows, Subtotal less Desconto is not TOTAL (Subtotal is the order's
// gross value, Desconto only the order's own discount and return credit).
namespace CupomVenda {

struct Cabecalho
{
    QString nomeFantasia;
    QString endereco;
    QString cnpj;
    QString telefone;
};

struct Linha
{
    QString codigo;
    QString descricao;
    double quantidade = 0;
    QString unidade;
    Dinheiro unitario;
    // Order rows only: the row's own discount.
    Dinheiro desconto;
    // Return rows only: the row's total as stored.
    Dinheiro total;
};

struct Pedido
{
    QString titulo;
    qint64 chave = 0;
    QList<Linha> produtos;
    Dinheiro valorVenda;
    // The order's discount plus the return credit taken off it.
    Dinheiro desconto;
    Dinheiro valorTotal;
};

// What the user is told when the port does not open.
QString mensagemPortaFechada();

// False, after nothing but the model and the port, when the port does not
// open.
bool imprimirPedido(IImpressoraCupom &impressora, const Cabecalho &cabecalho, const Pedido &pedido);
bool imprimirDevolucao(IImpressoraCupom &impressora, const Cabecalho &cabecalho, qint64 devolucao,
                       const QList<Linha> &linhas);

} // namespace CupomVenda
