// Writes the screenshots of the point of sale with product and service rows
// and discounts, the price tables registry and the salespeople of an order
// into the folder given as the argument (docs/). Run under a real X server,
// for example: xvfb-run -a -s "-screen 0 1366x768x24" ./capturatelas_vendas docs

#include "capturatela.h"
#include "pessoasdocumento.h"
#include "registrosteste.h"
#include "sessaoteste.h"
#include "tfrmcadastrotabelasprecos.h"
#include "tfrmtelavendasimples.h"

#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"
#include "uobjmetodosrest.h"

#include <QApplication>

namespace {

int chave(const QString &consulta, const QString &campo, const QVariant &valor, const QList<TParam> &parametros = {})
{
    const auto lista = MetodoConsulta(consulta, parametros);
    return lista->CDS()->Locate(campo, valor) ? lista->CDS()->GetInt(QStringLiteral("CHAVE")) : 0;
}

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
    const int pedido = InserirRegistro(QStringLiteral("TBD_PedidosVenda"),
                                       {{QStringLiteral("NCHCLIENTE"), cliente},
                                        {QStringLiteral("TDESCRICAO"), QStringLiteral("Ana Beatriz Lima")},
                                        {QStringLiteral("TCPF_CNPJ"), QStringLiteral("123.456.789-09")},
                                        {QStringLiteral("DDHPEDIDO_VENDA"), QDateTime(QDate(2025, 3, 14), QTime(10, 30))}});
    const int varejo = chave(QStringLiteral("TBD_TabelasPrecos.SQLListaTabelasPreco"), QStringLiteral("TDESCRICAO"),
                             QStringLiteral("Tabela Varejo"));
    const auto inserir = [&](const char *codigo, double quantidade) {
        return TMetodosRest::RestToInt(QStringLiteral("TdmServerPedidoVenda/InserirItemPedido"),
                                       {AddParamInt(pedido), AddParamInt(produto(codigo)), AddParamInt(varejo),
                                        AddParamExt(quantidade)});
    };
    const int caderno = inserir("7891000000021", 2);
    inserir("7891000000014", 10);
    inserir("7891000000045", 1);
    TMetodosRest::RestToBln(QStringLiteral("TdmServerPedidoVenda/AplicarDescontoItem"),
                            {AddParamInt(caderno), AddParamInt(0), AddParamExt(10)});
    const int servico = chave(QStringLiteral("TBD_Servicos.SQLPesquisa"), QStringLiteral("TDESCRICAO"),
                              QStringLiteral("Instalação completa"));
    const auto executores = MetodoConsulta(QStringLiteral("TBD_Servicos.SQLFuncionariosServico"));
    TMetodosRest::RestToInt(QStringLiteral("TdmServerPedidoVenda/InserirServicoPedido"),
                            {AddParamInt(pedido), AddParamInt(servico),
                             AddParamInt(executores->CDS()->GetInt(QStringLiteral("CHAVE"))), AddParamExt(1)});
    TMetodosRest::RestToBln(QStringLiteral("TdmServerPedidoVenda/AplicarDescontoPedido"),
                            {AddParamInt(pedido), AddParamInt(1), AddParamExt(5)});
    for (const char *nome : {"Carlos Mendes", "Fernanda Rocha"})
        TMetodosRest::ExecRest(QStringLiteral("TdmServerVendedores/AdicionarVendedorDocumento"),
                               {AddParamInt(12), AddParamInt(pedido),
                                AddParamInt(NovaPessoa(QString::fromUtf8(nome), teVendedor))});
    return pedido;
}

} // namespace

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
        form.DataSetCadastro()->Close();
        form.DataSetCadastro()->Parametros().ParamByName(QStringLiteral("CHAVE")) =
            AddParamInt(QStringLiteral("CHAVE"), pedido);
        form.DataSetCadastro()->Open();
        form.show();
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
    return ok ? 0 : 1;
}
