/*
 * Registry form for bank accounts, built on the generic registry form and its cdsCadastro dataset.
 * The constructor ties the inputs to dataset columns, connects the dataset's signals and only then
 * opens the table and the bank list, so the handlers are in place for the first load. The active
 * flag stays outside the ordinary binding: mostrarAtiva turns the column into the check box, and a
 * click writes the reversed value back. A new account starts as active.
 */
#include "tfrmcontasbancarias.h"
#include "ui_tfrmcontasbancarias.h"

#include "financeiroconstantes.h"
#include "uobjbancos.h"

#include "abrirformulario.h"
#include "constanteswire.h"
#include "filtronumeros.h"
#include "funcoesdados.h"
#include "listacombo.h"
#include "listaconsulta.h"
#include "uobjconexaobanco.h"
#include "uorvikclientdataset.h"
#include "untdll.h"

#include <QPushButton>

namespace {

const QString campoAtiva = QStringLiteral("LATIVA");

} // namespace

TfrmContasBancarias::TfrmContasBancarias(QWidget *AOwner, int aChaveRegistro, bool aNovoRegistro)
    : TfrmCadastroPadrao(AOwner, aChaveRegistro, aNovoRegistro), ui(std::make_unique<Ui::TfrmContasBancariasCorpo>())
{
    setWindowTitle(QStringLiteral("Contas Bancárias"));
    auto *corpo = new QWidget(pnlCadastro);
    ui->setupUi(corpo);
    pnlCadastro->layout()->addWidget(corpo);

    Vincular(ui->cboBanco, QStringLiteral("NBANCO"));
    // The binding above and this list both name NBANCO, so a change of column has to be made in
    // both.
    m_bancos = new ListaConsulta(ui->cboBanco, cdsCadastro, QStringLiteral("NBANCO"), FinanceiroIds::ListaBancos);
    LimparComDelete(ui->cboBanco);
    Vincular(ui->edtAgencia, QStringLiteral("TAGENCIA"));
    Vincular(ui->edtContaCorrente, QStringLiteral("TCC"));
    Vincular(ui->edtTelefone, QStringLiteral("TTELEFONE"));
    Vincular(ui->edtLimiteChequeEspecial, QStringLiteral("NCHEQUEESPECIAL"));
    Vincular(ui->edtDiaVencimentoFatura, QStringLiteral("NDIA_VENCIMENTO_FATURA"));
    Vincular(ui->edtQtdDiasFechamento, QStringLiteral("NQTD_DIAS_FECHAMENTO_FATURA"));
    FiltroNumeros::instalar(ui->edtLimiteChequeEspecial, FiltroNumeros::Tipo::Decimal);
    // Days are whole numbers: a comma would not convert.
    FiltroNumeros::instalar(ui->edtDiaVencimentoFatura, FiltroNumeros::Tipo::Inteiro);
    FiltroNumeros::instalar(ui->edtQtdDiasFechamento, FiltroNumeros::Tipo::Inteiro);

    // "Desativar" says the opposite of the field; an account of an older
    // database that never said shows the box grey.
    connect(ui->chkDesativar, &QCheckBox::clicked, this, [this](bool marcado) {
        // Ticked stores 0 and unticked stores 1. The handler hangs on clicked, which fires for the
        // user's action but not for setCheckState, so mostrarAtiva can redraw the box without
        // writing to the record.
        executar([this, marcado] { cdsCadastro->FieldByName(campoAtiva)->SetAsInteger(marcado ? 0 : 1); });
    });
    connect(cdsCadastro, &TClientDataSet::registroAtualMudou, this, &TfrmContasBancarias::mostrarAtiva);
    connect(cdsCadastro, &TClientDataSet::estadoMudou, this, &TfrmContasBancarias::mostrarAtiva);
    connect(cdsCadastro, &TClientDataSet::dadosRecarregados, this, [this] {
        formatar();
        mostrarAtiva();
    });
    TMetodosFinanceiro *financeiro = DllFinanceiro();
    // The button is enabled only when the library and its AbrirBancos entry are both present; the
    // click handler relies on this and calls the entry without testing again.
    ui->btnAdicionarBanco->setEnabled(financeiro && financeiro->AbrirBancos);
    connect(ui->btnAdicionarBanco, &QPushButton::clicked, this, [this] {
        executar([this] {
            DllFinanceiro()->AbrirBancos();
            // Read again once the bank registry returns, so that banks added there can be chosen
            // here.
            m_bancos->reler();
        });
    });
    DefinirPesquisa([this] { TContasBancarias::PesquisarContasBancarias(cdsCadastro); });

    // The check box was not bound with Vincular, so it is handed over by name to follow the form's
    // edit control.
    ObterComponentesControleEdicao({ui->chkDesativar});
    // Neither the overdraft nor the invoice days are required.
    ObterCamposSemValidarPreenchimento({ui->edtLimiteChequeEspecial, ui->edtDiaVencimentoFatura,
                                        ui->edtQtdDiasFechamento, ui->edtTelefone});
    Cadastro().ConectarTabela(QStringLiteral("TBD_ContasBancarias.SQLCadastro"), {}, false, false, cdsCadastro);
    m_bancos->abrir();
    formatar();
    cdsCadastro->Refresh();
    ColunasGrade({{Wire::CampoChave, QStringLiteral("Código"), 0},
                  {QStringLiteral("TDESCRICAO"), QStringLiteral("Conta"), 220},
                  {QStringLiteral("TAGENCIA"), QStringLiteral("Agência"), 0},
                  {QStringLiteral("TCC"), QStringLiteral("Conta corrente"), 0},
                  {QStringLiteral("TTELEFONE"), QStringLiteral("Telefone"), 0}});
}

TfrmContasBancarias::~TfrmContasBancarias() = default;

void TfrmContasBancarias::formatar()
{
    // The fields are looked up in the open dataset, so there is nothing to format while it is
    // closed.
    if (!cdsCadastro->Active())
        return;
    FormatarCampos({cdsCadastro->FieldByName(QStringLiteral("TTELEFONE"))}, cfTelefone);
    FormatarDinheiro({cdsCadastro->FieldByName(QStringLiteral("NCHEQUEESPECIAL"))});
}

void TfrmContasBancarias::mostrarAtiva()
{
    // A closed or empty dataset, or one without the column, gives a null pointer here and ends as
    // an unticked box.
    const TField *ativa = cdsCadastro->Active() && !cdsCadastro->IsEmpty() ? cdsCadastro->FindField(campoAtiva) : nullptr;
    const bool indefinida = ativa && ativa->IsNull();
    // The third state is allowed only while the column is null. With a stored 0 (ticked) or 1
    // (unticked) a click just toggles between the two and cannot stop at grey.
    ui->chkDesativar->setTristate(indefinida);
    ui->chkDesativar->setCheckState(indefinida              ? Qt::PartiallyChecked
                                    : ativa && !ativa->AsBoolean() ? Qt::Checked
                                                                   : Qt::Unchecked);
}

void TfrmContasBancarias::cdsCadastroAfterInsert()
{
    TfrmCadastroPadrao::cdsCadastroAfterInsert();
    // Without this a new account would have a null flag and show the grey box.
    cdsCadastro->FieldByName(campoAtiva)->SetAsInteger(1);
}

void AbrirContasBancarias()
{
    AbrirFormulario<TfrmContasBancarias>();
}
