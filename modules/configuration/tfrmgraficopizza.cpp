/*
 * Shows a modal dialog with a pie chart of revenue, one slice per month record of the current
 * year. The chart starts without slices. Each button click takes the year from the server clock,
 * reopens the dataset with it and rebuilds the slices from the rows. The series is created once in
 * the constructor and refilled after that.
 */
#include "tfrmgraficopizza.h"
#include "ui_tfrmgraficopizza.h"

#include "configuracoesconstantes.h"
#include "entradasegura.h"
#include "untfuncoesprocedures.h"
#include "untmetodosglobais.h"
#include "uorvikclientdataset.h"

#include <QApplication>
#include <QChart>
#include <QPieSeries>

QString NomeMes(int mes)
{
    static const char16_t *const nomes[] = {u"Nenhum", u"Janeiro",  u"Fevereiro", u"Março",    u"Abril",
                                            u"Maio",   u"Junho",    u"Julho",     u"Agosto",   u"Setembro",
                                            u"Outubro", u"Novembro", u"Dezembro"};
    // Index 0 doubles as the fallback, so 0 or 13 gives "Nenhum" while 12 gives "Dezembro", and no
    // value reads outside the table.
    return QString::fromUtf16(mes >= 1 && mes <= 12 ? nomes[mes] : nomes[0]);
}

void MontarFatias(QPieSeries &serie, TClientDataSet &receitas)
{
    serie.clear();
    // The old slices are already gone here, so a closed dataset or one with fewer than two columns
    // leaves the pie empty.
    if (!receitas.Active() || receitas.FieldCount() < 2)
        return;
    // Columns are read by position: the query must return the month number first and the amount
    // second.
    const TField *mes = receitas.Fields(0);
    const TField *valor = receitas.Fields(1);
    for (int i = 0; i < receitas.RecordCount(); ++i) {
        QPieSlice *fatia = serie.append(NomeMes(receitas.ValorNoRegistro(i, mes).toInt()),
                                        receitas.ValorNoRegistro(i, valor).toDouble());
        fatia->setLabelVisible(true);
    }
}

TfrmGraficoPizza::TfrmGraficoPizza(QWidget *AOwner) : QDialog(AOwner), ui(std::make_unique<Ui::TfrmGraficoPizza>())
{
    ui->setupUi(this);
    cdsGraficoPizza = new TOrvikClientDataSet(this);
    cdsGraficoPizza->setObjectName(QStringLiteral("cdsGraficoPizza"));
    cdsGraficoPizza->SetClasseMetodoServidor(QLatin1String(IdsConfiguracoes::ReceitasAnoPorMes));
    CriarConexoesFormulario(this);

    // The chart the view made for itself: a chart set in its place would
    // leave that one to nobody.
    QChart *grafico = ui->chvGraficoPizza->chart();
    grafico->setTitle(QStringLiteral("Receita Mensal"));
    // The chart owns the series; m_serie only points to it and must not be deleted separately.
    m_serie = new QPieSeries(grafico);
    grafico->addSeries(m_serie);
    grafico->legend()->setAlignment(Qt::AlignRight);
    ui->chvGraficoPizza->setRenderHint(QPainter::Antialiasing);
    connect(ui->BitBtn1, &QPushButton::clicked, this, [this] { ExecutarEntrada([this] { BitBtn1Click(); }); });
}

TfrmGraficoPizza::~TfrmGraficoPizza() = default;

void TfrmGraficoPizza::BitBtn1Click()
{
    // The year the server is in, not the workstation's.
    const int ano = DataHoraServidor().date().year();
    // A repeated click finds the dataset still open, so it is closed before the year changes and
    // Open runs with the new value.
    cdsGraficoPizza->Close();
    cdsGraficoPizza->Parametros().ParamByName(QStringLiteral("ANO")) = AddParamInt(QStringLiteral("ANO"), ano);
    cdsGraficoPizza->Open();
    MontarFatias(*m_serie, *cdsGraficoPizza);
}

void GerarGraficoPizza()
{
    ExecutarEntrada([] {
        TfrmGraficoPizza formulario(QApplication::activeWindow());
        formulario.exec();
    });
}
