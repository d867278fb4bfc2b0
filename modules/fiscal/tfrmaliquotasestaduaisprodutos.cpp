/*
 * Edits the ICMS rates that one product has in the various states, on top of the generic
 * registration form. The constructor binds the editors to field names, opens the record set
 * filtered by the product key, and then sets up the lists and display formats, which work on that
 * open set. Rows inserted later get the same product key and their starting values in
 * cdsCadastroAfterInsert, so the key given at construction governs both what is read and what is
 * written.
 */
#include "tfrmaliquotasestaduaisprodutos.h"
#include "ui_tfrmaliquotasestaduaisprodutos.h"

#include "fiscalconstantes.h"
#include "listasfiscais.h"

#include "abrirformulario.h"
#include "constanteswire.h"
#include "dmbelvane.h"
#include "filtronumeros.h"
#include "funcoesdados.h"
#include "listaconsulta.h"
#include "uobjconexaobanco.h"
#include "uobjinstancia.h"
#include "uorvikclientdataset.h"
#include "untdll.h"
#include "untmetodosglobais.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
const QString campoEstado = QStringLiteral("NCHESTADO");
const QString campoMva = QStringLiteral("NMVA_ICMS");
} // namespace

// A rate key of 0 turns into the base form's new-record flag: product 7 with key 0 starts a new
// rate, while product 7 with key 12 passes false and the key 12.
TfrmAliquotasEstaduaisProdutos::TfrmAliquotasEstaduaisProdutos(QWidget *AOwner, int AChaveProduto, int AChaveRegistro)
    : TfrmCadastroPadrao(AOwner, AChaveRegistro, AChaveRegistro == 0)
    , ui(std::make_unique<Ui::TfrmAliquotasEstaduaisProdutosCorpo>())
    , FChaveProduto(AChaveProduto)
{
    setWindowTitle(QStringLiteral("Alíquotas Estaduais do Produto"));
    auto *corpo = new QWidget(pnlCadastro);
    ui->setupUi(corpo);
    pnlCadastro->layout()->addWidget(corpo);
    edtDescricao->hide();
    // The label is looked up by object name, so a form without it is tolerated.
    if (auto *rotulo = findChild<QLabel *>(QStringLiteral("lblDescricao")))
        rotulo->hide();
    Vincular(ui->cboEstado, campoEstado);
    Vincular(ui->cboDeterminacaoBaseICMS, FiscalIds::CampoBaseIcms);
    Vincular(ui->cboDeterminacaoBaseICMSST, FiscalIds::CampoBaseIcmsSt);
    Vincular(ui->edtAliquotaICMS, FiscalIds::CampoAliquotaIcms);
    Vincular(ui->edtMVAICMS, campoMva);
    FiltroNumeros::instalar(ui->edtAliquotaICMS, FiltroNumeros::Tipo::Decimal);
    FiltroNumeros::instalar(ui->edtMVAICMS, FiltroNumeros::Tipo::Decimal);
    connect(ui->btnCadastrarEstado, &QPushButton::clicked, this, [this] { executar([this] { cadastrarEstado(); }); });

    Cadastro().ConectarTabela(QStringLiteral("TBD_AliquotasEstaduaisProdutos.SQLCadastro"),
                              {AddParamInt(QStringLiteral("PRODUTO"), FChaveProduto)}, false, false, cdsCadastro);
    // With no data module or no company instance the country falls back to 0, and the state list
    // is still opened with that value.
    const int pais = dm && dm->Instancia() ? dm->Instancia()->InformacoesEmpresa.ChavePais : 0;
    m_estados = new ListaConsulta(ui->cboEstado, cdsCadastro, campoEstado, FiscalIds::ListaEstados);
    m_estados->abrir({AddParamInt(QStringLiteral("PAIS"), pais)});
    ListaBasesIcms(ui->cboDeterminacaoBaseICMS, cdsCadastro, "NDETERMINACAO_BASE_ICMS");
    ListaBasesIcmsSt(ui->cboDeterminacaoBaseICMSST, cdsCadastro, "NDETERMINACAO_BASE_ICMS_ST");
    const auto formatar = [this] {
        FormatarCampos({cdsCadastro->FieldByName(FiscalIds::CampoAliquotaIcms), cdsCadastro->FieldByName(campoMva)},
                       cfPercentual);
    };
    formatar();
    // Formats are applied once at opening and again after a reload. The lambda looks the fields up
    // by name on each run, so it keeps no field pointer from before the reload.
    connect(cdsCadastro, &TClientDataSet::dadosRecarregados, this, formatar);
    ColunasGrade({{Wire::CampoChave, QStringLiteral("Código"), 0},
                  {campoEstado, QStringLiteral("Estado"), 0},
                  {FiscalIds::CampoAliquotaIcms, QStringLiteral("ICMS"), 0},
                  {campoMva, QStringLiteral("MVA ICMS"), 0}});
}

// Defined here because the header only forward-declares the Ui class, and unique_ptr needs the
// complete type to delete it.
TfrmAliquotasEstaduaisProdutos::~TfrmAliquotasEstaduaisProdutos() = default;

void TfrmAliquotasEstaduaisProdutos::cdsCadastroAfterInsert()
{
    TfrmCadastroPadrao::cdsCadastroAfterInsert();
    // No editor is bound to the product field, so a new row gets its product from this line.
    cdsCadastro->FieldByName(FiscalIds::CampoProduto)->SetAsInteger(FChaveProduto);
    cdsCadastro->FieldByName(FiscalIds::CampoBaseIcms)->SetAsInteger(0);
    cdsCadastro->FieldByName(FiscalIds::CampoBaseIcmsSt)->SetAsInteger(4);
    cdsCadastro->FieldByName(FiscalIds::CampoAliquotaIcms)->SetAsFloat(0);
    cdsCadastro->FieldByName(campoMva)->SetAsFloat(0);
}

// The states are the registrations library's.
void TfrmAliquotasEstaduaisProdutos::cadastrarEstado()
{
    // The library and its entry are both tested before the call. The state list is read again in
    // either case, which picks up a state that was just added.
    if (TMetodosCadastros *cadastros = DllCadastros(); cadastros && cadastros->CadastroEstados)
        cadastros->CadastroEstados();
    m_estados->reler();
}

void AliquotasEstaduaisProdutos(std::int32_t AChaveProduto, std::int32_t AChaveRegistro)
{
    AbrirFormulario<TfrmAliquotasEstaduaisProdutos>(AChaveProduto, AChaveRegistro);
}
