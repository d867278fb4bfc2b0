/*
 * Builds the registry screen for absence reasons; nearly all its behaviour comes from the standard
 * registry form, and the constructor only adds fields, bindings, grid columns and permissions.
 */
#include "tfrmcadastromotivosfalta.h"
#include "constantes.h"
#include "constanteswire.h"
#include "ui_tfrmcadastromotivosfalta.h"

#include "abrirformulario.h"
#include "grupoopcoes.h"
#include "permissoesfuncionarios.h"
#include "uobjconexaobanco.h"
#include "uorvikclientdataset.h"

TfrmCadastroMotivosFalta::TfrmCadastroMotivosFalta(QWidget *AOwner, int aChaveRegistro, bool aNovoRegistro)
    : TfrmCadastroPadrao(AOwner, aChaveRegistro, aNovoRegistro), ui(std::make_unique<Ui::TfrmCadastroMotivosFaltaCorpo>())
{
    setWindowTitle(QStringLiteral("Cadastro de motivos de falta"));
    auto *corpo = new QWidget(pnlCadastro);
    ui->setupUi(corpo);
    pnlCadastro->layout()->addWidget(corpo);
    // The two lists pair by position: the record stores "0" for "Não justificada" and "1" for
    // "Justificada".
    ui->rdgTipoFalta->definirOpcoes({QStringLiteral("Não justificada"), QStringLiteral("Justificada")},
                                    {QStringLiteral("0"), QStringLiteral("1")});
    Vincular(ui->rdgTipoFalta, QStringLiteral("NTIPOFALTA"));
    Vincular(ui->edtDescricaoPonto, QStringLiteral("TDESCRICAO_PONTO"));
    Vincular(ui->chkFolga, QStringLiteral("LFOLGA"));
    Cadastro().ConectarTabela(QStringLiteral("TBD_MotivosFalta.SQLCadastro"), {}, false, false, cdsCadastro);
    // The grid would otherwise show the stored code; a record holding 1 reads "Justificada". The
    // captions come from the radio group, so they are written only once. This follows the
    // connection to the table, since the field must exist to take the handler.
    cdsCadastro->FieldByName(QStringLiteral("NTIPOFALTA"))->OnGetText = [this](const TField &campo) {
        return ui->rdgTipoFalta->legendaDe(campo.AsString());
    };
    ColunasGrade({{Wire::CampoChave, QStringLiteral("Código"), 0},
                  {Ids::CampoDescricao, QStringLiteral("Descrição"), 260},
                  {QStringLiteral("NTIPOFALTA"), QStringLiteral("Tipo de falta"), 0},
                  {QStringLiteral("TDESCRICAO_PONTO"), QStringLiteral("Descrição na folha de ponto"), 0}});
    AplicarPermissoesFuncionarios(this, "LMOTIVOSFALTA_CADASTRAR", "LMOTIVOSFALTA_ALTERAR", "LMOTIVOSFALTA_EXCLUIR");
}

// Defined where the Ui type is complete, as the unique_ptr requires.
TfrmCadastroMotivosFalta::~TfrmCadastroMotivosFalta() = default;

void CadastroMotivosFalta()
{
    AbrirFormulario<TfrmCadastroMotivosFalta>();
}
