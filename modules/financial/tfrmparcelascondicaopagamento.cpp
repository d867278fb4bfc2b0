/*
 * Edits the lines of one payment condition on top of the standard registration form. The
 * constructor binds the due-date fields, connects the data set filtered by the condition's key and
 * reads the condition's description, which ControlarEdicao() then shows in the header. New lines
 * receive the condition's key and starting values in cdsCadastroAfterInsert().
 */
#include "tfrmparcelascondicaopagamento.h"
#include "ui_tfrmparcelascondicaopagamento.h"

#include "financeiroconstantes.h"
#include "permissoesfinanceiro.h"
#include "uobjfinanceiro.h"

#include "constanteswire.h"
#include "filtronumeros.h"
#include "uobjconexaobanco.h"
#include "uobjmensagens.h"
#include "uorvikclientdataset.h"
#include "untmetodosglobais.h"

#include <QLineEdit>
#include <QPushButton>

TfrmParcelasCondicaoPagamento::TfrmParcelasCondicaoPagamento(QWidget *AOwner, int AChaveCondicaoPagamento,
                                                             int AChaveRegistro, bool aNovoRegistro)
    : TfrmCadastroPadrao(AOwner, AChaveRegistro, aNovoRegistro),
      ui(std::make_unique<Ui::TfrmParcelasCondicaoPagamentoCorpo>()), FChaveCondicaoPagamento(AChaveCondicaoPagamento)
{
    setWindowTitle(QStringLiteral("Parcelas da condição de pagamento"));
    auto *corpo = new QWidget(pnlCadastro);
    ui->setupUi(corpo);
    pnlCadastro->layout()->addWidget(corpo);
    QStringList legendas, valores;
    // The stored value is the position in DescricaoTiposVencimento, so reordering that array would
    // change the meaning of saved lines.
    for (int i = 0; i < int(std::size(DescricaoTiposVencimento)); ++i) {
        legendas.append(QString::fromUtf8(DescricaoTiposVencimento[i]));
        valores.append(QString::number(i));
    }
    ui->rgpTipoVencimento->definirOpcoes(legendas, valores);
    Vincular(ui->rgpTipoVencimento, QStringLiteral("NTIPO_VENCIMENTO"));
    Vincular(ui->edtVencimento, QStringLiteral("NVENCIMENTO"));
    FiltroNumeros::instalar(ui->edtVencimento, FiltroNumeros::Tipo::Inteiro);
    // The header field only displays the condition, so it is left out of the check for filled
    // fields.
    ObterCamposSemValidarPreenchimento({edtDescricao});
    AplicarPermissoes(PossuiPermissaoFinanceiro(FinanceiroIds::CondicoesCadastrar),
                      PossuiPermissaoFinanceiro(FinanceiroIds::CondicoesAlterar),
                      PossuiPermissaoFinanceiro(FinanceiroIds::CondicoesExcluir));
    Cadastro().ConectarTabela(FinanceiroIds::LinhasCondicao,
                              {AddParamInt(QStringLiteral("COND_PAGAMENTO"), FChaveCondicaoPagamento)}, false, false,
                              cdsCadastro);
    TCondicoesPagamento condicao(FChaveCondicaoPagamento);
    // With no such condition there is nothing to attach lines to: the data set is closed after the
    // message, and the header stays empty.
    if (condicao.GetVazio()) {
        TMensagens::Erro(QStringLiteral("Condição de pagamento não encontrada (%1).").arg(FChaveCondicaoPagamento));
        cdsCadastro->Close();
    } else {
        FDescricaoCondicaoPagamento = condicao.GetStr(TCondicoesPagamento::Descricao);
    }
    ColunasGrade({{Wire::CampoChave, QStringLiteral("Código"), 0},
                  {QStringLiteral("NTIPO_VENCIMENTO"), QStringLiteral("Tipo de vencimento"), 0},
                  {QStringLiteral("NVENCIMENTO"), QStringLiteral("Vencimento"), 0}});
    // Called after the description has been read, since it copies that text into the header.
    ControlarEdicao();
}

// Placed where the Ui type is complete, as unique_ptr requires.
TfrmParcelasCondicaoPagamento::~TfrmParcelasCondicaoPagamento() = default;

void TfrmParcelasCondicaoPagamento::ControlarEdicao()
{
    // The header shows the condition, which no editing here changes.
    edtDescricao->setText(FDescricaoCondicaoPagamento);
    edtDescricao->setReadOnly(true);
}

// The base class goes first, then this form's values are set. The key ties the new line to its
// condition, and the due date starts as tvDiaDetermido with value 1.
void TfrmParcelasCondicaoPagamento::cdsCadastroAfterInsert()
{
    TfrmCadastroPadrao::cdsCadastroAfterInsert();
    cdsCadastro->FieldByName(QStringLiteral("NCHCONDICAO_PAGAMENTO"))->SetAsInteger(FChaveCondicaoPagamento);
    cdsCadastro->FieldByName(QStringLiteral("NTIPO_VENCIMENTO"))->SetAsInteger(tvDiaDetermido);
    cdsCadastro->FieldByName(QStringLiteral("NVENCIMENTO"))->SetAsInteger(1);
}
