/*
 * Edits the services, with code, CNAE, price and remarks placed below the inherited fields. The
 * constructor binds each control to its field, fills the CNAE list for the session's company and
 * then connects the table. Money formatting of the price is applied once during construction and
 * again whenever the dataset reports a reload. New services start active.
 */
#include "tfrmcadastroservicos.h"

#include "permissoesvendas.h"

#include "abrirformulario.h"
#include "constantes.h"
#include "constanteswire.h"
#include "dmbelvane.h"
#include "filtronumeros.h"
#include "funcoesdados.h"
#include "listaconsulta.h"
#include "uobjconexaobanco.h"
#include "uobjinstancia.h"
#include "untmetodosglobais.h"
#include "uobjpesquisa.h"
#include "uorvikclientdataset.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {
const QString campoValor = QStringLiteral("NVALOR_SERVICO");
}

TfrmCadastroServicos::TfrmCadastroServicos(QWidget *AOwner, int aChaveRegistro, bool aNovoRegistro)
    : TfrmCadastroPadrao(AOwner, aChaveRegistro, aNovoRegistro)
{
    setWindowTitle(QStringLiteral("Cadastro de Serviços"));
    chkAtivo = CaixaNoCabecalho(QStringLiteral("Ativo"), QStringLiteral("LATIVO"));
    auto *corpo = new QWidget(pnlCadastro);
    auto *formulario = new QFormLayout(corpo);
    edtCodigo = new QLineEdit(corpo);
    edtCodigo->setObjectName(QStringLiteral("edtCodigoServico"));
    edtCodigo->setMaxLength(20);
    auto *cboCnae = new QComboBox(corpo);
    cboCnae->setObjectName(QStringLiteral("cboCNAE"));
    edtValor = new QLineEdit(corpo);
    edtValor->setObjectName(QStringLiteral("edtValorServico"));
    mmoObservacoes = new QPlainTextEdit(corpo);
    mmoObservacoes->setObjectName(QStringLiteral("mmoObservacoes"));
    formulario->addRow(QStringLiteral("Código do Serviço"), edtCodigo);
    formulario->addRow(QStringLiteral("CNAE"), cboCnae);
    formulario->addRow(QStringLiteral("Valor do Serviço"), edtValor);
    formulario->addRow(QStringLiteral("Observações"), mmoObservacoes);
    pnlCadastro->layout()->addWidget(corpo);

    // From here on the dataset and the controls are joined by field name alone, so a renamed
    // column must be changed here, in the CNAE list and in the grid as well.
    Vincular(edtCodigo, QStringLiteral("TCODIGO_SERVICO"));
    Vincular(cboCnae, QStringLiteral("NCHCNAE"));
    Vincular(edtValor, campoValor);
    Vincular(mmoObservacoes, QStringLiteral("MOBSERVACOES"));
    FiltroNumeros::instalar(edtValor, FiltroNumeros::Tipo::Decimal);
    // The CNAE codes linked to the session's company.
    m_cnaes = new ListaConsulta(cboCnae, cdsCadastro, QStringLiteral("NCHCNAE"),
                                QStringLiteral("TBD_VinculoEmpresaCNAES.SQLListaCNAEsVinculadasEmpresa"),
                                QStringLiteral("TCNAE"), QStringLiteral("CHAVE_CNAE"));
    // The company code is read once, as the form is built, so the list keeps to that company while
    // the form is open. It is opened ahead of the main table so that the entries are there for the
    // first record.
    m_cnaes->abrir({AddParamInt(QStringLiteral("EMPRESA"), dm->Instancia()->InformacoesEmpresa.Codigo)});
    // Code and remarks may be left blank.
    ObterCamposSemValidarPreenchimento({edtCodigo, mmoObservacoes});
    // Connected before the table is opened, so that later loads format the price again; the direct
    // call after ConectarTabela covers the first display whether or not the signal came.
    connect(cdsCadastro, &TClientDataSet::dadosRecarregados, this, &TfrmCadastroServicos::formatarValor);
    DefinirPesquisa([this] { TPesquisa::PesquisarServico(cdsCadastro); });
    Cadastro().ConectarTabela(QStringLiteral("TBD_Servicos.SQLCadastro"), {}, false, false, cdsCadastro);
    formatarValor();
    AplicarPermissoesVendas(this, "LSERVICOS_CADASTRAR", "LSERVICOS_ALTERAR", "LSERVICOS_EXCLUIR");
    ColunasGrade({{Wire::CampoChave, QStringLiteral("Código"), 0},
                  {QStringLiteral("TCODIGO_SERVICO"), QStringLiteral("Cód. Serviço"), 0},
                  {Ids::CampoDescricao, QStringLiteral("Descrição"), 300},
                  {campoValor, QStringLiteral("Valor do Serviço"), 0}});
}

// Looks the field up by name on each call instead of keeping a pointer from an earlier load.
void TfrmCadastroServicos::formatarValor()
{
    FormatarDinheiro({cdsCadastro->FieldByName(campoValor)});
}

void TfrmCadastroServicos::cdsCadastroAfterInsert()
{
    // The base handler goes first so that the active flag is set on top of its defaults.
    TfrmCadastroPadrao::cdsCadastroAfterInsert();
    cdsCadastro->FieldByName(QStringLiteral("LATIVO"))->SetAsInteger(1);
}

void CadastroServicos(std::int32_t AChaveRegistro, bool ANovoRegistro)
{
    AbrirFormulario<TfrmCadastroServicos>(AChaveRegistro, ANovoRegistro);
}
