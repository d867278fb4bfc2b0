/*
 * Gathers what a sales print needs and hands it either to the receipt code or to the report
 * engine. A return is read from the server by its key and goes to the receipt printer; an order
 * combines the caller's open datasets with header, seller and installment queries, and a setting
 * then picks the output. Datasets opened here are locals that live for one call, while those in
 * DadosPedido are borrowed from the caller. The printer comes from a replaceable factory shared by
 * both receipts.
 */
#include "impressaovenda.h"

#include "cupomvenda.h"

#include "constanteswire.h"
#include "dmbelvane.h"
#include "funcoesdados.h"
#include "impressoracupom.h"
#include "udmrelatorios.h"
#include "untmetodosglobais.h"
#include "uobjconexaobanco.h"
#include "uobjinstancia.h"
#include "uobjmensagens.h"
#include "uorvikclientdataset.h"

#include <QScopeGuard>

namespace ImpressaoVenda {

namespace {

// Built on first use and empty until DefinirImpressora fills it; an empty factory means the real
// TImpressoraCupom.
FabricaImpressora &fabrica()
{
    static FabricaImpressora f;
    return f;
}

// Each print gets its own printer object, owned by the caller through the returned pointer.
std::unique_ptr<IImpressoraCupom> impressora()
{
    if (fabrica())
        return fabrica()();
    return std::make_unique<TImpressoraCupom>();
}

CupomVenda::Cabecalho cabecalho()
{
    const TInstancia::TInformacoesEmpresa &e = dm->Instancia()->InformacoesEmpresa;
    return {e.NomeFantasia, TInstancia::MontarEndereco(e), e.CNPJ, e.Telefone};
}

// The connection, the server query and the parameters must all be in place before Open, which runs
// the query with them.
void abrir(TOrvikClientDataSet &dados, const QString &consulta, const QList<TParam> &parametros)
{
    TConexaoBanco::CriarConexaoDinamica(&dados);
    dados.SetClasseMetodoServidor(consulta);
    for (const TParam &p : parametros)
        dados.Parametros().Add(p);
    dados.Open();
}

// The caller names the unit price field because order rows and return rows store it differently.
// The discount stays at its default here, and the total matters only to returns, since the order
// receipt works out its own.
CupomVenda::Linha linha(const TClientDataSet &d, const char *unitario)
{
    CupomVenda::Linha l;
    l.codigo = d.FieldByName(QStringLiteral("TCODIGO_PRODUTO"))->AsString();
    l.descricao = d.FieldByName(QStringLiteral("TDESCRICAO"))->AsString();
    l.quantidade = d.FieldByName(QStringLiteral("NQUANTIDADE"))->AsFloat();
    l.unidade = d.FieldByName(QStringLiteral("TUNIDADE_MEDIDA"))->AsString();
    l.unitario = d.FieldByName(QLatin1String(unitario))->AsDinheiro();
    l.total = d.FieldByName(QStringLiteral("NVALOR_TOTAL"))->AsDinheiro();
    return l;
}

void abortarSemPorta(bool impresso)
{
    if (!impresso)
        TMensagens::Abortar(CupomVenda::mensagemPortaFechada());
}

// "Cond. Pgto.:" with the condition's text and one line per installment.
QString textoCondicao(const DadosPedido &d)
{
    // With no payment document the list stays empty, and the text still carries the condition and
    // the "Parcelas:" heading.
    QStringList parcelas;
    if (d.condicaoDocumento != 0) {
        TOrvikClientDataSet lidas;
        abrir(lidas, QStringLiteral("TBD_ParcelasCondicaoPagamentoDoc.SQLParcelasCondicaoPagamentoDoc"),
              {AddParamInt(QStringLiteral("COND_PAG_DOC"), d.condicaoDocumento)});
        for (lidas.First(); !lidas.Eof(); lidas.Next())
            parcelas.append(QString::number(lidas.GetInt(QStringLiteral("NPARCELA"))) + QStringLiteral("ª ")
                            + lidas.GetStr(QStringLiteral("TIPO_PAGAMENTO")) + u' '
                            + lidas.GetData(QStringLiteral("DDATA_VENCIMENTO")).toString(QStringLiteral("dd/MM/yyyy"))
                            + u' ' + FormatarCampoMonetario(lidas.GetExt(QStringLiteral("NVALORTOTAL")), true));
    }
    return QStringLiteral("Cond. Pgto.:") + d.condicaoPagamento + QStringLiteral("\r\nParcelas:\r\n")
           + parcelas.join(QStringLiteral("\r\n"));
}

void cupomDoPedido(const DadosPedido &d, const QString &titulo)
{
    CupomVenda::Pedido p;
    p.titulo = titulo;
    p.chave = d.chave;
    // This is the caller's own dataset, not a copy, so the walk moves its cursor.
    TOrvikClientDataSet *itens = d.produtos;
    for (itens->First(); !itens->Eof(); itens->Next()) {
        CupomVenda::Linha l = linha(*itens, "NVALOR_UNITARIO");
        l.desconto = itens->FieldByName(QStringLiteral("NVALOR_DESCONTO"))->AsDinheiro();
        p.produtos.append(l);
    }
    const auto valor = [&d](const char *campo) { return d.pedido->FieldByName(QLatin1String(campo))->AsDinheiro(); };
    p.valorVenda = valor("NVALOR_VENDA");
    // Both reductions are merged into the receipt's single discount line: 10,00 of discount and
    // 5,00 of return credit print as 15,00.
    p.desconto = valor("NVALOR_DESCONTO") + valor("NVALOR_DEVOLUCAO_ABATIDO");
    p.valorTotal = valor("NVALOR_TOTAL");
    // The temporary printer lives until the end of this whole statement, so the reference passed
    // to the receipt stays valid while it prints.
    abortarSemPorta(CupomVenda::imprimirPedido(*impressora(), cabecalho(), p));
}

} // namespace

// Handing back the previous factory lets a caller restore it afterwards by passing it in again. An
// empty one brings back the default printer.
FabricaImpressora DefinirImpressora(FabricaImpressora nova)
{
    return std::exchange(fabrica(), std::move(nova));
}

void imprimirDevolucao(int devolucao)
{
    TOrvikClientDataSet itens;
    abrir(itens, QStringLiteral("TBD_ItensDevolucao.SQLListaItensDevolucao"),
          {AddParamInt(QStringLiteral("DEVOLUCAO"), devolucao)});
    // The rows are copied out in full before the printer is touched, so a failed read leaves no
    // half-printed receipt.
    QList<CupomVenda::Linha> linhas;
    for (itens.First(); !itens.Eof(); itens.Next())
        linhas.append(linha(itens, "NVALOR_UNITARIO_VENDA"));
    abortarSemPorta(CupomVenda::imprimirDevolucao(*impressora(), cabecalho(), devolucao, linhas));
}

void imprimirPedido(const DadosPedido &d)
{
    // The finalized flag changes only the title: the same order prints as a quote until then, on
    // the receipt and in the report alike.
    const QString titulo = d.finalizado ? QStringLiteral("Pedido de Venda") : QStringLiteral("Orçamento");
    const QString condicao = textoCondicao(d);
    TOrvikClientDataSet dadosImpressao;
    TOrvikClientDataSet vendedores;
    abrir(dadosImpressao, QStringLiteral("TBD_PedidosVenda.SQLDadosImpressao"), {AddParamInt(QStringLiteral("PEDIDO"), d.chave)});
    abrir(vendedores, QStringLiteral("TBD_VendedoresDocumento.SQLListaVendedoresDocumento"),
          {AddParamInt(QStringLiteral("ORIGEM_DOCUMENTO"), tdPedidoVenda), AddParamInt(QStringLiteral("DOCUMENTO"), d.chave)});
    if (dm->Instancia()->Configuracoes().Vendas().AsBoolean(QStringLiteral("LIMPRIMIR_PEDIDO_IMP_CUPOM"))) {
        cupomDoPedido(d, titulo);
        return;
    }
    Relatorio &relatorio = DMRelatorios->frxPadrao;
    // These names serve both to register the datasets and to remove them, so a new source must be
    // added here as well as below. The guard is declared after the two local datasets and
    // therefore runs before they are destroyed, also when an exception leaves the function.
    const QStringList fontes{QStringLiteral("frxDBPedido"), QStringLiteral("frxDBVendedoresPedido"),
                             QStringLiteral("frxDBItensPedido"), QStringLiteral("frxDBServicosPedido")};
    // The datasets go with this call; the report must not keep them.
    const auto soltar = qScopeGuard([&relatorio, &fontes] {
        for (const QString &f : fontes)
            relatorio.removerDados(f);
    });
    relatorio.definirDados(fontes[0], dadosImpressao);
    relatorio.definirDados(fontes[1], vendedores);
    relatorio.definirDados(fontes[2], *d.produtos);
    relatorio.definirDados(fontes[3], *d.servicos);
    TParametros parametros;
    parametros.Add(AddParamStr(QStringLiteral("COND_PAGAMENTO"), condicao));
    // Both flags are taken from the rows on screen, so an order with products and no services
    // sends true and false.
    parametros.Add(AddParamBln(QStringLiteral("TEM_ITEM"), !d.produtos->IsEmpty()));
    parametros.Add(AddParamBln(QStringLiteral("TEM_SERVICO"), !d.servicos->IsEmpty()));
    parametros.Add(AddParamBln(QStringLiteral("DADOS_VEICULO"), d.dadosVeiculo));
    DMRelatorios->CarregarRelatorio(relatorio, QStringLiteral("rptPedidoVenda.fr3"),
                                    titulo + QStringLiteral(" Nº") + QString::number(d.chave),
                                    QStringLiteral("Data do pedido: %s"),
                                    {d.pedido->FieldByName(QStringLiteral("DDHPEDIDO_VENDA"))
                                         ->AsDateTime()
                                         .toString(QStringLiteral("dd/MM/yyyy hh:mm"))},
                                    &parametros, true);
}

} // namespace ImpressaoVenda
