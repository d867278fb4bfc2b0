/*
 * Lets the user edit one employee's papers through the dataset of the base registry form. Five
 * controls are bound to fields with Vincular, while the two date pickers are carried by hand:
 * MostrarRegistro fills them from the record and cdsCadastroBeforePost writes them back. Signals
 * of the dataset lead to MostrarRegistro, which also settles, through MostrarTipo and
 * MostrarVencimento, which boxes are visible. A new record gets its employee and type in
 * cdsCadastroAfterInsert.
 */
#include "tfrmdocsexamesvacinasfuncionarios.h"
#include "constantes.h"
#include "constanteswire.h"
#include "ui_tfrmdocsexamesvacinasfuncionarios.h"

#include "comboconsulta.h"
#include "uobjconexaobanco.h"
#include "untfuncoesprocedures.h"
#include "untmetodosglobais.h"
#include "unttiposfuncionario.h"
#include "uobjmensagens.h"
#include "uorvikclientdataset.h"

#include <QCheckBox>

namespace {
const QString campoTipo = QStringLiteral("NTIPO");
const QString campoData = QStringLiteral("DDATA_DOCUMENTO");
const QString campoVencimento = QStringLiteral("DDATA_VENCIMENTO");
const QString campoControlar = QStringLiteral("LCONTROLAR_VENCIMENTO");
// Indexed directly by the type's number, so the order here must follow the values from
// tdeDocumento to tdeVacina, and a type added to that range needs its name here too.
const QString tiposDocumentosExames[] = {QStringLiteral("Documento"), QStringLiteral("Exame"), QStringLiteral("Vacina")};
} // namespace

TfrmDocsExamesVacinasFuncionarios::TfrmDocsExamesVacinasFuncionarios(QWidget *AOwner, int AChaveFuncionario,
                                                                     int AChaveRegistro, bool ASomenteDocumentos)
    : TfrmCadastroPadrao(AOwner, AChaveRegistro, AChaveRegistro == 0)
    , ui(std::make_unique<Ui::TfrmDocsExamesVacinasFuncionariosCorpo>())
    , m_chaveFuncionario(AChaveFuncionario)
    , m_somenteDocumentos(ASomenteDocumentos)
{
    setWindowTitle(QStringLiteral("Documentos/Exames/Vacinas do Funcionário"));
    auto *corpo = new QWidget(pnlCadastro);
    ui->setupUi(corpo);
    pnlCadastro->layout()->addWidget(corpo);
    // Each item carries its type number as data, which MostrarTipo reads back, so the visible text
    // plays no part in the logic.
    for (int tipo = tdeDocumento; tipo <= tdeVacina; ++tipo)
        ui->cboTipo->addItem(tiposDocumentosExames[tipo], QVariant(qlonglong(tipo)));
    m_funcionarios = std::make_unique<ComboConsulta>(ui->cboFuncionario,
                                                  QStringLiteral("TBD_CadastroEntidade.SQLListaFuncionarios"),
                                                  QStringLiteral("DESCRICAO"));
    m_tiposDocumento = std::make_unique<ComboConsulta>(ui->cboTipoDocumento, QStringLiteral("TBD_TiposDocPessoa.SQLCadastro"),
                                                    Ids::CampoDescricao);
    m_funcionarios->Abrir({AddParamInt(QStringLiteral("TODOS"), 0)});
    m_tiposDocumento->Abrir();
    Vincular(ui->cboFuncionario, QStringLiteral("NCHFUNCIONARIO"));
    Vincular(ui->cboTipo, campoTipo);
    Vincular(ui->chkControlarVencimento, campoControlar);
    Vincular(ui->cboTipoDocumento, QStringLiteral("NCHTIPO_DOC_PESSOA"));
    Vincular(ui->edtNumeroDocumento, QStringLiteral("TNUMERO_DOCUMENTO"));

    connect(ui->cboTipo, &QComboBox::currentIndexChanged, this, &TfrmDocsExamesVacinasFuncionarios::MostrarTipo);
    // QCheckBox emits clicked for the user's action but not for setChecked, so showing a record
    // whose box is ticked does not run the handler that proposes a due date.
    connect(ui->chkControlarVencimento, &QCheckBox::clicked, this,
            [this](bool marcado) { executar([this, marcado] { chkControlarVencimentoClick(marcado); }); });
    // Connected before ConectarTabela below, so changes signalled while the table is being opened
    // already reach the pickers.
    connect(cdsCadastro, &TClientDataSet::registroAtualMudou, this, &TfrmDocsExamesVacinasFuncionarios::MostrarRegistro);
    connect(cdsCadastro, &TClientDataSet::dadosRecarregados, this, &TfrmDocsExamesVacinasFuncionarios::MostrarRegistro);
    connect(cdsCadastro, &TClientDataSet::estadoMudou, this, &TfrmDocsExamesVacinasFuncionarios::MostrarRegistro);
    // A value set by code (the new record's type) shows in its box without a
    // choice of the user.
    connect(cdsCadastro, &TClientDataSet::campoAlterado, this, [this](TField *campo) {
        if (campo->FieldName().compare(campoTipo, Qt::CaseInsensitive) == 0)
            MostrarTipo();
    });

    Cadastro().ConectarTabela(QStringLiteral("TBD_DocsExamesFuncionarios.SQLCadastro"),
                              {AddParamInt(QStringLiteral("FUNCIONARIO"), m_chaveFuncionario)}, false, false, cdsCadastro);
    // Shows the type's name in place of its number: 1 gives "Exame". A null becomes -1 and falls
    // outside the range, as does an unknown number, and both show as empty text instead of reading
    // past the array.
    cdsCadastro->FieldByName(campoTipo)->OnGetText = [](const TField &campo) {
        const int tipo = campo.IsNull() ? -1 : campo.AsInteger();
        return tipo >= tdeDocumento && tipo <= tdeVacina ? tiposDocumentosExames[tipo] : QString();
    };
    // These pickers have no Vincular binding, so they are handed over to the edit control
    // separately.
    ObterComponentesControleEdicao({ui->dtpDataDocumento, ui->dtpDataVencimento});
    // A document's kind and number have their own messages.
    ObterCamposSemValidarPreenchimento({ui->cboTipoDocumento, ui->edtNumeroDocumento});
    ColunasGrade({{Wire::CampoChave, QStringLiteral("Código"), 0},
                  {campoTipo, QStringLiteral("Tipo"), 0},
                  {Ids::CampoDescricao, QStringLiteral("Descrição"), 240},
                  {campoData, QStringLiteral("Data"), 0},
                  {campoVencimento, QStringLiteral("Vencimento"), 0}});
    // Puts the pickers and the optional boxes in step with the dataset at the start, whether or
    // not a signal has fired.
    MostrarRegistro();
}

TfrmDocsExamesVacinasFuncionarios::~TfrmDocsExamesVacinasFuncionarios() = default;

bool TfrmDocsExamesVacinasFuncionarios::EditandoOuInserindo() const
{
    return cdsCadastro->State() == dsInsert || cdsCadastro->State() == dsEdit;
}

void TfrmDocsExamesVacinasFuncionarios::ControlarEdicao()
{
    if (!ui)
        return;
    // The employee is set by the key given to the constructor, so the user cannot change it here.
    ui->cboFuncionario->setEnabled(false);
    ui->lblFuncionario->setEnabled(false);
    // The self-employed keep documents only.
    if (m_somenteDocumentos)
        ui->cboTipo->setEnabled(false);
}

// Runs on a change of record, of data or of state, so leaving an edit also brings the pickers back
// to what the record holds.
void TfrmDocsExamesVacinasFuncionarios::MostrarRegistro()
{
    // A record being inserted has no dates of its own yet, so it counts as no record and both
    // pickers start at today.
    const bool doRegistro = cdsCadastro->Active() && !cdsCadastro->IsEmpty() && cdsCadastro->State() != dsInsert;
    const auto mostrar = [&](QDateEdit *picker, const QString &nome) {
        const TField *campo = doRegistro ? cdsCadastro->FindField(nome) : nullptr;
        // A picker cannot be blank, so a null date shows as today. That alone stores nothing: the
        // fields are written in cdsCadastroBeforePost.
        picker->setDate(campo && !campo->IsNull() ? campo->AsDateTime().date() : QDate::currentDate());
    };
    mostrar(ui->dtpDataDocumento, campoData);
    mostrar(ui->dtpDataVencimento, campoVencimento);
    MostrarTipo();
    MostrarVencimento();
}

void TfrmDocsExamesVacinasFuncionarios::MostrarTipo()
{
    // With nothing selected, currentData().toInt() would give 0, the position of "Documento" in
    // the names table, hence the test of the index first.
    const bool documento = ui->cboTipo->currentIndex() >= 0 && ui->cboTipo->currentData().toInt() == tdeDocumento;
    for (QWidget *w : {static_cast<QWidget *>(ui->lblTipoDocumento), static_cast<QWidget *>(ui->cboTipoDocumento),
                       static_cast<QWidget *>(ui->lblNumeroDocumento), static_cast<QWidget *>(ui->edtNumeroDocumento)})
        w->setVisible(documento);
}

void TfrmDocsExamesVacinasFuncionarios::MostrarVencimento()
{
    const bool controlar = ui->chkControlarVencimento->isChecked();
    ui->lblDataVencimento->setVisible(controlar);
    ui->dtpDataVencimento->setVisible(controlar);
}

// Proposes today only when the record has no due date. Unticking does not clear the field until
// the save, so ticking again before that keeps the date already shown.
void TfrmDocsExamesVacinasFuncionarios::chkControlarVencimentoClick(bool marcado)
{
    MostrarVencimento();
    const TField *vencimento = cdsCadastro->FindField(campoVencimento);
    if (marcado && EditandoOuInserindo() && vencimento && vencimento->IsNull())
        ui->dtpDataVencimento->setDate(QDate::currentDate());
}

void TfrmDocsExamesVacinasFuncionarios::cdsCadastroAfterInsert()
{
    TfrmCadastroPadrao::cdsCadastroAfterInsert();
    cdsCadastro->FieldByName(QStringLiteral("NCHFUNCIONARIO"))->SetAsInteger(m_chaveFuncionario);
    // Setting the type fires campoAlterado, which shows the kind and number boxes. Where the type
    // box is disabled, this value is what makes the record a document.
    cdsCadastro->FieldByName(campoTipo)->SetAsInteger(tdeDocumento);
}

// The pickers are copied into the fields first, then the checks that apply to documents alone are
// made.
void TfrmDocsExamesVacinasFuncionarios::cdsCadastroBeforePost()
{
    TfrmCadastroPadrao::cdsCadastroBeforePost();
    cdsCadastro->FieldByName(campoData)->SetValue(ui->dtpDataDocumento->date());
    TField *vencimento = cdsCadastro->FieldByName(campoVencimento);
    // The due date is kept only while it is controlled. With the box unticked the field is
    // cleared, even if the hidden picker still holds a date.
    if (cdsCadastro->FieldByName(campoControlar)->AsInteger() == 1)
        vencimento->SetValue(ui->dtpDataVencimento->date());
    else
        vencimento->Clear();
    // Exams and vaccines end here, since their kind and number boxes are hidden and could not be
    // filled in.
    if (cdsCadastro->FieldByName(campoTipo)->IsNull() || cdsCadastro->FieldByName(campoTipo)->AsInteger() != tdeDocumento)
        return;
    if (cdsCadastro->FieldByName(QStringLiteral("NCHTIPO_DOC_PESSOA"))->IsNull()) {
        Foco(ui->cboTipoDocumento);
        TMensagens::Abortar(QStringLiteral("Favor informar o tipo de documento."));
    }
    // Trimmed for the test only, so a number made of spaces counts as missing.
    if (cdsCadastro->FieldByName(QStringLiteral("TNUMERO_DOCUMENTO"))->AsString().trimmed().isEmpty()) {
        Foco(ui->edtNumeroDocumento);
        TMensagens::Abortar(QStringLiteral("Favor informar o número do documento."));
    }
}
