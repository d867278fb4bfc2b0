/*
 * Asks for a sub-stock, lists its products in a grid where only the quantity can be edited, and
 * prints the resulting labels. ImprimirEtiquetasProdutos drives the sequence: perguntarSubestoque,
 * linhasDoSubestoque, the dialog, the counts sent to the server, and finally ImprimirEtiquetas,
 * which can also be called alone with labels already expanded. The dialog works on its own copy of
 * the rows and pairs grid row i with m_linhas[i], so the grid must keep the order in which it was
 * filled.
 */
#include "tfrmprodutosetiqueta.h"
#include "ui_tfrmprodutosetiqueta.h"

#include "estoqueconstantes.h"
#include "selecaoarvores.h"

#include "constanteswire.h"
#include "filtronumeros.h"
#include "formatosbrasileiros.h"
#include "tclientdataset.h"
#include "udmrelatorios.h"
#include "uobjmensagens.h"
#include "uobjmetodosrest.h"
#include "uorvikclientdataset.h"
#include "untdll.h"
#include "untfuncoesprocedures.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>

namespace {

// The values serve as column indexes of grdProdutos, so their order must match the columns of the
// form.
enum Coluna { colCodigo, colDescricao, colQuantidade };

// Up to 12 significant digits without trailing zeros: 10 gives "10" and 2.5 gives "2,5". Linhas
// reads the text back with the same locale, so both must change together.
QString textoQuantidade(double quantidade)
{
    return FormatosBrasileiros::Locale().toString(quantidade, 'g', 12);
}

// The quantity is typed as a number, with a decimal comma.
class EdicaoQuantidade final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Only the editor is replaced; the inherited delegate still copies the text between the cell
    // and the QLineEdit.
    QWidget *createEditor(QWidget *pai, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *edicao = new QLineEdit(pai);
        edicao->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        FiltroNumeros::instalar(edicao, FiltroNumeros::Tipo::Decimal);
        return edicao;
    }
};

// The braces fill LinhaEtiqueta by position, so the values must follow the order of its fields. An
// empty answer gives an empty list.
QList<LinhaEtiqueta> linhasDoSubestoque(int subestoque, int tabelaPreco)
{
    const auto produtos = MetodoConsulta(QStringLiteral("TBD_Produtos.SQLEtiquetaProdutos"),
                                         {AddParamInt(EstoqueIds::ParametroSubestoque, subestoque),
                                          AddParamInt(EstoqueIds::ParametroTabelaPreco, tabelaPreco)});
    TOrvikClientDataSet *d = produtos->CDS();
    QList<LinhaEtiqueta> linhas;
    for (d->First(); !d->Eof(); d->Next())
        linhas.append({d->GetInt(Wire::CampoChave), d->GetStr(EstoqueIds::CampoCodigoBarras),
                       d->GetStr(QStringLiteral("TDESCRICAO_ETIQUETA")), d->GetExt(QStringLiteral("QTD_ESTOQUE")),
                       Dinheiro::deDouble(d->GetExt(QStringLiteral("VALOR_TOTAL")))});
    return linhas;
}

// Answers 0 when nothing was chosen, which the caller takes as a cancellation. A default of 0 is
// passed as a null QVariant, not as the key 0.
int perguntarSubestoque(int subestoquePadrao)
{
    const QVariant escolhido = ComboBox(
        QStringLiteral("Subestoque"), QStringLiteral("Selecione o subestoque"), EstoqueIds::ListaSubestoques,
        {AddParamInt(EstoqueIds::ParametroEstoque, 0)}, EstoqueIds::CampoDescricaoLista, Wire::CampoChave,
        subestoquePadrao != 0 ? QVariant(subestoquePadrao) : QVariant(),
        [](QVariant &) {
            DllEstoque()->CadastroEstoques();
            return true;
        },
        [](QComboBox *combo) { SelecionarSubestoque(combo, nullptr, 0, true); });
    return escolhido.isNull() ? 0 : escolhido.toInt();
}

} // namespace

TfrmProdutosEtiqueta::TfrmProdutosEtiqueta(QWidget *AOwner, const QList<LinhaEtiqueta> &ALinhas)
    : QDialog(AOwner), ui(std::make_unique<Ui::TfrmProdutosEtiqueta>()), m_linhas(ALinhas)
{
    ui->setupUi(this);
    // The rows must exist before setItem is called, since the table widget ignores items set
    // outside its range.
    ui->grdProdutos->setRowCount(int(m_linhas.size()));
    for (int i = 0; i < m_linhas.size(); ++i) {
        const LinhaEtiqueta &l = m_linhas[i];
        auto *codigo = new QTableWidgetItem(l.codigoBarras);
        auto *descricao = new QTableWidgetItem(l.descricao);
        // Only the editable flag is removed, so the barcode and the description can still be
        // selected.
        for (QTableWidgetItem *somenteLeitura : {codigo, descricao})
            somenteLeitura->setFlags(somenteLeitura->flags() & ~Qt::ItemIsEditable);
        auto *quantidade = new QTableWidgetItem(textoQuantidade(l.quantidade));
        quantidade->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ui->grdProdutos->setItem(i, colCodigo, codigo);
        ui->grdProdutos->setItem(i, colDescricao, descricao);
        ui->grdProdutos->setItem(i, colQuantidade, quantidade);
    }
    // The view does not take ownership of a delegate; making the grid its parent ties their
    // lifetimes.
    ui->grdProdutos->setItemDelegateForColumn(colQuantidade, new EdicaoQuantidade(ui->grdProdutos));
    ui->grdProdutos->horizontalHeader()->setSectionResizeMode(colDescricao, QHeaderView::Stretch);
    ui->grdProdutos->resizeColumnToContents(colCodigo);
    // Typing can start at the first quantity; an empty list has no cell to go to.
    if (!m_linhas.isEmpty())
        ui->grdProdutos->setCurrentCell(0, colQuantidade);
    connect(ui->btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmProdutosEtiqueta::~TfrmProdutosEtiqueta() = default;

QList<LinhaEtiqueta> TfrmProdutosEtiqueta::Linhas() const
{
    // Starts from the stored rows and replaces only the quantity, so the product key, barcode,
    // text and price come back unchanged.
    QList<LinhaEtiqueta> linhas = m_linhas;
    for (int i = 0; i < linhas.size(); ++i) {
        const QTableWidgetItem *item = ui->grdProdutos->item(i, colQuantidade);
        bool ok = false;
        // A missing item reads as empty text, which fails the conversion and gives 0, just as
        // "abc" does.
        const double quantidade = FormatosBrasileiros::Locale().toDouble(item ? item->text().trimmed() : QString(), &ok);
        // Text that does not read as a number asks for no label.
        linhas[i].quantidade = ok ? quantidade : 0;
    }
    return linhas;
}

std::optional<RelatorioPreparado> ImprimirEtiquetas(const QList<Etiqueta> &etiquetas)
{
    TClientDataSet dados;
    // The definitions must be in place before CreateDataSet, which builds the columns from them.
    // The loop below finds the fields by these same names.
    dados.FieldDefs() = {{QStringLiteral("CHAVE"), ftInteger, 0, false},
                         {QStringLiteral("TCODIGO_BARRAS"), ftString, 20, false},
                         {QStringLiteral("TDESCRICAO_ETIQUETA"), ftString, 40, false},
                         {QStringLiteral("VALOR_TOTAL"), ftFloat, 0, false}};
    dados.CreateDataSet();
    for (const Etiqueta &e : etiquetas) {
        dados.Append();
        dados.FieldByName(QStringLiteral("CHAVE"))->SetAsInteger(e.produto);
        dados.FieldByName(QStringLiteral("TCODIGO_BARRAS"))->SetAsString(e.codigoBarras);
        dados.FieldByName(QStringLiteral("TDESCRICAO_ETIQUETA"))->SetAsString(e.descricao);
        // The column is a float field, so the money value is converted only here, when the row is
        // written.
        dados.FieldByName(QStringLiteral("VALOR_TOTAL"))->SetAsFloat(e.valorTotal.paraDouble());
        dados.Post();
    }
    Relatorio relatorio;
    // The report receives the rows under this name, so it has to agree with the one the template
    // uses.
    relatorio.definirDados(QStringLiteral("frxDBEtiquetasProdutos"), dados);
    return DMRelatorios->CarregarRelatorio(relatorio, QStringLiteral("rptEtiqutasProduto.fr3"), QString(), QString(),
                                          {}, nullptr, true);
}

std::optional<RelatorioPreparado> ImprimirEtiquetasProdutos(QWidget *pai, int subestoquePadrao, int tabelaPreco)
{
    const int subestoque = perguntarSubestoque(subestoquePadrao);
    // No sub-stock chosen ends the operation before any product is read.
    if (subestoque == 0)
        return std::nullopt;
    TfrmProdutosEtiqueta lista(pai, linhasDoSubestoque(subestoque, tabelaPreco));
    if (lista.exec() != QDialog::Accepted)
        return std::nullopt;
    // The quantities are read once, so the counts sent to the server and the expanded labels come
    // from the same rows.
    const QList<LinhaEtiqueta> linhas = lista.Linhas();
    // The server keeps how many labels were printed of each product.
    for (const EtiquetasDoProduto &e : EtiquetasPorProduto(linhas))
        TMetodosRest::RestToBln(QStringLiteral("TdmServerEstoque/ControlarImpressaoEtiquetas"),
                                {AddParamInt(e.produto), AddParamInt(e.quantidade), AddParamInt(subestoque)});
    const QList<Etiqueta> etiquetas = ExpandirEtiquetas(linhas);
    // An accepted dialog can still leave nothing to print, for example when the sub-stock has no
    // products.
    if (etiquetas.isEmpty()) {
        TMensagens::Alertar(QStringLiteral("Nenhuma etiqueta selecionada para ser impressa."));
        return std::nullopt;
    }
    return ImprimirEtiquetas(etiquetas);
}
