/*
 * Edits one item of a goods receipt: finds the product by code or by search, copies its data into
 * the item, and keeps the total and the discount percentage up to date. The widgets are bound to
 * fields of cdsCadastro, the state shared by the methods, so values pass from the edits to the
 * dataset through EscreverEdicoes before they are used. Both ways of finding a product end in
 * escolherProduto, which ends in calcularTotais. Saving passes through cdsCadastroBeforePost,
 * which calculates once more and refuses an item without a positive price and quantity.
 */
#include "tfrmitemrecebimentoprodutos.h"

#include "acoescadastro.h"
#include "constanteswire.h"
#include "dinheiro.h"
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
#include "uobjprodutos.h"
#include "uorvikclientdataset.h"
#include "dmbelvane.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Returns the same edit, so that it can wrap the creation in one expression. It serves the fields
// the user does not type in: the percentage and total that calcularTotais writes, and the
// receipt's discount, which this dialog only reads.
QLineEdit *somenteLeitura(QLineEdit *edicao)
{
    edicao->setReadOnly(true);
    return edicao;
}

// Field names used in more than one place, for the bindings as well as the calculations; a binding
// and a calculation must name the same field to meet.
const QString campoProduto = QStringLiteral("NCHPRODUTO");
const QString campoCodigo = QStringLiteral("TCODIGO_PRODUTO");
const QString campoUnitario = QStringLiteral("NVALOR_UNITARIO");
const QString campoQuantidade = QStringLiteral("NQUANTIDADE");
const QString campoUnidade = QStringLiteral("NCHUNIDADE_MEDIDA");
const QString campoDesconto = QStringLiteral("NVALOR_DESCONTO");
const QString campoPercentual = QStringLiteral("NPERC_DESCONTO");
const QString campoDescontoRecebimento = QStringLiteral("NVALOR_DESCONTO_RECEBIMENTO");
const QString campoTotal = QStringLiteral("NVALOR_TOTAL");
} // namespace

// An item key of 0 means a new item. The widgets are created and bound first, then the dataset is
// connected, and the signals come last, when the fields that their handlers use are in place.
TfrmItemRecebimentoProdutos::TfrmItemRecebimentoProdutos(QWidget *AOwner, int AChaveRecebimento, int AChaveItem)
    : TfrmCadastroPadrao(AOwner, AChaveItem, AChaveItem == 0), m_chaveRecebimento(AChaveRecebimento)
{
    setWindowTitle(QStringLiteral("Item do recebimento de produtos"));
    resize(720, 560);
    auto *corpo = new QWidget(pnlCadastro);
    auto *formulario = new QFormLayout(corpo);
    edtCodigoProduto = NovaEdicao(corpo, "edtCodigoProduto");
    edtCodigoProduto->setMaxLength(60);
    // Lets eventFilter see the keys of this edit before the edit itself does.
    edtCodigoProduto->installEventFilter(this);
    auto *btnPesquisarProduto = NovoBotao(corpo, "btnPesquisarProduto", QStringLiteral("..."));
    btnPesquisarProduto->setMaximumWidth(32);
    auto *btnCadastroProduto = NovoBotao(corpo, "btnCadastroProduto", QStringLiteral("Produtos"));
    auto *linhaProduto = new QHBoxLayout;
    linhaProduto->addWidget(edtCodigoProduto, 1);
    linhaProduto->addWidget(btnPesquisarProduto);
    linhaProduto->addWidget(btnCadastroProduto);
    edtValorUnitario = NovaEdicao(corpo, "edtValorUnitario");
    edtQuantidade = NovaEdicao(corpo, "edtQuantidade");
    cboUnidade = new QComboBox(corpo);
    cboUnidade->setObjectName(QStringLiteral("cboUnidade"));
    edtDesconto = NovaEdicao(corpo, "edtDesconto");
    edtPercDesconto = somenteLeitura(NovaEdicao(corpo, "edtPercDesconto"));
    edtDescontoRecebimento = somenteLeitura(NovaEdicao(corpo, "edtDescontoRecebimento"));
    edtValorTotal = somenteLeitura(NovaEdicao(corpo, "edtValorTotal"));
    formulario->addRow(QStringLiteral("Cód. Produto"), linhaProduto);
    formulario->addRow(QStringLiteral("Valor unitário"), edtValorUnitario);
    formulario->addRow(QStringLiteral("Quantidade"), edtQuantidade);
    formulario->addRow(QStringLiteral("Unidade"), cboUnidade);
    formulario->addRow(QStringLiteral("Desc. item"), edtDesconto);
    formulario->addRow(QStringLiteral("Perc. desc. item"), edtPercDesconto);
    formulario->addRow(QStringLiteral("Desc. pedido"), edtDescontoRecebimento);
    formulario->addRow(QStringLiteral("Valor total"), edtValorTotal);
    pnlCadastro->layout()->addWidget(corpo);

    Vincular(edtCodigoProduto, campoCodigo);
    Vincular(edtValorUnitario, campoUnitario);
    Vincular(edtQuantidade, campoQuantidade);
    Vincular(cboUnidade, campoUnidade);
    Vincular(edtDesconto, campoDesconto);
    Vincular(edtPercDesconto, campoPercentual);
    Vincular(edtDescontoRecebimento, campoDescontoRecebimento);
    Vincular(edtValorTotal, campoTotal);
    for (QLineEdit *e : {edtValorUnitario, edtQuantidade, edtDesconto})
        FiltroNumeros::instalar(e, FiltroNumeros::Tipo::Decimal);
    ObterCamposSemValidarPreenchimento({edtDesconto, edtDescontoRecebimento, edtPercDesconto, edtValorTotal});
    ObterComponentesControleEdicao({btnPesquisarProduto});

    // The receipt's key goes along as a parameter of the query, since the item belongs to that
    // receipt.
    Cadastro().ConectarTabela(QStringLiteral("TBD_ItensRecebimentoProdutos.SQLCadastro"),
                              {AddParamInt(QStringLiteral("RECEBIMENTO"), m_chaveRecebimento)}, false, false,
                              cdsCadastro);
    const auto formatar = [this] {
        FormatarDinheiro(CamposDe(cdsCadastro, {"NVALOR_UNITARIO", "NVALOR_DESCONTO", "NVALOR_DESCONTO_RECEBIMENTO",
                                              "NVALOR_TOTAL"}));
        FormatarCampos(CamposDe(cdsCadastro, {"NPERC_DESCONTO"}), cfPercentual);
        FormatarCampos(CamposDe(cdsCadastro, {"NQUANTIDADE"}), cfReal);
    };
    formatar();
    // The formats are set on the dataset's fields, so they are applied once now and again after
    // each reload.
    connect(cdsCadastro, &TClientDataSet::dadosRecarregados, this, formatar);
    m_unidades = new ListaConsulta(cboUnidade, cdsCadastro, campoUnidade,
                                   QStringLiteral("TBD_UnidadesMedida.SQLListaUnidadesMedida"), QStringLiteral("DESCRICAO"));
    m_unidades->abrir();
    ColunasGrade({{Wire::CampoChave, QStringLiteral("Código"), 0},
                  {campoCodigo, QStringLiteral("Cód. Produto"), 0},
                  {Ids::CampoDescricao, QStringLiteral("Descrição"), 260},
                  {campoQuantidade, QStringLiteral("Quantidade"), 0},
                  {campoTotal, QStringLiteral("Valor total"), 0}});
    DefinirPesquisa([this] { pesquisarProduto(); });

    connect(edtCodigoProduto, &QLineEdit::returnPressed, this, [this] { executar([this] { localizarPorCodigoBarras(); }); });
    connect(btnPesquisarProduto, &QPushButton::clicked, this, [this] { executar([this] { pesquisarProduto(); }); });
    connect(btnCadastroProduto, &QPushButton::clicked, this, [this] {
        executar([] {
            // The stock library may be missing, or present without this entry; in either case the
            // button does nothing.
            if (TMetodosEstoque *estoque = DllEstoque(); estoque && estoque->CadastroProdutos)
                estoque->CadastroProdutos(0);
        });
    });
    // Runs when a field is left or Enter is pressed, not on each key, so half-typed numbers are
    // not calculated.
    for (QLineEdit *e : {edtValorUnitario, edtQuantidade, edtDesconto})
        connect(e, &QLineEdit::editingFinished, this, [this] { executar([this] { calcularTotais(); }); });
    // `activated` comes only from a choice by the user, so a record that sets the combo while
    // loading does not start a calculation.
    connect(cboUnidade, &QComboBox::activated, this, [this] { executar([this] { calcularTotais(); }); });
}

// True while the record can take values. The lookup, the search and the calculation leave early
// without it; escolherProduto does not test it and relies on its callers.
bool TfrmItemRecebimentoProdutos::editando() const
{
    return cdsCadastro->State() == dsInsert || cdsCadastro->State() == dsEdit;
}

bool TfrmItemRecebimentoProdutos::eventFilter(QObject *objeto, QEvent *evento)
{
    // Enter in the code looks the barcode up instead of saving the item.
    if (objeto == edtCodigoProduto && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        // Covers both the main key and the one on the number pad.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            executar([this] { localizarPorCodigoBarras(); });
            // Returning true ends the event here, so neither the edit nor the form behind it acts
            // on the key.
            return true;
        }
    }
    return TfrmCadastroPadrao::eventFilter(objeto, evento);
}

// Ties the new item to its receipt right after the base class has prepared the record, then puts
// the cursor where the entry starts.
void TfrmItemRecebimentoProdutos::cdsCadastroAfterInsert()
{
    TfrmCadastroPadrao::cdsCadastroAfterInsert();
    cdsCadastro->FieldByName(QStringLiteral("NCHRECEBIMENTO_PRODUTOS"))->SetAsInteger(m_chaveRecebimento);
    Foco(edtCodigoProduto);
}

// Last step before the item is saved. It fills what the user does not type and then validates, so
// the checks see the values as they would be stored.
void TfrmItemRecebimentoProdutos::cdsCadastroBeforePost()
{
    TfrmCadastroPadrao::cdsCadastroBeforePost();
    // Also writes pending edits to the dataset, so a value typed in a field that still has the
    // focus is counted in the checks below.
    calcularTotais();
    cdsCadastro->FieldByName(QStringLiteral("NCHRECEBIMENTO_PRODUTOS"))->SetAsInteger(m_chaveRecebimento);
    const int subestoque = dm->Instancia()->Configuracoes().Estoques().AsInteger(QStringLiteral("NCHSUBESTOQUE_PADRAO"));
    // Without a default place, the item keeps the one it has.
    if (subestoque > 0)
        cdsCadastro->FieldByName(QStringLiteral("NCHSUBESTOQUE"))->SetAsInteger(subestoque);
    // The price comes first, so an item with both price and quantity at zero reports the price.
    // The focus is moved before Abortar because the post stops there.
    if (cdsCadastro->FieldByName(campoUnitario)->AsDinheiro() <= Dinheiro()) {
        Foco(edtValorUnitario);
        TMensagens::Abortar(QStringLiteral("O valor unitário não pode ser menor ou igual a zero."));
    }
    if (cdsCadastro->FieldByName(campoQuantidade)->AsFloat() <= 0) {
        Foco(edtQuantidade);
        TMensagens::Abortar(QStringLiteral("A quantidade não pode ser menor ou igual a zero."));
    }
}

// Looks up the trimmed text of the code field as a barcode and hands the product's key to
// escolherProduto.
void TfrmItemRecebimentoProdutos::localizarPorCodigoBarras()
{
    if (!editando())
        return;
    EscreverEdicoes();
    const auto achado = MetodoConsulta(QStringLiteral("TBD_Produtos.SQLLocalizaProdutoPorCodigoBarras"),
                                       {AddParamStr(QStringLiteral("CODIGO_BARRAS"), edtCodigoProduto->text().trimmed())});
    if (achado->CDS()->IsEmpty()) {
        // An unknown code drops the earlier product's key, code and description together, so the
        // item cannot keep one product under the code of another. Price, quantity and unit stay as
        // typed.
        cdsCadastro->FieldByName(campoProduto)->Clear();
        cdsCadastro->FieldByName(campoCodigo)->Clear();
        cdsCadastro->FieldByName(Ids::CampoDescricao)->Clear();
        TMensagens::Alertar(QStringLiteral("Produto não localizado"));
        return;
    }
    escolherProduto(achado->CDS()->GetInt(Wire::CampoChave));
}

void TfrmItemRecebimentoProdutos::pesquisarProduto()
{
    if (!editando())
        return;
    const TMatrizInteiro escolhidos = TProdutos::PesquisarProdutos(nullptr);
    // An empty list or a key of 0 means that nothing was chosen. The state is tested again because
    // the record may have left editing while the search was open. Of several products only the
    // first is used.
    if (escolhidos.isEmpty() || escolhidos.constFirst() == 0 || !editando())
        return;
    EscreverEdicoes();
    escolherProduto(escolhidos.constFirst());
}

// Copies the product into the item and recalculates. A key without a record changes nothing. The
// unit price is not taken from the product, which is why the focus goes there at the end.
void TfrmItemRecebimentoProdutos::escolherProduto(int produto)
{
    const auto lido = MetodoConsulta(QStringLiteral("TBD_Produtos.SQLCadastro"), {AddParamInt(Wire::CampoChave, produto)});
    if (lido->CDS()->IsEmpty())
        return;
    TClientDataSet *p = lido->CDS();
    cdsCadastro->FieldByName(campoProduto)->SetAsInteger(produto);
    // The barcode is preferred and the product code stands in when there is none: a product with
    // only the code FORN-22 shows FORN-22.
    const QString barras = p->FieldByName(QStringLiteral("TCODIGO_BARRAS"))->AsString();
    cdsCadastro->FieldByName(campoCodigo)
        ->SetAsString(barras.isEmpty() ? p->FieldByName(campoCodigo)->AsString() : barras);
    cdsCadastro->FieldByName(Ids::CampoDescricao)->SetAsString(p->FieldByName(Ids::CampoDescricao)->AsString());
    // A product without a unit leaves the unit already chosen.
    if (!p->FieldByName(campoUnidade)->IsNull())
        cdsCadastro->FieldByName(campoUnidade)->SetAsInteger(p->FieldByName(campoUnidade)->AsInteger());
    // Only an empty quantity becomes 1, so changing the product keeps a quantity already typed.
    if (cdsCadastro->FieldByName(campoQuantidade)->IsNull())
        cdsCadastro->FieldByName(campoQuantidade)->SetAsFloat(1);
    calcularTotais();
    Foco(edtValorUnitario);
}

void TfrmItemRecebimentoProdutos::calcularTotais()
{
    if (!editando())
        return;
    EscreverEdicoes();
    // The gross is rounded to cents before the discounts come off, halves going away from zero:
    // 1.25 times 0.5 is 0.625 and becomes 0.63.
    const Dinheiro bruto = cdsCadastro->FieldByName(campoUnitario)
                               ->AsDinheiro()
                               .multiplicado(cdsCadastro->FieldByName(campoQuantidade)->AsDinheiro(),
                                             Arredondamento::MeioAfastandoDoZero)
                               .arredondado(2, Arredondamento::MeioAfastandoDoZero);
    const Dinheiro desconto = cdsCadastro->FieldByName(campoDesconto)->AsDinheiro();
    cdsCadastro->FieldByName(campoTotal)
        ->SetAsDinheiro(bruto - desconto - cdsCadastro->FieldByName(campoDescontoRecebimento)->AsDinheiro());
    // Without a positive gross the percentage is 0, which avoids dividing by zero while the price
    // or quantity is still empty.
    cdsCadastro->FieldByName(campoPercentual)
        ->SetAsFloat(bruto > Dinheiro() ? desconto.paraDouble() * 100.0 / bruto.paraDouble() : 0.0);
}
