/*
 * Shows audit entries that match the chosen filters. The constructor fills the filter boxes from
 * the server, sets today as the interval and connects the signals last, so its own filling
 * triggers no handler. Choosing a kind of entry reloads the tables, and choosing a table reloads
 * the fields. The query button copies the boxes into the parameters of cdsAuditoriaGeral and
 * refreshes it; the grid shows the rows through m_modelo, and the dataset's signals keep the value
 * box on the current row.
 */
#include "tfrmauditoriageral.h"
#include "ui_tfrmauditoriageral.h"

#include "colunasgrade.h"
#include "configuracoesconstantes.h"
#include "descricaoauditoria.h"
#include "entradasegura.h"
#include "listacombo.h"
#include "modeloconjuntodados.h"
#include "untfuncoesprocedures.h"
#include "untmetodosglobais.h"
#include "uorvikclientdataset.h"

#include <QApplication>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

using namespace IdsConfiguracoes;

namespace {

// Added after the last kind, so its index falls just outside the valid range and the range checks
// below turn it into -1.
const QString todosOsTipos = QStringLiteral("(Todos os tipos)");

// The dataset belongs to dono, which deletes it. It is only configured here; opening it is left to
// the caller.
TOrvikClientDataSet *criarLista(QObject *dono, const char *nome, const char *consulta)
{
    auto *dados = new TOrvikClientDataSet(dono);
    dados->setObjectName(QLatin1String(nome));
    dados->SetClasseMetodoServidor(QLatin1String(consulta));
    return dados;
}

// The texts of a list's one column, in its order.
QStringList textos(TClientDataSet &dados, const char *campo)
{
    // Reads by record number, with no First or Next loop over the dataset.
    QStringList lista;
    const TField *f = dados.FieldByName(QLatin1String(campo));
    for (int i = 0; i < dados.RecordCount(); ++i)
        lista.append(dados.TextoNoRegistro(i, f));
    return lista;
}

void substituirItens(QComboBox *combo, const QStringList &itens)
{
    // Clearing and refilling would otherwise emit index changes and run the change handlers. Qt
    // may also make the first added item current, so callers set the index they want afterwards.
    const QSignalBlocker bloqueio(combo);
    combo->clear();
    combo->addItems(itens);
}

} // namespace

TfrmAuditoriaGeral::TfrmAuditoriaGeral(QWidget *AOwner) : QDialog(AOwner), ui(std::make_unique<Ui::TfrmAuditoriaGeral>())
{
    ui->setupUi(this);
    cdsUsuarios = criarLista(this, "cdsUsuarios", ListaUsuarios);
    cdsTabelas = criarLista(this, "cdsTabelas", ListaTabelasAuditoria);
    cdsCampos = criarLista(this, "cdsCampos", ListaCamposAuditoria);
    cdsAuditoriaGeral = criarLista(this, "cdsAuditoriaGeral", PesquisaAuditoria);
    // Receives the form once the four datasets exist as its children, and before the first of them
    // is opened.
    CriarConexoesFormulario(this);
    ui->edtChaveRegistro->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), ui->edtChaveRegistro));

    cdsUsuarios->Open();
    PreencherComboLista(ui->cboUsuario, *cdsUsuarios, QLatin1String(CampoChave), QLatin1String(CampoDescricao));
    QStringList tipos;
    // The position in the box is later used directly as the kind, so the items must follow the
    // enumeration in order, without gaps, from a first value of 0.
    for (int tipo = laAcessoSistema; tipo <= laLancamentoViagemDesfeito; ++tipo)
        tipos.append(DescricaoLogAuditoria(static_cast<TLogAuditoria>(tipo)));
    tipos.append(todosOsTipos);
    substituirItens(ui->cboTipoAuditoria, tipos);
    ui->cboTipoAuditoria->setCurrentIndex(-1);
    // Runs with no kind selected, so the first table list is asked for with TIPO_LOG -1.
    preencherTabelas();
    ui->cboTabela->setCurrentIndex(-1);
    ui->cboUsuario->setCurrentIndex(-1);
    // Comes after the table box was cleared, so the fields are asked for with an empty table name.
    preencherCampos();
    for (QComboBox *combo : {ui->cboUsuario, ui->cboTipoAuditoria, ui->cboTabela, ui->cboCampo})
        LimparComDelete(combo);

    // Read once, so both ends of the interval fall on the same day. Opened at 14:30, the form
    // proposes today from 00:00 to 14:30.
    const QDateTime agora = DataHoraServidor();
    ui->dtpDataDe->setDate(agora.date());
    ui->dtpHoraDe->setTime(QTime(0, 0));
    ui->dtpDataAte->setDate(agora.date());
    ui->dtpHoraAte->setTime(agora.time());

    m_modelo = new ModeloConjuntoDados(cdsAuditoriaGeral, this);
    ui->grdAuditoriaGeral->setModel(m_modelo);
    // Must follow setModel, which gives the view a new selection model.
    m_modelo->sincronizarSelecao(ui->grdAuditoriaGeral->selectionModel());
    DefinirColunasGrade(ui->grdAuditoriaGeral, m_modelo,
                        {{QStringLiteral("USUARIO"), QStringLiteral("Usuário"), 0},
                         {QStringLiteral("DDATAHORA"), QStringLiteral("Data/Hora"), 0},
                         {QStringLiteral("TESTACAO"), QStringLiteral("Estação"), 0},
                         {QStringLiteral("TDESCRICAO"), QStringLiteral("Descrição"), 0},
                         {QStringLiteral("NCHAVETABELA"), QStringLiteral("Chave do registro"), 0},
                         {QStringLiteral("TTABELA"), QStringLiteral("Tabela"), 0},
                         {QStringLiteral("TCAMPO"), QStringLiteral("Campo"), 0}});
    // Moving to another row and reloading the rows are separate signals, and either can change the
    // value to show.
    connect(cdsAuditoriaGeral, &TClientDataSet::registroAtualMudou, this, &TfrmAuditoriaGeral::mostrarValor);
    connect(cdsAuditoriaGeral, &TClientDataSet::dadosRecarregados, this, &TfrmAuditoriaGeral::mostrarValor);

    connect(ui->cboTipoAuditoria, &QComboBox::currentIndexChanged, this,
            [this] { ExecutarEntrada([this] { cboTipoAuditoriaChange(); }); });
    connect(ui->cboTabela, &QComboBox::currentIndexChanged, this,
            [this] { ExecutarEntrada([this] { cboTabelaChange(); }); });
    connect(ui->btnConsultar, &QPushButton::clicked, this, [this] { ExecutarEntrada([this] { btnConsultarClick(); }); });
}

TfrmAuditoriaGeral::~TfrmAuditoriaGeral() = default;

void TfrmAuditoriaGeral::preencherTabelas()
{
    const int tipo = ui->cboTipoAuditoria->currentIndex();
    // Closed before the parameter changes, so that Open runs the query again with the new one.
    cdsTabelas->Close();
    cdsTabelas->Parametros().ParamByName(QStringLiteral("TIPO_LOG")) =
        AddParamInt(QStringLiteral("TIPO_LOG"), tipo >= laAcessoSistema && tipo <= laLancamentoViagemDesfeito ? tipo : -1);
    cdsTabelas->Open();
    substituirItens(ui->cboTabela, textos(*cdsTabelas, "TTABELA"));
}

void TfrmAuditoriaGeral::preencherCampos()
{
    cdsCampos->Close();
    cdsCampos->Parametros().ParamByName(QStringLiteral("TABELA")) =
        AddParamStr(QStringLiteral("TABELA"), ui->cboTabela->currentText().trimmed());
    cdsCampos->Open();
    substituirItens(ui->cboCampo, textos(*cdsCampos, "TCAMPO"));
    // An empty list gives -1, that is, no field chosen.
    ui->cboCampo->setCurrentIndex(ui->cboCampo->count() > 0 ? 0 : -1);
}

void TfrmAuditoriaGeral::cboTipoAuditoriaChange()
{
    preencherTabelas();
    // The first table is chosen for the user, which is not the user
    // choosing it: the field box keeps its items, from its first.
    {
        // Without this, selecting the table would run cboTabelaChange and fetch the fields again.
        const QSignalBlocker bloqueio(ui->cboTabela);
        ui->cboTabela->setCurrentIndex(ui->cboTabela->count() > 0 ? 0 : -1);
    }
    ui->cboCampo->setCurrentIndex(ui->cboCampo->count() > 0 ? 0 : -1);
}

void TfrmAuditoriaGeral::cboTabelaChange()
{
    preencherCampos();
}

void TfrmAuditoriaGeral::btnConsultarClick()
{
    const int tipo = ui->cboTipoAuditoria->currentIndex();
    // Kind 3 is sent as 3; no selection and the entry for all kinds are both sent as -1.
    const bool umTipo = !ui->cboTipoAuditoria->currentText().isEmpty() && tipo >= laAcessoSistema
                        && tipo <= laLancamentoViagemDesfeito;
    bool numero = false;
    // Empty text does not convert, and neither does a number too large for an int such as
    // 99999999999; in both cases 0 is sent as the key.
    const int chave = ui->edtChaveRegistro->text().trimmed().toInt(&numero);
    TParametros &p = cdsAuditoriaGeral->Parametros();
    // With no user selected the box has no data, and toInt turns that into 0.
    p.ParamByName(QStringLiteral("USUARIO")) = AddParamInt(QStringLiteral("USUARIO"), ui->cboUsuario->currentData().toInt());
    // The day of the date box at the time of day of the time box.
    const auto momento = [&p](const QString &nome, const QDate &dia, const QTime &hora) {
        p.ParamByName(nome) = TParam(nome, ftDateTime, QDateTime(dia, hora));
    };
    momento(QStringLiteral("DATA_INI"), ui->dtpDataDe->date(), ui->dtpHoraDe->time());
    momento(QStringLiteral("DATA_FIN"), ui->dtpDataAte->date(), ui->dtpHoraAte->time());
    p.ParamByName(QStringLiteral("TIPOLOG")) = AddParamInt(QStringLiteral("TIPOLOG"), umTipo ? tipo : -1);
    p.ParamByName(QStringLiteral("TABELA")) = AddParamStr(QStringLiteral("TABELA"), ui->cboTabela->currentText().trimmed());
    p.ParamByName(QStringLiteral("CAMPO")) = AddParamStr(QStringLiteral("CAMPO"), ui->cboCampo->currentText().trimmed());
    p.ParamByName(QStringLiteral("CHAVE_TABELA")) = AddParamInt(QStringLiteral("CHAVE_TABELA"), numero ? chave : 0);
    RefreshDataSet(cdsAuditoriaGeral, true);
}

void TfrmAuditoriaGeral::mostrarValor()
{
    // A closed or empty result clears the box, so no value of an earlier query stays on screen.
    const bool linha = cdsAuditoriaGeral->Active() && !cdsAuditoriaGeral->IsEmpty();
    ui->memValor->setPlainText(linha ? cdsAuditoriaGeral->GetStr(QStringLiteral("MVALOR")) : QString());
}

void TelaAuditoriaGeral()
{
    ExecutarEntrada([] {
        // The form lives on the stack, so it and its datasets are gone once exec returns.
        TfrmAuditoriaGeral formulario(QApplication::activeWindow());
        formulario.exec();
    });
}
