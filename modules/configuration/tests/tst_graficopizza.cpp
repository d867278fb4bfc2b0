/*
 * Checks the pie chart of monthly revenue at two levels: MontarFatias with rows built in memory,
 * and the whole form with rows from the server. The server test does not need an empty database:
 * it takes the totals the query already answers, adds its own receipts to them and expects the
 * sum. The receipts have to be stored before the button is clicked, because the chart stays empty
 * until then.
 */
#include "interfaceusuario.h"
#include "principalteste.h"
#include "receitasteste.h"
#include "sessaoteste.h"
#include "tclientdataset.h"
#include "tfrmgraficopizza.h"
#include "untdll.h"
#include "untfuncoesprocedures.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"
#include "uorvikclientdataset.h"
#include "vigiajanelamodal.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QMap>
#include <QPieSeries>
#include <QPushButton>
#include <QTest>

namespace {

using Fatias = QList<std::pair<QString, double>>;
using Linhas = QList<std::pair<int, double>>;

// Keeps the order of the slices, so comparing two lists also checks the order and not just the
// labels and amounts.
Fatias fatias(const QPieSeries &serie)
{
    Fatias r;
    for (const QPieSlice *f : serie.slices())
        r.append({f->label(), f->value()});
    return r;
}

// Revenue rows as the server answers them: month and amount.
std::unique_ptr<TClientDataSet> receitas(const Linhas &linhas)
{
    // The fields are defined before CreateDataSet builds the structure from them. Their order
    // counts, since the rows are filled by position: the month in field 0 and the amount in field
    // 1.
    auto d = std::make_unique<TClientDataSet>();
    d->FieldDefs() = {{QStringLiteral("NMES"), ftInteger, 0, false}, {QStringLiteral("NVALOR_RECEBIDO"), ftFloat, 0, false}};
    d->CreateDataSet();
    for (const auto &[mes, valor] : linhas) {
        d->Append();
        d->Fields(0)->SetAsInteger(mes);
        d->Fields(1)->SetAsFloat(valor);
        d->Post();
    }
    return d;
}

} // namespace

class TstGraficoPizza final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void rotulosDosMeses_data();
    void rotulosDosMeses();
    void receitaDoAnoDoServidor();
    void entradaDaBiblioteca();

private:
    std::unique_ptr<SessaoTeste> m_sessao;
};

void TstGraficoPizza::initTestCase()
{
    m_sessao = std::make_unique<SessaoTeste>();
    QVERIFY2(m_sessao->pronta(), qPrintable(m_sessao->erro()));
}

void TstGraficoPizza::cleanup()
{
    QVERIFY2(m_sessao->errosInesperados.isEmpty(), qPrintable(m_sessao->errosInesperados.join('\n')));
    m_sessao->errosInesperados.clear();
}

// Months outside 1 to 12, such as 0 and 13, are kept under the label "Nenhum" so their amounts are
// not lost. The row with months 12, 1 and 3 shows that slices follow the rows and are not sorted.
void TstGraficoPizza::rotulosDosMeses_data()
{
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<Fatias>("esperadas");
    QTest::newRow("ano sem receita") << Linhas{} << Fatias{};
    QTest::newRow("mês zero") << Linhas{{0, 10.5}} << Fatias{{QStringLiteral("Nenhum"), 10.5}};
    QTest::newRow("na ordem das linhas")
        << Linhas{{12, 1.0}, {1, 2.0}, {3, 1234.56}}
        << Fatias{{QStringLiteral("Dezembro"), 1.0}, {QStringLiteral("Janeiro"), 2.0}, {QStringLiteral("Março"), 1234.56}};
    QTest::newRow("mês que não existe") << Linhas{{13, 5.0}} << Fatias{{QStringLiteral("Nenhum"), 5.0}};
}

void TstGraficoPizza::rotulosDosMeses()
{
    QFETCH(Linhas, linhas);
    QFETCH(Fatias, esperadas);
    QPieSeries serie;
    // A slice left from an earlier load: MontarFatias has to remove it, even for a year without
    // revenue, where nothing replaces it.
    serie.append(QStringLiteral("anterior"), 1);
    MontarFatias(serie, *receitas(linhas));
    QCOMPARE(fatias(serie), esperadas);
}

void TstGraficoPizza::receitaDoAnoDoServidor()
{
    // The server's year, whatever the workstation's clock says.
    const int ano = DataHoraServidor().date().year();
    // Sorted by month, so the list built from it at the end is in calendar order, the order the
    // chart must show.
    QMap<int, double> esperado;
    const auto antes = MetodoConsulta(QStringLiteral("TBD_Financeiro.SQLReceitasAnoPorMes"),
                                      {AddParamInt(QStringLiteral("ANO"), ano)});
    for (int i = 0; i < antes->CDS()->RecordCount(); ++i)
        esperado[antes->CDS()->ValorNoRegistro(i, antes->CDS()->Fields(0)).toInt()] +=
            antes->CDS()->ValorNoRegistro(i, antes->CDS()->Fields(1)).toDouble();
    // The two receipts in February add up to 100.25 + 50 = 150.25. The 999 falls in July of the
    // previous year, so July may grow only by 10.
    ReceberConta(QDate(ano, 2, 10), 100.25);
    ReceberConta(QDate(ano, 2, 28), 50);
    ReceberConta(QDate(ano, 7, 1), 10);
    ReceberConta(QDate(ano - 1, 7, 1), 999);
    esperado[2] += 150.25;
    esperado[7] += 10;

    TfrmGraficoPizza form(nullptr);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.windowTitle(), QStringLiteral("Gráfico Pizza"));
    auto *vista = form.findChild<QChartView *>(QStringLiteral("chvGraficoPizza"));
    QCOMPARE(vista->size(), QSize(455, 255));
    QCOMPARE(vista->chart()->title(), QStringLiteral("Receita Mensal"));
    auto *serie = qobject_cast<QPieSeries *>(vista->chart()->series().value(0));
    QVERIFY(serie);
    // Opening the form loads nothing; the slices appear only after the click.
    QCOMPARE(serie->count(), 0);
    form.findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    Fatias previstas;
    for (auto it = esperado.constBegin(); it != esperado.constEnd(); ++it)
        previstas.append({NomeMes(it.key()), it.value()});
    QCOMPARE(fatias(*serie), previstas);
}

void TstGraficoPizza::entradaDaBiblioteca()
{
    // Goes through the library's entry, which has to open this same form as a modal window.
    QCOMPARE(TituloDaJanelaModal([] { DllConfiguracoes()->GerarGraficoPizza(); }), QStringLiteral("Gráfico Pizza"));
}

int main(int argc, char *argv[])
{
    return ExecutarTambemEmPostgres<TstGraficoPizza>(argc, argv);
}

#include "tst_graficopizza.moc"
