/*
 * Works the monthly time sheet, the manual mark dialog and the trip-sheet dialog through their
 * widgets, and checks the marks that are stored afterwards. Folha opens the sheet on a month and
 * turns a day and a field name into a grid cell, so the tests speak of days and not of rows. Tests
 * create their own employees, which keeps a closed period or a changed mark from reaching other
 * tests. After a click they take the message boxes from the shared session, compare the day's
 * marks as one text and, where the sheet must have loaded again, look at its cells too.
 */
#include "apoiofuncionarios.h"
#include "modeloconjuntodados.h"
#include "pastarelatorios.h"
#include "principalteste.h"
#include "sessaoteste.h"
#include "tfrmcontroleregistroponto.h"
#include "tfrmregistroponto.h"
#include "tfrmutilizarmarcacoesplanilha.h"
#include "udmrelatorios.h"
#include "uobjfuncionarios.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimeEdit>

using namespace ApoioFuncionarios;

namespace {

const QDate marco(int dia)
{
    return QDate(2024, 3, dia);
}

// The time sheet of an employee on March 2024.
class Folha final
{
public:
    // Shows the form, picks the month and then loads it, in that order, because the load goes by
    // the month in dtpMesReferencia. A test that needs another month changes the date box
    // afterwards.
    explicit Folha(int funcionario) : form(nullptr, funcionario)
    {
        form.show();
        controle<QDateEdit>("dtpMesReferencia")->setDate(marco(1));
        clicar("btnCarregar");
    }

    template <typename T = QWidget>
    T *controle(const char *nome)
    {
        // The result is null when no child has both this name and this type. Callers use it at
        // once, so names and types have to match the form's widgets.
        return form.findChild<T *>(QLatin1String(nome));
    }

    void clicar(const char *botao) { controle<QPushButton>(botao)->click(); }

    QTableView *grade() { return controle<QTableView>("grdControleRegistroPontos"); }
    ModeloConjuntoDados *modelo() { return qobject_cast<ModeloConjuntoDados *>(grade()->model()); }

    QModelIndex celula(int dia, const char *campo)
    {
        // The sheet has one row for each day from the 1st, so day 4 is row 3. This holds for
        // whichever month is loaded.
        return modelo()->index(dia - 1, modelo()->colunaDoCampo(QLatin1String(campo)));
    }

    void selecionar(int dia, const char *campo) { grade()->setCurrentIndex(celula(dia, campo)); }

    QString texto(int dia, const char *campo) { return celula(dia, campo).data().toString(); }

    TfrmControleRegistroPonto form;
};

} // namespace

// The time sheet and the mark dialogs against the stand-in: disregarding
// and moving a mark, absences of the selected or current day, print and
// close loading a month picked first, the buttons of a closed period; the
// manual mark; the trip-sheet marks without a sheet and two of them taken
// in one request.
class TstFolhaPonto final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void desconsiderarMarcacao();
    void desconsiderarForaDeMarcacao_data();
    void desconsiderarForaDeMarcacao();
    void transferirParaProximaData();
    void faltaDosDiasSelecionados_data();
    void faltaDosDiasSelecionados();
    void imprimirCarregaOMesEscolhido();
    void fecharCarregaOMesEscolhido();
    void periodoFechadoTravaBotoes();
    void marcacaoManual_data();
    void marcacaoManual();
    void marcacaoManualEmPeriodoFechado();
    void planilhaSemMarcacoes();
    void duasMarcacoesDaPlanilha();

private:
    // An employee with the marks of Monday and Tuesday, 4 and 5 March.
    int novoFuncionarioComMarcacoes(const QString &nome);

    std::unique_ptr<SessaoTeste> m_sessao;
    // Declared before m_modulo, so it is destroyed after it and the report files outlast the
    // module that was given their path.
    QTemporaryDir m_relatorios;
    std::unique_ptr<TDMRelatorios> m_modulo;
    int m_horario = 0;
    int m_motivo = 0;
};

void TstFolhaPonto::initTestCase()
{
    m_sessao = std::make_unique<SessaoTeste>(QStringList(), true);
    QVERIFY2(m_sessao->pronta(), qPrintable(m_sessao->erro()));
    // The report files are written before the module is created on that directory.
    GravarModelosAusentes(m_relatorios.path());
    m_modulo = std::make_unique<TDMRelatorios>(m_relatorios.path());
    m_horario = novoHorarioComercial();
    // The two descriptions serve different places: "Consulta médica" is picked in the list of
    // reasons, and the short "Consulta" is what the sheet shows in the cells of the day.
    m_motivo = inserir(QStringLiteral("TBD_MotivosFalta"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Consulta médica")},
                                                            {QStringLiteral("NTIPOFALTA"), 1},
                                                            {QStringLiteral("TDESCRICAO_PONTO"), QStringLiteral("Consulta")}});
}

void TstFolhaPonto::init()
{
    m_sessao->tirarCaixas();
    // fecharCarregaOMesEscolhido answers no, so yes is set again before each test.
    m_sessao->respostaPerguntas = true;
}

void TstFolhaPonto::cleanup()
{
    // No test of this class clears the errors itself, so an unexpected one fails the test it came
    // up in.
    QVERIFY2(m_sessao->errosInesperados.isEmpty(), qPrintable(m_sessao->errosInesperados.join(u'\n')));
    m_sessao->errosInesperados.clear();
}

int TstFolhaPonto::novoFuncionarioComMarcacoes(const QString &nome)
{
    const int funcionario = novoFuncionario(nome, m_horario);
    for (int dia : {4, 5}) {
        // In this order the four marks fill E1, S1, E2 and S2 of the day, so 08:00 is found in E1
        // and 17:00 in S2.
        for (const QTime &hora : {QTime(8, 0), QTime(12, 0), QTime(13, 0), QTime(17, 0)})
            novaMarcacao(funcionario, QDateTime(marco(dia), hora));
    }
    return funcionario;
}

void TstFolhaPonto::desconsiderarMarcacao()
{
    const int funcionario = novoFuncionarioComMarcacoes(QStringLiteral("Desconsiderar"));
    Folha f(funcionario);
    QCOMPARE(f.texto(4, "DDATAHORAPONTO_E1"), QStringLiteral("08:00"));
    // The key is looked up before the click: once the sheet loads again, E1 holds another mark.
    // Lookup finds the row by its date and returns the value without a change of selection.
    const int chave = f.form.findChild<TClientDataSet *>(QStringLiteral("cdsRegistrosPonto"))
                          ->Lookup(QStringLiteral("DDATA_EFETIVA"), marco(4), QStringLiteral("CHAVE_MARCACAO_E1"))
                          .toInt();
    f.selecionar(4, "DDATAHORAPONTO_E1");
    // 17 characters repeated ten times make 170, and the check below expects the first 100 to be
    // stored.
    const QString motivo = QStringLiteral("Crachá esquecido ").repeated(10);
    // The answer is prepared before the click, because the dialog that asks for the reason is
    // modal.
    const auto resposta = responderTexto(motivo);
    f.clicar("btnDesconsiderar");
    QCOMPARE(m_sessao->tirarCaixas(),
             (QStringList{QStringLiteral(" | Você realmente deseja desconsiderar a marcação de ponto selecionada?"),
                          QStringLiteral("Aviso | O registro de ponto foi desconsiderado com sucesso.")}));
    const TRegistroPonto registro(chave);
    QVERIFY(registro.Desconsiderado());
    QCOMPARE(registro.TipoRegistro(), trmDesconsiderado);
    QCOMPARE(registro.Motivo(), motivo.left(100));
    // The sheet loads again: the day's first mark that counts is 12:00.
    QCOMPARE(f.texto(4, "DDATAHORAPONTO_E1"), QStringLiteral("12:00"));
    // The mark at 08:00 is not deleted. It stays on the day with a D, and the other three keep
    // their I.
    QCOMPARE(marcacoesDoDia(funcionario, m_horario, marco(4)),
             QStringLiteral("08:00 (D) 12:00 (I) 13:00 (I) 17:00 (I)"));
}

void TstFolhaPonto::desconsiderarForaDeMarcacao_data()
{
    QTest::addColumn<QString>("campo");
    QTest::newRow("dia") << "TDIASEMANA";
    QTest::newRow("horas normais") << "THORAS_NORMAIS";
}

// With the cursor on a column that is no mark, nothing is asked or changed.
void TstFolhaPonto::desconsiderarForaDeMarcacao()
{
    QFETCH(QString, campo);
    const int funcionario = novoFuncionarioComMarcacoes(QStringLiteral("Fora da marcação"));
    Folha f(funcionario);
    f.selecionar(4, campo.toLatin1().constData());
    f.clicar("btnDesconsiderar");
    f.clicar("btnTransferirProxima");
    // Neither button asks a question, although the session would answer yes, and the marks of the
    // day stay as they were.
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    QCOMPARE(marcacoesDoDia(funcionario, m_horario, marco(4)),
             QStringLiteral("08:00 (I) 12:00 (I) 13:00 (I) 17:00 (I)"));
}

void TstFolhaPonto::transferirParaProximaData()
{
    const int funcionario = novoFuncionarioComMarcacoes(QStringLiteral("Transferir"));
    Folha f(funcionario);
    // S2 is the last mark of the 4th, the one at 17:00.
    f.selecionar(4, "DDATAHORAPONTO_S2");
    f.clicar("btnTransferirProxima");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList{" | Você realmente deseja alterar a data efetiva da marcação?"});
    // The mark keeps its instant and counts on the next day.
    QCOMPARE(marcacoesDoDia(funcionario, m_horario, marco(4)), QStringLiteral("08:00 (I) 12:00 (I) 13:00 (I)"));
    // The moved mark comes first because its instant is earlier than those of the 5th. It carries
    // its date since it was made on another day than the one it counts for.
    QCOMPARE(marcacoesDoDia(funcionario, m_horario, marco(5)),
             QStringLiteral("04/03 17:00 (I) 08:00 (I) 12:00 (I) 13:00 (I) 17:00 (I)"));
    QCOMPARE(f.texto(5, "DDATAHORAPONTO_E1"), QStringLiteral("04/03 17:00"));
}

void TstFolhaPonto::faltaDosDiasSelecionados_data()
{
    // atual is the day under the cursor, selecionados the days with their rows selected, and dias
    // those that must get the absence. The second row has a cursor but no selection, so the
    // absence falls on the cursor's day.
    QTest::addColumn<QList<int>>("selecionados");
    QTest::addColumn<int>("atual");
    QTest::addColumn<QList<int>>("dias");
    QTest::newRow("dois dias selecionados") << QList<int>{6, 7} << 6 << QList<int>{6, 7};
    QTest::newRow("nenhum selecionado: o dia atual") << QList<int>{} << 8 << QList<int>{8};
}

void TstFolhaPonto::faltaDosDiasSelecionados()
{
    QFETCH(QList<int>, selecionados);
    QFETCH(int, atual);
    QFETCH(QList<int>, dias);
    const int funcionario = novoFuncionarioComMarcacoes(QStringLiteral("Faltas"));
    Folha f(funcionario);
    QItemSelectionModel *selecao = f.grade()->selectionModel();
    selecao->setCurrentIndex(f.celula(atual, "TDIASEMANA"), QItemSelectionModel::ClearAndSelect);
    // Clearing the selection leaves the current index in place, which is how a current day without
    // any selected row comes about.
    selecao->clearSelection();
    for (int dia : selecionados)
        selecao->select(f.celula(dia, "TDIASEMANA"), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    const auto resposta = escolherNaLista(QStringLiteral("Consulta médica"));
    f.clicar("btnLancarFalta");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList{"Aviso | faltas lançadas com sucesso."});
    // The three days have no marks to start with and are all checked in both data rows, so an
    // absence on a day that was not meant is noticed as well.
    for (int dia = 6; dia <= 8; ++dia) {
        const bool falta = dias.contains(dia);
        QCOMPARE(marcacoesDoDia(funcionario, m_horario, marco(dia)), falta ? QStringLiteral("Consulta") : QString());
        // The reason shows in the mark cells of its days.
        QCOMPARE(f.texto(dia, "DDATAHORAPONTO_E1"), falta ? QStringLiteral("Consulta") : QString());
    }
}

void TstFolhaPonto::imprimirCarregaOMesEscolhido()
{
    Folha f(novoFuncionarioComMarcacoes(QStringLiteral("Imprimir")));
    // The month changes without a click on btnCarregar, so the sheet still shows March when the
    // print button is clicked.
    f.controle<QDateEdit>("dtpMesReferencia")->setDate(QDate(2024, 4, 1));
    QString janela;
    // The preview is modal, so it has to be closed from here for the click to return. Its class
    // name is kept to check that it was the print preview that opened.
    const VigiaJanelaModal previa([&](QWidget *w) {
        janela = QString::fromLatin1(w->metaObject()->className());
        w->close();
    });
    f.clicar("btnImprimir");
    QCOMPARE(janela, QStringLiteral("QPrintPreviewDialog"));
    QVERIFY2(f.texto(1, "TDIASEMANA").startsWith(QStringLiteral("01/04/2024")), qPrintable(f.texto(1, "TDIASEMANA")));
    // April has 30 days and March 31, so the row count confirms that the new month was loaded.
    QCOMPARE(f.modelo()->rowCount(), 30);
    QCOMPARE(m_modulo->frxPadrao.elemento(QStringLiteral("txtTitulo"))->texto,
             QStringLiteral("Relatório Espelho de Ponto Eletrônico"));
    QCOMPARE(m_modulo->frxPadrao.elemento(QStringLiteral("txtFiltro"))->texto,
             QStringLiteral("De 01/04/2024 até 30/04/2024"));
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
}

void TstFolhaPonto::fecharCarregaOMesEscolhido()
{
    const int funcionario = novoFuncionarioComMarcacoes(QStringLiteral("Fechar outro mês"));
    Folha f(funcionario);
    f.controle<QDateEdit>("dtpMesReferencia")->setDate(QDate(2024, 5, 1));
    // The question is answered with no. The sheet must show May all the same, since the month is
    // loaded before the question is asked, and the period must stay open.
    m_sessao->respostaPerguntas = false;
    f.clicar("btnFecharPeriodo");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList{" | Deseja realmente fechar o período \"05/2024\"?"});
    QVERIFY(f.texto(1, "TDIASEMANA").startsWith(QStringLiteral("01/05/2024")));
    QVERIFY(!TRegistroPonto::PeriodoFechado(funcionario, QDate(2024, 5, 1), QDate(2024, 5, 31)));
}

void TstFolhaPonto::periodoFechadoTravaBotoes()
{
    const int funcionario = novoFuncionarioComMarcacoes(QStringLiteral("Período fechado"));
    Folha f(funcionario);
    // The first list holds the buttons that a closed period disables, the second those that stay
    // enabled. All of them must be enabled beforehand, so that the later check shows a change.
    const QStringList mudam{"btnNovoRegistro", "btnDesconsiderar", "btnTransferirAnterior", "btnTransferirProxima",
                            "btnFecharPeriodo"};
    const QStringList sempre{"btnLancarFalta", "btnImprimir", "btnCarregar"};
    for (const QString &b : mudam + sempre)
        QVERIFY2(f.controle(b.toLatin1().constData())->isEnabled(), qPrintable(b));
    f.clicar("btnFecharPeriodo");
    QCOMPARE(m_sessao->tirarCaixas(), (QStringList{" | Deseja realmente fechar o período \"03/2024\"?",
                                                   "Aviso | Período fechado com sucesso."}));
    QVERIFY(TRegistroPonto::PeriodoFechado(funcionario, marco(1), marco(31)));
    for (const QString &b : mudam)
        QVERIFY2(!f.controle(b.toLatin1().constData())->isEnabled(), qPrintable(b));
    for (const QString &b : sempre)
        QVERIFY2(f.controle(b.toLatin1().constData())->isEnabled(), qPrintable(b));
    // The server is the judge: closing again is refused before anything is sent.
    f.controle<QPushButton>("btnFecharPeriodo")->setEnabled(true);
    // click() does nothing on a disabled button, so it was enabled by hand to reach the refusal.
    f.clicar("btnFecharPeriodo");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList{"Ops! | Peróodo já fechado anteriormente."});
}

void TstFolhaPonto::marcacaoManual_data()
{
    QTest::addColumn<QString>("motivo");
    QTest::addColumn<QTime>("hora");
    QTest::addColumn<QString>("marcacoes");
    QTest::addColumn<QStringList>("caixas");
    // A reason made of blanks counts as none, and the empty text of marks says that nothing is
    // stored.
    QTest::newRow("motivo em branco") << "   " << QTime(10, 15) << "" << QStringList{"Ops! | Favor informar o motivo."};
    // A time with seconds is stored without them; the reason as typed.
    QTest::newRow("segundos desprezados") << "  Relógio parado  " << QTime(10, 15, 42) << "10:15 (I)"
                                          << QStringList{"Aviso | Registro de ponto adicionado com sucesso."};
}

void TstFolhaPonto::marcacaoManual()
{
    QFETCH(QString, motivo);
    QFETCH(QTime, hora);
    QFETCH(QString, marcacoes);
    QFETCH(QStringList, caixas);
    const int funcionario = novoFuncionario(QStringLiteral("Marcação manual"), m_horario);
    // The dialog is not shown or run. Its widgets can be set and its button clicked without that,
    // so nothing blocks the test.
    TFrmRegistroPonto dialogo(nullptr, funcionario);
    dialogo.findChild<QDateEdit *>(QStringLiteral("dtpDataPonto"))->setDate(marco(12));
    dialogo.findChild<QTimeEdit *>(QStringLiteral("dtpHoraPonto"))->setTime(hora);
    dialogo.findChild<QLineEdit *>(QStringLiteral("edtMotivo"))->setText(motivo);
    dialogo.findChild<QPushButton *>(QStringLiteral("btnAdicionar"))->click();
    QCOMPARE(dialogo.findChild<QLabel *>(QStringLiteral("pnlFuncionario"))->text(), QStringLiteral("Marcação manual"));
    QCOMPARE(m_sessao->tirarCaixas(), caixas);
    QCOMPARE(marcacoesDoDia(funcionario, m_horario, marco(12)), marcacoes);
}

void TstFolhaPonto::marcacaoManualEmPeriodoFechado()
{
    const int funcionario = novoFuncionario(QStringLiteral("Manual fechado"), m_horario);
    // The whole month is closed before the dialog is created, and the 12th lies inside it.
    QVERIFY(fechar(funcionario, marco(1), marco(31)));
    TFrmRegistroPonto dialogo(nullptr, funcionario);
    dialogo.findChild<QDateEdit *>(QStringLiteral("dtpDataPonto"))->setDate(marco(12));
    dialogo.findChild<QLineEdit *>(QStringLiteral("edtMotivo"))->setText(QStringLiteral("Esqueceu"));
    dialogo.findChild<QPushButton *>(QStringLiteral("btnAdicionar"))->click();
    QCOMPARE(m_sessao->tirarCaixas(),
             QStringList{"Ops! | Esta data corresponde a um período já fechado anteriormente para este funcinário."});
    QCOMPARE(marcacoesDoDia(funcionario, m_horario, marco(12)), QString());
}

// A day without a trip sheet shows 00:00 four times and allows nothing but
// cancelling.
void TstFolhaPonto::planilhaSemMarcacoes()
{
    TfrmUtilizarMarcacoesPlanilha dialogo(nullptr, novoFuncionario(QStringLiteral("Sem planilha"), m_horario), marco(4));
    const QList<QTimeEdit *> horas = dialogo.findChildren<QTimeEdit *>();
    QCOMPARE(horas.size(), 4);
    for (const QTimeEdit *h : horas)
        QCOMPARE(h->time(), QTime(0, 0));
    for (const QCheckBox *c : dialogo.findChildren<QCheckBox *>())
        QVERIFY(!c->isEnabled());
    QVERIFY(!dialogo.findChild<QPushButton *>(QStringLiteral("btnOk"))->isEnabled());
    QVERIFY(dialogo.findChild<QPushButton *>(QStringLiteral("btnCancelar"))->isEnabled());
    QVERIFY(dialogo.findChild<QLabel *>(QStringLiteral("lblCabecalho"))->text().contains(QStringLiteral("04/03/2024")));
}

// A night driver's entry and exit, ticked on the dialog, go to the server in
// one request; the exit after midnight falls on the next calendar day and
// still counts for the sheet's day.
void TstFolhaPonto::duasMarcacoesDaPlanilha()
{
    const int funcionario = novoFuncionario(QStringLiteral("Motorista da noite"), m_horario);
    // Turns a clock time into the fraction of a day the row stores: 18:00 is 1080/1440, or 0.75,
    // and 02:10 is 130/1440, about 0.09.
    const auto hora = [](int h, int m) { return (h * 60 + m) / 1440.0; };
    const int planilha = inserir(QStringLiteral("TBD_PlanilhasViagens"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Noite")},
                                                                         {QStringLiteral("DDATA_PLANILHA"), marco(6)},
                                                                         {QStringLiteral("NTIPO_PERIODO_VIAGEM"), 2},
                                                                         {QStringLiteral("NCHEMPRESA"), empresa()}});
    // The exit is stored as a bare time that is smaller than the entry. The row has no date for
    // it, so the calendar day has to be worked out from the sheet's day when the mark is made.
    inserir(QStringLiteral("TBD_VeiculosMotoristasPlanilhaViagem"),
            {{QStringLiteral("NCHPLANILHA_VIAGEM"), planilha},
             {QStringLiteral("NCHFUNCIONARIO"), funcionario},
             {QStringLiteral("NHORA_ENTRADA_REAL"), hora(18, 0)},
             {QStringLiteral("NHORA_SAIDA_INTERVALO"), hora(22, 30)},
             {QStringLiteral("NHORA_VOLTA_INTERVALO"), hora(23, 15)},
             {QStringLiteral("NHORA_SAIDA_REAL"), hora(2, 10)}});
    TfrmUtilizarMarcacoesPlanilha dialogo(nullptr, funcionario, marco(6));
    QStringList horas;
    // The boxes are asked for by name to get the times in the order of the shift.
    for (const char *nome : {"dtpEntradaReal", "dtpIntervaloSaida", "dtpIntervaloEntrada", "dtpSaidaReal"})
        horas.append(dialogo.findChild<QTimeEdit *>(QLatin1String(nome))->time().toString(QStringLiteral("HH:mm")));
    QCOMPARE(horas, (QStringList{"18:00", "22:30", "23:15", "02:10"}));

    // The two interval boxes stay unticked, so 22:30 and 23:15 must not appear among the marks at
    // the end.
    for (const char *nome : {"chkEntrada", "chkSaida"})
        dialogo.findChild<QCheckBox *>(QLatin1String(nome))->setChecked(true);
    for (const char *nome : {"edtMotivoMarcacaoEntrada", "edtMotivoMarcacaoSaida"})
        dialogo.findChild<QLineEdit *>(QLatin1String(nome))->setText(QStringLiteral("Planilha"));
    // Notes how long the recorded responses are before the click, so that the count below looks
    // only at what the click brought in.
    const qsizetype antes = m_sessao->retransmissor()->respostas().size();
    dialogo.findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
    const QStringList caixas = m_sessao->tirarCaixas();
    QCOMPARE(caixas.size(), 2);
    QVERIFY2(caixas.last().endsWith(QStringLiteral("Operação realizada com sucesso.")), qPrintable(caixas.join(u'\n')));
    // A blank line ends the headers of an HTTP response and the body follows. Exactly one body
    // starting with [true] means that both marks went in one request; two requests would give two.
    QCOMPARE(m_sessao->retransmissor()->respostas().mid(antes).count("\r\n\r\n[true]"), 1);
    // The exit shows 07/03 because it was made after midnight, yet it is listed under the 6th
    // together with the entry.
    QCOMPARE(marcacoesDoDia(funcionario, m_horario, marco(6)), QStringLiteral("18:00 (I) 07/03 02:10 (I)"));
}

int main(int argc, char *argv[])
{
    // The class is passed as a type, so the runner creates the test object itself.
    return ExecutarTambemEmPostgres<TstFolhaPonto>(argc, argv);
}

#include "tst_folhaponto.moc"
