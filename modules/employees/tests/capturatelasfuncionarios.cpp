// Writes the screenshots of the time sheet, the work schedules, the
// positions and the absences into the folder given as the argument (docs/).
// Run under a real X server, for example:
// xvfb-run -a ./capturatelas_funcionarios docs

#include "apoiofuncionarios.h"
#include "capturatela.h"
#include "sessaoteste.h"
#include "tfrmcadastrocargos.h"
#include "tfrmcadastrofaltasfuncionarios.h"
#include "tfrmcadastrohorariostrabalho.h"
#include "tfrmcontroleregistroponto.h"
#include "unttiposfuncionario.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QJsonArray>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <cstdio>

using namespace ApoioFuncionarios;

namespace {

// All marks fall in March 2024, so only day and time vary: momento(5, 18, 32) is 5 March at 18:32.
QDateTime momento(int dia, int hora, int minuto)
{
    return QDateTime(QDate(2024, 3, dia), QTime(hora, minuto));
}

} // namespace

// Opens the test session, writes one connected set of fixtures, then shows four forms in turn and
// saves a picture of each. The fixtures go in order of dependency: schedule, account groups,
// payment type and position first, then the employee, and last the marks and the absence that
// refer to the employee. Fixed dates and window sizes keep the pictures comparable from one run to
// the next.
int main(int argc, char *argv[])
{
    // Must exist before any widget is created.
    QApplication aplicacao(argc, argv);
    QString pasta;
    // The session object lives until main returns, since both the fixtures and the forms depend on
    // it. Without a session the program ends with code 1 and writes no picture.
    const std::unique_ptr<SessaoTeste> sessao = IniciarCapturaTelas(argc, argv, pasta);
    if (!sessao)
        return 1;
    const int horario = novoHorarioComercial();
    // This second cycle does not set LATUAL, unlike the weekly cycle that novoHorarioComercial
    // marks as the current one.
    const int ciclo = inserir(QStringLiteral("TBD_CiclosHorarios"), {{QStringLiteral("NCHHORARIOS"), horario},
                                                                     {QStringLiteral("TDESCRICAO"), QStringLiteral("Plantão de sábado")}});
    // A single event on weekday 7, Saturday, from 08:00 to 14:00, stored as the fractions 8/24 and
    // 14/24 of a day.
    inserir(QStringLiteral("TBD_EventosCiclosHorarios"),
            {{QStringLiteral("NCHCICLOS_HORARIOS"), ciclo}, {QStringLiteral("NSEQUENCIA"), 1},
             {QStringLiteral("NDIASEMANA_INICIO"), 7}, {QStringLiteral("NHORARIO_INICIO"), 8 / 24.0},
             {QStringLiteral("NDIASEMANA_TERMINO"), 7}, {QStringLiteral("NHORARIO_TERMINO"), 14 / 24.0}});

    // The account groups and the payment type come before the position and its commissions, which
    // store their keys.
    const int grupo = inserir(QStringLiteral("TBD_GrupoContas"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Salários e ordenados")},
                                                                  {QStringLiteral("TCODIGO"), QStringLiteral("2.1.01")},
                                                                  {QStringLiteral("NTIPO"), 2}});
    const int comissoes = inserir(QStringLiteral("TBD_GrupoContas"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Comissões")},
                                                                      {QStringLiteral("TCODIGO"), QStringLiteral("2.1.02")},
                                                                      {QStringLiteral("NTIPO"), 2}});
    const int pagamento = inserir(QStringLiteral("TBD_TiposPagamento"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Transferência")},
                                                                         {QStringLiteral("NTIPO"), 2}});
    const int cargo = inserir(QStringLiteral("TBD_CargosFuncionarios"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Motorista executivo")},
                                                                         {QStringLiteral("NCHGRUPOCONTA_SALARIO"), grupo},
                                                                         {QStringLiteral("NCHTIPO_PAGAMENTO_SALARIO"), pagamento}});
    // A commission with a percentage, 10.0, so that the position's form has a rate to show.
    inserir(QStringLiteral("TBD_ComissoesCargos"), {{QStringLiteral("NCHCARGO_FUNCIONARIO"), cargo},
                                                    {QStringLiteral("NTIPOCOMISSAO"), tccPercentualFixoViagensMotorista},
                                                    {QStringLiteral("NPERC_FIXO_COMISSAO"), 10.0},
                                                    {QStringLiteral("NCHGRUPO_CONTA"), comissoes}});
    // This commission type is stored without a percentage, giving the form a row of each sort.
    inserir(QStringLiteral("TBD_ComissoesCargos"), {{QStringLiteral("NCHCARGO_FUNCIONARIO"), cargo},
                                                    {QStringLiteral("NTIPOCOMISSAO"), tccAvulsa},
                                                    {QStringLiteral("NCHGRUPO_CONTA"), comissoes}});
    QJsonArray documentos;
    // The names hold accented letters in UTF-8, hence fromUtf8 and not a Latin-1 conversion.
    for (const char *nome : {"CNH", "ASO", "Carteira de trabalho", "Comprovante de residência"})
        documentos.append(inserir(QStringLiteral("TBD_TiposDocPessoa"), {{QStringLiteral("TDESCRICAO"), QString::fromUtf8(nome)}}));
    // Drops the key of the fourth type, not the type itself: three documents are linked to the
    // position, and the proof of residence stays available but unlinked.
    documentos.removeLast();
    // Links by key, so the position and the document types must have been inserted by now.
    TMetodosRest::RestToBln(QStringLiteral("TdmServerFuncionarios/RelacionarTiposDocFuncionarioCargoObrigatorio"),
                            {AddParamInt(cargo), AddParamJSon(documentos)}, true);

    // The employee joins the earlier fixtures: the schedule gives the hours that the marks are
    // compared with, and the position the job. The admission date in 2021 lies before all the
    // marks.
    const int funcionario = NovaPessoa(
        QStringLiteral("Carlos Eduardo Souza"), 3,
        {{QStringLiteral("NCHHORARIO_TRABALHO"), horario}, {QStringLiteral("TNUMERO_PIS"), QStringLiteral("123.45678.90-1")},
         {QStringLiteral("TNUMERO_CTPS"), QStringLiteral("1234567")}, {QStringLiteral("TSERIE_CTPS"), QStringLiteral("0012")},
         {QStringLiteral("DDATA_ADMISSAO_FUNCIONARIO"), QDate(2021, 2, 1)}, {QStringLiteral("NCHCARGO_FUNCIONARIO"), cargo}});
    // March 2024: a plain week, overtime, a late arrival, a night across
    // midnight and an absence.
    for (int dia = 4; dia <= 15; ++dia) {
        // 4 March 2024 is a Monday, so the loop skips the weekend of days 9 and 10, and also day
        // 13, which the absence below fills. Nine days remain, with four marks each: 36 in all.
        const QDate data(2024, 3, dia);
        if (data.dayOfWeek() > 5 || dia == 13)
            continue;
        // Day 5 leaves at 18:32 and the other days at 17:03, against a scheduled end of 17:00.
        const int saida = dia == 5 ? 18 : 17;
        // On day 6 the return from the interval is at 13:12 and not 13:00, which is beyond the
        // schedule's tolerance of 10 minutes.
        const int atraso = dia == 6 ? 12 : 0;
        for (const QDateTime &m : {momento(dia, 7, 58), momento(dia, 12, 1), momento(dia, 13, atraso),
                                   momento(dia, saida, dia == 5 ? 32 : 3)})
            novaMarcacao(funcionario, m);
    }
    const int motivo = inserir(QStringLiteral("TBD_MotivosFalta"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Atestado médico")},
                                                                    {QStringLiteral("NTIPOFALTA"), 1},
                                                                    {QStringLiteral("TDESCRICAO_PONTO"), QStringLiteral("Atestado")}});
    // Start and end are the same date, so the absence covers just day 13, the weekday left without
    // marks.
    inserir(QStringLiteral("TBD_FaltasFuncionarios"), {{QStringLiteral("NCHFUNCIONARIO"), funcionario},
                                                       {QStringLiteral("NCHMOTIVO_FALTA"), motivo},
                                                       {QStringLiteral("NCHEMPRESA"), empresa()},
                                                       {QStringLiteral("DDATAFALTA_INICIAL"), QDate(2024, 3, 13)},
                                                       {QStringLiteral("DDATAFALTA_FINAL"), QDate(2024, 3, 13)}});

    {
        // Each form has its own block, so it is destroyed before the next one is created.
        TfrmControleRegistroPonto folha(nullptr, funcionario);
        // Clears a maximized or full-screen state, which could otherwise override the size set
        // next.
        folha.setWindowState(Qt::WindowNoState);
        folha.resize(1280, 720);
        folha.show();
        // The month is set before the load button is clicked, so that the sheet is loaded for
        // March 2024, the month of the marks.
        folha.findChild<QDateEdit *>(QStringLiteral("dtpMesReferencia"))->setDate(QDate(2024, 3, 1));
        folha.findChild<QPushButton *>(QStringLiteral("btnCarregar"))->click();
        auto *grade = folha.findChild<QTableView *>(QStringLiteral("grdControleRegistroPontos"));
        // Row and column count from 0, so this selects the fifth row's second column. It must
        // follow the load, which fills the grid.
        grade->setCurrentIndex(grade->model()->index(4, 1));
        GravarTela(&folha, pasta, QStringLiteral("tfrmcontroleregistroponto"));
    }
    {
        TfrmCadastroHorariosTrabalho horarios(nullptr, horario, false);
        horarios.resize(900, 620);
        horarios.show();
        // Lets the event loop run for 100 ms, so that work queued while the form was shown is done
        // before the click.
        QTest::qWait(100);
        // Cancel is clicked before the picture is taken, so the picture shows the form as it
        // stands after cancelling.
        horarios.findChild<QPushButton *>(QStringLiteral("btnCancelar"))->click();
        GravarTela(&horarios, pasta, QStringLiteral("tfrmcadastrohorariostrabalho"));
    }
    {
        // Opens on the position created above, with its commissions and linked documents; the wait
        // and the cancel follow the same order as for the schedules.
        TfrmCadastroCargos cargos(nullptr, cargo, false);
        cargos.resize(900, 620);
        cargos.show();
        QTest::qWait(100);
        cargos.findChild<QPushButton *>(QStringLiteral("btnCancelar"))->click();
        GravarTela(&cargos, pasta, QStringLiteral("tfrmcadastrocargos"));
    }
    {
        // Opened with key 0, since this picture shows a new absence being entered and not the
        // saved one.
        TfrmCadastroFaltasFuncionarios faltas(nullptr, 0, false);
        faltas.resize(900, 620);
        faltas.show();
        faltas.findChild<QPushButton *>(QStringLiteral("btnNovo"))->click();
        // Writes the employee straight into the record, which avoids the people search and its
        // dialog. The new button has to be clicked first, because a dataset accepts field values
        // only while inserting or editing.
        faltas.DataSetCadastro()->FieldByName(QStringLiteral("NCHFUNCIONARIO"))->SetAsInteger(funcionario);
        auto *motivos = faltas.findChild<QComboBox *>(QStringLiteral("cboMotivoFalta"));
        // Picks the reason by its caption, so the text must match the TDESCRICAO of the reason
        // inserted above.
        motivos->setCurrentIndex(motivos->findText(QStringLiteral("Atestado médico")));
        // Clicks the button twice, so that the picture shows the form after two more insertions.
        for (int i = 0; i < 2; ++i)
            faltas.findChild<QPushButton *>(QStringLiteral("btnInserirMais"))->click();
        GravarTela(&faltas, pasta, QStringLiteral("tfrmcadastrofaltasfuncionarios"));
        // Here cancel comes after the picture, which has to show the entry in progress; it then
        // drops the open record before the form is destroyed.
        faltas.findChild<QPushButton *>(QStringLiteral("btnCancelar"))->click();
    }
    return 0;
}
