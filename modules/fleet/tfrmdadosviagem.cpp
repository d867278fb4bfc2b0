/*
 * Asks for the driver, vehicle, client, phone and payment state of a trip and hands them back
 * through read-only getters. Each search button fills a code box and a description box from the
 * registry; the getters return the descriptions, while the codes stay inside the form. OK accepts
 * without checking anything, so a caller must expect empty texts.
 */
#include "tfrmdadosviagem.h"
#include "ui_tfrmdadosviagem.h"

#include "untdll.h"
#include "uobjentidades.h"
#include "uobjfrota.h"

namespace {

// An entry of a library's record, when the library offers it.
template <typename Entrada>
void ligar(QAbstractButton *botao, Entrada entrada)
{
    // The lambda calls the entry without testing it, so a button disabled here for a null entry
    // must stay disabled.
    botao->setEnabled(entrada != nullptr);
    QObject::connect(botao, &QAbstractButton::clicked, botao, [entrada] { entrada(); });
}

} // namespace

TfrmDadosViagem::TfrmDadosViagem(QWidget *AOwner) : QDialog(AOwner), ui(std::make_unique<Ui::TfrmDadosViagem>())
{
    ui->setupUi(this);
    ui->chkImprimirCupomBrinde->setVisible(false);
    // clicked reacts to the user, not to setChecked made by code. The coupon tick is cleared on
    // each click, so unticking and ticking "paid" again starts with no coupon requested.
    connect(ui->chkViagemPaga, &QCheckBox::clicked, this, [this] {
        ui->chkImprimirCupomBrinde->setChecked(false);
        ui->chkImprimirCupomBrinde->setVisible(ui->chkViagemPaga->isChecked());
    });
    connect(ui->btnPesquisarMotorista, &QToolButton::clicked, this, &TfrmDadosViagem::PesquisarMotorista);
    connect(ui->btnPesquisarVeiculo, &QToolButton::clicked, this, &TfrmDadosViagem::PesquisarVeiculo);
    connect(ui->btnPesquisarCliente, &QToolButton::clicked, this, &TfrmDadosViagem::PesquisarCliente);
    // Nothing comes back from the registries: the operator picks the new
    // record afterwards.
    ligar(ui->btnAdicionarMotorista, DllCadastros()->CadastroFuncionarios);
    ligar(ui->btnAdicionarCliente, DllCadastros()->CadastroClientes);
    ligar(ui->btnAdicionarVeiculo, DllFrota()->CadastroFrota);
    connect(ui->btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmDadosViagem::~TfrmDadosViagem() = default;

QString TfrmDadosViagem::Motorista() const { return ui->edtMotorista->text(); }
QString TfrmDadosViagem::Veiculo() const { return ui->edtVeiculo->text(); }
QString TfrmDadosViagem::Cliente() const { return ui->edtCliente->text(); }
QString TfrmDadosViagem::TelefoneCliente() const { return ui->edtTelefone->text(); }
bool TfrmDadosViagem::ViagemPaga() const { return ui->chkViagemPaga->isChecked(); }

// Testing ViagemPaga here keeps the answer false for an unpaid trip even if the hidden box was
// ticked by code.
bool TfrmDadosViagem::ImprimirCupomBrinde() const
{
    return ViagemPaga() && ui->chkImprimirCupomBrinde->isChecked();
}

// Only the first record picked is used, and a search that returns nothing keeps the previous
// driver. The vehicle and client searches follow the same rule.
void TfrmDadosViagem::PesquisarMotorista()
{
    const TMatrizInteiro escolhidos = TCadastroEntidade::PesquisarEntidade(nullptr, TTiposEntidades{teFuncionario, teAutonomos});
    if (escolhidos.isEmpty())
        return;
    ui->edtCodMotorista->setText(QString::number(escolhidos.first()));
    ui->edtMotorista->setText(TCadastroEntidade(escolhidos.first()).descricao());
}

void TfrmDadosViagem::PesquisarVeiculo()
{
    const TMatrizInteiro escolhidos = TFrota::PesquisarCarroFrota(nullptr);
    if (escolhidos.isEmpty())
        return;
    ui->edtCodVeiculo->setText(QString::number(escolhidos.first()));
    ui->edtVeiculo->setText(TFrota(escolhidos.first()).descricao());
}

void TfrmDadosViagem::PesquisarCliente()
{
    const TMatrizInteiro escolhidos = TCadastroEntidade::PesquisarEntidade(nullptr, TTiposEntidades{teCliente});
    if (escolhidos.isEmpty())
        return;
    // One object serves both reads below. The phone is replaced along with the client, so a number
    // typed before the search is lost.
    const TCadastroEntidade cliente(escolhidos.first());
    ui->edtCodCliente->setText(QString::number(escolhidos.first()));
    ui->edtCliente->setText(cliente.descricao());
    ui->edtTelefone->setText(cliente.telefone());
}
