/*
 * Runs the form that edits fixed-value destinations and keeps the value columns in step with the
 * chosen kind of value. The constructor binds the edits to the form's dataset, connects the table
 * and wires the signals. From then on a click on the kind, an insert or a change of the editing
 * state leads to AplicarTipoValor, which enables the edits the kind takes and writes zero to the
 * columns it leaves out. The modified route is handled apart: MostrarRotaModificada shows its
 * label and button while the current record has a route, and the button clears that column after a
 * confirmation.
 */
#include "tfrmcadastrodestinosvalorfixos.h"
#include "constantes.h"
#include "constanteswire.h"
#include "ui_tfrmcadastrodestinosvalorfixos.h"

#include "abrirformulario.h"
#include "filtronumeros.h"
#include "funcoesdados.h"
#include "opcoesfrota.h"
#include "permissoesfrota.h"
#include "tdestinosvalorfixo.h"
#include "unttiposfrota.h"
#include "uobjconexaobanco.h"
#include "uobjmensagens.h"
#include "uorvikclientdataset.h"

#include <QButtonGroup>

#include <iterator>

namespace {

const QString campoTipoValor = QStringLiteral("NTIPO_VALOR");
const QString campoBandeiraI = QStringLiteral("NVALOR_BANDEIRAI");
const QString campoBandeiraII = QStringLiteral("NVALOR_BANDEIRAII");
const QString campoValorFixo = QStringLiteral("NVALOR_FIXO");
const QString campoDistancia = QStringLiteral("NDISTANCIA");
const QString campoValorTabelado = QStringLiteral("LCONSIDERAR_VALOR_TABELADO");
const QString campoRota = QStringLiteral("MROTA_PERSONALIZADA");

// Which of band I, band II, fixed value and distance a kind of value takes.
struct CamposDoTipo
{
    bool bandeiraI;
    bool bandeiraII;
    bool valorFixo;
    bool distancia;
};

// tvdCalculado leaves the switch and gets the same answer as an unknown value: no field at all.
// The other kinds all take the distance and differ only in the prices.
CamposDoTipo camposDoTipo(TTipoValorDestino tipo)
{
    switch (tipo) {
    case tvdBandeirasIeII:
        return {true, true, false, true};
    case tvdBandeiraII:
        return {false, true, false, true};
    case tvdValorFixo:
        return {false, false, true, true};
    case tvdCalculado:
        break;
    }
    return {false, false, false, false};
}

} // namespace

TfrmCadastroDestinosValorFixos::TfrmCadastroDestinosValorFixos(QWidget *AOwner, int aChaveRegistro, bool aNovoRegistro)
    : TfrmCadastroPadrao(AOwner, aChaveRegistro, aNovoRegistro),
      ui(std::make_unique<Ui::TfrmCadastroDestinosValorFixosCorpo>())
{
    setWindowTitle(QStringLiteral("Destinos fixos"));
    auto *corpo = new QWidget(pnlCadastro);
    ui->setupUi(corpo);
    // The body belongs to the base form's panel, which deletes it with the widgets inside; the ui
    // pointer only owns the structure that points to them.
    pnlCadastro->layout()->addWidget(corpo);

    PreencherOpcoes(ui->rgpTipoValor, TipoValorDestino);
    ui->rgpTipoValor->definirColunas(int(std::size(TipoValorDestino)));
    Vincular(ui->rgpTipoValor, campoTipoValor);
    Vincular(ui->edtEnderecoMapa, QStringLiteral("TENDERECO_MAPA"));
    Vincular(ui->edtValorBandeiraI, campoBandeiraI);
    Vincular(ui->edtValorBandeiraII, campoBandeiraII);
    Vincular(ui->edtValorFixo, campoValorFixo);
    Vincular(ui->edtDistancia, campoDistancia);
    Vincular(ui->chkValorTabelado, campoValorTabelado);
    for (QLineEdit *e : {ui->edtValorBandeiraI, ui->edtValorBandeiraII, ui->edtValorFixo, ui->edtDistancia})
        FiltroNumeros::instalar(e, FiltroNumeros::Tipo::Decimal);
    // idClicked comes from a click on an option, not from setChecked, so an option marked by code
    // does not pass through here. That is why the insert and the change of editing state call
    // AplicarTipoValor themselves.
    connect(ui->rgpTipoValor->findChild<QButtonGroup *>(), &QButtonGroup::idClicked, this,
            [this] { executar([this] { AplicarTipoValor(); }); });
    connect(ui->btnExcluirRotaModificada, &QPushButton::clicked, this,
            [this] { executar([this] { btnExcluirRotaModificadaClick(); }); });
    // Moving to another record and reloading the same one can both change whether there is a
    // route, so both signals refresh the label and button.
    connect(cdsCadastro, &TClientDataSet::registroAtualMudou, this, [this] { MostrarRotaModificada(); });
    connect(cdsCadastro, &TClientDataSet::dadosRecarregados, this, [this] { MostrarRotaModificada(); });
    DefinirPesquisa([this] { TDestinosValorFixo::PesquisarDestinoValorFixo(cdsCadastro); });

    Cadastro().ConectarTabela(QStringLiteral("TBD_DestinosValorFixo.SQLCadastro"), {}, false, false, cdsCadastro);
    // The fields are looked up by name on each run, so after a reload the formats go to the fields
    // the dataset holds at that moment.
    const auto formatar = [this] {
        FormatarCampos({cdsCadastro->FieldByName(campoBandeiraI), cdsCadastro->FieldByName(campoBandeiraII),
                        cdsCadastro->FieldByName(campoValorFixo)},
                       cfDinheiro);
        FormatarCampos({cdsCadastro->FieldByName(campoDistancia)}, cfDistancia);
    };
    formatar();
    connect(cdsCadastro, &TClientDataSet::dadosRecarregados, this, formatar);
    ColunasGrade({{Wire::CampoChave, QStringLiteral("Código"), 0},
                  {Ids::CampoDescricao, QStringLiteral("Destino"), 260},
                  {campoDistancia, QStringLiteral("Distância (Km)"), 0},
                  {campoBandeiraI, QStringLiteral("Valor Bandeira I"), 0},
                  {campoBandeiraII, QStringLiteral("Valor Bandeira II"), 0},
                  {campoValorFixo, QStringLiteral("Valor fixo"), 0}});
    // A kind may leave every value at zero, and the map address is optional.
    ObterCamposSemValidarPreenchimento({ui->edtEnderecoMapa, ui->edtValorBandeiraI, ui->edtValorBandeiraII,
                                        ui->edtValorFixo, ui->edtDistancia, ui->chkValorTabelado});
    // One permission covers both inserting and altering; deleting has its own.
    const bool gravar = PossuiPermissaoFrota(QStringLiteral("LDESTINO_CADASTRAR_ALTERAR"));
    AplicarPermissoes(gravar, gravar, PossuiPermissaoFrota(QStringLiteral("LDESTINO_EXCLUIR")));
    MostrarRotaModificada();
}

// Defined here, where the Ui class is complete: the header only declares it, and unique_ptr needs
// the full type to delete it.
TfrmCadastroDestinosValorFixos::~TfrmCadastroDestinosValorFixos() = default;

void TfrmCadastroDestinosValorFixos::ControlarEdicao()
{
    if (!ui)
        return;
    MostrarRotaModificada();
    const bool editando = cdsCadastro->State() == dsInsert || cdsCadastro->State() == dsEdit;
    // The limits of a kind hold only while editing. Leaving it enables the four edits again, so
    // one record's kind does not leave them grey for the next.
    if (editando) {
        AplicarTipoValor();
    } else {
        // Out of editing the binder keeps them read-only.
        for (QLineEdit *e : {ui->edtValorBandeiraI, ui->edtValorBandeiraII, ui->edtValorFixo, ui->edtDistancia})
            e->setEnabled(true);
    }
}

void TfrmCadastroDestinosValorFixos::cdsCadastroAfterInsert()
{
    TfrmCadastroPadrao::cdsCadastroAfterInsert();
    // A new destination starts as the kind that takes both bands and the distance, so applying
    // that kind turns an empty fixed value into zero.
    cdsCadastro->FieldByName(campoValorTabelado)->SetAsBoolean(false);
    cdsCadastro->FieldByName(campoTipoValor)->SetAsInteger(tvdBandeirasIeII);
    AplicarTipoValor();
}

void TfrmCadastroDestinosValorFixos::AplicarTipoValor()
{
    // The code below writes to fields, which needs a record in insert or edit.
    if (cdsCadastro->State() != dsInsert && cdsCadastro->State() != dsEdit)
        return;
    const QString escolhido = ui->rgpTipoValor->valor();
    // The option marked on screen wins; the column is read only when no option is marked. A number
    // outside the range of kinds then changes nothing, so the cast further down gets a value
    // within it.
    const int tipo = escolhido.isEmpty() ? cdsCadastro->FieldByName(campoTipoValor)->AsInteger() : escolhido.toInt();
    if (tipo < tvdBandeirasIeII || tipo > tvdCalculado)
        return;
    const CamposDoTipo campos = camposDoTipo(TTipoValorDestino(tipo));
    // What was typed goes into the record first, so the zeroes show over it.
    EscreverEdicoes();
    const QList<std::pair<QLineEdit *, std::pair<const QString *, bool>>> editores{
        {ui->edtValorBandeiraI, {&campoBandeiraI, campos.bandeiraI}},
        {ui->edtValorBandeiraII, {&campoBandeiraII, campos.bandeiraII}},
        {ui->edtValorFixo, {&campoValorFixo, campos.valorFixo}},
        {ui->edtDistancia, {&campoDistancia, campos.distancia}}};
    for (const auto &[editor, campo] : editores) {
        editor->setEnabled(campo.second);
        TField *f = cdsCadastro->FieldByName(*campo.first);
        if (!campo.second && (f->IsNull() || f->AsFloat() != 0))
            f->SetAsFloat(0);
    }
}

void TfrmCadastroDestinosValorFixos::MostrarRotaModificada()
{
    if (!ui)
        return;
    const TField *rota = cdsCadastro->Active() ? cdsCadastro->FindField(campoRota) : nullptr;
    // Only null counts as having no route, which is the state the delete button leaves.
    const bool possui = rota && !cdsCadastro->IsEmpty() && !rota->IsNull();
    ui->lblRotaModificada->setVisible(possui);
    ui->btnExcluirRotaModificada->setVisible(possui);
    // Clearing the route changes the record, so the button works only in insert or edit.
    ui->btnExcluirRotaModificada->setEnabled(cdsCadastro->State() == dsInsert || cdsCadastro->State() == dsEdit);
}

void TfrmCadastroDestinosValorFixos::btnExcluirRotaModificadaClick()
{
    if (!TMensagens::Questionar(QStringLiteral("Caso você prossiga com a exclusão, será considerada a rota definida "
                                               "pelo google. Deseja continuar?")))
        return;
    cdsCadastro->FieldByName(campoRota)->Clear();
    // Called directly so that the label and button disappear at once, without waiting for a
    // dataset signal.
    MostrarRotaModificada();
}

void CadastroDestinoValorFixo()
{
    AbrirFormulario<TfrmCadastroDestinosValorFixos>();
}
