/*
 * Registers fiscal operations, each pairing a goods origin with the CFOP, CST and CSOSN of an
 * input and of an output. The constructor does all the work: it binds the combos, connects the
 * table, fills the lists against the connected record set, and lastly applies the user's
 * permissions. The two CFOP lists are kept as members because the registration buttons need them
 * after construction; the other lists are set up and not kept.
 */
#include "tfrmcadastrooperacoesfiscais.h"
#include "ui_tfrmcadastrooperacoesfiscais.h"

#include "fiscalconstantes.h"
#include "listasfiscais.h"
#include "permissoesfiscal.h"

#include "abrirformulario.h"
#include "constanteswire.h"
#include "listaconsulta.h"
#include "uobjconexaobanco.h"
#include "uobjpesquisa.h"
#include "uorvikclientdataset.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfrmCadastroOperacoesFiscais::TfrmCadastroOperacoesFiscais(QWidget *AOwner, int aChaveRegistro, bool aNovoRegistro)
    : TfrmCadastroPadrao(AOwner, aChaveRegistro, aNovoRegistro)
    , ui(std::make_unique<Ui::TfrmCadastroOperacoesFiscaisCorpo>())
{
    setWindowTitle(QStringLiteral("Cadastro de Operações Fiscais"));
    auto *corpo = new QWidget(pnlCadastro);
    ui->setupUi(corpo);
    pnlCadastro->layout()->addWidget(corpo);
    // An operation has no description of its own.
    edtDescricao->hide();
    if (auto *rotulo = findChild<QLabel *>(QStringLiteral("lblDescricao")))
        rotulo->hide();

    // Each field name here is repeated in the list call for the same combo further down. The two
    // must stay equal, or the combo would be bound to one field and its list to another.
    const struct
    {
        QComboBox *combo;
        const char *campo;
    } vinculos[] = {{ui->cboOrigemMercadoria, "NORIGEM_MERCADORIA"}, {ui->cboCFOPEntrada, "NCHCFOP_ENTRADA"},
                    {ui->cboCFOPSaida, "NCHCFOP_SAIDA"},             {ui->cboCSTEntrada, "NCST_ICMS_ENTRADA"},
                    {ui->cboCSTSaida, "NCST_ICMS_SAIDA"},            {ui->cboCSOSNEntrada, "NCSOSN_ENTRADA"},
                    {ui->cboCSOSNSaida, "NCSOSN_SAIDA"}};
    for (const auto &v : vinculos)
        Vincular(v.combo, QLatin1String(v.campo));
    // The record set is reached through the form when the search runs, so this can be set before
    // the table is connected.
    DefinirPesquisa([this] { TPesquisa::PesquisarOperacoesFiscais(cdsCadastro, 0, false); });
    // The lists are still null at this point. The lambda captures the form and reads the members
    // at the click, by which time the lines below have assigned them. Both buttons pass both
    // lists, since a new CFOP may belong to either direction.
    connect(ui->btnCadastrarCFOPEntrada, &QPushButton::clicked, this, [this] { executar([this] { CadastrarCfop({m_cfopsEntrada, m_cfopsSaida}); }); });
    connect(ui->btnCadastrarCFOPSaida, &QPushButton::clicked, this, [this] { executar([this] { CadastrarCfop({m_cfopsEntrada, m_cfopsSaida}); }); });

    Cadastro().ConectarTabela(QStringLiteral("TBD_OperacoesFiscais.SQLCadastro"), {}, false, false, cdsCadastro);
    // The last argument picks the direction: true lists input codes, false lists output codes.
    m_cfopsEntrada = ListaCfops(ui->cboCFOPEntrada, cdsCadastro, "NCHCFOP_ENTRADA", true);
    m_cfopsSaida = ListaCfops(ui->cboCFOPSaida, cdsCadastro, "NCHCFOP_SAIDA", false);
    ListaOrigens(ui->cboOrigemMercadoria, cdsCadastro, "NORIGEM_MERCADORIA");
    ListaCstIcms(ui->cboCSTEntrada, cdsCadastro, "NCST_ICMS_ENTRADA");
    ListaCstIcms(ui->cboCSTSaida, cdsCadastro, "NCST_ICMS_SAIDA");
    ListaCsosnIcms(ui->cboCSOSNEntrada, cdsCadastro, "NCSOSN_ENTRADA");
    ListaCsosnIcms(ui->cboCSOSNSaida, cdsCadastro, "NCSOSN_SAIDA");
    // One permission governs both inserting and changing, so it is passed twice; deleting has its
    // own.
    const bool cadastrarAlterar = PossuiPermissaoFiscal(FiscalIds::OperacoesCadastrarAlterar);
    AplicarPermissoes(cadastrarAlterar, cadastrarAlterar, PossuiPermissaoFiscal(FiscalIds::OperacoesExcluir));
    // Registering a CFOP is a separate right from editing operations, so a user may have these
    // buttons enabled while the operation itself cannot be changed, or the reverse.
    const bool cadastrarCfops = PodeCadastrarCfop();
    ui->btnCadastrarCFOPEntrada->setEnabled(cadastrarCfops);
    ui->btnCadastrarCFOPSaida->setEnabled(cadastrarCfops);
    ColunasGrade({{Wire::CampoChave, QStringLiteral("Código"), 0},
                  {QStringLiteral("NORIGEM_MERCADORIA"), QStringLiteral("Origem"), 0},
                  {QStringLiteral("NCST_ICMS_ENTRADA"), QStringLiteral("CST de Entrada"), 0},
                  {QStringLiteral("NCSOSN_ENTRADA"), QStringLiteral("CSOSN de Entrada"), 0},
                  {QStringLiteral("NCST_ICMS_SAIDA"), QStringLiteral("CST de Saída"), 0},
                  {QStringLiteral("NCSOSN_SAIDA"), QStringLiteral("CSOSN de Saída"), 0}});
}

TfrmCadastroOperacoesFiscais::~TfrmCadastroOperacoesFiscais() = default;

void CadastroOperacoesFiscais(std::int32_t AChaveOperacoesFiscais, bool ANovoRegistro)
{
    // Both arguments are forwarded as they come; unlike the state rates form, a key of 0 does not
    // by itself mean a new record.
    AbrirFormulario<TfrmCadastroOperacoesFiscais>(AChaveOperacoesFiscais, ANovoRegistro);
}
