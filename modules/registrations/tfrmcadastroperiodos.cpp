/*
 * Registry form for work periods, whose start and end are stored as fractions of a day but edited
 * as clock times. horaDe and fracaoDe convert between the two. The time pickers are not bound to
 * fields: mostrarHorarios fills them whenever the record, the data or the dataset state changes,
 * and cdsCadastroBeforePost writes them back just before the save.
 */
#include "tfrmcadastroperiodos.h"
#include "ui_tfrmcadastroperiodos.h"

#include "abrirformulario.h"
#include "permissoescadastros.h"

#include "constantes.h"
#include "constanteswire.h"
#include "uobjconexaobanco.h"
#include "uorvikclientdataset.h"

#include <QPushButton>
#include <QTime>

namespace {

const QString campoInicio = QStringLiteral("NHORAINICIO");
const QString campoTermino = QStringLiteral("NHORATERMINO");
constexpr double segundosDia = 86400.0;

QTime horaDe(const TField *campo)
{
    if (!campo || campo->IsNull())
        return QTime(0, 0);
    // Rounding to whole seconds absorbs the error of the stored fraction: 0.354167 times 86400 is
    // 30600.03, which becomes 30600 and shows as 08:30. The remainder turns a full day, 1.0, into
    // 00:00.
    return QTime(0, 0).addSecs(qRound(campo->AsFloat() * segundosDia) % int(segundosDia));
}

double fracaoDe(const QTime &hora)
{
    // The reverse of horaDe: 18:00 is 64800 seconds after midnight, stored as 0.75.
    return QTime(0, 0).secsTo(hora) / segundosDia;
}

} // namespace

TfrmCadastroPeriodos::TfrmCadastroPeriodos(QWidget *AOwner, int aChaveRegistro, bool aNovoRegistro)
    : TfrmCadastroPadrao(AOwner, aChaveRegistro, aNovoRegistro), ui(std::make_unique<Ui::TfrmCadastroPeriodosCorpo>())
{
    setWindowTitle(QStringLiteral("Cadastro de período"));
    auto *corpo = new QWidget(pnlCadastro);
    ui->setupUi(corpo);
    pnlCadastro->layout()->addWidget(corpo);

    Vincular(ui->chkAtivo, QStringLiteral("LATIVO"));
    cdsCadastro->OnNewRecord = [](TClientDataSet &dataSet) {
        dataSet.FieldByName(QStringLiteral("LATIVO"))->SetAsInteger(1);
    };
    connect(cdsCadastro, &TClientDataSet::registroAtualMudou, this, &TfrmCadastroPeriodos::mostrarHorarios);
    connect(cdsCadastro, &TClientDataSet::dadosRecarregados, this, &TfrmCadastroPeriodos::mostrarHorarios);
    // Watching the state as well puts the stored times back when an edit is cancelled, even if the
    // current record stays the same.
    connect(cdsCadastro, &TClientDataSet::estadoMudou, this, &TfrmCadastroPeriodos::mostrarHorarios);

    Cadastro().ConectarTabela(QStringLiteral("TBD_Periodo.SQLCadastro"), {}, false, false, cdsCadastro);
    const bool permissao = PossuiPermissaoCadastros(QStringLiteral("LPERIODOS_CADASTRO"));
    AplicarPermissoes(permissao, permissao, permissao);
    ObterComponentesControleEdicao({ui->tmpHoraInicio, ui->tmpHoraTermino});
    for (const QString &nome : {campoInicio, campoTermino}) {
        // The grid would otherwise show the raw fraction. A null stays blank here, unlike in the
        // pickers, where horaDe turns it into 00:00.
        cdsCadastro->FieldByName(nome)->OnGetText = [](const TField &campo) {
            return campo.IsNull() ? QString() : horaDe(&campo).toString(QStringLiteral("HH:mm"));
        };
    }
    ColunasGrade({{Wire::CampoChave, QStringLiteral("Código"), 0},
                  {Ids::CampoDescricao, QStringLiteral("Descrição"), 260},
                  {campoInicio, QStringLiteral("Início"), 0},
                  {campoTermino, QStringLiteral("Término"), 0}});
    mostrarHorarios();
}

TfrmCadastroPeriodos::~TfrmCadastroPeriodos() = default;

void TfrmCadastroPeriodos::mostrarHorarios()
{
    const bool registro = cdsCadastro->Active() && !cdsCadastro->IsEmpty();
    // Without a record a null pointer is passed, which horaDe answers with midnight, so no time of
    // an earlier record stays on screen.
    ui->tmpHoraInicio->setTime(horaDe(registro ? cdsCadastro->FindField(campoInicio) : nullptr));
    ui->tmpHoraTermino->setTime(horaDe(registro ? cdsCadastro->FindField(campoTermino) : nullptr));
}

void TfrmCadastroPeriodos::cdsCadastroBeforePost()
{
    TfrmCadastroPadrao::cdsCadastroBeforePost();
    cdsCadastro->FieldByName(campoInicio)->SetAsFloat(fracaoDe(ui->tmpHoraInicio->time()));
    cdsCadastro->FieldByName(campoTermino)->SetAsFloat(fracaoDe(ui->tmpHoraTermino->time()));
}

void CadastroPeriodos()
{
    AbrirFormulario<TfrmCadastroPeriodos>();
}
