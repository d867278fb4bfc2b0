/*
 * Registry form for system users, with their permission group, linked employee and password.
 * ControlarEdicao follows the dataset state and has dispor arrange the password boxes for
 * inserting, changing or just showing. On save, cdsCadastroBeforePost checks the login and the
 * typed password and holds the password in m_senhaPendente; cdsCadastroAfterPost then sends it to
 * the server, apart from the record. If the password belongs to the user of this session, the form
 * logs in again with it. The master user's record is kept from deletion, and its name and group
 * from change.
 */
#include "tfrmcadastrousuarios.h"
#include "ui_tfrmcadastrousuarios.h"

#include "abrirformulario.h"
#include "permissoescadastros.h"

#include "constantes.h"
#include "constanteswire.h"
#include "dmbelvane.h"
#include "excecoes.h"
#include "funcoesdados.h"
#include "listaconsulta.h"
#include "uobjconexaobanco.h"
#include "uobjinstancia.h"
#include "uobjmensagens.h"
#include "uobjmetodosrest.h"
#include "uobjusuario.h"
#include "uorvikclientdataset.h"
#include "untdll.h"
#include "untfuncoesprocedures.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"

#include <QEvent>
#include <QTimer>

#include <string>
#include <utility>

namespace {

const QString campoGrupo = QStringLiteral("NCHGRUPOPERMISSOES");
const QString campoFuncionario = QStringLiteral("NCHFUNCIONARIO");
const QString senhaOculta = QStringLiteral("********");
// Horizontal positions of the three places a password label and its edit can take; colocar picks
// one by index.
constexpr int colunas[] = {7, 142, 275};

// Asks the server to set the password; answers whether the current one was
// right.
bool definirSenha(int usuario, const QString &atual, const QString &nova)
{
    return TMetodosRest::RestToBln(QStringLiteral("TServerMethods/DefinirSenha"),
                                   {AddParamInt(usuario), AddParamStr(atual), AddParamStr(nova)}, true);
}

// Moves a label and its edit sideways together and keeps their height: column 1 puts both at x
// 142.
void colocar(QWidget *rotulo, QWidget *edicao, int coluna, bool visivel)
{
    rotulo->move(colunas[coluna], rotulo->y());
    edicao->move(colunas[coluna], edicao->y());
    rotulo->setVisible(visivel);
    edicao->setVisible(visivel);
}

} // namespace

TfrmCadastroUsuarios::TfrmCadastroUsuarios(QWidget *AOwner, int aChaveRegistro, bool aNovoRegistro)
    : TfrmCadastroPadrao(AOwner, aChaveRegistro, aNovoRegistro), ui(std::make_unique<Ui::TfrmCadastroUsuariosCorpo>())
{
    setWindowTitle(QStringLiteral("Cadastro de Usuários"));
    auto *corpo = new QWidget(pnlCadastro);
    ui->setupUi(corpo);
    pnlCadastro->layout()->addWidget(corpo);

    Vincular(ui->DBCheckBox1, QStringLiteral("LATIVO"));
    Vincular(ui->cboGrupoPermissoes, campoGrupo);
    Vincular(ui->cboFuncionario, campoFuncionario);
    // The helper gets the same combo and field that are bound above, so the three must be changed
    // together.
    m_grupos = new ListaConsulta(ui->cboGrupoPermissoes, cdsCadastro, campoGrupo,
                                 QStringLiteral("TBD_GruposPermissoes.SQLListaGrupoPermissoes"));
    m_funcionarios = new ListaConsulta(ui->cboFuncionario, cdsCadastro, campoFuncionario,
                                       QStringLiteral("TBD_CadastroEntidade.SQLListaFuncionarios"),
                                       QStringLiteral("DESCRICAO"));
    cdsCadastro->OnNewRecord = [](TClientDataSet &dataSet) {
        dataSet.FieldByName(QStringLiteral("LATIVO"))->SetAsInteger(1);
    };
    for (QLineEdit *senha : {ui->edtSenhaAtual, ui->edtSenha, ui->edtConfirmarSenha})
        senha->installEventFilter(this);
    // The signal is clicked and not toggled, so the setChecked(false) inside dispor does not call
    // ControlarEdicao again.
    connect(ui->chkAlterarSenha, &QCheckBox::clicked, this, [this] { executar([this] { ControlarEdicao(); }); });
    DefinirPesquisa([this] { TUsuario::PesquisarUsuarios(cdsCadastro); });
    // Both registries belong to other entries; a button waits for its entry.
    TMetodosConfiguracoes *configuracoes = DllConfiguracoes();
    ui->btnAdicionarGrupo->setEnabled(configuracoes && configuracoes->CadastroGrupoPermissoes);
    connect(ui->btnAdicionarGrupo, &QPushButton::clicked, this, [this] {
        executar([this] {
            // Neither pointer is tested here because the button is enabled only if both were set
            // when the form was built. The list is read again afterwards so that a group just
            // added can be chosen.
            DllConfiguracoes()->CadastroGrupoPermissoes(0, true);
            m_grupos->reler();
        });
    });
    ui->btnAdicionarFuncionario->setEnabled(DllCadastros()->CadastroFuncionarios != nullptr);
    connect(ui->btnAdicionarFuncionario, &QPushButton::clicked, this, [this] {
        executar([this] {
            DllCadastros()->CadastroFuncionarios();
            m_funcionarios->reler();
        });
    });

    ObterCamposSemValidarPreenchimento({ui->cboFuncionario});
    // ControlarEdicao uses the password boxes and both combos, so the body has to be complete
    // before the table is connected.
    Cadastro().ConectarTabela(QStringLiteral("TBD_Usuario.SQLCadastro"), {}, false, false, cdsCadastro);
    AplicarPermissoes(PossuiPermissaoCadastros(QStringLiteral("LUSUARIOS_CADASTRAR")),
                      PossuiPermissaoCadastros(QStringLiteral("LUSUARIOS_ALTERAR")),
                      PossuiPermissaoCadastros(QStringLiteral("LUSUARIOS_EXCLUIR")));
    m_grupos->abrir();
    m_funcionarios->abrir();
    ColunasGrade({{Wire::CampoChave, QStringLiteral("Código"), 0},
                  {Ids::CampoDescricao, QStringLiteral("Usuário"), 260}});
}

TfrmCadastroUsuarios::~TfrmCadastroUsuarios() = default;

// Compares the stored name, not the one being typed, so typing the master name into another user's
// record does not make it count as the master. A row being inserted has no stored name and is
// ruled out.
bool TfrmCadastroUsuarios::registroMaster() const
{
    return cdsCadastro->Active() && !cdsCadastro->IsEmpty() && cdsCadastro->State() != dsInsert
           && cdsCadastro->FieldByName(Ids::CampoDescricao)->OldValue().toString() == Ids::UsuarioMaster;
}

// False when there is no session information or when a row is being inserted, so only a saved
// record can match the logged user's key.
bool TfrmCadastroUsuarios::usuarioLogado() const
{
    const TInformacoesUsuarioLogado *logado = dm->Instancia() ? dm->Instancia()->InformacoesUsuario() : nullptr;
    return logado && cdsCadastro->State() != dsInsert && ChaveCadastro() == logado->Codigo();
}

void TfrmCadastroUsuarios::ControlarEdicao()
{
    const TDataSetState estado = cdsCadastro->State();
    const bool master = registroMaster();
    edtDescricao->setEnabled(!master);
    ui->cboGrupoPermissoes->setEnabled(!master);
    // Touches the button for the master record alone; for other users it stays as it was set
    // elsewhere. The master can be changed only from browsing, and only while logged in as the
    // master.
    if (master)
        btnAlterar->setEnabled(estado == dsBrowse && dm->Instancia() && dm->Instancia()->UsuarioMasterLogado());

    if (estado == dsInsert)
        dispor(ModoSenha::Inserindo);
    else if (estado == dsEdit && ui->chkAlterarSenha->isChecked())
        dispor(ModoSenha::Alterando);
    else
        dispor(ModoSenha::Mostrando);
}

// Can be called any number of times: the check box is brought up to date on each call, but boxes
// are moved and cleared only when the mode differs from m_modo. Without that early return, each
// run of ControlarEdicao would erase a password being typed.
void TfrmCadastroUsuarios::dispor(ModoSenha modo)
{
    const bool editando = cdsCadastro->State() == dsEdit;
    ui->chkAlterarSenha->setVisible(modo != ModoSenha::Inserindo && editando);
    // Leaving the change mode, by saving or cancelling, unticks the box, so the next edit starts
    // without a password change.
    if (modo != ModoSenha::Alterando)
        ui->chkAlterarSenha->setChecked(false);
    if (modo == m_modo)
        return;
    // What was typed goes whenever the layout changes.
    m_modo = modo;
    ui->edtSenhaAtual->clear();
    ui->edtConfirmarSenha->clear();
    switch (modo) {
    case ModoSenha::Inserindo:
        ui->lblSenha->setText(QStringLiteral("Senha"));
        colocar(ui->lblSenha, ui->edtSenha, 0, true);
        colocar(ui->lblConfirmarSenha, ui->edtConfirmarSenha, 1, true);
        // The current password shares column 0 with the new user's password, so it has to be
        // hidden here.
        colocar(ui->lblSenhaAtual, ui->edtSenhaAtual, 0, false);
        ui->edtSenha->clear();
        ui->edtSenha->setEnabled(true);
        break;
    case ModoSenha::Alterando:
        // The only layout that uses all three columns: current password, new password and
        // confirmation, from left to right.
        colocar(ui->lblSenhaAtual, ui->edtSenhaAtual, 0, true);
        ui->lblSenha->setText(QStringLiteral("Nova senha"));
        colocar(ui->lblSenha, ui->edtSenha, 1, true);
        colocar(ui->lblConfirmarSenha, ui->edtConfirmarSenha, 2, true);
        ui->edtSenha->clear();
        ui->edtSenha->setEnabled(true);
        break;
    case ModoSenha::Mostrando:
    case ModoSenha::Nenhum:
        ui->lblSenha->setText(QStringLiteral("Senha"));
        colocar(ui->lblSenha, ui->edtSenha, 0, true);
        colocar(ui->lblConfirmarSenha, ui->edtConfirmarSenha, 1, false);
        colocar(ui->lblSenhaAtual, ui->edtSenhaAtual, 0, false);
        // A placeholder only: no stored password ever reaches this form.
        ui->edtSenha->setText(senhaOculta);
        ui->edtSenha->setEnabled(false);
        break;
    }
}

bool TfrmCadastroUsuarios::eventFilter(QObject *objeto, QEvent *evento)
{
    auto *edicao = qobject_cast<QLineEdit *>(objeto);
    if (!edicao)
        return TfrmCadastroPadrao::eventFilter(objeto, evento);
    // Selecting is put off until pending events are done, because the mouse press that gave the
    // focus would otherwise place the cursor and undo the selection. Tying the timer to the edit
    // drops the call if the edit is destroyed first.
    if (evento->type() == QEvent::FocusIn)
        QTimer::singleShot(0, edicao, &QLineEdit::selectAll);
    if (evento->type() == QEvent::KeyPress && edicao == ui->edtConfirmarSenha
        && ui->edtConfirmarSenha->text() == senhaOculta) {
        ui->edtSenha->clear();
        ui->edtConfirmarSenha->clear();
    }
    // False lets the edit handle the event as usual; this filter only adds to it.
    return false;
}

void TfrmCadastroUsuarios::btnNovoClick()
{
    TfrmCadastroPadrao::btnNovoClick();
    // Needed besides the clearing in dispor, which leaves the boxes alone when the form is already
    // in the insert layout.
    ui->edtSenha->clear();
    ui->edtConfirmarSenha->clear();
}

void TfrmCadastroUsuarios::btnExcluirClick()
{
    if (registroMaster()) {
        TMensagens::Erro(QStringLiteral("Não é permitida a exclusão do usuário ") + QLatin1Char('\'')
                         + Ids::UsuarioMaster + QStringLiteral("'."));
        // Leaves by exception, so neither the deletion below nor the rest of the caller's click
        // handling goes ahead.
        throw EAbort(QString());
    }
    TfrmCadastroPadrao::btnExcluirClick();
}

// Ends the save. The checks in cdsCadastroBeforePost have no return after calling this, so they
// count on Abortar leaving by exception; clearing and focus therefore come before it.
void TfrmCadastroUsuarios::recusarSenha(QWidget *foco, bool limparAtual, const QString &mensagem)
{
    ui->edtSenha->clear();
    ui->edtConfirmarSenha->clear();
    if (limparAtual)
        ui->edtSenhaAtual->clear();
    Foco(foco);
    TMensagens::Abortar(mensagem);
}

void TfrmCadastroUsuarios::cdsCadastroBeforePost()
{
    TfrmCadastroPadrao::cdsCadastroBeforePost();
    // Emptied before any check, so a save that is refused leaves no password from an earlier
    // attempt for cdsCadastroAfterPost to send.
    m_senhaPendente = {};
    TField *login = cdsCadastro->FieldByName(Ids::CampoDescricao);
    // Asks for a user with this login, passing the record's own key so that saving a user under an
    // unchanged name is not taken for a duplicate. Any answer but 0 is another user's key and
    // stops the save.
    if (MetodoToInt(QStringLiteral("TBD_Usuario.SQLObterChaveUsuario"),
                    {AddParamStr(QStringLiteral("USUARIO"), login->AsString().trimmed()),
                     AddParamInt(QStringLiteral("CHAVE"), ChaveCadastro())})
        != 0) {
        Foco(edtDescricao);
        TMensagens::Abortar(QStringLiteral("Já existe outro usuário cadastrado com a mesma descrição"));
    }
    const bool inserindo = cdsCadastro->State() == dsInsert;
    // An edit without the box ticked ends here with m_senhaPendente empty, which tells
    // cdsCadastroAfterPost to leave the password as it is.
    if (!inserindo && !ui->chkAlterarSenha->isChecked())
        return;

    const QString senha = ui->edtSenha->text();
    // Catches a password made only of spaces, which the length check would accept. Trimming serves
    // this test alone: spaces around other characters are kept and counted.
    if (senha.trimmed().isEmpty())
        recusarSenha(ui->edtSenha, false, QStringLiteral("Senha inválida."));
    // Both limits are included: 6 and 8 characters pass, 5 and 9 are refused.
    if (senha.size() < 6 || senha.size() > 8)
        recusarSenha(ui->edtSenha, false, QStringLiteral("A senha deve ter entre 6 (seis) e 8 (oito) caracteres."));
    if (senha != ui->edtConfirmarSenha->text())
        recusarSenha(inserindo ? ui->edtSenha : ui->edtSenhaAtual, true,
                     QStringLiteral("A senha e a confirmação não estão iguais."));
    if (inserindo)
        cdsCadastro->FieldByName(QStringLiteral("DDATAHORA_CADASTRO"))->SetAsDateTime(DataHoraServidor());
    // The password goes to the server only once the record is saved: a
    // save that fails leaves the old one in place.
    m_senhaPendente = {inserindo ? QString() : ui->edtSenhaAtual->text(), senha, inserindo};
    login->SetAsString(login->AsString().trimmed());
}

void TfrmCadastroUsuarios::cdsCadastroAfterPost()
{
    TfrmCadastroPadrao::cdsCadastroAfterPost();
    // Takes the password out of the member in one step, so it is sent at most once and does not
    // stay in the form, whichever way this method ends.
    const SenhaPendente pendente = std::exchange(m_senhaPendente, SenhaPendente{});
    ui->edtSenhaAtual->clear();
    ui->edtConfirmarSenha->clear();
    if (pendente.nova.isEmpty())
        return;
    // The server checks the current password as a login does.
    if (!definirSenha(ChaveCadastro(), pendente.atual, pendente.nova)) {
        // The record is already saved at this point, so the failure is reported and not turned
        // into an abort.
        TMensagens::Erro(pendente.novoUsuario
                             ? QStringLiteral("O usuário foi gravado, mas não foi possível definir a sua senha.")
                             : QStringLiteral("O usuário foi gravado, mas a senha não foi alterada: a senha atual "
                                              "informada está incorreta."));
        // Stops before the new login, which would use a password the server has not accepted.
        return;
    }
    // The session's own password changed: its next requests must carry the
    // new one.
    if (usuarioLogado())
        entrarDeNovo(TextoRecebido(DllConfiguracoes()->GetUsuarioLogado()), pendente.nova);
}

void TfrmCadastroUsuarios::entrarDeNovo(const QString &login, const QString &senha)
{
    // The two strings are named variables because the call receives bare pointers into them, which
    // must stay valid until it returns.
    const std::u16string u = login.toStdU16String(), s = senha.toStdU16String();
    if (!DllConfiguracoes()->AcessoSistema(u.c_str(), s.c_str()))
        TMensagens::Erro(QStringLiteral("A senha foi alterada; entre no sistema novamente com a nova senha."));
}

void CadastroUsuarios()
{
    AbrirFormulario<TfrmCadastroUsuarios>();
}
