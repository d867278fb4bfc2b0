// Writes the screenshot of the goods receipt into the folder given as the
// argument (docs/). Run under a real X server, for example:
// xvfb-run -a -s "-screen 0 1366x768x24" ./capturatelas_compras docs

#include "capturatela.h"
#include "registrosteste.h"
#include "sessaoteste.h"
#include "tfrmrecebimentoprodutos.h"
#include "untmetodosglobais.h"
#include "uobjmetodosrest.h"

#include <QApplication>
#include <QDateTime>

// Builds one receipt with three items through the test session, applies a discount to it on the
// server and saves the picture of the receipt screen. The order matters: the application object
// comes before any widget, the records before the screen that shows them. The exit code is 0 only
// when the picture was saved.
int main(int argc, char *argv[])
{
    QApplication aplicacao(argc, argv);
    QString pasta;
    const std::unique_ptr<SessaoTeste> sessao = IniciarCapturaTelas(argc, argv, pasta);
    // Without a session there is nowhere to insert the records, so the run ends with a failing
    // exit code.
    if (!sessao)
        return 1;
    const int fornecedor = NovaPessoa(QStringLiteral("Distribuidora Andorinha de Papelaria Ltda"), 1,
                                      {{QStringLiteral("TCPF_CNPJ"), QStringLiteral("45.723.174/0001-10")}});
    // The date, number and amounts are constants, so repeated runs put the same receipt data on
    // the screen. The key returned here ties together the items, the discount call and the
    // capture.
    const int recebimento = InserirRegistro(QStringLiteral("TBD_RecebimentoProdutos"),
                                            {{QStringLiteral("NCHFORNECEDOR"), fornecedor},
                                             {QStringLiteral("TDESCRICAO"), QStringLiteral("Distribuidora Andorinha de Papelaria Ltda")},
                                             {QStringLiteral("DDHRECEBIMENTO"), QDateTime(QDate(2026, 3, 9), QTime(10, 15))},
                                             {QStringLiteral("NNUMERO_NOTA_FISCAL"), 4567},
                                             {QStringLiteral("NMODELO_NOTA_FISCAL"), 55},
                                             {QStringLiteral("NSERIE_NOTA_FISCAL"), 3}});
    struct Item
    {
        const char *descricao;
        const char *codigo;
        double unitario;
        double quantidade;
        double desconto;
    };
    // Gross less item discount gives 453.60 - 12.00 = 441.60, then 155.00, then 1094.00 - 20.00 =
    // 1074.00, which makes 1670.60 before the receipt's own discount.
    const Item itens[] = {{"Caderno universitário 200 folhas", "7891000100103", 18.90, 24, 12.00},
                          {"Caneta esferográfica azul (caixa)", "FORN-22", 15.50, 10, 0},
                          {"Papel sulfite A4 (resma)", "7891000200209", 27.35, 40, 20.00}};
    // Inserted once, ahead of the loop, because the three items share its key.
    const int unidade = InserirRegistro(QStringLiteral("TBD_UnidadesMedida"),
                                        {{QStringLiteral("TDESCRICAO"), QStringLiteral("Unidade")},
                                         {QStringLiteral("TUNIDADE"), QStringLiteral("UN")}});
    for (const Item &i : itens) {
        // The product must exist first, as the item refers to its key. Descriptions hold accented
        // letters and are read as UTF-8; the codes are plain ASCII, for which Latin-1 gives the
        // same text.
        const int produto = InserirRegistro(QStringLiteral("TBD_Produtos"),
                                            {{QStringLiteral("TDESCRICAO"), QString::fromUtf8(i.descricao)},
                                             {QStringLiteral("TCODIGO_PRODUTO"), QString::fromLatin1(i.codigo)}});
        InserirRegistro(QStringLiteral("TBD_ItensRecebimentoProdutos"),
                        {{QStringLiteral("NCHRECEBIMENTO_PRODUTOS"), recebimento},
                         {QStringLiteral("NCHPRODUTO"), produto},
                         {QStringLiteral("TCODIGO_PRODUTO"), QString::fromLatin1(i.codigo)},
                         {QStringLiteral("TDESCRICAO"), QString::fromUtf8(i.descricao)},
                         {QStringLiteral("NVALOR_UNITARIO"), i.unitario},
                         {QStringLiteral("NQUANTIDADE"), i.quantidade},
                         {QStringLiteral("NCHUNIDADE_MEDIDA"), unidade},
                         {QStringLiteral("NVALOR_DESCONTO"), i.desconto}});
    }
    // Runs after the loop so that the items are already in the receipt, and before the capture so
    // that the screen reads the discounted figures.
    TMetodosRest::RestToBln(QStringLiteral("TdmServerRecebimentoProdutos/AplicarDescontoRecebimento"),
                            {AddParamInt(recebimento), AddParamInt(0), AddParamExt(5.0)});
    const bool ok = GravarRegistro<TFrmRecebimentoProdutos>(pasta, QStringLiteral("tfrmrecebimentoprodutos"),
                                                            QStringLiteral("CHAVE"), recebimento, QSize(1366, 740));
    return ok ? 0 : 1;
}
