/*
 * Edits the outgoing mail accounts and sends a test message through a stored one. The password box
 * is deliberately not bound to its field: cdsCadastroBeforePost copies a typed password into the
 * record, and cdsCadastroAfterPost and ControlarEdicao empty the box again. The test hands the
 * server the account's key and a recipient, so it needs a saved record that is not being edited.
 */
#include "tfrmcadastrocontasemail.h"
#include "ui_tfrmcadastrocontasemail.h"

#include "abrirformulario.h"
#include "cadastrosconstantes.h"
#include "permissoescadastros.h"

#include "constantes.h"
#include "constanteswire.h"
#include "filtronumeros.h"
#include "uobjconexaobanco.h"
#include "uobjmensagens.h"
#include "uobjmetodosrest.h"
#include "uorvikclientdataset.h"
#include "untfuncoesprocedures.h"
#include "untmetodosglobais.h"

#include <QPushButton>
#include <QLabel>

namespace {
// The SMTP client's TLS modes, in their order.
const char *const modosTLS[] = {"Sem suporte a TLS", "TLS Implícito", "Requer TLS", "TLS Explícito"};
}

TfrmCadastroContasEmail::TfrmCadastroContasEmail(QWidget *AOwner, int aChaveRegistro, bool aNovoRegistro)
    : TfrmCadastroPadrao(AOwner, aChaveRegistro, aNovoRegistro)
    , ui(std::make_unique<Ui::TfrmCadastroContasEmailCorpo>())
{
    setWindowTitle(QStringLiteral("Cadastro de contas de e-mail"));
    auto *corpo = new QWidget(pnlCadastro);
    ui->setupUi(corpo);
    pnlCadastro->layout()->addWidget(corpo);
    if (auto *rotulo = findChild<QLabel *>(QStringLiteral("lblDescricao")))
        rotulo->setText(QStringLiteral("Nome da conta"));
    // The position in modosTLS is stored as the item's data, so "Requer TLS" carries 2. An empty
    // text would be skipped without shifting the numbers of the others, which is why the data and
    // not the row in the combo tells the mode.
    for (qsizetype modo = 0; modo < qsizetype(std::size(modosTLS)); ++modo) {
        const QString texto = QString::fromUtf8(modosTLS[modo]);
        if (!texto.isEmpty())
            ui->cboTipoTLS->addItem(texto, QVariant(qlonglong(modo)));
    }
    // A combo selects its first item as soon as one is added; this takes that choice back, so no
    // mode looks chosen before a record supplies one.
    ui->cboTipoTLS->setCurrentIndex(-1);
    FiltroNumeros::instalar(ui->edtPorta, FiltroNumeros::Tipo::Inteiro);

    Vincular(ui->edtEnderecoEmail, QStringLiteral("TEMAIL"));
    Vincular(ui->edtServidorSMTP, QStringLiteral("TSERVIDOR_SMTP"));
    Vincular(ui->edtPorta, QStringLiteral("NPORTA"));
    Vincular(ui->edtNomeUsuario, QStringLiteral("TNOME_USUARIO"));
    Vincular(ui->chkExigirLogonSPA, QStringLiteral("LEXIGIR_LOGON_SPA"));
    Vincular(ui->chkUsaSSL, QStringLiteral("LSSL"));
    Vincular(ui->cboTipoTLS, QStringLiteral("NTIPO_TLS"));
    connect(ui->btnTestarEnvio, &QPushButton::clicked, this, [this] { executar([this] { btnTestarEnvioClick(); }); });

    Cadastro().ConectarTabela(QStringLiteral("TBD_ContasEMail.SQLCadastro"), {}, false, false, cdsCadastro);
    ColunasGrade({{Wire::CampoChave, QStringLiteral("Código"), 0},
                  {Ids::CampoDescricao, QStringLiteral("Nome da conta"), 200},
                  {QStringLiteral("TEMAIL"), QStringLiteral("Endereço de e-mail"), 200}});
    AplicarPermissoes(PossuiPermissaoCadastros(CadastrosIds::ContasEmailCadastrar),
                      PossuiPermissaoCadastros(CadastrosIds::ContasEmailAlterar),
                      PossuiPermissaoCadastros(CadastrosIds::ContasEmailExcluir));
    validarDescricaoRepetida = true;
}

TfrmCadastroContasEmail::~TfrmCadastroContasEmail() = default;

void TfrmCadastroContasEmail::ControlarEdicao()
{
    const bool editando = cdsCadastro->State() == dsInsert || cdsCadastro->State() == dsEdit;
    // Outside editing the box is emptied, so that a password typed and then cancelled is not
    // carried into the next edit.
    if (!editando)
        ui->EdtSenhaUsuario->clear();
    ui->EdtSenhaUsuario->setReadOnly(!editando);
    // The test uses the account as the server keeps it.
    ui->btnTestarEnvio->setEnabled(!editando && ChaveCadastro() != 0);
}

void TfrmCadastroContasEmail::cdsCadastroBeforePost()
{
    // The base class goes first, so its own handling is done before the password is looked at.
    TfrmCadastroPadrao::cdsCadastroBeforePost();
    const QString senha = ui->EdtSenhaUsuario->text();
    if (senha.isEmpty()) {
        // Only a new account needs one; another keeps the stored one.
        if (cdsCadastro->State() == dsInsert) {
            Foco(ui->EdtSenhaUsuario);
            TMensagens::Abortar(QStringLiteral("Favor preencher os campo obrigatórios."));
        }
        return;
    }
    // The text goes in as typed, without trimming, as spaces may belong to a password.
    cdsCadastro->FieldByName(QStringLiteral("TSENHA_USUARIO"))->SetAsString(senha);
}

void TfrmCadastroContasEmail::cdsCadastroAfterPost()
{
    TfrmCadastroPadrao::cdsCadastroAfterPost();
    // Runs after the record is posted; when cdsCadastroBeforePost stops the post, this does not
    // run and the typed text is left for another try.
    ui->EdtSenhaUsuario->clear();
}

void TfrmCadastroContasEmail::btnTestarEnvioClick()
{
    QString destinatario;
    // If the box returns false the test ends here, before the server is called.
    if (!BoxTexto(QStringLiteral("Teste de e-mail"), QStringLiteral("E-mail destinatário"), destinatario, 400))
        return;
    if (TMetodosRest::RestToBln(QStringLiteral("TdmServerEmail\\TestarEmail"),
                                {AddParamInt(ChaveCadastro()), AddParamStr(destinatario)}))
        TMensagens::Avisar(QStringLiteral("Teste de envio de e-mail efetuado com sucesso."));
    else
        TMensagens::Erro(QStringLiteral("Não foi possível enviar o e-mail de teste. Verifique os dados da conta e se "
                                        "o servidor SMTP está acessível."));
}

void CadastroContasEMail()
{
    AbrirFormulario<TfrmCadastroContasEmail>();
}
