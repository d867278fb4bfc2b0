/*
 * Shows the audit entries of one record, given by table and key, within a period, with the details
 * of the current entry in a second grid and the value of the current detail in a memo. Each
 * dataset fills its query parameters just before it opens: the entries from the two date fields,
 * the details from the entry the first grid stands on. Scrolling the entries reloads the details,
 * and the query button reloads both. The constructor sets handlers and dates before the first
 * Open, which already uses them.
 */
#include "tfrmauditoria.h"
#include "ui_tfrmauditoria.h"

#include "entradasegura.h"
#include "modeloconjuntodados.h"
#include "uobjconexaobanco.h"
#include "uorvikclientdataset.h"
#include "untmetodosglobais.h"
#include "vinculoeditores.h"

#include <QHeaderView>

#include <algorithm>
#include <vector>

namespace {

struct Coluna
{
    // Both texts are bare pointers that the grid's handler keeps using, so they have to be string
    // literals or live as long. The title is read as UTF-8 because it may carry accents.
    const char *campo;
    const char *titulo;
    int largura;
};

// Shows only the listed fields, titled and sized, in the listed order.
void prepararGrade(QTableView *grade, TClientDataSet *dataSet, const std::vector<Coluna> &colunas, QObject *dono)
{
    auto *modelo = new ModeloConjuntoDados(dataSet, dono);
    grade->setModel(modelo);
    modelo->sincronizarSelecao(grade->selectionModel());
    // Runs on each reload, because the fields are known only once data has arrived. The capture
    // copies the column list, as the one passed in is a temporary that ends with the call, and
    // using the grid as context drops the handler with it.
    QObject::connect(dataSet, &TClientDataSet::dadosRecarregados, grade, [=] {
        for (int i = 0; i < dataSet->FieldCount(); ++i) {
            TField *campo = dataSet->Fields(i);
            const auto it = std::find_if(colunas.begin(), colunas.end(), [&](const Coluna &c) {
                return campo->FieldName().compare(QLatin1String(c.campo), Qt::CaseInsensitive) == 0;
            });
            // A field left out of the list is hidden but can still be read: the entries' CHAVE
            // isn't listed, yet the details query takes its value.
            campo->SetVisible(it != colunas.end());
            if (it != colunas.end())
                campo->SetDisplayLabel(QString::fromUtf8(it->titulo));
        }
        for (const Coluna &c : colunas) {
            const int coluna = modelo->colunaDoCampo(QLatin1String(c.campo));
            // A listed field that the result doesn't contain has no column and is passed over.
            if (coluna >= 0)
                grade->setColumnWidth(coluna, c.largura);
        }
    });
}

} // namespace

TfrmAuditoria::TfrmAuditoria(QWidget *AOwner, const QString &ATabela, int AChaveRegistro)
    : QDialog(AOwner), ui(std::make_unique<Ui::TfrmAuditoria>()), FTabela(ATabela), FChaveRegistro(AChaveRegistro)
{
    ui->setupUi(this);
    cdsAuditoriaRegistro = new TOrvikClientDataSet(this);
    cdsAuditoriaRegistro->setObjectName(QStringLiteral("cdsAuditoriaRegistro"));
    cdsAuditoriaRegistro->SetClasseMetodoServidor(QStringLiteral("TBD_Auditoria.SQLAuditoriaRegistro"));
    cdsDetalheAuditoriaRegistro = new TOrvikClientDataSet(this);
    cdsDetalheAuditoriaRegistro->setObjectName(QStringLiteral("cdsDetalheAuditoriaRegistro"));
    cdsDetalheAuditoriaRegistro->SetClasseMetodoServidor(
        QStringLiteral("TBD_DetalhesAuditoria.SQLDetalheAuditoriaRegistro"));
    TConexaoBanco::CriarConexaoDinamica(cdsAuditoriaRegistro);
    TConexaoBanco::CriarConexaoDinamica(cdsDetalheAuditoriaRegistro);

    prepararGrade(ui->grdAuditoriaRegistro, cdsAuditoriaRegistro,
                  {{"DDATAHORA", "Data e Hora", 131}, {"USUARIO", "Usuário", 179}, {"TDESCRICAO", "Descrição", 225}},
                  this);
    prepararGrade(ui->grdDetalhesAuditoriaRegistro, cdsDetalheAuditoriaRegistro, {{"TDESCRICAO", "Descrição", 298}},
                  this);
    m_vinculo = new VinculoEditores(cdsDetalheAuditoriaRegistro, this);

    // The dates are read when the query opens, so changing them has no effect until then.
    cdsAuditoriaRegistro->BeforeOpen = [this](TClientDataSet &) {
        TParametros &p = cdsAuditoriaRegistro->Parametros();
        p.ParamByName(QStringLiteral("TABELA")) = AddParamStr(QStringLiteral("TABELA"), FTabela);
        p.ParamByName(QStringLiteral("CHAVE_REGISTRO")) = AddParamInt(QStringLiteral("CHAVE_REGISTRO"), FChaveRegistro);
        // The period goes as the user set it, even backwards.
        p.ParamByName(QStringLiteral("DATA_INI")) = AddParamDt(QStringLiteral("DATA_INI"), ui->dtpDataInicial->date());
        p.ParamByName(QStringLiteral("DATA_FIM")) = AddParamDt(QStringLiteral("DATA_FIM"), ui->dtpDataFinal->date());
    };
    // The second argument is true only while the details are closed, as they are when the first
    // entries arrive; later scrolls refresh an open dataset.
    cdsAuditoriaRegistro->AfterScroll = [this](TClientDataSet &) {
        RefreshDataSet(cdsDetalheAuditoriaRegistro, !cdsDetalheAuditoriaRegistro->Active());
    };
    // With no entry in the period there is no row to read a key from, so 0 is sent.
    cdsDetalheAuditoriaRegistro->BeforeOpen = [this](TClientDataSet &) {
        cdsDetalheAuditoriaRegistro->Parametros().ParamByName(QStringLiteral("CHAVE_AUDITORIA"))
            = AddParamInt(QStringLiteral("CHAVE_AUDITORIA"),
                          cdsAuditoriaRegistro->IsEmpty() ? 0 : cdsAuditoriaRegistro->GetInt(QStringLiteral("CHAVE")));
    };
    // An exception must not pass through Qt's event loop. EAbort ends the action quietly, and
    // other standard exceptions are reported.
    connect(ui->btnConsultar, &QPushButton::clicked, this, [this] {
        try {
            btnConsultarClick();
        } catch (const EAbort &) {
        } catch (const std::exception &e) {
            TratarExcecaoNaoTratada(e);
        }
    });

    // Must precede the first Open, which sends these dates: the window starts with the entries of
    // the current day.
    ui->dtpDataInicial->setDate(QDate::currentDate());
    ui->dtpDataFinal->setDate(QDate::currentDate());
    cdsAuditoriaRegistro->Open();
    m_vinculo->vincular(ui->memValor, QStringLiteral("MVALOR"));
}

// Defined here because deleting the form's Ui object needs its complete type, which only the
// generated header provides.
TfrmAuditoria::~TfrmAuditoria() = default;

void TfrmAuditoria::btnConsultarClick()
{
    // The entries go first, since the details query reads its key from the entry that is current
    // afterwards.
    RefreshDataSet(cdsAuditoriaRegistro, !cdsAuditoriaRegistro->Active());
    // A refresh that keeps the same entry does not scroll: the details follow anyway.
    RefreshDataSet(cdsDetalheAuditoriaRegistro, !cdsDetalheAuditoriaRegistro->Active());
}
