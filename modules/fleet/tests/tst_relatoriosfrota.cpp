/*
 * Runs the fleet reports from their entries and filter forms and checks the parameters, the
 * preview and the message boxes. A print goes through modal windows: a watcher is set first, the
 * click or the entry opens the window, and the watcher reads or fills it and closes it so that the
 * call can return. The printed rows are read while the preview is open, because the datasets are
 * closed or released once the print ends. The tests share one session and one report module over a
 * temporary folder, made in that order by initTestCase, and each test takes the boxes it causes.
 */
#include "apoiofrota.h"
#include "pastarelatorios.h"
#include "principalteste.h"
#include "relatoriosperiodofrota.h"
#include "sessaoteste.h"
#include "tfrmfiltroagendamentos.h"
#include "tfrmfiltrofrotamedia.h"
#include "tfrmfiltroperiodo.h"
#include "tfrmfiltrorelatoriorelacaoveiculos.h"
#include "udmrelatorios.h"
#include "uorvikclientdataset.h"
#include "vigiajanelamodal.h"

#include <QDateEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// Looks for a control by object name and type, at any depth. A control of that name but of another
// type counts as absent, and qFatal then ends the whole run, so callers use the pointer without
// testing it.
template <typename T = QWidget>
T *controle(QWidget &form, const char *nome)
{
    auto *w = form.findChild<T *>(QLatin1String(nome));
    if (!w)
        qFatal("controle %s ausente", nome);
    return w;
}

// "NAME=value" of each parameter, in order.
QStringList descrever(const QList<TParam> &parametros)
{
    QStringList texto;
    // Dates come out in ISO form, so 5 March 2024 as DATA_INI reads "DATA_INI=2024-03-05".
    for (const TParam &p : parametros)
        texto.append(p.Name + u'=' + p.Value.toString());
    return texto;
}

// Ticks the given positions, counted from 0, and unticks the rest, so ticks from an earlier call
// do not remain. An empty list unticks them all, and a position beyond the end is ignored.
void marcar(QListWidget *lista, const QList<int> &marcados)
{
    for (int i = 0; i < lista->count(); ++i)
        lista->item(i)->setCheckState(marcados.contains(i) ? Qt::Checked : Qt::Unchecked);
}

// What the preview that `imprimir` opened showed: its title and the rows
// of the dataset it printed (read while it was open); empty title when none
// opened.
struct Previa
{
    // Empty until a preview is read, which is how relatoriosDoPeriodo tells that none opened.
    QString titulo;
    // -1 stands for rows not read, apart from 0, a preview over an empty dataset.
    int linhas = -1;
    QString primeira;
};

// The preview window's title and the rows of `dados` (`campo` a text field
// of its first row), read while the preview is open; then it is closed.
Previa lerPrevia(QWidget *janela, const TClientDataSet *dados, const QString &campo)
{
    Previa p;
    p.titulo = janela->windowTitle();
    // Without a dataset the title is still taken, and the rows stay at -1 with an empty first
    // text.
    if (dados) {
        // Moving to the first row changes the dataset's cursor, while callers get it as const from
        // the module or the form.
        auto *d = const_cast<TClientDataSet *>(dados);
        p.linhas = d->RecordCount();
        // The report may have left the cursor on another row, and the first row's text is wanted.
        d->First();
        p.primeira = d->FieldByName(campo)->AsString();
    }
    // Closing comes last: it ends the modal preview and lets the print call go on, after which the
    // dataset may be closed. What is returned was copied before.
    janela->close();
    return p;
}

// The preview that `imprimir` opens; `dados` answers the dataset that the
// report reads.
Previa abrirPrevia(const std::function<void()> &imprimir, const std::function<const TClientDataSet *()> &dados,
                   const QString &campo)
{
    Previa p;
    // Set before printing, since the print call returns only after the preview closes. dados is
    // called inside the watcher and not earlier, because the report's source may be null outside
    // the print. With no preview, p keeps its initial values.
    const ApoioFrota::VigiaForaDoProgresso vigia([&](QWidget *janela) { p = lerPrevia(janela, dados(), campo); });
    imprimir();
    return p;
}

// The dataset the report reads, valid during a print: imprimirAgendamentos checks that it is null
// again afterwards. Callers therefore pass this function on, not its result.
const TClientDataSet *fonteRelatorio()
{
    return DMRelatorios->frxDBRelatorio.DataSet.data();
}

} // namespace

// The fleet reports against the stand-in's demo data (March 2024): the
// filter forms' parameters, captions and refusals, the period dialog of the
// entries, and what each report prints or says when there is nothing.
class TstRelatoriosFrota final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void periodoPadrao_data();
    void periodoPadrao();
    void relatoriosDoPeriodo_data();
    void relatoriosDoPeriodo();
    void situacoesVeiculos_data();
    void situacoesVeiculos();
    void imprimirRelacaoVeiculos();
    void filtroAgendamentos_data();
    void filtroAgendamentos();
    void imprimirAgendamentos();
    void mediasFrota_data();
    void mediasFrota();

private:
    std::unique_ptr<SessaoTeste> m_sessao;
    // Holds the report models for the run and is deleted from the disk, with its files, when the
    // test object goes.
    QTemporaryDir m_relatorios;
    // Declared last and so destroyed first, before the folder whose path it was given and the
    // session.
    std::unique_ptr<TDMRelatorios> m_modulo;
};

void TstRelatoriosFrota::initTestCase()
{
    m_sessao = std::make_unique<SessaoTeste>();
    QVERIFY2(m_sessao->pronta(), qPrintable(m_sessao->erro()));
    // The folder is filled before the module is built over it.
    GravarModelosAusentes(m_relatorios.path());
    m_modulo = std::make_unique<TDMRelatorios>(m_relatorios.path());
}

void TstRelatoriosFrota::init()
{
    // Boxes left by a test that stopped halfway would otherwise be counted against this one.
    m_sessao->tirarCaixas();
}

void TstRelatoriosFrota::cleanup()
{
    // Catches errors that the test's own comparisons did not look for, and shows their texts in
    // the failure message.
    QVERIFY2(m_sessao->errosInesperados.isEmpty(), qPrintable(m_sessao->errosInesperados.join('\n')));
    m_sessao->errosInesperados.clear();
}

void TstRelatoriosFrota::periodoPadrao_data()
{
    QTest::addColumn<QDate>("hoje");
    QTest::addColumn<QDate>("de");
    // On the first of the month both ends are the same day, the shortest period proposed; the
    // other row shows a longer one, from 1 to 29 February.
    QTest::newRow("primeiro dia do mês: um dia") << QDate(2024, 3, 1) << QDate(2024, 3, 1);
    QTest::newRow("fim de fevereiro bissexto") << QDate(2024, 2, 29) << QDate(2024, 2, 1);
}

// The period reports propose the month so far.
void TstRelatoriosFrota::periodoPadrao()
{
    QFETCH(QDate, hoje);
    QFETCH(QDate, de);
    // The day is passed in and not read from the clock, so the result is the same whenever the
    // test runs.
    QCOMPARE(PeriodoPadraoRelatorio(hoje), std::make_pair(de, hoje));
}

void TstRelatoriosFrota::relatoriosDoPeriodo_data()
{
    // The entries are plain functions without arguments, so one test body can run the four reports
    // from a table.
    QTest::addColumn<void (*)()>("entrada");
    QTest::addColumn<QString>("titulo");
    // True for the two commissions, which open a preview even without rows. The test body also
    // uses it to tell which dataset the report reads.
    QTest::addColumn<bool>("imprimeVazio");
    QTest::addColumn<int>("linhas");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("primeira");
    QTest::newRow("comissão por captação")
        << &RelatorioComissaoCaptacaoFrota << "Comissão por captação" << true << 1 << "TDESCRICAO_FUNCIONARIO"
        << "Carlos Eduardo Souza";
    QTest::newRow("comissão fixa") << &RelatorioComissaoFixaFrota
                                   << "Comissão - Percentual fixo sobre viagens do motorista" << true << 1
                                   << "TDESCRICAO" << "Carlos Eduardo Souza";
    QTest::newRow("período sem carro") << &RelatorioPeriodoSemCarro << "Período Sem Carro" << false << 3
                                       << "HORA_INICIO" << "08:00";
    QTest::newRow("viagens perdidas") << &RelatorioViagensPerdidas << "Viagens Perdidas" << false << 3 << "HORA"
                                      << "09:00";
}

// Each entry asks its period under the report's title. March 2024 prints
// the demo's rows; a period without any prints the commissions empty and
// says so for the others.
void TstRelatoriosFrota::relatoriosDoPeriodo()
{
    using Entrada = void (*)();
    // Through the alias, QFETCH can declare the variable; the bare function pointer type cannot be
    // written before a name as the macro does.
    QFETCH(Entrada, entrada);
    QFETCH(QString, titulo);
    QFETCH(bool, imprimeVazio);
    QFETCH(int, linhas);
    QFETCH(QString, campo);
    QFETCH(QString, primeira);
    const bool comissao = imprimeVazio;
    // Answers at the time of the call. The two reports without commission print from the shared
    // source, which is set during the print, while each commission has a dataset of its own,
    // picked by the row's name.
    const auto dados = [comissao]() -> const TClientDataSet * {
        if (!comissao)
            return fonteRelatorio();
        return QTest::currentDataTag() == QByteArray("comissão por captação") ? &DMRelatorios->cdsComissaoCaptacaoFrota
                                                                               : &DMRelatorios->cdsComissaoFixaFrota;
    };
    // The preview is watched from the period dialog on, so that only it
    // can be taken for the preview.
    const auto rodar = [&](const QDate &de, const QDate &ate, QString *cabecalho) {
        Previa p;
        // Kept outside the dialog's watcher, though created inside it: the preview opens after
        // that callback has ended, and a local watcher would be gone by then.
        std::unique_ptr<VigiaJanelaModal> previa;
        const VigiaJanelaModal periodo([&](QWidget *janela) {
            *cabecalho = janela->windowTitle();
            QVERIFY(qobject_cast<TfrmFiltroPeriodo *>(janela));
            janela->findChild<QDateEdit *>(QStringLiteral("dtpDataDe"))->setDate(de);
            janela->findChild<QDateEdit *>(QStringLiteral("dtpDataAte"))->setDate(ate);
            // Set after the dates and before the click on btnOk, because closing the dialog is
            // what lets the report go on to its preview.
            previa = std::make_unique<VigiaJanelaModal>([&](QWidget *j) { p = lerPrevia(j, dados(), campo); });
            janela->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
        });
        // Returns only after the dialog and any preview have closed, so p is complete at the next
        // line.
        entrada();
        return p;
    };
    QString cabecalho;
    const Previa marco = rodar(QDate(2024, 3, 1), QDate(2024, 3, 31), &cabecalho);
    QCOMPARE(cabecalho, titulo);
    // The preview repeats the title of the period dialog after a fixed prefix, so one column of
    // the table serves both checks.
    QCOMPARE(marco.titulo, QStringLiteral("Visualizar impressão - ") + titulo);
    QCOMPARE(marco.linhas, linhas);
    QCOMPARE(marco.primeira, primeira);
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    // The commission's dataset is closed again after the print, ready for the second run below
    // with another period.
    if (comissao)
        QVERIFY(!dados()->Active());

    // January 1990 has no rows in the demo data. The same entry runs again, so what the first run
    // left behind must not show in this one.
    const Previa vazio = rodar(QDate(1990, 1, 1), QDate(1990, 1, 31), &cabecalho);
    // An empty title means that no preview opened: expected from the two reports that do not print
    // an empty period, and not from the commissions.
    QCOMPARE(vazio.titulo.isEmpty(), !imprimeVazio);
    QCOMPARE(m_sessao->tirarCaixas(),
             imprimeVazio ? QStringList() : QStringList{QStringLiteral("Aviso | Não há informações a serem impressas.")});
}

void TstRelatoriosFrota::situacoesVeiculos_data()
{
    QTest::addColumn<QList<int>>("marcados");
    QTest::addColumn<QString>("situacoes");
    QTest::addColumn<QString>("filtro");
    // Positions in the list are the ordinals that go to the query: ticking 0 and 3 gives "0,3",
    // and the text names the same two in the same order.
    QTest::newRow("normal e sinistro") << QList<int>{0, 3} << "0,3" << "Situações selecionadas: Normal,Sinistro";
    QTest::newRow("vendido e em manutenção")
        << QList<int>{1, 2} << "1,2" << "Situações selecionadas: Vendido,Em Manutenção";
}

// The ticked situations go as their ordinals and print as their texts;
// "Normal" alone at first.
void TstRelatoriosFrota::situacoesVeiculos()
{
    QFETCH(QList<int>, marcados);
    QFETCH(QString, situacoes);
    QFETCH(QString, filtro);
    TfrmFiltroRelatorioRelacaoVeiculos form(nullptr);
    QCOMPARE(form.windowTitle(), QStringLiteral("Relação de veículos da frota"));
    // Read before anything is ticked by the test, so it shows the choice the form opens with.
    QCOMPARE(form.Situacoes(), QStringLiteral("0"));
    auto *lista = controle<QListWidget>(form, "chkLstSituacao");
    // Four items, at positions 0 to 3: Normal, Vendido, Em Manutenção and Sinistro. The positions
    // in the data rows count on this.
    QCOMPARE(lista->count(), 4);
    marcar(lista, marcados);
    QCOMPARE(form.Situacoes(), situacoes);
    QCOMPARE(form.TextoFiltro(), filtro);
}

// The demo's vehicles: the normal ones print; none in accident says so;
// nothing ticked is refused with the focus on the list.
void TstRelatoriosFrota::imprimirRelacaoVeiculos()
{
    TfrmFiltroRelatorioRelacaoVeiculos form(nullptr);
    auto *lista = controle<QListWidget>(form, "chkLstSituacao");
    auto *imprimir = controle<QPushButton>(form, "btnImprimir");
    // The dataset belongs to the form and is not the module's shared source; it is looked up among
    // the form's children on each call.
    const auto dados = [&form] { return static_cast<const TClientDataSet *>(form.findChild<TOrvikClientDataSet *>()); };
    // Normal and in maintenance together give the three rows expected below, with "Corolla Altis"
    // first.
    marcar(lista, {0, 2});
    const Previa p = abrirPrevia([&] { imprimir->click(); }, dados, QStringLiteral("TDESCRICAO"));
    QCOMPARE(p.titulo, QStringLiteral("Visualizar impressão - Relação de veículos"));
    QCOMPARE(p.linhas, 3);
    QCOMPARE(p.primeira, QStringLiteral("Corolla Altis"));
    QVERIFY(!dados()->Active());
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());

    marcar(lista, {3});
    // No preview watcher here: with no vehicle in situation 3, the click ends in a notice and
    // opens no window to read.
    imprimir->click();
    QCOMPARE(m_sessao->tirarCaixas(),
             QStringList{QStringLiteral("Aviso | Nenhuma veículo encontrado conforme o filtro selecionado.")});

    marcar(lista, {});
    imprimir->click();
    QCOMPARE(m_sessao->tirarCaixas(), QStringList{QStringLiteral("Ops! | Nenhuma situação foi selecionada.")});
    // The form's own focusWidget is asked, which remembers the child given the focus even when the
    // window is not the active one.
    QCOMPARE(form.focusWidget(), lista);
}

void TstRelatoriosFrota::filtroAgendamentos_data()
{
    QTest::addColumn<QDate>("de");
    QTest::addColumn<QDate>("ate");
    QTest::addColumn<QList<int>>("marcados");
    QTest::addColumn<QString>("erro");
    QTest::addColumn<QString>("foco");
    QTest::addColumn<QStringList>("parametros");
    const QDate dia(2024, 3, 5);
    QTest::newRow("um dia, todos") << dia << dia << QList<int>{0, 1, 2} << QString() << QString()
                                   << QStringList{QStringLiteral("DATA_INI=2024-03-05"),
                                                  QStringLiteral("DATA_FIM=2024-03-05"), QStringLiteral("STATUS=0,1,2")};
    QTest::newRow("aberto e cancelado") << dia << dia.addDays(1) << QList<int>{0, 2} << QString() << QString()
                                        << QStringList{QStringLiteral("DATA_INI=2024-03-05"),
                                                       QStringLiteral("DATA_FIM=2024-03-06"), QStringLiteral("STATUS=0,2")};
    // The day before 5 March ends the period ahead of its start. The expected parameters stay
    // empty because a refused row never compares them.
    QTest::newRow("até antes do de") << dia << dia.addDays(-1) << QList<int>{0} << "A data final não pode ser menor que a data inicial."
                                     << "dtpAte" << QStringList();
    QTest::newRow("nenhum status") << dia << dia << QList<int>{} << "Nenhum status foi selecionado." << "chkLstStatus"
                                   << QStringList();
}

// The period and the ticked situations as the query's parameters; a period
// that ends before it starts, or no situation, is refused with the focus on
// the control to correct and the form left open.
void TstRelatoriosFrota::filtroAgendamentos()
{
    QFETCH(QDate, de);
    QFETCH(QDate, ate);
    QFETCH(QList<int>, marcados);
    QFETCH(QString, erro);
    QFETCH(QString, foco);
    QFETCH(QStringList, parametros);
    TfrmFiltroAgendamentos form(nullptr);
    // Shown so that isVisible at the end can tell a form left open from one that closed.
    form.show();
    QCOMPARE(form.windowTitle(), QStringLiteral("Agendamentos por período"));
    auto *lista = controle<QListWidget>(form, "chkLstStatus");
    QCOMPARE(lista->count(), 3);
    controle<QDateEdit>(form, "dtpDe")->setDate(de);
    controle<QDateEdit>(form, "dtpAte")->setDate(ate);
    marcar(lista, marcados);
    // Rows without an expected error stop after the parameters, without clicking btnOk, so that
    // nothing is printed here; printing is left to imprimirAgendamentos.
    if (erro.isEmpty()) {
        QStringList enviados = descrever(form.ParametrosRelatorio());
        // The company comes first and its value depends on the session, so just its name is
        // checked; it is then taken off, and the others are compared exactly and in order.
        QVERIFY(enviados.first().startsWith(u"EMPRESA="));
        enviados.removeFirst();
        QCOMPARE(enviados, parametros);
        return;
    }
    controle<QPushButton>(form, "btnOk")->click();
    QCOMPARE(m_sessao->tirarCaixas(), QStringList{QStringLiteral("Ops! | ") + erro});
    // The focus is compared by object name: dtpAte for the wrong period, chkLstStatus when nothing
    // is ticked.
    QCOMPARE(form.focusWidget()->objectName(), foco);
    QVERIFY(form.isVisible());
}

// One day prints that day's scheduling (the progress window's worker reads
// it); a day without any says so; "&Cancelar" closes the form.
void TstRelatoriosFrota::imprimirAgendamentos()
{
    TfrmFiltroAgendamentos form(nullptr);
    form.show();
    controle<QDateEdit>(form, "dtpDe")->setDate(QDate(2024, 3, 5));
    controle<QDateEdit>(form, "dtpAte")->setDate(QDate(2024, 3, 5));
    // The format ends with the name of the weekday, after the date.
    QCOMPARE(controle<QDateEdit>(form, "dtpDe")->displayFormat(), QStringLiteral("dd/MM/yyyy dddd"));
    const Previa p = abrirPrevia([&] { controle<QPushButton>(form, "btnOk")->click(); }, fonteRelatorio,
                                 QStringLiteral("TDESCRICAO"));
    QCOMPARE(p.titulo, QStringLiteral("Visualizar impressão - Relatório de agendamentos por período"));
    QCOMPARE(p.linhas, 1);
    QCOMPARE(p.primeira, QStringLiteral("José da Silva Júnior"));
    // The source is released once the preview closes, so the rows above could not have been read
    // after the print.
    QVERIFY(!fonteRelatorio());
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());

    controle<QDateEdit>(form, "dtpDe")->setDate(QDate(1990, 1, 1));
    controle<QDateEdit>(form, "dtpAte")->setDate(QDate(1990, 1, 1));
    // Clicked without a preview watcher, as a day without scheduling ends in a notice; the form
    // then stays open for another period.
    controle<QPushButton>(form, "btnOk")->click();
    QCOMPARE(m_sessao->tirarCaixas(), QStringList{QStringLiteral("Aviso | Não há registros para exibir.")});
    QVERIFY(form.isVisible());
    controle<QPushButton>(form, "btnCancelar")->click();
    QVERIFY(!form.isVisible());
}

void TstRelatoriosFrota::mediasFrota_data()
{
    QTest::addColumn<bool>("porDia");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("titulo");
    // The captions have two spaces before "por" and are compared exactly, so the expected texts
    // have them too.
    QTest::newRow("por período") << false << "Média da frota  por período" << "Frota - Média por período";
    QTest::newRow("por dia") << true << "Média da frota  por dia" << "Média por dia (Frota)";
}

// The averages of March 2024 print one row per day with trips; a month
// without trips says so; the form stays open for another print.
void TstRelatoriosFrota::mediasFrota()
{
    QFETCH(bool, porDia);
    QFETCH(QString, caption);
    QFETCH(QString, titulo);
    // Held by the base class: the rest of the test is the same for both forms, and just the
    // caption and the preview's title differ.
    std::unique_ptr<TfrmFiltroFrotaMedia> form;
    if (porDia)
        form = std::make_unique<TfrmFiltroFrotaMediaPorDia>(nullptr);
    else
        form = std::make_unique<TfrmFiltroFrotaMediaPorPeriodo>(nullptr);
    form->show();
    QCOMPARE(form->windowTitle(), caption);
    auto *de = controle<QDateEdit>(*form, "dtpDe");
    auto *ate = controle<QDateEdit>(*form, "dtpAte");
    QCOMPARE(de->date().day(), 1);
    // The end is worked out from the start date, so the check holds in whatever month it runs: a
    // start of 01/02/2024 expects 29/02/2024.
    QCOMPARE(ate->date(), QDate(de->date().year(), de->date().month(), de->date().daysInMonth()));
    de->setDate(QDate(2024, 3, 1));
    ate->setDate(QDate(2024, 3, 31));
    // Just the two dates here, without the company that the scheduling form sends first.
    QCOMPARE(descrever(form->ParametrosRelatorio()),
             (QStringList{QStringLiteral("DATA_INI=2024-03-01"), QStringLiteral("DATA_FIM=2024-03-31")}));
    auto *dados = form->findChild<TOrvikClientDataSet *>();
    const Previa p = abrirPrevia([&] { controle<QPushButton>(*form, "btnImprimir")->click(); },
                                 [dados] { return static_cast<const TClientDataSet *>(dados); }, QStringLiteral("DATA"));
    QCOMPARE(p.titulo, QStringLiteral("Visualizar impressão - ") + titulo);
    // Three rows in both variants: March 2024 has trips on three days in the demo data.
    QCOMPARE(p.linhas, 3);
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());

    de->setDate(QDate(1990, 1, 1));
    ate->setDate(QDate(1990, 1, 31));
    // The same form prints again with another period, so the first print must have left its
    // dataset ready for reuse.
    controle<QPushButton>(*form, "btnImprimir")->click();
    QCOMPARE(m_sessao->tirarCaixas(), QStringList{QStringLiteral("Aviso | Não há informações a serem impressas.")});
    QVERIFY(form->isVisible());
}

int main(int argc, char *argv[])
{
    return ExecutarTambemEmPostgres<TstRelatoriosFrota>(argc, argv);
}

#include "tst_relatoriosfrota.moc"
