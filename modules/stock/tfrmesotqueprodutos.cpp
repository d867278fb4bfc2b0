/*
 * Lists the stock of products with their sale values and prints the same list. EstoqueProdutos
 * asks for a price table and runs the dialog with its key; the constructor opens the query with
 * that key, formats the fields and hands the dataset to the grid through a model. The screen and
 * the report share the one dataset, cdsEstoque.
 */
#include "tfrmesotqueprodutos.h"
#include "ui_tfrmesotqueprodutos.h"

#include "estoqueconstantes.h"
#include "formatacaoestoque.h"

#include "abrirformulario.h"
#include "colunasgrade.h"
#include "constanteswire.h"
#include "entradasegura.h"
#include "funcoesdados.h"
#include "modeloconjuntodados.h"
#include "udmrelatorios.h"
#include "uobjconexaobanco.h"
#include "uorvikclientdataset.h"
#include "untfuncoesprocedures.h"
#include "untmetodosglobais.h"

#include <QApplication>
#include <QHeaderView>
#include <QPushButton>

// The dataset is made a child of the dialog, which deletes it, so the plain pointer needs no
// delete.
TfrmEsotqueProdutos::TfrmEsotqueProdutos(QWidget *AOwner, int ATabelaPreco)
    : QDialog(AOwner), ui(std::make_unique<Ui::TfrmEsotqueProdutos>()), cdsEstoque(new TOrvikClientDataSet(this))
{
    ui->setupUi(this);
    TConexaoBanco::CriarConexaoDinamica(cdsEstoque);
    // The server method and the price table must be set before Open, which runs the query with
    // them.
    cdsEstoque->SetClasseMetodoServidor(QStringLiteral("TBD_ProdutosSubestoques.SQLRelatorioEstoqueProdutos"));
    cdsEstoque->Parametros().Add(AddParamInt(EstoqueIds::ParametroTabelaPreco, ATabelaPreco));
    cdsEstoque->Open();
    // The fields are looked up by name, so this has to come after Open.
    FormatarDinheiro({cdsEstoque->FieldByName(QStringLiteral("VALOR_VENDA"))});
    FormatarNumeros({cdsEstoque->FieldByName(QStringLiteral("QTD"))}, cfReal);
    auto *modelo = new ModeloConjuntoDados(cdsEstoque, ui->grdEstoque);
    ui->grdEstoque->setModel(modelo);
    // setModel gives the grid a new selection model, so the link between the selected row and the
    // dataset's current record can only be made after it.
    modelo->sincronizarSelecao(ui->grdEstoque->selectionModel());
    ui->grdEstoque->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui->grdEstoque->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->grdEstoque->verticalHeader()->setVisible(false);
    DefinirColunasGrade(ui->grdEstoque, modelo,
                        {{QStringLiteral("TCODIGO_PRODUTO"), QStringLiteral("Cód. do Produto"), 0},
                         {QStringLiteral("TDESCRICAO"), QStringLiteral("Descrição"), 320},
                         {QStringLiteral("QTD"), QStringLiteral("Quantidade"), 0},
                         {QStringLiteral("TUNIDADE"), QStringLiteral("Unidade"), 0},
                         {QStringLiteral("FORNECEDOR"), QStringLiteral("Forncedor"), 200},
                         {QStringLiteral("VALOR_VENDA"), QStringLiteral("Valor de Venda"), 0}});
    connect(ui->btnImprimir, &QPushButton::clicked, this, [this] { ExecutarEntrada([this] { imprimir(); }); });
    connect(ui->btnFechar, &QPushButton::clicked, this, &QDialog::accept);
}

// Placed where the full Ui type is known, since the unique_ptr deletes it.
TfrmEsotqueProdutos::~TfrmEsotqueProdutos() = default;

void TfrmEsotqueProdutos::imprimir()
{
    // The report reads its rows through frxDBRelatorio, so the dataset is put there before the
    // report is loaded.
    DMRelatorios->frxDBRelatorio.DataSet = cdsEstoque;
    DMRelatorios->CarregarRelatorio(DMRelatorios->frxPadrao, QStringLiteral("rptEstoqueProdutos.fr3"),
                                    QStringLiteral("Estoque dos Produtos"), QString(), {}, nullptr, true);
}

void EstoqueProdutos()
{
    ExecutarEntrada([] {
        const QVariant tabela = ComboBox(QStringLiteral("Tabela de Preços"), QStringLiteral("Tabela de Preços"),
                                         EstoqueIds::ListaTabelasPreco, {}, QStringLiteral("TDESCRICAO"),
                                         Wire::CampoChave, QVariant());
        // No choice becomes table 0, while a chosen table 7 is passed as 7. The dialog is a local
        // object and exec blocks, so it lives exactly until the user closes it.
        TfrmEsotqueProdutos estoque(QApplication::activeWindow(), tabela.isNull() ? 0 : tabela.toInt());
        estoque.exec();
    });
}
