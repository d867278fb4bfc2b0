// Writes the screenshots of the point of sale with product and service rows
// and discounts, the price tables registry, the salespeople of an order, a
// finalized return, the return credit of an order and the invoice dialog of
// an order's items into the folder given as the argument (docs/), with the
// return's receipt as the printer received it (cupomdevolucao.txt). Run under a real X server,
// for example: xvfb-run -a -s "-screen 0 1366x768x24" ./capturatelas_vendas docs

#include "capturatela.h"
#include "impressaovenda.h"
#include "pessoasdocumento.h"
#include "registrosteste.h"
#include "sessaoteste.h"
#include "tfrmabatimentodevolucao.h"
#include "tfrmcadastrotabelasprecos.h"
#include "tfrmdevolucoesvendas.h"
#include "tfrmgerarnotafiscal.h"
#include "tfrmtelavendasimples.h"

#include "impressoracupomgravada.h"

#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"
#include "uobjmetodosrest.h"

#include <QApplication>
#include <QDir>
#include <QFile>

namespace {

// Runs a listing on the server and looks in it for the row whose campo equals valor. Locate leaves
// the dataset on the row it finds, so CHAVE is read from that row; with no match the answer is 0.
int chave(const QString &consulta, const QString &campo, const QVariant &valor, const QList<TParam> &parametros = {})
{
    const auto lista = MetodoConsulta(consulta, parametros);
    return lista->CDS()->Locate(campo, valor) ? lista->CDS()->GetInt(QStringLiteral("CHAVE")) : 0;
}

// The lookup is done by the server, which answers the product's key directly, so no listing is
// opened here as chave does.
int produto(const char *codigoBarras)
{
    return MetodoToInt(QStringLiteral("TBD_Produtos.SQLLocalizaProdutoPorCodigoBarras"),
                       {AddParamStr(QStringLiteral("CODIGO_BARRAS"), QLatin1String(codigoBarras))});
}

// A quote of the demo's customer: three products of the retail table, one
// with 10 % off, an installation and 5,00 off the whole order.
int pedidoDemo()
{
    const int cliente = chave(QStringLiteral("TBD_CadastroEntidade.SQLPesquisa"), QStringLiteral("TDESCRICAO"),
                              QStringLiteral("Ana Beatriz Lima"));
    // The name and the document number are stored in the order next to the customer's key. The
    // date is fixed, so the picture shows the same one on each run.
    const int pedido = InserirRegistro(QStringLiteral("TBD_PedidosVenda"),
                                       {{QStringLiteral("NCHCLIENTE"), cliente},
                                        {QStringLiteral("TDESCRICAO"), QStringLiteral("Ana Beatriz Lima")},
                                        {QStringLiteral("TCPF_CNPJ"), QStringLiteral("123.456.789-09")},
                                        {QStringLiteral("DDHPEDIDO_VENDA"), QDateTime(QDate(2025, 3, 14), QTime(10, 30))}});
    const int varejo = chave(QStringLiteral("TBD_TabelasPrecos.SQLListaTabelasPreco"), QStringLiteral("TDESCRICAO"),
                             QStringLiteral("Tabela Varejo"));
    // Adds one product row to the order and answers its key. The parameters carry no names, so
    // their order is what the server goes by: order, product, price table, quantity.
    const auto inserir = [&](const char *codigo, double quantidade) {
        return TMetodosRest::RestToInt(QStringLiteral("TdmServerPedidoVenda/InserirItemPedido"),
                                       {AddParamInt(pedido), AddParamInt(produto(codigo)), AddParamInt(varejo),
                                        AddParamExt(quantidade)});
    };
    // Only this row's key is kept, because the item discount below is addressed to the row and not
    // to the product.
    const int caderno = inserir("7891000000021", 2);
    inserir("7891000000014", 10);
    inserir("7891000000045", 1);
    // The second parameter tells how the last one is read: 0 goes with a percentage, here 10 %,
    // and 1, in the discount of the whole order below, with an amount, here 5,00.
    TMetodosRest::RestToBln(QStringLiteral("TdmServerPedidoVenda/AplicarDescontoItem"),
                            {AddParamInt(caderno), AddParamInt(0), AddParamExt(10)});
    const int servico = chave(QStringLiteral("TBD_Servicos.SQLPesquisa"), QStringLiteral("TDESCRICAO"),
                              QStringLiteral("Instalação completa"));
    // The service row needs someone who carries it out. No row is searched for: the key is read
    // from the one the list stands on once it is opened.
    const auto executores = MetodoConsulta(QStringLiteral("TBD_Servicos.SQLFuncionariosServico"));
    TMetodosRest::RestToInt(QStringLiteral("TdmServerPedidoVenda/InserirServicoPedido"),
                            {AddParamInt(pedido), AddParamInt(servico),
                             AddParamInt(executores->CDS()->GetInt(QStringLiteral("CHAVE"))), AddParamExt(1)});
    TMetodosRest::RestToBln(QStringLiteral("TdmServerPedidoVenda/AplicarDescontoPedido"),
                            {AddParamInt(pedido), AddParamInt(1), AddParamExt(5)});
    // The 12 stored here with the order's key is the origin that main passes again to the
    // salespeople dialog and to the return credit. The values must agree, or the dialog would ask
    // for the people of another document.
    for (const char *nome : {"Carlos Mendes", "Fernanda Rocha"})
        TMetodosRest::ExecRest(QStringLiteral("TdmServerVendedores/AdicionarVendedorDocumento"),
                               {AddParamInt(12), AddParamInt(pedido),
                                AddParamInt(NovaPessoa(QString::fromUtf8(nome), teVendedor))});
    return pedido;
}

// The demo customer's return of two notebooks and a pen, finalized.
int devolucaoDemo()
{
    const int devolucao = InserirRegistro(QStringLiteral("TBD_Devolucoes"),
                                          {{QStringLiteral("TDESCRICAO"), QStringLiteral("Ana Beatriz Lima")},
                                           {QStringLiteral("DDATAHORA_DEVOLUCAO"), QDateTime(QDate(2025, 3, 20), QTime(16, 5))}});
    // Writes one returned product straight into the table. Code, description and price are given
    // by the caller and not read from the order, so the two rows below make 2 x 18,25 + 1 x 3,00 =
    // 39,50.
    const auto item = [devolucao](const char *codigo, const char *descricao, double preco, double quantidade) {
        InserirRegistro(QStringLiteral("TBD_ItensDevolucao"),
                        {{QStringLiteral("NCHDEVOLUCAO"), devolucao}, {QStringLiteral("NCHPRODUTO"), produto(codigo)},
                         {QStringLiteral("TCODIGO_PRODUTO"), QLatin1String(codigo)},
                         {QStringLiteral("TDESCRICAO"), QString::fromUtf8(descricao)},
                         {QStringLiteral("NVALOR_UNITARIO_VENDA"), preco}, {QStringLiteral("NQUANTIDADE"), quantidade},
                         {QStringLiteral("TUNIDADE_MEDIDA"), QStringLiteral("UN")}});
    };
    item("7891000000021", "Caderno universitário 200 folhas", 18.25, 2);
    item("7891000000014", "Caneta esferográfica azul", 3.0, 1);
    // Comes after both rows are stored, so that the return is finalized with its items in place.
    TMetodosRest::RestToBln(QStringLiteral("TdmServerDevolucoes/FinalizarDevolucao"), {AddParamInt(devolucao)});
    return devolucao;
}

} // namespace

// The steps build on each other: the order feeds the sale, salespeople, credit and invoice
// screens, and the return feeds its own screen, the receipt and the credit. Each form lives in its
// own block and is destroyed before the next step changes the data.
int main(int argc, char *argv[])
{
    QApplication aplicacao(argc, argv);
    QString pasta;
    const auto sessao = IniciarCapturaTelas(argc, argv, pasta);
    if (!sessao)
        return 1;
    const int pedido = pedidoDemo();
    bool ok = true;
    {
        TfrmTelaVendaSimples form(nullptr);
        // The dataset is closed before its key parameter is replaced and opened again after it, so
        // the form shows the demo order.
        form.DataSetCadastro()->Close();
        form.DataSetCadastro()->Parametros().ParamByName(QStringLiteral("CHAVE")) =
            AddParamInt(QStringLiteral("CHAVE"), pedido);
        form.DataSetCadastro()->Open();
        form.show();
        // The capture stands to the left of ok, so it runs even after an earlier one failed.
        // Written the other way round, the first failure would skip the remaining pictures.
        ok = GravarTela(&form, pasta, QStringLiteral("tfrmtelavendasimples")) && ok;
    }
    ok = GravarRegistro<TfrmCadastroTabelasPrecos>(pasta, QStringLiteral("tfrmcadastrotabelasprecos"),
                                                   QStringLiteral("TDESCRICAO"), QStringLiteral("Tabela Varejo"))
         && ok;
    {
        TfrmVendedoresDocumento dialogo(nullptr, 12, pedido, false);
        dialogo.show();
        ok = GravarTela(&dialogo, pasta, QStringLiteral("tfrmvendedoresdocumento")) && ok;
    }
    // The receipt is turned into text with fromLatin1 below. CP1252 has the Portuguese accented
    // letters at the same bytes as Latin-1, which the DOS code pages do not.
    TImpressoraCupomGravada impressora(TPaginaCodigo::CP1252);
    // Each printer asked for is a new forwarder to the one recorder, so the bytes can still be
    // read from impressora after the printing code has let its own printer go.
    ImpressaoVenda::DefinirImpressora([&impressora] {
        return std::make_unique<TEncaminhadorCupom>(impressora);
    });
    const int devolucao = devolucaoDemo();
    {
        TFrmDevolucoesVendas form(nullptr);
        form.DataSetCadastro()->Locate(QStringLiteral("CHAVE"), devolucao);
        form.show();
        ok = GravarTela(&form, pasta, QStringLiteral("tfrmdevolucoesvendas")) && ok;
        ImpressaoVenda::imprimirDevolucao(devolucao);
        QFile cupom(QDir(pasta).filePath(QStringLiteral("cupomdevolucao.txt")));
        // Opening and writing come before ok in the chain, so the file is written even after a
        // failed picture. A write of 0 bytes, an empty receipt, counts as a failure too.
        ok = cupom.open(QIODevice::WriteOnly | QIODevice::Truncate)
             && cupom.write(QString::fromLatin1(impressora.papel()).toUtf8()) > 0 && ok;
    }
    // Puts an empty function in place of the one that refers to the local recorder.
    ImpressaoVenda::DefinirImpressora({});
    {
        // The total is read back from the server, so it already has the discounts given in
        // pedidoDemo.
        const double limite = MetodoConsulta(QStringLiteral("TBD_PedidosVenda.SQLCadastro"),
                                             {AddParamInt(QStringLiteral("CHAVE"), pedido)})
                                  ->CDS()
                                  ->FieldByName(QStringLiteral("NVALOR_TOTAL"))
                                  ->AsFloat();
        // Uses 20,00 of the return's 39,50 against the order, so the dialog has a credit to list.
        InserirRegistro(QStringLiteral("TBD_AbatimentoDevolucaoDocumento"),
                        {{QStringLiteral("NCHDEVOLUCAO"), devolucao}, {QStringLiteral("NVALOR_ABATIDO"), 20.0},
                         {QStringLiteral("NTIPODOCORIGEM"), 12}, {QStringLiteral("NDOCORIGEM"), pedido}});
        // The last argument is what the order can still take: with a total of 100,00 it would be
        // 80,00 after the 20,00 stored above.
        TfrmAbatimentoDevolucao dialogo(nullptr, 0, 12, pedido, limite - 20.0);
        dialogo.show();
        ok = GravarTela(&dialogo, pasta, QStringLiteral("tfrmabatimentodevolucao")) && ok;
    }
    // The sale is finalized only after the credit dialog has been captured, and before the invoice
    // dialog opens on the same order.
    TMetodosRest::RestToBln(QStringLiteral("TdmServerPedidoVenda/FinalizarVenda"), {AddParamInt(pedido)});
    {
        TfrmGerarNotaFiscal dialogo(nullptr, pedido);
        dialogo.show();
        ok = GravarTela(&dialogo, pasta, QStringLiteral("tfrmgerarnotafiscal")) && ok;
    }
    return ok ? 0 : 1;
}
