/*
 * Keeps holidays of two sorts in one table: those that repeat on the same day and those tied to
 * one year. The LFIXO field decides which, and fixo() is the one place that reads it; the tick
 * box, the visibility of the year and the check of the date follow from it. Dataset signals bring
 * the box up to date through mostrarFixo, while a click writes the field and refreshes the form.
 * Before a post the date is validated and the year of a repeating holiday is emptied.
 */
#include "tfrmcadastroferiados.h"
#include "constantes.h"
#include "constanteswire.h"
#include "ui_tfrmcadastroferiados.h"

#include "abrirformulario.h"
#include "permissoescadastros.h"

#include "uobjconexaobanco.h"
#include "uobjferiados.h"
#include "uobjmensagens.h"
#include "uorvikclientdataset.h"

#include <QDate>
#include <QPushButton>

namespace {
// Holds 1 for a holiday that repeats on the same date and 0 for one that needs a year.
const QString campoFixo = QStringLiteral("LFIXO");
}

TfrmCadastroFeriados::TfrmCadastroFeriados(QWidget *AOwner, int aChaveRegistro, bool aNovoRegistro)
    : TfrmCadastroPadrao(AOwner, aChaveRegistro, aNovoRegistro), ui(std::make_unique<Ui::TfrmCadastroFeriadosCorpo>())
{
    setWindowTitle(QStringLiteral("Cadastro  de feriados"));
    auto *corpo = new QWidget(pnlCadastro);
    ui->setupUi(corpo);
    pnlCadastro->layout()->addWidget(corpo);

    // Captions and stored values are paired by position, so both lists must keep the same order: a
    // stored "1" shows as "Estadual".
    ui->rdgTipoFeriado->definirOpcoes({QStringLiteral("Nacional"), QStringLiteral("Estadual"), QStringLiteral("Municipal")},
                                      {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")});
    Vincular(ui->rdgTipoFeriado, QStringLiteral("NTIPO_FERIADO"));
    Vincular(ui->edtDia, QStringLiteral("NDIAFERIADO"));
    Vincular(ui->edtMes, QStringLiteral("NMESFERIADO"));
    Vincular(ui->edtAno, QStringLiteral("NANOFERIADO"));

    // A new holiday starts as national, fixed and dated today. The year is filled in although it
    // is hidden, so unticking the fixed state shows the current year at once; if the holiday stays
    // fixed, the post clears it.
    cdsCadastro->OnNewRecord = [](TClientDataSet &dataSet) {
        const QDate hoje = QDate::currentDate();
        dataSet.FieldByName(QStringLiteral("NTIPO_FERIADO"))->SetAsInteger(ttfNacial);
        dataSet.FieldByName(QStringLiteral("NDIAFERIADO"))->SetAsInteger(hoje.day());
        dataSet.FieldByName(QStringLiteral("NMESFERIADO"))->SetAsInteger(hoje.month());
        dataSet.FieldByName(QStringLiteral("NANOFERIADO"))->SetAsInteger(hoje.year());
        dataSet.FieldByName(campoFixo)->SetAsInteger(1);
    };
    // The box says the opposite of the field: checked is a holiday that moves.
    connect(ui->chkNaoFixo, &QCheckBox::clicked, this, [this](bool marcado) {
        // Only a user's click gets here: clicked is not emitted by setChecked, so mostrarFixo can
        // set the box without writing to the record.
        executar([this, marcado] {
            cdsCadastro->FieldByName(campoFixo)->SetAsInteger(marcado ? 0 : 1);
            ControlarEdicao();
        });
    });
    // The box is not bound to a field, so it has to be set again when the record, the data or the
    // dataset's state changes.
    connect(cdsCadastro, &TClientDataSet::registroAtualMudou, this, &TfrmCadastroFeriados::mostrarFixo);
    connect(cdsCadastro, &TClientDataSet::dadosRecarregados, this, &TfrmCadastroFeriados::mostrarFixo);
    connect(cdsCadastro, &TClientDataSet::estadoMudou, this, &TfrmCadastroFeriados::mostrarFixo);
    DefinirPesquisa([this] { TFeriados::PesquisarFeriado(cdsCadastro); });

    Cadastro().ConectarTabela(QStringLiteral("TBD_Feriados.SQLCadastro"), {}, false, false, cdsCadastro);
    const bool permissao = PossuiPermissaoCadastros(QStringLiteral("LFERIADOS_CADASTRO"));
    AplicarPermissoes(permissao, permissao, permissao);
    ObterComponentesControleEdicao({ui->chkNaoFixo});
    // Makes the field read as its caption, so the grid column shows "Municipal" for a stored 2.
    cdsCadastro->FieldByName(QStringLiteral("NTIPO_FERIADO"))->OnGetText = [this](const TField &campo) {
        return ui->rdgTipoFeriado->legendaDe(campo.AsString());
    };
    ColunasGrade({{Wire::CampoChave, QStringLiteral("Código"), 0},
                  {Ids::CampoDescricao, QStringLiteral("Descrição"), 260},
                  {QStringLiteral("NTIPO_FERIADO"), QStringLiteral("Tipo de feriado"), 0},
                  {QStringLiteral("NDIAFERIADO"), QStringLiteral("Dia"), 0},
                  {QStringLiteral("NMESFERIADO"), QStringLiteral("Mês"), 0},
                  {QStringLiteral("NANOFERIADO"), QStringLiteral("Ano"), 0}});
}

TfrmCadastroFeriados::~TfrmCadastroFeriados() = default;

bool TfrmCadastroFeriados::fixo() const
{
    // A closed dataset, an absent field or an empty table counts as fixed, which keeps the box
    // unticked and the year hidden when there is no record to show.
    const TField *campo = cdsCadastro->Active() ? cdsCadastro->FindField(campoFixo) : nullptr;
    return !campo || campo->AsInteger() == 1 || cdsCadastro->IsEmpty();
}

void TfrmCadastroFeriados::mostrarFixo()
{
    ui->chkNaoFixo->setChecked(!fixo());
    ControlarEdicao();
}

void TfrmCadastroFeriados::ControlarEdicao()
{
    const bool comAno = !fixo();
    ui->edtAno->setVisible(comAno);
    ui->lblBarraAno->setVisible(comAno);
}

void TfrmCadastroFeriados::cdsCadastroBeforePost()
{
    TfrmCadastroPadrao::cdsCadastroBeforePost();
    const int dia = cdsCadastro->FieldByName(QStringLiteral("NDIAFERIADO"))->AsInteger();
    const int mes = cdsCadastro->FieldByName(QStringLiteral("NMESFERIADO"))->AsInteger();
    TField *ano = cdsCadastro->FieldByName(QStringLiteral("NANOFERIADO"));
    // A fixed date is tested within the current year, so whatever year the record still carries
    // plays no part; a moving one needs a year above zero. Day 31 of month 4 fails either way.
    const bool valida = fixo() ? QDate::isValid(QDate::currentDate().year(), mes, dia)
                               : ano->AsInteger() > 0 && QDate::isValid(ano->AsInteger(), mes, dia);
    if (!valida) {
        // The focus moves first because nothing after Abortar runs, and the post stops there.
        ui->edtDia->setFocus();
        TMensagens::Abortar(QStringLiteral("A data do feriado não é válida."));
    }
    // Done after the check, so that a repeating holiday is stored without the year filled in by
    // default.
    if (fixo())
        ano->Clear();
}

void CadastroFeriados()
{
    AbrirFormulario<TfrmCadastroFeriados>();
}
