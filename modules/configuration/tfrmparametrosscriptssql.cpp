/*
 * Asks for the values of a stored script's parameters and opens the caller's dataset with them.
 * The constructor fills one grid row per parameter and puts definirParametros in the dataset's
 * BeforeOpen, so btnOKClick only has to close and open the dataset: the opening calls back into
 * the dialog, which converts each row through ConverterParametro. A conversion error leaves Open
 * as an exception, is shown by btnOKClick, and the dialog stays up. The destructor writes to the
 * dataset, which must therefore outlive the dialog.
 */
#include "tfrmparametrosscriptssql.h"
#include "ui_tfrmparametrosscriptssql.h"

#include "entradasegura.h"
#include "formatosbrasileiros.h"
#include "thttpcliente.h"
#include "uobjmensagens.h"
#include "uorvikclientdataset.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"

#include <QDate>
#include <QDateTime>
#include <QHeaderView>
#include <QTime>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace {

const QString parametroScript = QStringLiteral("SCRIPT");
// Only so many rows show at once; more scroll.
constexpr int linhasVisiveis = 10;
// Longest text a value cell keeps, counted in UTF-16 units as QString does.
constexpr int tamanhoValor = 200;

enum Coluna { colDescricao, colNulo, colValor };
// Both roles sit on the description item, which so carries the parameter's name and NTIPODADO
// without showing them.
enum Papel { papelParametro = Qt::UserRole, papelTipo };

// The data type of each NTIPODADO, as parameters travel.
TFieldType tipoDoParametro(int tipoDado)
{
    // The position is the NTIPODADO: 0 gives ftInteger, 3 ftDate, 8 ftTime. Reordering the table
    // changes the type sent for values already stored.
    static constexpr std::array<TFieldType, 9> tipos{ftInteger, ftString, ftFloat, ftDate,   ftDateTime,
                                                     ftMemo,    ftBlob,   ftBoolean, ftTime};
    // The range is tested before indexing; -1 or 9 falls back to ftString.
    return tipoDado >= 0 && tipoDado < int(tipos.size()) ? tipos[size_t(tipoDado)] : ftString;
}

// The first of the formats that reads the text.
template <typename T>
std::optional<T> lerComFormatos(const QString &texto, std::initializer_list<const char16_t *> formatos)
{
    // Formats are tried in the order given and the first valid reading wins; nullopt leaves the
    // error wording to the caller.
    for (const char16_t *formato : formatos) {
        const T valor = T::fromString(texto, QString::fromUtf16(formato));
        if (valor.isValid())
            return valor;
    }
    return std::nullopt;
}

// Never returns, so callers can use the converted value right after their check. Typing "abc" for
// an integer gives "'abc' não é um valor inteiro válido."
[[noreturn]] void naoConverte(const QString &texto, const char *oQue)
{
    // Both texts go into a single arg call, so a "%2" typed by the user is not taken for a
    // placeholder.
    throw EConvertError(QStringLiteral("'%1' não é %2.").arg(texto, QString::fromUtf8(oQue)));
}

} // namespace

TfrmParametrosScriptsSQL::TfrmParametrosScriptsSQL(QWidget *AOwner, int aChaveScript, TOrvikClientDataSet *aDataSet)
    : QDialog(AOwner), ui(std::make_unique<Ui::TfrmParametrosScriptsSQL>()), m_dataSet(aDataSet)
{
    ui->setupUi(this);
    // The dataset runs this script, and takes the values typed here as it
    // opens.
    m_dataSet->Parametros().Clear();
    // The key is set here and a stored row of the same name is skipped below, so the grid offers
    // no way to change it.
    m_dataSet->Parametros().Add(AddParamInt(parametroScript, aChaveScript));
    // The previous handler is only kept, not called, while the dialog lives. The new one captures
    // this, so it must be taken off before the dialog goes away.
    m_antesDeAbrir = std::exchange(m_dataSet->BeforeOpen, [this](TClientDataSet &) { definirParametros(); });

    const auto consulta = MetodoConsulta(QStringLiteral("TBD_ParametrosScriptSQL.SQLObterParametrosScript"),
                                         {AddParamInt(parametroScript, aChaveScript)});
    TOrvikClientDataSet *armazenados = consulta->CDS();
    for (armazenados->First(); !armazenados->Eof(); armazenados->Next()) {
        const QString nome = armazenados->GetStr(QStringLiteral("TPARAMETRO"));
        // The name is compared without regard to case, so "script" is skipped as well.
        if (nome.compare(parametroScript, Qt::CaseInsensitive) == 0)
            continue;
        const int linha = ui->grdParametros->rowCount();
        ui->grdParametros->insertRow(linha);
        auto *descricao = new QTableWidgetItem(armazenados->GetStr(QStringLiteral("TDESCRICAO")));
        descricao->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        descricao->setData(papelParametro, nome);
        descricao->setData(papelTipo, armazenados->GetInt(QStringLiteral("NTIPODADO")));
        auto *nulo = new QTableWidgetItem();
        // No editable flag: the cell can be ticked but not typed in.
        nulo->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        nulo->setCheckState(Qt::Unchecked);
        ui->grdParametros->setItem(linha, colDescricao, descricao);
        ui->grdParametros->setItem(linha, colNulo, nulo);
        ui->grdParametros->setItem(linha, colValor, new QTableWidgetItem());
    }
    QHeaderView *cabecalho = ui->grdParametros->horizontalHeader();
    ui->grdParametros->setColumnWidth(colDescricao, 200);
    ui->grdParametros->resizeColumnToContents(colNulo);
    // Room for at least one row and at most ten: no parameters still gives 1, 25 parameters give
    // 10.
    const int linhas = std::clamp(ui->grdParametros->rowCount(), 1, linhasVisiveis);
    ui->grdParametros->setMinimumHeight(cabecalho->height() + linhas * ui->grdParametros->verticalHeader()->defaultSectionSize()
                                        + 2 * ui->grdParametros->frameWidth());

    // Connected after the rows are filled, so only later changes come here. setText fires the
    // signal again, but the second pass finds exactly 200 characters and stops.
    connect(ui->grdParametros, &QTableWidget::itemChanged, this, [](QTableWidgetItem *item) {
        if (item->column() == colValor && item->text().size() > tamanhoValor)
            item->setText(item->text().left(tamanhoValor));
    });
    connect(ui->btnOK, &QPushButton::clicked, this, [this] { ExecutarEntrada([this] { btnOKClick(); }); });
    connect(ui->btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmParametrosScriptsSQL::~TfrmParametrosScriptsSQL()
{
    m_dataSet->BeforeOpen = std::move(m_antesDeAbrir);
}

TParam TfrmParametrosScriptsSQL::ConverterParametro(const QString &aNome, int aTipoDado, bool aNulo, const QString &aValor)
{
    const TFieldType tipo = tipoDoParametro(aTipoDado);
    // Null is decided before any conversion, so text left in the value cell is ignored even if it
    // would not convert.
    if (aNulo)
        return TParam(aNome, tipo, QVariant());
    // Only the parsed types use the trimmed text; a string parameter keeps its outer spaces, and
    // the error messages quote what was typed.
    const QString texto = aValor.trimmed();
    bool ok = false;
    switch (aTipoDado) {
    case tdpInteger: {
        const int n = texto.toInt(&ok);
        if (!ok)
            naoConverte(aValor, "um valor inteiro válido");
        return TParam(aNome, tipo, n);
    }
    case tdpString:
        return TParam(aNome, tipo, aValor);
    case tdpExtended: {
        const double d = FormatosBrasileiros::Locale().toDouble(texto, &ok);
        if (!ok)
            naoConverte(aValor, "um valor de ponto flutuante válido");
        return TParam(aNome, tipo, d);
    }
    case tdpDate: {
        const auto data = lerComFormatos<QDate>(texto, {u"dd/MM/yyyy", u"d/M/yyyy"});
        if (!data)
            naoConverte(aValor, "uma data válida");
        return TParam(aNome, tipo, *data);
    }
    case tdpDateTime: {
        auto momento = lerComFormatos<QDateTime>(texto, {u"dd/MM/yyyy HH:mm:ss", u"dd/MM/yyyy HH:mm", u"d/M/yyyy H:mm:ss",
                                                          u"d/M/yyyy H:mm"});
        // A date alone is accepted as midnight: "05/03/2024" becomes 05/03/2024 00:00.
        if (!momento) {
            if (const auto data = lerComFormatos<QDate>(texto, {u"dd/MM/yyyy", u"d/M/yyyy"}))
                momento = QDateTime(*data, QTime(0, 0));
        }
        if (!momento)
            naoConverte(aValor, "uma data e hora válida");
        return TParam(aNome, tipo, *momento);
    }
    case tdpTime: {
        const auto hora = lerComFormatos<QTime>(texto, {u"HH:mm:ss", u"HH:mm", u"H:mm:ss", u"H:mm"});
        if (!hora)
            naoConverte(aValor, "uma hora válida");
        return TParam(aNome, tipo, *hora);
    }
    default:
        // Memo, blob and logical parameters take no typed value.
        return TParam(aNome, tipo, QVariant());
    }
}

void TfrmParametrosScriptsSQL::definirParametros()
{
    // A row that does not convert throws out of the loop; rows before it are already assigned and
    // are assigned again at the next OK.
    TParametros &parametros = m_dataSet->Parametros();
    for (int linha = 0; linha < ui->grdParametros->rowCount(); ++linha) {
        const QTableWidgetItem *descricao = ui->grdParametros->item(linha, colDescricao);
        const QString nome = descricao->data(papelParametro).toString();
        parametros.ParamByName(nome) =
            ConverterParametro(nome, descricao->data(papelTipo).toInt(),
                               ui->grdParametros->item(linha, colNulo)->checkState() == Qt::Checked,
                               ui->grdParametros->item(linha, colValor)->text());
    }
}

void TfrmParametrosScriptsSQL::btnOKClick()
{
    try {
        // Opening runs definirParametros through BeforeOpen, so conversion errors and server
        // refusals both surface inside this try.
        m_dataSet->Close();
        m_dataSet->Open();
    } catch (const EConvertError &e) {
        TMensagens::Erro(e.Message());
        return;
    } catch (const EIdHTTPProtocolException &e) {
        // The server's refusal (a value it cannot take, the time-out) is
        // said as it gave it; its own failures go on to the error window.
        if (e.ErrorCode() >= 500)
            throw;
        TMensagens::Erro(e.TextoServidor());
        return;
    }
    // Reached only when the dataset opened, so an accepted dialog means the script has run.
    accept();
}
