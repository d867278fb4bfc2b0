/*
 * Runs the link dialog: two datasets, each shown in its own grid, and two buttons that call the
 * operations given by the caller. The lists are created closed in the constructor and read at each
 * show event. A click goes through mover, which runs the operation, steps the list it came from,
 * and rereads both lists on the way out. Changes of row or data in either list lead to
 * atualizarBotoes, which keeps the buttons matched to what can be moved.
 */
#include "tfrmtelavinculos.h"
#include "ui_tfrmtelavinculos.h"

#include "colunasgrade.h"
#include "entradasegura.h"
#include "funcoesdados.h"
#include "modeloconjuntodados.h"
#include "uorvikclientdataset.h"

#include <QPushButton>

namespace {

// Prepares a list without opening it. The dataset belongs to dono, so Qt frees it along with the
// dialog.
TOrvikClientDataSet *lista(QObject *dono, const char *nome, const QString &consulta, const QList<TParam> &parametros)
{
    auto *cds = new TOrvikClientDataSet(dono);
    cds->setObjectName(QLatin1String(nome));
    cds->SetClasseMetodoServidor(consulta);
    for (const TParam &p : parametros)
        cds->Parametros().Add(p);
    return cds;
}

} // namespace

TfrmTelaVinculos::TfrmTelaVinculos(QWidget *AOwner, const QString &ATituloVinculo, const QString &ATituloOrigem,
                                   const QString &ATituloDestino, const TMatrizTexto &AColunas,
                                   const TMatrizTexto &ATitulosColunas, const QString &AMetodoOrigem,
                                   const QList<TParam> &AParametrosOrigem, const QString &AMetodoDestino,
                                   const QList<TParam> &AParametrosDestino, TProcVincular AVincular,
                                   TProcVincular ADesvincular)
    : QDialog(AOwner)
    , ui(std::make_unique<Ui::TfrmTelaVinculos>())
    , FVincular(std::move(AVincular))
    , FDesvincular(std::move(ADesvincular))
    , FColunas(AColunas)
    , FTitulosColunas(ATitulosColunas)
{
    ui->setupUi(this);
    setWindowTitle(ATituloVinculo);
    ui->lblOrigem->setText(ATituloOrigem);
    ui->lblDestino->setText(ATituloDestino);
    cdsOrigem = lista(this, "cdsOrigem", AMetodoOrigem, AParametrosOrigem);
    cdsDestino = lista(this, "cdsDestino", AMetodoDestino, AParametrosDestino);
    CriarConexoesFormulario(this);

    QList<ColunaGrade> colunas;
    // Columns and titles are paired by position; value() gives an empty title when there are fewer
    // titles than columns.
    for (qsizetype i = 0; i < FColunas.size(); ++i)
        colunas.append({FColunas[i], FTitulosColunas.value(i), 0});
    for (auto [grade, cds] : {std::pair{ui->grdOrigem, cdsOrigem}, std::pair{ui->grdDestino, cdsDestino}}) {
        auto *modelo = new ModeloConjuntoDados(cds, grade);
        grade->setModel(modelo);
        // Has to follow setModel, which gives the view a new selection model; one taken earlier
        // would no longer be the grid's.
        modelo->sincronizarSelecao(grade->selectionModel());
        DefinirColunasGrade(grade, modelo, colunas);
        connect(cds, &TClientDataSet::registroAtualMudou, this, &TfrmTelaVinculos::atualizarBotoes);
        connect(cds, &TClientDataSet::dadosRecarregados, this, &TfrmTelaVinculos::atualizarBotoes);
    }
    connect(ui->btnVincular, &QPushButton::clicked, this, [this] { ExecutarEntrada([this] { btnVincularClick(); }); });
    connect(ui->btnDesvincular, &QPushButton::clicked, this,
            [this] { ExecutarEntrada([this] { btnDesvincularClick(); }); });
    atualizarBotoes();
}

TfrmTelaVinculos::~TfrmTelaVinculos() = default;

void TfrmTelaVinculos::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Both reads share one guarded call, so an exception in the first skips the second.
    ExecutarEntrada([this] {
        RefreshDataSet(cdsOrigem, true);
        RefreshDataSet(cdsDestino, true);
    });
}

// The invalid QVariant returned for a closed or empty list, or a missing column, is what mover
// takes as nothing to move.
QVariant TfrmTelaVinculos::identidade(const TOrvikClientDataSet &lista) const
{
    if (!lista.Active() || lista.IsEmpty() || FColunas.isEmpty())
        return {};
    const TField *campo = lista.FindField(FColunas.constFirst());
    return campo ? campo->Value() : QVariant();
}

void TfrmTelaVinculos::mover(const TProcVincular &operacao, TOrvikClientDataSet &de, TOrvikClientDataSet &para,
                             bool avancar)
{
    // Taken before the operation, because the current row changes once the list steps on or is
    // reread.
    const QVariant movido = identidade(de);
    // The lists are read again even when the server refused the move.
    struct Reler
    {
        TOrvikClientDataSet &de;
        TOrvikClientDataSet &para;
        QString campo;
        QVariant movido;
        // Runs at every exit of mover, including the early return and an exception from the
        // operation. Linking a row identified by 7 rereads both lists and then looks for 7 in the
        // right one.
        ~Reler()
        {
            ExecutarEntrada([this] {
                RefreshDataSet(&de, true);
                RefreshDataSet(&para, true);
                if (!movido.isNull())
                    para.Locate(campo, movido);
            });
        }
    } reler{de, para, FColunas.value(0), movido};
    // Calling an empty std::function would throw std::bad_function_call.
    if (!operacao || movido.isNull())
        return;
    // The operation gets the left list first in both directions; de and para only tell which list
    // steps and which one is searched.
    operacao(*cdsOrigem, *cdsDestino);
    // Reached only if the operation did not throw, so after a refusal the cursor stays on the row.
    if (avancar)
        de.Next();
    else
        de.Prior();
}

void TfrmTelaVinculos::btnVincularClick()
{
    mover(FVincular, *cdsOrigem, *cdsDestino, true);
    atualizarBotoes();
}

void TfrmTelaVinculos::btnDesvincularClick()
{
    mover(FDesvincular, *cdsDestino, *cdsOrigem, false);
    atualizarBotoes();
}

// A button needs both an operation and a row to act on. Before the first read neither list is
// open, so both start disabled.
void TfrmTelaVinculos::atualizarBotoes()
{
    const auto temLinha = [](const TOrvikClientDataSet *cds) { return cds->Active() && !cds->IsEmpty(); };
    ui->btnVincular->setEnabled(FVincular && temLinha(cdsOrigem));
    ui->btnDesvincular->setEnabled(FDesvincular && temLinha(cdsDestino));
}
