/*
 * Edits one item of a sales return as a record of cdsCadastro, tied to the return whose key the
 * caller passes in. The product comes either from a typed or scanned code or from the product
 * search, and both paths write the product key and name into the record. Changes of price,
 * quantity or unit recalculate the total. Just before the record is posted, cdsCadastroBeforePost
 * calculates the total once more, fills in the fields the user does not see and refuses a price or
 * quantity that is not above zero.
 */
#include "tfrmitemdevolucaovenda.h"

#include "controlesvendas.h"
#include "permissoesvendas.h"

#include "constanteswire.h"
#include "dmbelvane.h"
#include "filtronumeros.h"
#include "funcoesdados.h"
#include "listaconsulta.h"
#include "untdll.h"
#include "untfuncoesprocedures.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"
#include "uobjconexaobanco.h"
#include "uobjinstancia.h"
#include "uobjmensagens.h"
#include "uobjpesquisa.h"
#include "uobjprodutos.h"
#include "uorvikclientdataset.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Item key 0 opens the form on a new record, any other key on that item. The return's key is kept
// because saving and searching need it later.
TfrmItemDevolucaoVenda::TfrmItemDevolucaoVenda(QWidget *AOwner, int devolucao, int item)
    : TfrmCadastroPadrao(AOwner, item, item == 0), m_devolucao(devolucao)
{
    setWindowTitle(QStringLiteral("Item da devolução"));
    resize(760, 460);
    validarPreenchimento = false;
    if (auto *rotulo = findChild<QLabel *>(QStringLiteral("lblDescricao")))
        rotulo->setText(QStringLiteral("Descrição do produto"));
    // The product name is not typed; it comes from localizarPorCodigo or escolherProduto, so it
    // belongs to the product key stored with it.
    edtDescricao->setReadOnly(true);

    auto *corpo = new QWidget(pnlCadastro);
    auto *formulario = new QFormLayout(corpo);
    edtCodigoProduto = EdicaoVendas(corpo, "edtCodigoProduto");
    // A scanned barcode and Enter find the product.
    btnProduto = BotaoVendas(corpo, "btnProduto", QStringLiteral("..."));
    btnProduto->setMaximumWidth(32);
    btnCadastroProduto = BotaoVendas(corpo, "btnCadastroProduto", QStringLiteral("Produtos"));
    auto *linhaProduto = new QHBoxLayout;
    linhaProduto->addWidget(edtCodigoProduto, 1);
    linhaProduto->addWidget(btnProduto);
    linhaProduto->addWidget(btnCadastroProduto);
    edtValorUnitario = EdicaoVendas(corpo, "edtValorUnitario");
    edtQuantidade = EdicaoVendas(corpo, "edtQuantidade");
    FiltroNumeros::instalar(edtQuantidade, FiltroNumeros::Tipo::Decimal);
    cboUnidade = new QComboBox(corpo);
    cboUnidade->setObjectName(QStringLiteral("cboUnidade"));
    edtValorTotal = EdicaoVendas(corpo, "edtValorTotal");
    // Filled by calcularTotal alone, so it cannot be typed to differ from price times quantity.
    edtValorTotal->setReadOnly(true);
    formulario->addRow(QStringLiteral("Código do produto"), linhaProduto);
    formulario->addRow(QStringLiteral("Valor unitário na venda"), edtValorUnitario);
    formulario->addRow(QStringLiteral("Quantidade"), edtQuantidade);
    formulario->addRow(QStringLiteral("Unidade"), cboUnidade);
    formulario->addRow(QStringLiteral("Valor total"), edtValorTotal);
    pnlCadastro->layout()->addWidget(corpo);

    Vincular(edtCodigoProduto, QStringLiteral("TCODIGO_PRODUTO"));
    Vincular(edtValorUnitario, QStringLiteral("NVALOR_UNITARIO_VENDA"));
    Vincular(edtQuantidade, QStringLiteral("NQUANTIDADE"));
    Vincular(cboUnidade, QStringLiteral("NCHUNIDADE_MEDIDA"));
    Vincular(edtValorTotal, QStringLiteral("NVALOR_TOTAL"));
    // The key of the return goes along as a parameter, and the search below passes the same one,
    // so both work within this return.
    Cadastro().ConectarTabela(QStringLiteral("TBD_ItensDevolucao.SQLCadastro"),
                              {AddParamInt(QStringLiteral("DEVOLUCAO"), devolucao)}, false, false, cdsCadastro);
    FormatarDinheiro(CamposDe(cdsCadastro, {"NVALOR_UNITARIO_VENDA", "NVALOR_TOTAL"}));
    FormatarCampos(CamposDe(cdsCadastro, {"NQUANTIDADE"}), cfReal);
    auto *unidades = new ListaConsulta(cboUnidade, cdsCadastro, QStringLiteral("NCHUNIDADE_MEDIDA"),
                                       QStringLiteral("TBD_UnidadesMedida.SQLListaUnidadesMedida"),
                                       QStringLiteral("DESCRICAO"));
    // Gives the list object to the form, which as its Qt parent deletes it.
    unidades->setParent(this);
    unidades->abrir();
    ColunasGrade({{Wire::CampoChave, QStringLiteral("Código"), 0},
                  {QStringLiteral("TCODIGO_PRODUTO"), QStringLiteral("Cód. Produto"), 0},
                  {QStringLiteral("TDESCRICAO"), QStringLiteral("Descrição do produto"), 260},
                  {QStringLiteral("NQUANTIDADE"), QStringLiteral("Quantidade"), 0},
                  {QStringLiteral("NVALOR_TOTAL"), QStringLiteral("Valor total"), 0}});
    DefinirPesquisa([this] {
        const TMatrizInteiro escolhidos = TPesquisa::PesquisarItensDevolucoes(
            cdsCadastro, {AddParamInt(QStringLiteral("DEVOLUCAO"), m_devolucao)});
        if (!escolhidos.isEmpty())
            MostrarRegistro(escolhidos.constFirst());
    });
    AplicarPermissoesVendas(this, "LDEVOLUCOES_ACESSAR", "LDEVOLUCOES_ACESSAR", "LDEVOLUCOES_ACESSAR");

    edtCodigoProduto->installEventFilter(this);
    connect(edtCodigoProduto, &QLineEdit::returnPressed, this, [this] { executar([this] { localizarPorCodigo(); }); });
    connect(btnProduto, &QPushButton::clicked, this, [this] { executar([this] { escolherProduto(); }); });
    connect(btnCadastroProduto, &QPushButton::clicked, this, [this] {
        executar([] {
            // Does nothing when the stock library or its product entry is not available.
            if (TMetodosEstoque *estoque = DllEstoque(); estoque && estoque->CadastroProdutos)
                estoque->CadastroProdutos(0);
        });
    });
    // editingFinished comes with Enter or when the box loses focus, so the total is not
    // recalculated at each key.
    for (QLineEdit *e : {edtValorUnitario, edtQuantidade})
        connect(e, &QLineEdit::editingFinished, this, [this] { executar([this] { calcularTotal(); }); });
    // activated is sent for a choice by the user and not when code changes the combo, so moving
    // between records does not start a calculation.
    connect(cboUnidade, &QComboBox::activated, this, [this] { executar([this] { calcularTotal(); }); });
    // Queued, so the focus is set once the event loop runs, after the constructor has finished.
    // With the box as context, the call is dropped if the box is destroyed first.
    QMetaObject::invokeMethod(edtCodigoProduto, [this] { Foco(edtCodigoProduto); }, Qt::QueuedConnection);
}

void TfrmItemDevolucaoVenda::ControlarEdicao()
{
    // The button is null until the body is built, and the standard form can call this earlier.
    if (!btnProduto)
        return;
    const bool emEdicao = cdsCadastro->State() == dsInsert || cdsCadastro->State() == dsEdit;
    btnProduto->setEnabled(emEdicao);
}

// Looks up the product for the code in the box. It acts only while the record is being inserted or
// edited, since it writes to its fields.
void TfrmItemDevolucaoVenda::localizarPorCodigo()
{
    if (cdsCadastro->State() != dsInsert && cdsCadastro->State() != dsEdit)
        return;
    // Puts the typed code and the other pending text into the record before the product fields are
    // changed.
    EscreverEdicoes();
    const auto achado = MetodoConsulta(QStringLiteral("TBD_Produtos.SQLLocalizaProdutoPorCodigoBarras"),
                                       {AddParamStr(QStringLiteral("CODIGO_BARRAS"), edtCodigoProduto->text().trimmed())});
    if (achado->CDS()->IsEmpty()) {
        // Clears the product of an earlier search, so an unknown code is not left beside the key
        // and name of another product. The typed code stays for correction.
        cdsCadastro->FieldByName(QStringLiteral("NCHPRODUTO"))->Clear();
        cdsCadastro->FieldByName(QStringLiteral("TDESCRICAO"))->Clear();
        TMensagens::Alertar(QStringLiteral("Produto não localizado"));
        return;
    }
    cdsCadastro->FieldByName(QStringLiteral("NCHPRODUTO"))->SetAsInteger(achado->CDS()->GetInt(Wire::CampoChave));
    cdsCadastro->FieldByName(QStringLiteral("TDESCRICAO"))->SetAsString(achado->CDS()->GetStr(QStringLiteral("TDESCRICAO")));
}

// Takes the product from the search window. The search gives only a key, so a second query fetches
// the code and name to store.
void TfrmItemDevolucaoVenda::escolherProduto()
{
    if (cdsCadastro->State() != dsInsert && cdsCadastro->State() != dsEdit)
        return;
    const TMatrizInteiro escolhidos = TProdutos::PesquisarProdutos(nullptr);
    // A cancelled search, a key of 0 or a product that is not found returns before anything is
    // written, so the record keeps its earlier product.
    if (escolhidos.isEmpty() || escolhidos.constFirst() == 0)
        return;
    const auto produto = MetodoConsulta(QStringLiteral("TBD_Produtos.SQLCodigoDescricaoProduto"),
                                        {AddParamInt(QStringLiteral("PRODUTO"), escolhidos.constFirst())});
    if (produto->CDS()->IsEmpty())
        return;
    EscreverEdicoes();
    cdsCadastro->FieldByName(QStringLiteral("NCHPRODUTO"))->SetAsInteger(produto->CDS()->GetInt(Wire::CampoChave));
    // Stores the barcode in the code field, the same kind of value that localizarPorCodigo
    // searches by.
    cdsCadastro->FieldByName(QStringLiteral("TCODIGO_PRODUTO"))
        ->SetAsString(produto->CDS()->GetStr(QStringLiteral("TCODIGO_BARRAS")));
    cdsCadastro->FieldByName(QStringLiteral("TDESCRICAO"))->SetAsString(produto->CDS()->GetStr(QStringLiteral("TDESCRICAO")));
}

// Writes price times quantity into the total, rounded to cents with halves away from zero: 12,50
// times 3 gives 37,50, and 3,33 times 1,5 is 4,995 and gives 5,00.
void TfrmItemDevolucaoVenda::calcularTotal()
{
    if (cdsCadastro->State() != dsInsert && cdsCadastro->State() != dsEdit)
        return;
    // The values are read from the fields below, so the typed text has to reach them first;
    // otherwise the total would use the previous price or quantity.
    EscreverEdicoes();
    const Dinheiro preco = cdsCadastro->FieldByName(QStringLiteral("NVALOR_UNITARIO_VENDA"))->AsDinheiro();
    const double quantidade = cdsCadastro->FieldByName(QStringLiteral("NQUANTIDADE"))->AsFloat();
    cdsCadastro->FieldByName(QStringLiteral("NVALOR_TOTAL"))
        ->SetAsDinheiro(preco.multiplicado(Dinheiro::deDouble(quantidade), Arredondamento::MeioAfastandoDoZero)
                            .arredondado(2, Arredondamento::MeioAfastandoDoZero));
}

// Completes and checks the item before it is written. The order matters: calcularTotal also moves
// pending text into the fields, so the checks at the end see what the user typed last.
void TfrmItemDevolucaoVenda::cdsCadastroBeforePost()
{
    TfrmCadastroPadrao::cdsCadastroBeforePost();
    calcularTotal();
    // Ties the item to its return, which has no box on this form.
    cdsCadastro->FieldByName(QStringLiteral("NCHDEVOLUCAO"))->SetAsInteger(m_devolucao);
    // The configured default sub-stock is used only when there is one; at 0 the field keeps the
    // value it has.
    const int subestoque = dm->Instancia()->Configuracoes().Estoques().AsInteger(QStringLiteral("NCHSUBESTOQUE_PADRAO"));
    if (subestoque != 0)
        cdsCadastro->FieldByName(QStringLiteral("NCHSUBESTOQUE"))->SetAsInteger(subestoque);
    // The unit's text is stored beside its key, looked up again at each save so that it matches
    // the chosen unit. With no unit the text is empty and no query is made.
    const int unidade = cdsCadastro->GetInt(QStringLiteral("NCHUNIDADE_MEDIDA"));
    cdsCadastro->FieldByName(QStringLiteral("TUNIDADE_MEDIDA"))
        ->SetAsString(unidade == 0 ? QString()
                                   : MetodoConsulta(QStringLiteral("TBD_UnidadesMedida.SQLCadastro"),
                                                    {AddParamInt(Wire::CampoChave, unidade)})
                                         ->CDS()
                                         ->GetStr(QStringLiteral("TUNIDADE")));
    // Zero and negative prices are refused, while 0,01 passes. The focus moves before the message,
    // so the user returns to the box to correct.
    if (cdsCadastro->FieldByName(QStringLiteral("NVALOR_UNITARIO_VENDA"))->AsDinheiro() <= Dinheiro()) {
        Foco(edtValorUnitario);
        TMensagens::Abortar(QStringLiteral("O valor unitário não pode ser menor ou igual a zero."));
    }
    // Same rule for the quantity, which may be a fraction: 0,5 passes, 0 does not.
    if (cdsCadastro->FieldByName(QStringLiteral("NQUANTIDADE"))->AsFloat() <= 0) {
        Foco(edtQuantidade);
        TMensagens::Abortar(QStringLiteral("A quantidade não pode ser menor ou igual a zero."));
    }
}
