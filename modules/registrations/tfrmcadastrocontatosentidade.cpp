/*
 * Edits the contacts of one person, whose key is kept in FEntidade. That key is used twice: as the
 * parameter that the contacts table is connected with, and as the value written into each contact
 * inserted here. The telephone fields share one list, which drives their binding, their typing
 * filter and their display format.
 */
#include "tfrmcadastrocontatosentidade.h"
#include "ui_tfrmcadastrocontatosentidade.h"

#include "entradasegura.h"
#include "filtronumeros.h"
#include "funcoesdados.h"
#include "permissoescadastros.h"
#include "untmetodosglobais.h"
#include "uobjconexaobanco.h"
#include "uorvikclientdataset.h"

#include <QApplication>
#include <QPushButton>

namespace {
const QString campoEntidade = QStringLiteral("NCHENTIDADE");
} // namespace

// The same key gives both base arguments: 0 also asks for a new record, while 15 opens contact 15.
// FEntidade is set after the base constructor has finished, so it cannot be relied on during that
// call.
TfrmCadastroContatosEntidade::TfrmCadastroContatosEntidade(QWidget *AOwner, int AChaveRegistro, int AChaveEntidade)
    : TfrmCadastroPadrao(AOwner, AChaveRegistro, AChaveRegistro == 0)
    , ui(std::make_unique<Ui::TfrmCadastroContatosEntidadeCorpo>())
    , FEntidade(AChaveEntidade)
{
    setWindowTitle(QStringLiteral("Contatos"));
    auto *corpo = new QWidget(pnlCadastro);
    ui->setupUi(corpo);
    pnlCadastro->layout()->addWidget(corpo);

    const QList<std::pair<QLineEdit *, const char *>> telefones{{ui->edtTelefone, "TTELEFONE"},
                                                                {ui->edtTelefoneComercial, "TTELEFONE_COMERCIAL"},
                                                                {ui->edtFax, "TFAX"},
                                                                {ui->edtCelular, "TCELULAR"}};
    for (const auto &[edicao, campo] : telefones) {
        Vincular(edicao, QString::fromLatin1(campo));
        FiltroNumeros::instalar(edicao, FiltroNumeros::Tipo::Inteiro);
    }
    Vincular(ui->edtRamal, QStringLiteral("TRAMAL"));
    Vincular(ui->edtEmail, QStringLiteral("TEMAIL"));
    Vincular(ui->memObservacoes, QStringLiteral("MOBSERVACOES"));

    Cadastro().ConectarTabela(QStringLiteral("TBD_Contatos.SQLCadastro"),
                              {AddParamInt(QStringLiteral("ENTIDADE"), FEntidade)}, false, false, cdsCadastro);
    // One right, that of writing persons, covers adding, changing and deleting their contacts.
    const bool permissao = PossuiPermissaoEscreverPessoa();
    AplicarPermissoes(permissao, permissao, permissao);
    // The list is captured by value because the lambda stays connected after the constructor's
    // local is gone; a reference would dangle. The fields are looked up by name at each call, not
    // kept as pointers.
    const auto formatar = [this, telefones] {
        QList<TField *> campos;
        for (const auto &[edicao, campo] : telefones)
            campos.append(cdsCadastro->FieldByName(QString::fromLatin1(campo)));
        FormatarCampos(campos, cfTelefone);
    };
    formatar();
    // The format is applied once now and again after each reload of the data.
    connect(cdsCadastro, &TClientDataSet::dadosRecarregados, this, formatar);
    ObterCamposSemValidarPreenchimento({ui->edtTelefone, ui->edtTelefoneComercial, ui->edtRamal, ui->edtFax,
                                        ui->edtCelular, ui->edtEmail, ui->memObservacoes});
    ColunasGrade({{QStringLiteral("CHAVE"), QStringLiteral("Código"), 0},
                  {QStringLiteral("TDESCRICAO"), QStringLiteral("Descrição"), 220},
                  {QStringLiteral("TTELEFONE"), QStringLiteral("Telefone"), 0},
                  {QStringLiteral("TCELULAR"), QStringLiteral("Celular"), 0},
                  {QStringLiteral("TEMAIL"), QStringLiteral("E-mail"), 0}});
}

TfrmCadastroContatosEntidade::~TfrmCadastroContatosEntidade() = default;

void TfrmCadastroContatosEntidade::cdsCadastroAfterInsert()
{
    TfrmCadastroPadrao::cdsCadastroAfterInsert();
    // Ties the new contact to the person; the form has no input for this field, so it must be
    // filled here.
    cdsCadastro->FieldByName(campoEntidade)->SetAsInteger(FEntidade);
}

void CadastroContatos(std::int32_t AChaveContato, std::int32_t AChaveEntidade)
{
    ExecutarEntrada([&] {
        TfrmCadastroContatosEntidade formulario(QApplication::activeWindow(), AChaveContato, AChaveEntidade);
        formulario.exec();
    });
}
