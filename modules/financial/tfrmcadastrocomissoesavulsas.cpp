/*
 * Registers one-off commissions on top of the common registry form, building its extra widgets in
 * code. The value and the authorised box are bound to dataset fields, while the date and the
 * closed box are filled by ControlarEdicao, and the date is written back just before the post.
 * Names of people are calculated fields, looked up by key and cached in the form. Financial
 * permissions decide which operations are open and who may authorise.
 */
#include "tfrmcadastrocomissoesavulsas.h"

#include "permissoesfinanceiro.h"

#include "abrirformulario.h"
#include "constanteswire.h"
#include "dmbelvane.h"
#include "filtronumeros.h"
#include "funcoesdados.h"
#include "uobjcomissao.h"
#include "uobjentidades.h"
#include "uobjinstancia.h"
#include "untfuncoesprocedures.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"
#include "uorvikclientdataset.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

const QString campoFuncionario = QStringLiteral("NCHFUNCIONARIO");
const QString campoFechamento = QStringLiteral("NCHFECHAMENTO_COMISSAO");
const QString campoData = QStringLiteral("DDATA_COMISSAO");
const QString campoValor = QStringLiteral("NVALOR_COMISSAO");
const QString campoAutorizado = QStringLiteral("LAUTORIZADO");
const QString campoUsuario = QStringLiteral("NCHUSUARIO_AUTORIZACAO");
// The CLC_ fields are created on the dataset by this form and filled in OnCalcFields.
const QString calcFuncionario = QStringLiteral("CLC_FUNCIONARIO");
const QString calcFechada = QStringLiteral("CLC_FECHADA");
const QString calcUsuario = QStringLiteral("CLC_USUARIO_AUTORIZACAO");

// A new record counts as being edited too, so callers need not test for insertion separately.
bool editando(const TClientDataSet *dados)
{
    return dados->State() == dsEdit || dados->State() == dsInsert;
}

} // namespace

TfrmCadastroComissoesAvulsas::TfrmCadastroComissoesAvulsas(QWidget *AOwner, int aChaveRegistro, bool aNovoRegistro)
    : TfrmCadastroPadrao(AOwner, aChaveRegistro, aNovoRegistro)
{
    setWindowTitle(QStringLiteral("Comissões avulsas"));
    // The header names the person: the key and the name, chosen by search.
    if (auto *rotulo = findChild<QLabel *>(QStringLiteral("lblDescricao")))
        rotulo->setText(QStringLiteral("Funcionário"));
    btnEscolherEntidade = new QToolButton(this);
    btnEscolherEntidade->setObjectName(QStringLiteral("btnEscolherEntidade"));
    btnEscolherEntidade->setText(QStringLiteral("..."));
    btnEscolherEntidade->setToolTip(QStringLiteral("Escolher o funcionário"));
    // Passing columnCount() as the column puts the button in a new last column, beside the header
    // fields of row 1.
    if (auto *cabecalho = qobject_cast<QGridLayout *>(findChild<QWidget *>(QStringLiteral("pnlCabecalho"))->layout()))
        cabecalho->addWidget(btnEscolherEntidade, 1, cabecalho->columnCount());

    auto *corpo = new QWidget(pnlCadastro);
    auto *layout = new QFormLayout(corpo);
    dtpDataComissao = new QDateEdit(corpo);
    dtpDataComissao->setObjectName(QStringLiteral("dtpDataComissao"));
    dtpDataComissao->setCalendarPopup(true);
    dtpDataComissao->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edtValorComissao = new QLineEdit(corpo);
    edtValorComissao->setObjectName(QStringLiteral("edtValorComissao"));
    edtValorComissao->setAlignment(Qt::AlignRight);
    FiltroNumeros::instalar(edtValorComissao, FiltroNumeros::Tipo::Decimal);
    chkAutorizada = new QCheckBox(QStringLiteral("Autorizada"), corpo);
    chkAutorizada->setObjectName(QStringLiteral("chkAutorizada"));
    // Not bound to a field: it mirrors whether the record has a closing key, and ControlarEdicao
    // keeps it disabled.
    chkComissaoFechada = new QCheckBox(QStringLiteral("Comissão fechada"), corpo);
    chkComissaoFechada->setObjectName(QStringLiteral("chkComissaoFechada"));
    txtUsuarioAutorizacao = new QLabel(corpo);
    txtUsuarioAutorizacao->setObjectName(QStringLiteral("txtUsuarioAutorizacao"));
    layout->addRow(QStringLiteral("Data da comissão"), dtpDataComissao);
    layout->addRow(QStringLiteral("Valor base da comisão"), edtValorComissao);
    layout->addRow(chkAutorizada);
    layout->addRow(txtUsuarioAutorizacao);
    layout->addRow(chkComissaoFechada);
    pnlCadastro->layout()->addWidget(corpo);

    Vincular(edtValorComissao, campoValor);
    Vincular(chkAutorizada, campoAutorizado);
    ObterCamposSemValidarPreenchimento({chkAutorizada, chkComissaoFechada, dtpDataComissao});

    // Added before ConectarTabela, so that the company is already among the parameters when the
    // query is connected.
    cdsCadastro->Parametros().Add(AddParamInt(QStringLiteral("EMPRESA"), dm->Instancia()->InformacoesEmpresa.Codigo));
    Cadastro().ConectarTabela(QStringLiteral("TBD_ComissoesAvulsas.SQLCadastro"), {}, false, false, cdsCadastro);
    CriarCampoCalculado(cdsCadastro, calcFuncionario, ftString, 250);
    CriarCampoCalculado(cdsCadastro, calcFechada, ftBoolean, 0);
    CriarCampoCalculado(cdsCadastro, calcUsuario, ftString, 250);
    // Recalculates the three derived fields from the record's keys. The names go through the
    // caches in Nome, so that repeated keys do not cost a server query each time.
    cdsCadastro->OnCalcFields = [this](TClientDataSet &dados) {
        dados.FieldByName(calcFuncionario)
            ->SetAsString(Nome(m_funcionarios, QStringLiteral("TBD_CadastroEntidade.SQLDescricao"),
                               dados.FieldByName(campoFuncionario)->AsInteger()));
        // A commission is closed once it holds the key of a closing; 0, which an empty field also
        // reads as, means open.
        dados.FieldByName(calcFechada)->SetAsBoolean(dados.FieldByName(campoFechamento)->AsInteger() != 0);
        // The text depends on the authorised flag and not on the user key, because unticking the
        // box leaves that key in the record.
        dados.FieldByName(calcUsuario)
            ->SetAsString(dados.FieldByName(campoAutorizado)->AsBoolean()
                              ? QStringLiteral("Autorizado por ")
                                    + Nome(m_usuarios, QStringLiteral("TBD_Usuario.SQLDescricao"),
                                           dados.FieldByName(campoUsuario)->AsInteger())
                              : QString());
    };
    // Run once now and again after every reload, so that the money format is also set on the
    // fields as they stand after the reload. The lambda is copied into the connection, as the
    // local one ends with the constructor.
    const auto formatar = [this] { FormatarCampos({cdsCadastro->FieldByName(campoValor)}, cfDinheiro); };
    formatar();
    connect(cdsCadastro, &TClientDataSet::dadosRecarregados, this, [formatar] { formatar(); });
    // The header shows the person; only the search changes it.
    Vincular(edtCodigo, campoFuncionario);
    Vincular(edtDescricao, calcFuncionario);
    ColunasGrade({{Wire::CampoChave, QStringLiteral("Código"), 0},
                  {calcFuncionario, QStringLiteral("Funcionário"), 240},
                  {campoData, QStringLiteral("Data da comissão"), 0},
                  {campoValor, QStringLiteral("Valor da comissão"), 0}});
    DefinirPesquisa([this] { TComissoesAvulsas::PesquisarComissoesAvulsas(cdsCadastro); });

    AplicarPermissoes(PossuiPermissaoFinanceiro(QStringLiteral("LCOMISSAO_AVULSA_CADASTRAR")),
                      PossuiPermissaoFinanceiro(QStringLiteral("LCOMISSAO_AVULSA_ALTERAR")),
                      PossuiPermissaoFinanceiro(QStringLiteral("LCOMISSAO_AVULSA_EXCLUIR")));
    // Must be read before the ControlarEdicao call at the end of the constructor, which uses it to
    // enable the authorised box.
    FPermissaoAutorizar = PossuiPermissaoFinanceiro(QStringLiteral("LCOMISSAO_AVULSA_APROVAR"));

    connect(btnEscolherEntidade, &QToolButton::clicked, this, [this] { executar([this] { btnEscolherEntidadeClick(); }); });
    // Who ticks the box is who authorises (the server records it so).
    connect(chkAutorizada, &QCheckBox::clicked, this, [this](bool marcado) {
        executar([this, marcado] {
            if (marcado && editando(cdsCadastro))
                cdsCadastro->FieldByName(campoUsuario)->SetAsInteger(dm->Instancia()->InformacoesUsuario()->Codigo());
        });
    });
    ControlarEdicao();
}

// Returns the name for a key, asking the server only the first time and keeping the answer in the
// map passed in. Ten rows of the same person cost one query. Staff and users need separate maps,
// because the same number can be a key in both. Key 0 means nobody and gives an empty name without
// a query. Empty answers are kept as well, and a name changed elsewhere shows only in a newly
// opened form.
QString TfrmCadastroComissoesAvulsas::Nome(QHash<int, QString> &nomes, const QString &consulta, int chave)
{
    if (chave == 0)
        return {};
    auto it = nomes.constFind(chave);
    if (it == nomes.constEnd())
        it = nomes.insert(chave, MetodoToStr(consulta, {AddParamInt(QString(Wire::CampoChave), chave)}));
    return it.value();
}

void TfrmCadastroComissoesAvulsas::btnEscolherEntidadeClick()
{
    // Outside insertion or editing there is no record open for writing, so the search is not even
    // shown.
    if (!editando(cdsCadastro))
        return;
    // Limits the search to employees and self-employed people. The result is a list, of which only
    // the first key is used; an empty list leaves the current person in place.
    const TMatrizInteiro escolhidos = TCadastroEntidade::PesquisarEntidade(nullptr, {teFuncionario, teAutonomos});
    if (!escolhidos.isEmpty())
        cdsCadastro->FieldByName(campoFuncionario)->SetAsInteger(escolhidos.first());
}

// Brings the unbound widgets into line with the current record and the dataset state. It has to
// run whenever either changes, as nothing else refreshes the date, the authoriser text or the
// closed box.
void TfrmCadastroComissoesAvulsas::ControlarEdicao()
{
    // The date editor is still null if this is called before the constructor has built the
    // widgets.
    if (!dtpDataComissao)
        return;
    // Worked out first because the lines below read fields only when there is a record to read.
    const bool vazio = !cdsCadastro->Active() || cdsCadastro->IsEmpty();
    const bool inserindo = cdsCadastro->State() == dsInsert;
    const bool emEdicao = editando(cdsCadastro);
    // A new or missing record shows the server's current date, so a wrong clock on the workstation
    // does not matter; an existing one shows its own date.
    dtpDataComissao->setDate(vazio || inserindo ? DataHoraServidor().date()
                                                : cdsCadastro->FieldByName(campoData)->AsDateTime().date());
    dtpDataComissao->setEnabled(emEdicao);
    // The person is changed only through the search button, which writes the key; typing here
    // could put a key and a name that do not match.
    edtCodigo->setReadOnly(true);
    edtDescricao->setReadOnly(true);
    btnEscolherEntidade->setEnabled(emEdicao);
    txtUsuarioAutorizacao->setVisible(!vazio && cdsCadastro->FieldByName(campoAutorizado)->AsBoolean());
    // The calculated fields come once the dataset has opened.
    const TField *usuario = cdsCadastro->FindField(calcUsuario);
    txtUsuarioAutorizacao->setText(vazio || !usuario ? QString() : usuario->AsString());
    // Both conditions are needed: a user without the approval permission can still edit the rest
    // of the record.
    chkAutorizada->setEnabled(emEdicao && FPermissaoAutorizar);
    chkComissaoFechada->setChecked(!vazio && cdsCadastro->FieldByName(campoFechamento)->AsInteger() != 0);
    chkComissaoFechada->setEnabled(false);
}

void TfrmCadastroComissoesAvulsas::cdsCadastroBeforePost()
{
    // The date editor has no binding, so this is the step that stores its value, as the start of
    // the chosen day. It comes before the base handler, which then already sees the final date.
    cdsCadastro->FieldByName(campoData)->SetAsDateTime(dtpDataComissao->date().startOfDay());
    TfrmCadastroPadrao::cdsCadastroBeforePost();
}

void ComissoesAvulsas()
{
    AbrirFormulario<TfrmCadastroComissoesAvulsas>();
}
