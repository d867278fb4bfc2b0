/*
 * Edits the price tables: kind and amount of profit and discount, and the validity period. Most
 * controls are bound to fields, but the two date pickers are not, so this class carries their
 * values itself. mostrarVigencia copies the period from the record to the pickers on load, on a
 * change of record and on cancel, and cdsCadastroBeforePost writes it back. The end date is shown
 * when its control box or field is set, and is stored when the field is set.
 */
#include "tfrmcadastrotabelasprecos.h"

#include "permissoesvendas.h"

#include "abrirformulario.h"
#include "constanteswire.h"
#include "filtronumeros.h"
#include "funcoesdados.h"
#include "grupoopcoes.h"
#include "uobjconexaobanco.h"
#include "uorvikclientdataset.h"
#include "unttiposvendas.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

#include <iterator>

namespace {

const QString campoInicio = QStringLiteral("DDATA_HORA_INICIO_VIGENCIA");
const QString campoFim = QStringLiteral("DDATA_HORA_FIM_VIGENCIA");
const QString campoControlaFim = QStringLiteral("LCONTROLAR_FIM_VIGENCIA");

// N is deduced from the array, so the options follow its length. The value of each option is its
// position: the first is saved as 0, the second as 1. Reordering the descriptions would therefore
// change the meaning of rows already saved.
template <std::size_t N>
void preencher(GrupoOpcoes *grupo, const char *const (&descricoes)[N])
{
    QStringList legendas, valores;
    for (std::size_t i = 0; i < N; ++i) {
        legendas.append(QString::fromUtf8(descricoes[i]));
        valores.append(QString::number(i));
    }
    grupo->definirOpcoes(legendas, valores);
}

QDateEdit *seletorData(QWidget *pai, const char *nome)
{
    auto *d = new QDateEdit(pai);
    d->setObjectName(QLatin1String(nome));
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return d;
}

} // namespace

TfrmCadastroTabelasPrecos::TfrmCadastroTabelasPrecos(QWidget *AOwner, int aChaveRegistro, bool aNovoRegistro)
    : TfrmCadastroPadrao(AOwner, aChaveRegistro, aNovoRegistro)
{
    setWindowTitle(QStringLiteral("Tabelas de preços"));
    auto *corpo = new QWidget(pnlCadastro);
    auto *formulario = new QFormLayout(corpo);
    grpTipoLucro = new GrupoOpcoes(corpo);
    grpTipoLucro->setObjectName(QStringLiteral("grpTipoLucro"));
    grpTipoDesconto = new GrupoOpcoes(corpo);
    grpTipoDesconto->setObjectName(QStringLiteral("grpTipoDesconto"));
    edtLucro = new QLineEdit(corpo);
    edtLucro->setObjectName(QStringLiteral("edtLucro"));
    edtDesconto = new QLineEdit(corpo);
    edtDesconto->setObjectName(QStringLiteral("edtDesconto"));
    dtpInicioVigencia = seletorData(corpo, "dtpInicioVigencia");
    dtpFimVigencia = seletorData(corpo, "dtpFimVigencia");
    chkControlarFimVigencia = new QCheckBox(QStringLiteral("Controlar fim da vigência"), corpo);
    chkControlarFimVigencia->setObjectName(QStringLiteral("chkControlarFimVigencia"));
    lblFimVigencia = new QLabel(QStringLiteral("Data fim da vigência"), corpo);
    formulario->addRow(QStringLiteral("Tipo de lucro"), grpTipoLucro);
    formulario->addRow(QStringLiteral("Lucro"), edtLucro);
    formulario->addRow(QStringLiteral("Tipo de desconto"), grpTipoDesconto);
    formulario->addRow(QStringLiteral("Desconto"), edtDesconto);
    formulario->addRow(QStringLiteral("Data de início da vigência"), dtpInicioVigencia);
    formulario->addRow(QString(), chkControlarFimVigencia);
    formulario->addRow(lblFimVigencia, dtpFimVigencia);
    pnlCadastro->layout()->addWidget(corpo);

    // The options are filled in before the groups are bound, so a stored number finds its option.
    preencher(grpTipoLucro, DescricaoTipoLucro);
    preencher(grpTipoDesconto, DescricaoTipoDesconto);
    Vincular(grpTipoLucro, QStringLiteral("NTIPO_LUCRO"));
    Vincular(grpTipoDesconto, QStringLiteral("NTIPO_DESCONTO"));
    Vincular(edtLucro, QStringLiteral("NLUCRO"));
    Vincular(edtDesconto, QStringLiteral("NDESCONTO"));
    Vincular(chkControlarFimVigencia, campoControlaFim);
    FiltroNumeros::instalar(edtLucro, FiltroNumeros::Tipo::Decimal);
    FiltroNumeros::instalar(edtDesconto, FiltroNumeros::Tipo::Decimal);
    // The pickers have no Vincular call, so they are handed over here to follow the form's edit
    // state.
    ObterComponentesControleEdicao({dtpInicioVigencia, dtpFimVigencia});
    // The clicked signal comes from the user's action and not from setChecked, so showing another
    // record does not run this handler.
    connect(chkControlarFimVigencia, &QCheckBox::clicked, this, &TfrmCadastroTabelasPrecos::controleFimClicado);
    connect(cdsCadastro, &TClientDataSet::registroAtualMudou, this, &TfrmCadastroTabelasPrecos::mostrarVigencia);
    // A reload may bring other values without a change of record, so the period is refreshed here
    // too.
    connect(cdsCadastro, &TClientDataSet::dadosRecarregados, this, [this] {
        FormatarCampos({cdsCadastro->FieldByName(QStringLiteral("NLUCRO")),
                         cdsCadastro->FieldByName(QStringLiteral("NDESCONTO"))},
                        cfReal);
        mostrarVigencia();
    });
    Cadastro().ConectarTabela(QStringLiteral("TBD_TabelasPrecos.SQLCadastro"), {}, false, false, cdsCadastro);
    mostrarVigencia();
    AplicarPermissoesVendas(this, "LTABELAS_PRECO_ACESSAR", "LTABELAS_PRECO_ACESSAR", "LTABELAS_PRECO_ACESSAR");
    ColunasGrade({{Wire::CampoChave, QStringLiteral("Código"), 0},
                  {QStringLiteral("TDESCRICAO"), QStringLiteral("Descrição"), 320},
                  {campoInicio, QStringLiteral("Início da vigência"), 0},
                  {QStringLiteral("DDATA_HORA_FIM_VIGENCIA"), QStringLiteral("Fim da vigência"), 0}});
    resize(720, 640);
}

// Answers from the field, not the box, and gives false while the dataset is closed, before any
// field is looked up.
bool TfrmCadastroTabelasPrecos::controlaFim() const
{
    return cdsCadastro->Active() && cdsCadastro->FieldByName(campoControlaFim)->AsInteger() != 0;
}

// While inserting both pickers show today; otherwise the stored period.
void TfrmCadastroTabelasPrecos::mostrarVigencia()
{
    // The insert state is tested first because a new record has no stored period yet; a closed or
    // empty dataset has none to read either.
    if (cdsCadastro->State() == dsInsert || !cdsCadastro->Active() || cdsCadastro->IsEmpty()) {
        dtpInicioVigencia->setDate(QDate::currentDate());
        dtpFimVigencia->setDate(QDate::currentDate());
    } else {
        dtpInicioVigencia->setDate(cdsCadastro->FieldByName(campoInicio)->AsDateTime().date());
        dtpFimVigencia->setDate(cdsCadastro->FieldByName(campoFim)->AsDateTime().date());
    }
    mostrarFim();
}

void TfrmCadastroTabelasPrecos::mostrarFim()
{
    // Either source is enough, so the end date shows even if the box and its field are briefly out
    // of step.
    const bool visivel = chkControlarFimVigencia->isChecked() || controlaFim();
    lblFimVigencia->setVisible(visivel);
    dtpFimVigencia->setVisible(visivel);
}

void TfrmCadastroTabelasPrecos::controleFimClicado()
{
    // The box alone decides here, because the field may still hold the value from before the
    // click; going through mostrarFim could keep the date visible after the box is cleared.
    const bool marcado = chkControlarFimVigencia->isChecked();
    lblFimVigencia->setVisible(marcado);
    dtpFimVigencia->setVisible(marcado);
    const TDataSetState estado = cdsCadastro->State();
    // Today is proposed when no end is stored. If the record has an end of 31/12, clearing and
    // ticking the box again keeps 31/12, as the picker was just hidden.
    if (marcado && (estado == dsInsert || estado == dsEdit) && cdsCadastro->FieldByName(campoFim)->IsNull())
        dtpFimVigencia->setDate(QDate::currentDate());
}

void TfrmCadastroTabelasPrecos::ControlarEdicao()
{
    // Visibility is settled after the base class has updated the controls.
    TfrmCadastroPadrao::ControlarEdicao();
    mostrarFim();
}

void TfrmCadastroTabelasPrecos::cdsCadastroAfterInsert()
{
    TfrmCadastroPadrao::cdsCadastroAfterInsert();
    // Zero selects the first option in both groups and leaves the end of validity uncontrolled, so
    // a new table starts without an end date.
    for (const char *campo : {"NLUCRO", "NDESCONTO", "NTIPO_LUCRO", "NTIPO_DESCONTO", "LCONTROLAR_FIM_VIGENCIA"})
        cdsCadastro->FieldByName(QLatin1String(campo))->SetAsInteger(0);
    dtpInicioVigencia->setDate(QDate::currentDate());
    dtpFimVigencia->setDate(QDate::currentDate());
}

void TfrmCadastroTabelasPrecos::cdsCadastroBeforePost()
{
    // The unbound pickers reach the record here and nowhere else, so a date changed on screen is
    // lost without this step. Both are stored as the first moment of the chosen day in local time.
    TfrmCadastroPadrao::cdsCadastroBeforePost();
    cdsCadastro->FieldByName(campoInicio)->SetAsDateTime(dtpInicioVigencia->date().startOfDay());
    // Relies on the box having been written to its field by now. An uncontrolled end is cleared so
    // that no old date stays behind, and ticking the box in a later edit then proposes today.
    if (controlaFim())
        cdsCadastro->FieldByName(campoFim)->SetAsDateTime(dtpFimVigencia->date().startOfDay());
    else
        cdsCadastro->FieldByName(campoFim)->Clear();
}

void TfrmCadastroTabelasPrecos::btnCancelarClick()
{
    // Cancelling restores the record but not the unbound pickers, so they are read again once the
    // base class has finished.
    TfrmCadastroPadrao::btnCancelarClick();
    mostrarVigencia();
}

void CadastroTabelasPrecos()
{
    // Passes the same values as the constructor's defaults: key 0 and no new record.
    AbrirFormulario<TfrmCadastroTabelasPrecos>(0, false);
}
