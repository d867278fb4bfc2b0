/*
 * Edits the documents of one vehicle on top of the standard registry form. The number and the
 * due-date flag are bound to their fields, but the two date pickers are not: they are filled from
 * the record by MostrarDatas and written back just before posting. Changes of record, data or
 * dataset state all lead to the same refresh of dates and visibility. Between that refresh and the
 * post, the pickers alone hold what the user chose.
 */
#include "tfrmdocumentosveiculo.h"
#include "constantes.h"
#include "constanteswire.h"
#include "frotaconstantes.h"
#include "ui_tfrmdocumentosveiculo.h"

#include "funcoesdados.h"
#include "untmetodosglobais.h"
#include "uobjconexaobanco.h"
#include "uobjmensagens.h"
#include "uorvikclientdataset.h"

namespace {
const QString campoNumero = QStringLiteral("TNUMERO_DOCUMENTO");
const QString campoData = QStringLiteral("DDATA_DOCUMENTO");
const QString campoControlar = QStringLiteral("LCONTROLAR_VENCIMENTO");
const QString campoVencimento = QStringLiteral("DDATA_VENCIMENTO");
} // namespace

TfrmDocumentosVeiculo::TfrmDocumentosVeiculo(QWidget *aOwner, int aChaveVeiculo, int AChaveRegistro)
    : TfrmCadastroPadrao(aOwner, AChaveRegistro, AChaveRegistro == 0),
      ui(std::make_unique<Ui::TfrmDocumentosVeiculoCorpo>()), m_chaveVeiculo(aChaveVeiculo)
{
    setWindowTitle(QStringLiteral("Documentos do veículo"));
    auto *corpo = new QWidget(pnlCadastro);
    ui->setupUi(corpo);
    pnlCadastro->layout()->addWidget(corpo);
    Vincular(ui->edtNumeroDocumento, campoNumero);
    Vincular(ui->chkControlarVencimento, campoControlar);
    connect(ui->chkControlarVencimento, &QCheckBox::clicked, this,
            [this] { executar([this] { chkControlarVencimentoClick(); }); });
    const auto mostrar = [this] {
        MostrarDatas();
        MostrarVencimento();
    };
    // Connected before ConectarTabela so that a load made there already reaches the pickers; the
    // call at the end of the constructor covers the case where no signal comes.
    connect(cdsCadastro, &TClientDataSet::registroAtualMudou, this, mostrar);
    connect(cdsCadastro, &TClientDataSet::dadosRecarregados, this, mostrar);
    connect(cdsCadastro, &TClientDataSet::estadoMudou, this, mostrar);

    Cadastro().ConectarTabela(QStringLiteral("TBD_DocsVeiculo.SQLCadastro"),
                              {AddParamInt(QStringLiteral("VEICULO"), m_chaveVeiculo)}, false, false, cdsCadastro);
    ColunasGrade({{Wire::CampoChave, QStringLiteral("Código"), 0},
                  {Ids::CampoDescricao, QStringLiteral("Descrição"), 240},
                  {campoNumero, QStringLiteral("Nº do documento"), 0},
                  {campoData, QStringLiteral("Data"), 0},
                  {campoVencimento, QStringLiteral("Vencimento"), 0}});
    ObterComponentesControleEdicao({ui->dtpDataDocumento, ui->dtpDataVencimento});
    // The number is checked on saving, with its own message.
    ObterCamposSemValidarPreenchimento({ui->edtNumeroDocumento, ui->chkControlarVencimento});
    mostrar();
}

TfrmDocumentosVeiculo::~TfrmDocumentosVeiculo() = default;

bool TfrmDocumentosVeiculo::Editando() const
{
    return cdsCadastro->State() == dsInsert || cdsCadastro->State() == dsEdit;
}

void TfrmDocumentosVeiculo::MostrarDatas()
{
    // In dsEdit the pickers may hold dates not yet in the fields, and reloading them would discard
    // the user's choice. An insert is let through because it needs its starting dates.
    if (!ui || (Editando() && cdsCadastro->State() != dsInsert))
        return;
    const QDate hoje = DataHoraServidor().date();
    if (cdsCadastro->State() == dsInsert || !cdsCadastro->Active() || cdsCadastro->IsEmpty()) {
        ui->dtpDataDocumento->setDate(hoje);
        ui->dtpDataVencimento->setDate(hoje);
        return;
    }
    const TField *documento = cdsCadastro->FieldByName(campoData);
    const TField *vencimento = cdsCadastro->FieldByName(campoVencimento);
    // A null date is shown as today for display only; the field stays null until a post writes it.
    ui->dtpDataDocumento->setDate(documento->IsNull() ? hoje : documento->AsDateTime().date());
    ui->dtpDataVencimento->setDate(vencimento->IsNull() ? hoje : vencimento->AsDateTime().date());
}

void TfrmDocumentosVeiculo::MostrarVencimento()
{
    if (!ui)
        return;
    // Reads the box and not the field, so a click takes effect at once, whether or not the flag
    // has reached the dataset.
    const bool controlar = ui->chkControlarVencimento->isChecked();
    ui->lblDataVencimento->setVisible(controlar);
    ui->dtpDataVencimento->setVisible(controlar);
}

void TfrmDocumentosVeiculo::chkControlarVencimentoClick()
{
    MostrarVencimento();
    // Today is proposed only when the record has no due date. With one stored, unticking and
    // ticking again brings back the picker with the date it had.
    if (Editando() && ui->chkControlarVencimento->isChecked() && cdsCadastro->FieldByName(campoVencimento)->IsNull())
        ui->dtpDataVencimento->setDate(DataHoraServidor().date());
}

void TfrmDocumentosVeiculo::cdsCadastroAfterInsert()
{
    TfrmCadastroPadrao::cdsCadastroAfterInsert();
    // Ties the new record to the vehicle this form was opened for; no control on the form supplies
    // that key.
    cdsCadastro->FieldByName(FrotaIds::CampoVeiculo)->SetAsInteger(m_chaveVeiculo);
    MostrarDatas();
}

void TfrmDocumentosVeiculo::cdsCadastroBeforePost()
{
    TfrmCadastroPadrao::cdsCadastroBeforePost();
    // Must run before the checks below, which read the number and the flag from the dataset and
    // not from the controls.
    EscreverEdicoes();
    // A number made of blanks counts as missing. Nothing later tests it again, so the refusal
    // relies on Abortar not returning.
    if (cdsCadastro->FieldByName(campoNumero)->AsString().trimmed().isEmpty())
        TMensagens::Abortar(QStringLiteral("Favor informar o número do documento."));
    cdsCadastro->FieldByName(campoData)->SetAsDateTime(ui->dtpDataDocumento->date().startOfDay());
    TField *vencimento = cdsCadastro->FieldByName(campoVencimento);
    // With control switched off the due date is cleared, so a date from an earlier edit does not
    // survive behind the hidden picker. Otherwise the chosen day is stored at its start.
    if (cdsCadastro->FieldByName(campoControlar)->AsBoolean())
        vencimento->SetAsDateTime(ui->dtpDataVencimento->date().startOfDay());
    else
        vencimento->Clear();
}
