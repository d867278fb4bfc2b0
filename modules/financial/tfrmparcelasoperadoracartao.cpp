/*
 * Edits the installment options of one card operator on top of the standard registration form. The
 * constructor binds the rates and the minimum amount, connects the data set filtered by the
 * operator's key and loads the operator's description for the header. cdsCadastroAfterInsert()
 * gives each new option that same key.
 */
#include "tfrmparcelasoperadoracartao.h"
#include "ui_tfrmparcelasoperadoracartao.h"

#include "uobjcartoes.h"

#include "constanteswire.h"
#include "filtronumeros.h"
#include "funcoesdados.h"
#include "uobjmensagens.h"
#include "uorvikclientdataset.h"
#include "untmetodosglobais.h"

#include <QLabel>
#include <QLineEdit>

TfrmParcelasOperadoraCartao::TfrmParcelasOperadoraCartao(QWidget *AOwner, int AChaveOperadoraCartao, int AChaveRegistro,
                                                         bool aNovoRegistro)
    : TfrmCadastroPadrao(AOwner, AChaveRegistro, aNovoRegistro),
      ui(std::make_unique<Ui::TfrmParcelasOperadoraCartaoCorpo>()), FChaveOperadoraCartao(AChaveOperadoraCartao)
{
    setWindowTitle(QStringLiteral("Parcelas da Operadora"));
    auto *corpo = new QWidget(pnlCadastro);
    ui->setupUi(corpo);
    pnlCadastro->layout()->addWidget(corpo);
    // The label belongs to the inherited form and is found by object name; if the name does not
    // exist, the caption is simply left as it was.
    if (auto *rotulo = findChild<QLabel *>(QStringLiteral("lblDescricao")))
        rotulo->setText(QStringLiteral("Operadora"));
    Vincular(ui->edtTaxaOperadora, QStringLiteral("NTAXA_OPERADORA"));
    Vincular(ui->edtTaxaJuros, QStringLiteral("NTAXA_JUROS"));
    Vincular(ui->edtValorMinimoParcela, QStringLiteral("NVALOR_MINIMO_PARCELA"));
    for (QLineEdit *e : {ui->edtTaxaOperadora, ui->edtTaxaJuros, ui->edtValorMinimoParcela})
        FiltroNumeros::instalar(e, FiltroNumeros::Tipo::Decimal);
    // The header field is display only, so it must not count as a field left empty.
    ObterCamposSemValidarPreenchimento({edtDescricao});
    Cadastro().ConectarTabela(QStringLiteral("TBD_ParcelasOperadoraCartao.SQLCadastro"),
                              {AddParamInt(QStringLiteral("OPERADORA"), FChaveOperadoraCartao)}, false, false, cdsCadastro);
    // Formatting comes after ConectarTabela(), because the fields are looked up in the connected
    // data set.
    FormatarCampos({cdsCadastro->FieldByName(QStringLiteral("NTAXA_OPERADORA")),
                    cdsCadastro->FieldByName(QStringLiteral("NTAXA_JUROS"))},
                   cfPercentual);
    FormatarCampos({cdsCadastro->FieldByName(QStringLiteral("NVALOR_MINIMO_PARCELA"))}, cfDinheiro);
    const TOperadorasCartao operadora(FChaveOperadoraCartao);
    // A missing operator leaves the form open with its data set closed, so no option can be
    // entered for it.
    if (operadora.GetVazio()) {
        TMensagens::Erro(QStringLiteral("Operadora de cartão não encontrada (%1).").arg(FChaveOperadoraCartao));
        cdsCadastro->Close();
    } else {
        FDescricaoOperadoraCartao = operadora.GetStr(TOperadorasCartao::Descricao);
    }
    ColunasGrade({{Wire::CampoChave, QStringLiteral("Código"), 0},
                  {QStringLiteral("NTAXA_OPERADORA"), QStringLiteral("Taxa da operadora"), 0},
                  {QStringLiteral("NTAXA_JUROS"), QStringLiteral("Taxa de juros"), 0},
                  {QStringLiteral("NVALOR_MINIMO_PARCELA"), QStringLiteral("Valor mínimo da parcela"), 0}});
    // Needs the description loaded above, which it copies into the header.
    ControlarEdicao();
}

// The header knows the Ui type only by name, so its deletion has to be compiled here.
TfrmParcelasOperadoraCartao::~TfrmParcelasOperadoraCartao() = default;

void TfrmParcelasOperadoraCartao::ControlarEdicao()
{
    edtDescricao->setText(FDescricaoOperadoraCartao);
    edtDescricao->setReadOnly(true);
}

// Without this key a new option would not belong to the operator whose options are listed.
void TfrmParcelasOperadoraCartao::cdsCadastroAfterInsert()
{
    TfrmCadastroPadrao::cdsCadastroAfterInsert();
    cdsCadastro->FieldByName(QStringLiteral("NCHOPERADORA_CARTAO"))->SetAsInteger(FChaveOperadoraCartao);
}
