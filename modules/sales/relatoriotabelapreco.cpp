/*
 * Asks for a price table and prints its products with one of two report layouts. The two public
 * functions share imprimirTabela and differ only in the layout file they name. The chosen key
 * becomes the parameter of the server's query, and the local dataset it fills is lent to the
 * shared report module for the time of the printing.
 */
#include "relatoriotabelapreco.h"

#include "constanteswire.h"
#include "entradasegura.h"
#include "udmrelatorios.h"
#include "untfuncoesprocedures.h"
#include "uobjconexaobanco.h"
#include "uobjmensagens.h"
#include "uorvikclientdataset.h"
#include "untmetodosglobais.h"

#include <QScopeGuard>

namespace {

void imprimirTabela(const QString &modelo)
{
    ExecutarEntrada([modelo] {
        const QVariant escolhida =
            ComboBox(QStringLiteral("Tabela de Preços"), QStringLiteral("Tabela de Preços"),
                     QStringLiteral("TBD_TabelasPrecos.SQLListaTabelasPreco"), {}, QStringLiteral("TDESCRICAO"),
                     Wire::CampoChave, QVariant());
        // A cancelled choice arrives as null and becomes 0, which ends the work without a message.
        const int tabela = escolhida.isNull() ? 0 : escolhida.toInt();
        if (tabela == 0)
            return;
        TOrvikClientDataSet dados;
        TConexaoBanco::CriarConexaoDinamica(&dados);
        dados.SetClasseMetodoServidor(QStringLiteral("TBD_TabelaPrecoProduto.SQLRelatorioTabelaPrecoProduto"));
        dados.Parametros().Add(AddParamInt(QStringLiteral("TABELA_PRECO"), tabela));
        dados.Open();
        if (dados.IsEmpty()) {
            TMensagens::Avisar(QStringLiteral("Não há informações a serem impressas."));
            return;
        }
        DMRelatorios->frxDBRelatorio.DataSet = &dados;
        // DMRelatorios outlives this call while dados does not. The guard is declared after dados,
        // so it clears the pointer before dados is destroyed, also when loading the report throws.
        const auto soltar = qScopeGuard([] { DMRelatorios->frxDBRelatorio.DataSet = nullptr; });
        DMRelatorios->CarregarRelatorio(DMRelatorios->frxPadrao, modelo, QStringLiteral("Tabela de Preços"),
                                        QStringLiteral("Nome da tabela: %s"),
                                        {dados.FieldByName(QStringLiteral("TDESCRICAO"))->AsString()}, nullptr, true);
    });
}

} // namespace

void RelatorioTabelaPrecoProdutos()
{
    imprimirTabela(QStringLiteral("rptTabelaPrecosPredutos.fr3"));
}

void RelatorioTabelaPrecoProdutosVenda()
{
    imprimirTabela(QStringLiteral("rptTabelaPrecosPredutosVenda.fr3"));
}
