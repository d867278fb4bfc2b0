/*
 * Implements one registration form for a fiscal code with a description and specialises it three
 * times, for CFOP, NCM and CNAE. Each subclass has no logic of its own: it fills a Definicao and
 * hands it to the shared constructor, which takes the title, query, field, length limit, search
 * and permissions from it. The exported functions open the matching subclass with the caller's key
 * and new-record flag.
 */
#include "tfrmcadastroscodigosfiscais.h"
#include "ui_tfrmcadastroscodigosfiscais.h"

#include "fiscalconstantes.h"
#include "permissoesfiscal.h"

#include "abrirformulario.h"
#include "constantes.h"
#include "constanteswire.h"
#include "uobjconexaobanco.h"
#include "uobjpesquisa.h"
#include "uorvikclientdataset.h"

#include <QPushButton>

// The definition is usually a temporary built in the subclass's initializer list, so it is gone
// once construction ends. Whatever is needed later must be copied out of it here.
TfrmCadastroCodigoFiscal::TfrmCadastroCodigoFiscal(QWidget *AOwner, int aChaveRegistro, bool aNovoRegistro,
                                                   const Definicao &definicao)
    : TfrmCadastroPadrao(AOwner, aChaveRegistro, aNovoRegistro)
    , ui(std::make_unique<Ui::TfrmCadastroCodigoFiscalCorpo>())
{
    setWindowTitle(definicao.titulo);
    auto *corpo = new QWidget(pnlCadastro);
    ui->setupUi(corpo);
    pnlCadastro->layout()->addWidget(corpo);
    ui->lblCodigoFiscal->setText(definicao.legenda);
    ui->edtCodigoFiscal->setMaxLength(definicao.tamanho);
    Vincular(ui->edtCodigoFiscal, definicao.campo);
    // The function pointer is copied into the lambda because the search runs long after the
    // definition has been destroyed. The keys the search returns are dropped; its effect comes
    // through the record set it is given.
    DefinirPesquisa([this, pesquisar = definicao.pesquisar] { pesquisar(cdsCadastro); });

    Cadastro().ConectarTabela(definicao.consulta, {}, false, false, cdsCadastro);
    // The same permission covers inserting and changing, hence the repeated argument.
    const bool cadastrarAlterar = PossuiPermissaoFiscal(definicao.permissaoCadastrarAlterar);
    AplicarPermissoes(cadastrarAlterar, cadastrarAlterar, PossuiPermissaoFiscal(definicao.permissaoExcluir));
    // The caption serves twice, as the editor's label and as the column heading, so the two cannot
    // drift apart.
    ColunasGrade({{Wire::CampoChave, QStringLiteral("Código"), 0},
                  {definicao.campo, definicao.legenda, 0},
                  {Ids::CampoDescricao, QStringLiteral("Descrição"), 400}});
}

TfrmCadastroCodigoFiscal::~TfrmCadastroCodigoFiscal() = default;

// The values are positional and must follow the member order of Definicao. The first four are all
// strings, as are the two permissions at the end, so swapping two of them would still compile.
// Here the code is limited to 5 typed characters.
TfrmCadastroCFOP::TfrmCadastroCFOP(QWidget *AOwner, int aChaveRegistro, bool aNovoRegistro)
    : TfrmCadastroCodigoFiscal(AOwner, aChaveRegistro, aNovoRegistro,
                               {QStringLiteral("Cadastro de CFOPs"), QStringLiteral("TBD_CFOP.SQLCadastro"),
                                FiscalIds::CampoCfop, QStringLiteral("CFOP"), 5, &TPesquisa::PesquisarCFOPs,
                                FiscalIds::CfopCadastrarAlterar, FiscalIds::CfopExcluir})
{
}

// Same pattern as the CFOP form, with a limit of 10 characters.
TfrmCadastroNCM::TfrmCadastroNCM(QWidget *AOwner, int aChaveRegistro, bool aNovoRegistro)
    : TfrmCadastroCodigoFiscal(AOwner, aChaveRegistro, aNovoRegistro,
                               {QStringLiteral("Cadastro de NCM"), QStringLiteral("TBD_NCM.SQLCadastro"),
                                FiscalIds::CampoNcm, QStringLiteral("NCM"), 10, &TPesquisa::PesquisarNCM,
                                FiscalIds::NcmCadastrarAlterar, FiscalIds::NcmExcluir})
{
}

TfrmCadastroCNAE::TfrmCadastroCNAE(QWidget *AOwner, int aChaveRegistro, bool aNovoRegistro)
    : TfrmCadastroCodigoFiscal(AOwner, aChaveRegistro, aNovoRegistro,
                               {QStringLiteral("Cadastro de CNAEs"), QStringLiteral("TBD_CNAES.SQLCadastro"),
                                QStringLiteral("TCNAE"), QStringLiteral("CNAE"), 10, &TPesquisa::PesquisarCNAE,
                                FiscalIds::CnaeCadastrarAlterar, FiscalIds::CnaeExcluir})
{
}

void CadastroCFOP(std::int32_t AChaveCFOP, bool ANovoRegistro)
{
    AbrirFormulario<TfrmCadastroCFOP>(AChaveCFOP, ANovoRegistro);
}

void CadastroNCM(std::int32_t AChaveNCM, bool ANovoRegistro)
{
    AbrirFormulario<TfrmCadastroNCM>(AChaveNCM, ANovoRegistro);
}

void CadastroCNAE(std::int32_t AChaveCNAE, bool ANovoRegistro)
{
    AbrirFormulario<TfrmCadastroCNAE>(AChaveCNAE, ANovoRegistro);
}
