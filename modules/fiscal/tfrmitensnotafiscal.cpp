/*
 * Edits the items of one invoice: product, tax classification, quantities, values and ICMS bases.
 * The constructor binds editors to fields through a table, connects the record set, then attaches
 * the lists and formats. Two arrays of field names drive both the display formats and the zeroing
 * of new rows. After that, control comes back through events: an insert fills in the invoice key
 * and defaults, a reload reapplies the formats, and the product search copies a chosen product
 * into the row being edited.
 */
#include "tfrmitensnotafiscal.h"
#include "ui_tfrmitensnotafiscal.h"

#include "fiscalconstantes.h"
#include "listasfiscais.h"
#include "permissoesfiscal.h"

#include "constantes.h"
#include "constanteswire.h"
#include "filtronumeros.h"
#include "funcoesdados.h"
#include "listaconsulta.h"
#include "untfuncoesprocedures.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"
#include "uobjconexaobanco.h"
#include "uobjprodutos.h"
#include "uorvikclientdataset.h"

#include <QPushButton>

namespace {

const QString campoNotaFiscal = QStringLiteral("NCHNOTA_FISCAL");
const QString campoQuantidade = QStringLiteral("NQUANTIDADE");
const QString campoCodigoProduto = QStringLiteral("TCODIGO_PRODUTO");
const QString campoCodigoBarras = QStringLiteral("TCODIGO_BARRAS");

// These 12 names and the 5 percentages below are used twice, for formatting and for the zeros of a
// new row. A field added here gets both. The quantity stays out because it has its own format and
// starts at 1.
const char *const camposDinheiro[] = {"NVALOR_UNITARIO", "NVALOR_FRETE",      "NVALOR_SEGURO",     "NVALOR_OUTROS",
                                      "NVALOR_TOTAL",    "NVALOR_DESCONTO",   "NVALOR_ICMS",       "NVALOR_ICMS_ST",
                                      "NBASE_CALCULO_ICMS", "NBASE_CALCULO_ST", "NVALOR_II",       "NVALOR_IPI"};
const char *const camposPercentual[] = {"NALIQUOTA_ICMS", "NMVA_ST", "NPERC_RED_BASE_CALCULO_ICMS",
                                        "NPERC_RED_BASE_CALCULO_ST", "NALIQUOTA_ICMS_ST"};

// Takes the array by reference through a template parameter, so the 12-name and the 5-name arrays
// both keep their length and can be looped over. The result follows the order of the names.
QList<TField *> campos(TClientDataSet *dataSet, const auto &nomes)
{
    QList<TField *> lista;
    for (const char *nome : nomes)
        lista.append(dataSet->FieldByName(QLatin1String(nome)));
    return lista;
}

} // namespace

TfrmItensNotaFiscal::TfrmItensNotaFiscal(QWidget *AOwner, int AChaveNotaFiscal, int AChaveItemNotaFiscal, bool ANovo)
    : TfrmCadastroPadrao(AOwner, AChaveItemNotaFiscal, ANovo)
    , ui(std::make_unique<Ui::TfrmItensNotaFiscalCorpo>())
    , FChaveNotaFiscal(AChaveNotaFiscal)
{
    setWindowTitle(QStringLiteral("Itens da Nota Fiscal"));
    auto *corpo = new QWidget(pnlCadastro);
    ui->setupUi(corpo);
    pnlCadastro->layout()->addWidget(corpo);
    // Pairs each editor with its field. The first letter of the field name matters too, as the
    // loop below uses it to choose the numeric filters.
    const struct
    {
        QWidget *editor;
        const char *campo;
    } vinculos[] = {
        {ui->edtItem, "NITEM"},
        {ui->edtCodigoProduto, "TCODIGO_PRODUTO"},
        {ui->edtChaveProduto, "NCHPRODUTO"},
        {ui->edtCodigoBarras, "TCODIGO_BARRAS"},
        {ui->cboNCM, "NCHNCM"},
        {ui->edtEXTIPI, "TEX_TIPI"},
        {ui->cboOrigemMercadoria, "NORIGEM_MERCADORIA"},
        {ui->cboCFOP, "NCHCFOP"},
        {ui->cboCSTICMS, "NCST_ICMS"},
        {ui->cboCSOSNICMS, "NCSOSN"},
        {ui->edtValorUnitario, "NVALOR_UNITARIO"},
        {ui->edtQuantidade, "NQUANTIDADE"},
        {ui->cboUnidade, "NCHUNIDADE_MEDIDA"},
        {ui->edtValorDesconto, "NVALOR_DESCONTO"},
        {ui->edtValorFrete, "NVALOR_FRETE"},
        {ui->edtValorSeguro, "NVALOR_SEGURO"},
        {ui->edtValorOutros, "NVALOR_OUTROS"},
        {ui->cboDeterminacaoBaseICMS, "NDETERMINACAO_BASE_ICMS"},
        {ui->edtAliquotaICMS, "NALIQUOTA_ICMS"},
        {ui->edtBaseCalculoICMS, "NBASE_CALCULO_ICMS"},
        {ui->edtPercRedBaseCalculoICMS, "NPERC_RED_BASE_CALCULO_ICMS"},
        {ui->edtValorICMS, "NVALOR_ICMS"},
        {ui->cboDeterminacaoBaseICMSST, "NDETERMINACAO_BASE_ICMS_ST"},
        {ui->edtMVAST, "NMVA_ST"},
        {ui->edtBaseCalculoST, "NBASE_CALCULO_ST"},
        {ui->edtPercRedBaseCalculoST, "NPERC_RED_BASE_CALCULO_ST"},
        {ui->edtAliquotaICMSST, "NALIQUOTA_ICMS_ST"},
        {ui->edtValorICMSST, "NVALOR_ICMS_ST"},
        {ui->edtValorIPI, "NVALOR_IPI"},
        {ui->edtValorII, "NVALOR_II"},
        {ui->edtValorTotal, "NVALOR_TOTAL"},
        {ui->mmoInfoAdicionais, "MINFO_ADICIONAIS"},
    };
    for (const auto &v : vinculos) {
        Vincular(v.editor, QLatin1String(v.campo));
        // A filter goes only on line edits that the user can type in and whose field name begins
        // with N. So edtCodigoProduto, bound to TCODIGO_PRODUTO, accepts letters, and combos fail
        // the cast. Read-only state is checked once, so it must already be set by setupUi. The
        // item number takes whole numbers; the other filtered fields take decimals.
        if (auto *edicao = qobject_cast<QLineEdit *>(v.editor); edicao && !edicao->isReadOnly()
                                                                 && v.campo[0] == 'N')
            FiltroNumeros::instalar(edicao, v.editor == ui->edtItem ? FiltroNumeros::Tipo::Inteiro
                                                                    : FiltroNumeros::Tipo::Decimal);
    }
    // The total is what the document charges: shown in the money colour.
    ui->edtValorTotal->setStyleSheet(QStringLiteral("color: #006400; font-weight: bold;"));
    connect(ui->btnPesquisarProduto, &QPushButton::clicked, this, [this] { executar([this] { pesquisarProduto(); }); });
    // m_ncms is still null here, as is m_cfops on the next line. Both are read through the form at
    // the click, after the lists below have been created.
    connect(ui->btnCadastrarNCM, &QPushButton::clicked, this, [this] { executar([this] { CadastrarNcm(m_ncms); }); });
    connect(ui->btnCadastrarCFOP, &QPushButton::clicked, this, [this] { executar([this] { CadastrarCfop({m_cfops}); }); });
    // These rights belong to the NCM and CFOP registries, not to the invoice item.
    ui->btnCadastrarNCM->setEnabled(PodeCadastrarNcm());
    ui->btnCadastrarCFOP->setEnabled(PodeCadastrarCfop());

    // The query takes no parameter; the invoice key is used when a row is inserted.
    Cadastro().ConectarTabela(QStringLiteral("TBD_ItensNotaFiscal.SQLCadastro"), {}, false, false, cdsCadastro);
    // The item number and the EX of the TIPI are often blank; a memo was
    // never a required field.
    ObterCamposSemValidarPreenchimento({ui->edtItem, ui->edtEXTIPI, ui->mmoInfoAdicionais});
    m_ncms = ListaNcms(ui->cboNCM, cdsCadastro, "NCHNCM");
    ListaOrigens(ui->cboOrigemMercadoria, cdsCadastro, "NORIGEM_MERCADORIA");
    // False asks for the output codes, as in the list of output CFOPs of the fiscal operations
    // form.
    m_cfops = ListaCfops(ui->cboCFOP, cdsCadastro, "NCHCFOP", false);
    ListaCstIcms(ui->cboCSTICMS, cdsCadastro, "NCST_ICMS");
    ListaCsosnIcms(ui->cboCSOSNICMS, cdsCadastro, "NCSOSN");
    ListaBasesIcms(ui->cboDeterminacaoBaseICMS, cdsCadastro, "NDETERMINACAO_BASE_ICMS");
    ListaBasesIcmsSt(ui->cboDeterminacaoBaseICMSST, cdsCadastro, "NDETERMINACAO_BASE_ICMS_ST");
    (new ListaConsulta(ui->cboUnidade, cdsCadastro, QStringLiteral("NCHUNIDADE_MEDIDA"), FiscalIds::ListaUnidades,
                       QStringLiteral("DESCRICAO")))
        ->abrir();
    // Fields are fetched by name on each run, so the formats land on the fields that exist after a
    // reload.
    const auto formatar = [this] {
        FormatarCampos(campos(cdsCadastro, camposDinheiro), cfDinheiro);
        FormatarCampos(campos(cdsCadastro, camposPercentual), cfPercentual);
        FormatarCampos({cdsCadastro->FieldByName(campoQuantidade)}, cfReal);
    };
    // Needed for the first display, because the signal is connected only afterwards and the set is
    // already open.
    formatar();
    connect(cdsCadastro, &TClientDataSet::dadosRecarregados, this, formatar);
    ColunasGrade({{QStringLiteral("NITEM"), QStringLiteral("Item"), 0},
                  {campoCodigoProduto, QStringLiteral("Cód. Produto"), 0},
                  {Ids::CampoDescricao, QStringLiteral("Descrição do produto"), 260},
                  {campoQuantidade, QStringLiteral("Qtde."), 0},
                  {QStringLiteral("NVALOR_TOTAL"), QStringLiteral("Valor total"), 0}});
}

TfrmItensNotaFiscal::~TfrmItensNotaFiscal() = default;

// Locks the description whatever the state of the form, inserting and editing included. The base
// version is not called, so nothing here unlocks it again.
void TfrmItensNotaFiscal::ControlarEdicao()
{
    // The description comes with the product.
    edtDescricao->setReadOnly(true);
}

// Runs the base handling first, then ties the row to its invoice and gives the numeric fields a
// value, so that a new item does not start with blank amounts.
void TfrmItensNotaFiscal::cdsCadastroAfterInsert()
{
    TfrmCadastroPadrao::cdsCadastroAfterInsert();
    // No editor is bound to the invoice field, so a new item gets its invoice here.
    cdsCadastro->FieldByName(campoNotaFiscal)->SetAsInteger(FChaveNotaFiscal);
    // A new item starts as one unit, while the 17 money and percentage fields start at 0.
    cdsCadastro->FieldByName(campoQuantidade)->SetAsFloat(1);
    for (TField *campo : campos(cdsCadastro, camposDinheiro) + campos(cdsCadastro, camposPercentual))
        campo->SetAsFloat(0);
}

// Lets the user pick a product and copies its key, codes, description and NCM into the current
// item. Prices, unit and taxes are left as they were. It has three quiet exits that change no item
// field: the form is not in edit or insert mode, nothing was chosen, or the product's record came
// back empty.
void TfrmItensNotaFiscal::pesquisarProduto()
{
    if (!Cadastro().GetInserindo() && !Cadastro().GetEditando())
        return;
    const TMatrizInteiro escolhidos = TProdutos::PesquisarProdutos(nullptr);
    if (escolhidos.isEmpty())
        return;
    // Placed after the cancel test and before the first field is set, so a cancelled search does
    // not get this far.
    EscreverEdicoes();
    // Only the first chosen key counts: a choice of 15 and 22 loads product 15. The result is held
    // in a local because the record set read below is reached through it and must last until the
    // final copy.
    const auto produto = MetodoConsulta(QStringLiteral("TBD_Produtos.SQLCadastro"),
                                        {AddParamInt(Wire::CampoChave, escolhidos.constFirst())});
    TOrvikClientDataSet *lido = produto->CDS();
    if (lido->IsEmpty())
        return;
    // Copied apart from the rest because the names differ: the product's own key field becomes the
    // item's product field.
    cdsCadastro->FieldByName(FiscalIds::CampoProduto)->SetValue(lido->FieldByName(Wire::CampoChave)->Value());
    // These four fields have the same name in both record sets, so one name serves for reading and
    // writing. Renaming one on either side would break the pairing.
    for (const QString &campo : {campoCodigoProduto, campoCodigoBarras, QString(Ids::CampoDescricao),
                                 QString(FiscalIds::CampoChaveNcm)})
        cdsCadastro->FieldByName(campo)->SetValue(lido->FieldByName(campo)->Value());
    // Moves on to the NCM, which the product has just filled in and the user may still change.
    Foco(ui->cboNCM);
}
