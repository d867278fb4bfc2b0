/*
 * Prints fleet averages for a period through two dialogs that share one base. The derived
 * constructors supply only a title and the name of a server method; the base sets up the dataset,
 * the dates and the button. On print the base reopens the query, stops with a notice if it is
 * empty, and otherwise calls the virtual Imprimir, where each dialog picks its own template and
 * way of printing.
 */
#include "tfrmfiltrofrotamedia.h"
#include "ui_tfrmfiltrofrotamedia.h"

#include "abrirformulario.h"
#include "entradasegura.h"
#include "relatorioconsulta.h"
#include "relatorioperiodo.h"
#include "udmrelatorios.h"
#include "untmetodosglobais.h"
#include "uobjconexaobanco.h"
#include "uobjmensagens.h"
#include "uorvikclientdataset.h"

namespace {
// The two markers take the entries of the period list in order, so the start date must come before
// the end date in it.
const QString filtroPeriodo = QStringLiteral("(De %s até %s)");
}

TfrmFiltroFrotaMedia::TfrmFiltroFrotaMedia(QWidget *AOwner, const QString &ACaption, const QString &AConsulta)
    : QDialog(AOwner), ui(std::make_unique<Ui::TfrmFiltroFrotaMedia>())
{
    ui->setupUi(this);
    setWindowTitle(ACaption);
    qryMedia = new TOrvikClientDataSet(this);
    TConexaoBanco::CriarConexaoDinamica(qryMedia);
    qryMedia->SetClasseMetodoServidor(AConsulta);
    // The starting period comes from the workstation's clock, and the user can change it before
    // printing.
    const auto [de, ate] = MesDe(QDate::currentDate());
    ui->dtpDe->setDate(de);
    ui->dtpAte->setDate(ate);
    connect(ui->btnImprimir, &QPushButton::clicked, this, [this] { ExecutarEntrada([this] { btnImprimirClick(); }); });
}

TfrmFiltroFrotaMedia::~TfrmFiltroFrotaMedia() = default;

QList<TParam> TfrmFiltroFrotaMedia::ParametrosRelatorio() const
{
    return {AddParamDt(QStringLiteral("DATA_INI"), ui->dtpDe->date()),
            AddParamDt(QStringLiteral("DATA_FIM"), ui->dtpAte->date())};
}

void TfrmFiltroFrotaMedia::btnImprimirClick()
{
    qryMedia->Reabrir(ParametrosRelatorio());
    if (qryMedia->IsEmpty()) {
        TMensagens::Avisar(QStringLiteral("Não há informações a serem impressas."));
        return;
    }
    // The virtual call is made from the click handler, when the derived object is complete; made
    // from this class's constructor it could not reach the override.
    Imprimir(*qryMedia, {ui->dtpDe->text(), ui->dtpAte->text()});
}

TfrmFiltroFrotaMediaPorPeriodo::TfrmFiltroFrotaMediaPorPeriodo(QWidget *AOwner)
    : TfrmFiltroFrotaMedia(AOwner, QStringLiteral("Média da frota  por período"),
                           QStringLiteral("TBD_LancamentosFrota.SQLFrotaMediaPorPeriodo"))
{
}

void TfrmFiltroFrotaMediaPorPeriodo::Imprimir(TOrvikClientDataSet &ADados, const QVariantList &periodo)
{
    ImprimirLinhas(ADados, QStringLiteral("rptFrotaMediaPorPeriodo.fr3"), QStringLiteral("Frota - Média por período"),
                   filtroPeriodo, periodo);
}

TfrmFiltroFrotaMediaPorDia::TfrmFiltroFrotaMediaPorDia(QWidget *AOwner)
    : TfrmFiltroFrotaMedia(AOwner, QStringLiteral("Média da frota  por dia"),
                           QStringLiteral("TBD_LancamentosFrota.SQLFrotaMediaPorDia"))
{
}

// This variant fills a report kept as a member of the dialog, giving it the rows on each print
// before the template is loaded.
void TfrmFiltroFrotaMediaPorDia::Imprimir(TOrvikClientDataSet &ADados, const QVariantList &periodo)
{
    frxFrotaMediaPorDia.definirDados(QStringLiteral("frxDBFrotaMediaPorDia"), ADados);
    DMRelatorios->CarregarRelatorio(frxFrotaMediaPorDia, QStringLiteral("rptFrotaMediaPorDia.fr3"),
                                    QStringLiteral("Média por dia (Frota)"), filtroPeriodo, periodo, nullptr, true);
}

void RelatorioFrotaMediaPorPeriodo()
{
    AbrirFormulario<TfrmFiltroFrotaMediaPorPeriodo>();
}

void RelatorioFrotaMediaPorDia()
{
    AbrirFormulario<TfrmFiltroFrotaMediaPorDia>();
}
