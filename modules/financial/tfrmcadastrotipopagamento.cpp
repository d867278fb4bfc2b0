/*
 * Registry of payment types, where the chosen kind and modality decide which other choices apply.
 * The constructor binds the editors and attaches lookup lists to the combos, then routes clicks on
 * the options and the dataset's record, reload and state signals into tipoMudou. That method
 * reopens the bank operation lists for the kind and shows or hides the card and voucher editors.
 * The insert hooks fill in defaults, and the hook before posting drops a default operator that no
 * longer applies.
 */
#include "tfrmcadastrotipopagamento.h"
#include "ui_tfrmcadastrotipopagamento.h"

#include "financeiroconstantes.h"
#include "tfrmoperacoesbancarias.h"
#include "uobjfinanceiro.h"

#include "abrirformulario.h"
#include "constanteswire.h"
#include "filtronumeros.h"
#include "listacombo.h"
#include "listaconsulta.h"
#include "uobjconexaobanco.h"
#include "uorvikclientdataset.h"
#include "untdll.h"
#include "untmetodosglobais.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Shared by the bindings and by the code that sets or clears these columns, so both sides stay on
// the same field.
const QString campoTipo = QStringLiteral("NTIPO");
const QString campoModalidade = QStringLiteral("NMODALIDADE");
const QString campoOperadora = QStringLiteral("NCHOPERADORA_CARTAO_PADRAO");

// The position in this array becomes the option's value: "Cartão" at index 2 is offered with the
// value "2". The order must therefore match the mp constants the code compares against, and moving
// an entry would change the meaning of records already stored. New entries belong at the end.
const char *const modalidades[] = {"Dinheiro", "Cheque", "Cartão", "Depósito", "Cobrança bancária", "Outros", "Voucher"};

} // namespace

TfrmCadastroTipoPagamento::TfrmCadastroTipoPagamento(QWidget *AOwner, int aChaveRegistro, bool aNovoRegistro)
    : TfrmCadastroPadrao(AOwner, aChaveRegistro, aNovoRegistro),
      ui(std::make_unique<Ui::TfrmCadastroTipoPagamentoCorpo>())
{
    setWindowTitle(QStringLiteral("Tipos de pagamento"));
    auto *corpo = new QWidget(pnlCadastro);
    ui->setupUi(corpo);
    pnlCadastro->layout()->addWidget(corpo);
    chkAtivo = CaixaNoCabecalho(QStringLiteral("Ativo"), QStringLiteral("LATIVO"));

    QStringList legendas, valores;
    for (int i = 0; i < int(std::size(modalidades)); ++i) {
        legendas.append(QString::fromUtf8(modalidades[i]));
        valores.append(QString::number(i));
    }
    ui->grpModalidadePagamento->definirOpcoes(legendas, valores);
    ui->grpModalidadePagamento->definirColunas(2);
    // These values are compared as text further down, "1" for receivables and "2" for payables, so
    // the strings here and there must change together.
    ui->grpTipo->definirOpcoes({QStringLiteral("Contas a Receber (Crédito)"), QStringLiteral("Contas a Pagar (Débito)")},
                               {QStringLiteral("1"), QStringLiteral("2")});
    ui->grpTipoTaxa->definirOpcoes({QStringLiteral("Percentual"), QStringLiteral("Valor")},
                                   {QStringLiteral("1"), QStringLiteral("2")});
    Vincular(ui->grpModalidadePagamento, campoModalidade);
    Vincular(ui->grpTipo, campoTipo);
    Vincular(ui->grpTipoTaxa, QStringLiteral("NTIPO_TAXA"));
    Vincular(ui->cbxOperacaoBancaria, QStringLiteral("NOPERACAOBANCARIA"));
    Vincular(ui->cbxOperacaoBancariaEstorno, QStringLiteral("NOPERACAOBANCARIA_ESTORNO"));
    Vincular(ui->cboContaBancariaPadrao, QStringLiteral("NCONTABANCARIA"));
    Vincular(ui->cboOperadoraCartaoPadrao, campoOperadora);
    Vincular(ui->chkCartaoDebito, QStringLiteral("LCARTAO_DEBITO"));
    Vincular(ui->chkCartaoCredito, QStringLiteral("LCARTAO_CREDITO"));
    Vincular(ui->edtTaxa, QStringLiteral("NTAXA"));
    Vincular(ui->chkObrigarInformarNumeroVoucher, QStringLiteral("LOBRIGAR_PREENCHER_N_VOUCHER"));
    Vincular(ui->edtQtdDiasVoucher, QStringLiteral("NQTD_DIAS_PAG_RECEB_VOUCHER"));
    Vincular(ui->edtQtdMinCaracteresVoucher, QStringLiteral("NQTD_MIN_CARACTERES_VOUCHER"));
    // The fee may have decimals; the voucher's days and minimum length are whole numbers.
    FiltroNumeros::instalar(ui->edtTaxa, FiltroNumeros::Tipo::Decimal);
    FiltroNumeros::instalar(ui->edtQtdDiasVoucher, FiltroNumeros::Tipo::Inteiro);
    FiltroNumeros::instalar(ui->edtQtdMinCaracteresVoucher, FiltroNumeros::Tipo::Inteiro);

    // Both operation combos use the same list query and differ only in the TIPO parameter passed
    // when abrirOperacoes opens them.
    m_operacoes = new ListaConsulta(ui->cbxOperacaoBancaria, cdsCadastro, QStringLiteral("NOPERACAOBANCARIA"),
                                    FinanceiroIds::ListaOperacoesBancarias);
    m_operacoesEstorno = new ListaConsulta(ui->cbxOperacaoBancariaEstorno, cdsCadastro,
                                           QStringLiteral("NOPERACAOBANCARIA_ESTORNO"),
                                           FinanceiroIds::ListaOperacoesBancarias);
    m_contas = new ListaConsulta(ui->cboContaBancariaPadrao, cdsCadastro, QStringLiteral("NCONTABANCARIA"),
                                 FinanceiroIds::ListaContasBancarias);
    m_operadoras = new ListaConsulta(ui->cboOperadoraCartaoPadrao, cdsCadastro, campoOperadora,
                                     QStringLiteral("TBD_OperadorasCartao.SQLListaOperadorasCartao"));
    for (QComboBox *combo : {ui->cbxOperacaoBancaria, ui->cbxOperacaoBancariaEstorno, ui->cboContaBancariaPadrao,
                             ui->cboOperadoraCartaoPadrao})
        LimparComDelete(combo);

    // findChildren returns only the buttons that exist now, so this has to come after
    // definirOpcoes. The clicked signal fires for the user's own choice and not when a button is
    // checked by code, which is why record changes are followed through the dataset signals below.
    for (GrupoOpcoes *grupo : {ui->grpTipo, ui->grpModalidadePagamento}) {
        for (QRadioButton *opcao : grupo->findChildren<QRadioButton *>())
            connect(opcao, &QRadioButton::clicked, this, [this] { executar([this] { tipoMudou(); }); });
    }
    // Moving to another record, reloading and entering or leaving edit can each change the kind
    // shown, so all three lead to the same refresh; abrirOperacoes skips the lists when the kind
    // is the same as before.
    connect(cdsCadastro, &TClientDataSet::registroAtualMudou, this, [this] { executar([this] { tipoMudou(); }); });
    connect(cdsCadastro, &TClientDataSet::dadosRecarregados, this, [this] { executar([this] { tipoMudou(); }); });
    connect(cdsCadastro, &TClientDataSet::estadoMudou, this, [this] { executar([this] { tipoMudou(); }); });

    // The operations registry belongs to this library and opens directly;
    // the others through the library's entries.
    connect(ui->btnAdicionarOperacaoBancaria, &QPushButton::clicked, this, [this] {
        // The dialog is modal, so the lists are read again only after it closes and pick up
        // operations added or changed there. Both are reread because a new operation may belong to
        // either kind.
        executar([this] {
            TfrmOperacoesBancarias operacoes(this, 0, false);
            operacoes.exec();
            m_operacoes->reler();
            m_operacoesEstorno->reler();
        });
    });
    // Each button is enabled only when the library offers the matching entry. The click handlers
    // call the entry without testing it again and depend on this.
    TMetodosFinanceiro *financeiro = DllFinanceiro();
    ui->btnAdicionarContaBancaria->setEnabled(financeiro && financeiro->AbrirContasBancarias);
    connect(ui->btnAdicionarContaBancaria, &QPushButton::clicked, this, [this] {
        executar([this] {
            DllFinanceiro()->AbrirContasBancarias();
            m_contas->reler();
        });
    });
    ui->btnAdicionarOperadoraCartao->setEnabled(financeiro && financeiro->OperadorasCartao);
    connect(ui->btnAdicionarOperadoraCartao, &QPushButton::clicked, this, [this] {
        executar([this] {
            DllFinanceiro()->OperadorasCartao();
            m_operadoras->reler();
        });
    });
    DefinirPesquisa([this] { TTiposPagamento::PesquisarTiposPagamento(cdsCadastro); });

    // The default account, the operations and the card choices may stay empty.
    ObterCamposSemValidarPreenchimento({ui->cbxOperacaoBancaria, ui->cbxOperacaoBancariaEstorno,
                                        ui->cboContaBancariaPadrao, ui->cboOperadoraCartaoPadrao, ui->edtTaxa,
                                        ui->edtQtdDiasVoucher, ui->edtQtdMinCaracteresVoucher});
    // These two lists do not depend on the kind and are opened once here; the operation lists wait
    // for abrirOperacoes, which knows the kind.
    m_contas->abrir({AddParamStr(QStringLiteral("ATIVA"), QStringLiteral("T"))});
    m_operadoras->abrir();
    Cadastro().ConectarTabela(QStringLiteral("TBD_TiposPagamento.SQLCadastro"), {}, false, false, cdsCadastro);
    ColunasGrade({{Wire::CampoChave, QStringLiteral("Código"), 0},
                  {QStringLiteral("TDESCRICAO"), QStringLiteral("Tipo de pagamento"), 260}});
}

// Placed where the Ui class is complete, as its unique_ptr requires.
TfrmCadastroTipoPagamento::~TfrmCadastroTipoPagamento() = default;

// Brings the form in line with the current kind and modality. Without the ui object there is
// nothing to do, since both steps read its widgets.
void TfrmCadastroTipoPagamento::tipoMudou()
{
    if (!ui)
        return;
    abrirOperacoes();
    aplicarVisibilidade();
}

// Opens the two operation lists for the selected kind and remembers it in m_tipoAberto, so that
// repeated signals do not query again. With "1" the posting list gets TIPO 1 and the reversal list
// TIPO 2; with "2" they swap; with no kind both get 0. An empty kind is never treated as already
// open, because m_tipoAberto also starts empty.
void TfrmCadastroTipoPagamento::abrirOperacoes()
{
    const QString tipo = ui->grpTipo->valor();
    if (tipo == m_tipoAberto && !tipo.isEmpty())
        return;
    m_tipoAberto = tipo;
    // A reversal runs the other way; no kind chosen lists nothing.
    const QString estorno = tipo == u"1" ? QStringLiteral("2") : tipo == u"2" ? QStringLiteral("1") : QStringLiteral("0");
    m_operacoes->abrir({AddParamStr(QStringLiteral("TIPO"), tipo.isEmpty() ? QStringLiteral("0") : tipo)});
    m_operacoesEstorno->abrir({AddParamStr(QStringLiteral("TIPO"), estorno)});
}

void TfrmCadastroTipoPagamento::aplicarVisibilidade()
{
    // An empty value converts to 0, which is also the value of the first modality, so the
    // emptiness test keeps "nothing chosen" from being read as a choice.
    const bool cartaoReceber = ui->grpTipo->valor() == u"1" && ui->grpModalidadePagamento->valor().toInt() == mpCartao
                               && !ui->grpModalidadePagamento->valor().isEmpty();
    for (QWidget *w : {static_cast<QWidget *>(ui->cboOperadoraCartaoPadrao), static_cast<QWidget *>(ui->lblOperadoraCartaoPadrao),
                       static_cast<QWidget *>(ui->btnAdicionarOperadoraCartao), static_cast<QWidget *>(ui->chkCartaoDebito),
                       static_cast<QWidget *>(ui->chkCartaoCredito)})
        w->setVisible(cartaoReceber);
    ui->grpVoucher->setVisible(ui->grpModalidadePagamento->valor().toInt() == mpVoucher
                               && !ui->grpModalidadePagamento->valor().isEmpty());
}

// The inherited step comes first so that the values land on the new record. Setting fields from
// code does not emit clicked, hence the explicit tipoMudou at the end.
void TfrmCadastroTipoPagamento::btnNovoClick()
{
    TfrmCadastroPadrao::btnNovoClick();
    cdsCadastro->FieldByName(campoModalidade)->SetAsInteger(mpDinheiro);
    cdsCadastro->FieldByName(campoTipo)->SetAsInteger(tcContaReceber);
    cdsCadastro->FieldByName(QStringLiteral("LATIVO"))->SetAsInteger(1);
    tipoMudou();
}

// Gives the flags an explicit 0 instead of leaving them unset, and starts with a percentage fee,
// 30 days and a minimum of 6 characters for vouchers. Kind and modality are set in btnNovoClick
// instead.
void TfrmCadastroTipoPagamento::cdsCadastroAfterInsert()
{
    TfrmCadastroPadrao::cdsCadastroAfterInsert();
    for (const char *campo : {"LCARTAO_DEBITO", "LCARTAO_CREDITO", "LOBRIGAR_PREENCHER_N_VOUCHER"})
        cdsCadastro->FieldByName(QLatin1String(campo))->SetAsInteger(0);
    cdsCadastro->FieldByName(QStringLiteral("NTIPO_TAXA"))->SetAsInteger(txPercentual);
    cdsCadastro->FieldByName(QStringLiteral("NQTD_DIAS_PAG_RECEB_VOUCHER"))->SetAsInteger(30);
    cdsCadastro->FieldByName(QStringLiteral("NQTD_MIN_CARACTERES_VOUCHER"))->SetAsInteger(6);
}

// Visibility is recomputed before it is tested, because it decides whether the operator is kept.
// isVisibleTo asks whether the combo would show within this form, so the answer does not depend on
// the form itself being on screen. For example, a type switched from card to cheque hides the
// combo and its operator is cleared before the record is written.
void TfrmCadastroTipoPagamento::cdsCadastroBeforePost()
{
    TfrmCadastroPadrao::cdsCadastroBeforePost();
    // A default operator chosen before the type stopped being a receivable
    // card is not kept.
    aplicarVisibilidade();
    if (!ui->cboOperadoraCartaoPadrao->isVisibleTo(this))
        cdsCadastro->FieldByName(campoOperadora)->Clear();
}

void AbrirTiposPagamento()
{
    AbrirFormulario<TfrmCadastroTipoPagamento>();
}
