#pragma once

#include <QString>

#include <functional>
#include <memory>

class IImpressoraCupom;
class TOrvikClientDataSet;

// The sales prints that read their data from the server: the receipt of a
// finalized return, and an order as a report preview or, with the sales
// setting LIMPRIMIR_PEDIDO_IMP_CUPOM, as a receipt. A port that does not
// open aborts with the receipt's message.
namespace ImpressaoVenda {

// The receipt printer the prints use: this workstation's, unless a test
// installed another. Answers the factory it replaces.
using FabricaImpressora = std::function<std::unique_ptr<IImpressoraCupom>()>;
FabricaImpressora DefinirImpressora(FabricaImpressora fabrica);

void imprimirDevolucao(int devolucao);

// The order on screen: its record, product and service rows.
struct DadosPedido
{
    int chave = 0;
    bool finalizado = false;
    QString condicaoPagamento;
    int condicaoDocumento = 0;
    bool dadosVeiculo = false;
    TOrvikClientDataSet *pedido = nullptr;
    TOrvikClientDataSet *produtos = nullptr;
    TOrvikClientDataSet *servicos = nullptr;
};
void imprimirPedido(const DadosPedido &dados);

} // namespace ImpressaoVenda
