/*
 * Edits one permission group on top of the generic registration form: the constructor puts the
 * group's own body into the base panel, ties the dataset to the key it receives and applies the
 * user's permissions. ControlarEdicao decides when the full-control box takes ticks, and
 * btnGravarClick adds the permission rows after a new group is saved. CadastroGrupoPermissoes
 * checks the permission before any form is built, then runs it modally.
 */
#include "tfrmgrupopermissoes.h"
#include "ui_tfrmgrupopermissoes.h"

#include "acessoconfiguracoes.h"
#include "configuracoesconstantes.h"
#include "dmbelvane.h"
#include "entradasegura.h"
#include "uobjconexaobanco.h"
#include "uobjinstancia.h"
#include "uobjmensagens.h"
#include "uobjpermissoes.h"
#include "untmetodosglobais.h"
#include "uorvikclientdataset.h"

#include <QApplication>
#include <QLayout>

using namespace IdsConfiguracoes;

TfrmGrupoPermissoes::TfrmGrupoPermissoes(QWidget *AOwner, int aChaveGrupo, bool aNovoRegistro)
    : TfrmCadastroPadrao(AOwner, aChaveGrupo, aNovoRegistro), ui(std::make_unique<Ui::TfrmGrupoPermissoesCorpo>())
{
    setWindowTitle(QStringLiteral("Grupo de permissões"));
    auto *corpo = new QWidget(pnlCadastro);
    ui->setupUi(corpo);
    pnlCadastro->layout()->addWidget(corpo);

    // The group it is opened on; a new group shows once saved.
    Cadastro().ConectarTabela(QLatin1String(CadastroGruposPermissoes),
                              {AddParamInt(QLatin1String(CampoChave), aChaveGrupo)}, false, false, cdsCadastro);
    const bool criar = PossuiPermissaoConfiguracoes(QLatin1String(PermissaoCriarGrupo));
    AplicarPermissoes(criar, criar, PossuiPermissaoConfiguracoes(QStringLiteral("LPERMISSOES_ACESSAR")));
    Vincular(ui->chkControleTotal, QLatin1String(CampoControleTotal));
    ColunasGrade({{QLatin1String(CampoChave), QStringLiteral("Código"), 0},
                  {QLatin1String(CampoDescricao), QStringLiteral("Descrição"), 260},
                  {QLatin1String(CampoControleTotal), QStringLiteral("Controle total"), 0}});
    // Virtual calls made while the base constructor runs do not reach this override, so the box
    // gets its first state here, once the body and the dataset exist.
    ControlarEdicao();
}

TfrmGrupoPermissoes::~TfrmGrupoPermissoes() = default;

void TfrmGrupoPermissoes::ControlarEdicao()
{
    // Full control grants everything: only who holds everything grants it.
    const TInstancia *sessao = dm ? dm->Instancia() : nullptr;
    // Without dm or a session administrador ends up false; a session without user information can
    // still pass as master.
    const TInformacoesUsuarioLogado *usuario = sessao ? sessao->InformacoesUsuario() : nullptr;
    const bool administrador = sessao && (sessao->UsuarioMasterLogado() || (usuario && usuario->ControleTotal()));
    const TDataSetState estado = cdsCadastro->State();
    ui->chkControleTotal->setEnabled(administrador && (estado == dsInsert || estado == dsEdit));
}

void TfrmGrupoPermissoes::btnGravarClick()
{
    // Read before the base saves, because saving can end the dsInsert state and a new group could
    // then no longer be told from an edited one.
    const bool inserindo = cdsCadastro->State() == dsInsert;
    TfrmCadastroPadrao::btnGravarClick();
    // The key is asked for only after the save, and an exception from the base skips this step.
    if (inserindo)
        TGruposPermissoes::CriarRegistrosPermissoes(ChaveCadastro());
}

void CadastroGrupoPermissoes(std::int32_t aChaveGrupo, bool aNovoGrupo)
{
    ExecutarEntrada([aChaveGrupo, aNovoGrupo] {
        if (!PossuiPermissaoConfiguracoes(QLatin1String(PermissaoCriarGrupo))) {
            TMensagens::Erro(QStringLiteral("Você não possui permissão para acessar o cadastro de grupos de permissões."));
            return;
        }
        TfrmGrupoPermissoes formulario(QApplication::activeWindow(), aChaveGrupo, aNovoGrupo);
        formulario.exec();
    });
}
