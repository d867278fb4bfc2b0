/*
 * Runs the registry forms for positions, absences, work schedules, breast-feeding periods and time
 * clock files as a user would, and checks what ends up stored. One session and a few shared rows
 * are set up once, and their keys stay in the members for the tests. A test then inserts what else
 * it needs, opens its form, fills the widgets, clicks the buttons and compares the message boxes
 * with what the session gathered. Stored rows are mostly read back with a new query, so the check
 * does not lean on what the form holds. Boxes and unexpected errors pile up in the session, so a
 * test takes them right after the click that causes them.
 */
#include "apoiofuncionarios.h"
#include "dialogoarquivo.h"
#include "modeloconjuntodados.h"
#include "principalteste.h"
#include "sessaoteste.h"
#include "telacadastro.h"
#include "tfrmcadastrocargos.h"
#include "tfrmcadastrofaltasfuncionarios.h"
#include "tfrmcadastrohorariostrabalho.h"
#include "tfrmcadastroperiodoamamentacaofuncionario.h"
#include "tfrmimportacaoportaria1510.h"
#include "untmetodosconsulta.h"
#include "unttiposfuncionario.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QJsonArray>
#include <QLabel>
#include <QFileDialog>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>

using namespace ApoioFuncionarios;

namespace {

// The rows of a server query with these parameters: the values of one
// column, in order.
QList<QVariant> coluna(const QString &consulta, const QList<TParam> &parametros, const QString &campo)
{
    const auto dados = MetodoConsulta(consulta, parametros);
    QList<QVariant> valores;
    // The walk starts at the row the dataset opens on, with no call to go back to the first. An
    // empty result is at Eof at once and gives an empty list, which the comparisons rely on to
    // mean "no rows".
    for (TClientDataSet *d = dados->CDS(); !d->Eof(); d->Next())
        valores.append(d->FieldByName(campo)->Value());
    return valores;
}

// Reads the links from the server and not from the form's list, so a tick that was shown but not
// saved is noticed. The values are keys of document types, in the query's order.
QList<QVariant> documentosDoCargo(int cargo)
{
    return coluna(QStringLiteral("TBD_TiposDocCargoObrigatorios.SQLDocsObrigatorioCargo"),
                  {AddParamInt(QStringLiteral("CARGO"), cargo)}, QStringLiteral("NCHTIPO_DOC_PESSOA"));
}

// The absences of an employee: "start/end" of each, by start.
QStringList faltasDe(int funcionario)
{
    // The query gets no parameter, so rows of other employees come back too and the loop has to
    // filter by key. Without the filter, absences saved by other tests of this run would be mixed
    // in.
    const auto dados = MetodoConsulta(QStringLiteral("TBD_FaltasFuncionarios.SQLCadastro"));
    QStringList faltas;
    for (TClientDataSet *d = dados->CDS(); !d->Eof(); d->Next()) {
        if (d->FieldByName(QStringLiteral("NCHFUNCIONARIO"))->AsInteger() == funcionario)
            faltas.append(d->FieldByName(QStringLiteral("DDATAFALTA_INICIAL"))->AsString() + u'-'
                          + d->FieldByName(QStringLiteral("DDATAFALTA_FINAL"))->AsString());
    }
    // The strings start with the day, so sorting them as text follows the dates as long as the
    // ranges lie in one month. With 10/03/2024 and 01/04/2024 the April one would come first.
    faltas.sort();
    return faltas;
}

} // namespace

// The employees' registries against the stand-in: the commission types and
// required documents of a position, the further date ranges of an absence,
// the cycles and stretches of a schedule, the times of a breast-feeding
// period and the upload of a time clock's file.
class TstCadastrosFuncionarios final : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the tests, and init and cleanup around each test and each of
    // its data rows.
    void initTestCase();
    void init();
    void cleanup();
    void tipoDeComissaoRepetido();
    void comissaoDeCargoNovoGravaOCargo();
    // Qt Test pairs a slot ending in _data with the slot of the same name and runs that one once
    // for each row the table defines.
    void documentosObrigatorios_data();
    void documentosObrigatorios();
    void faltasAdicionais_data();
    void faltasAdicionais();
    void horasDaFalta_data();
    void horasDaFalta();
    void descricaoDoCicloNaoECortada();
    void cicloAtualEPrimeiroTrecho();
    void trechoTrocaComOVizinho_data();
    void trechoTrocaComOVizinho();
    void horasDaAmamentacao_data();
    void horasDaAmamentacao();
    void importacaoDeArquivo();

private:
    // Returns the key of a new position. It uses the account group and payment type keys, so it
    // works after initTestCase has filled them.
    int novoCargo(const QString &nome);

    // Created in initTestCase and not together with the object, so that a session that cannot
    // start is reported as a failed check with its error text.
    std::unique_ptr<SessaoTeste> m_sessao;
    // Holds the files that importacaoDeArquivo writes. The directory goes away with the test
    // object.
    QTemporaryDir m_pasta;
    // The keys from here on are 0 until initTestCase has inserted their rows.
    int m_grupoConta = 0;
    int m_tipoPagamento = 0;
    int m_cnh = 0;
    int m_aso = 0;
    int m_motivo = 0;
    int m_funcionario = 0;
};

void TstCadastrosFuncionarios::initTestCase()
{
    m_sessao = std::make_unique<SessaoTeste>();
    // When this check fails, Qt Test skips the test functions, so they can use m_sessao without
    // testing it again.
    QVERIFY2(m_sessao->pronta(), qPrintable(m_sessao->erro()));
    // The code and the description together form the entry "2.1 - Salários" that
    // comissaoDeCargoNovoGravaOCargo picks in the combo box. Changing either one here means
    // changing that text too.
    m_grupoConta = inserir(QStringLiteral("TBD_GrupoContas"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Salários")},
                                                               {QStringLiteral("TCODIGO"), QStringLiteral("2.1")},
                                                               {QStringLiteral("NTIPO"), 2}});
    m_tipoPagamento = inserir(QStringLiteral("TBD_TiposPagamento"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Transferência")},
                                                                     {QStringLiteral("NTIPO"), 2}});
    // The two document types are told apart by their description in documentosObrigatorios, both
    // in the list widget and in the data rows.
    m_cnh = inserir(QStringLiteral("TBD_TiposDocPessoa"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("CNH")}});
    m_aso = inserir(QStringLiteral("TBD_TiposDocPessoa"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("ASO")}});
    // The absence tests choose this reason by its text in cboMotivoFalta, so the description has
    // to stay the same as there.
    m_motivo = inserir(QStringLiteral("TBD_MotivosFalta"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Doença")},
                                                            {QStringLiteral("NTIPOFALTA"), 1}});
    // Shared by the tests that do not count an employee's rows. horasDaAmamentacao compares the
    // name given here with the one the form shows.
    m_funcionario = novoFuncionario(QStringLiteral("Ana Lima"), novoHorarioComercial());
}

void TstCadastrosFuncionarios::init()
{
    // A test that stopped at a failed comparison may leave boxes behind. They would otherwise turn
    // up in the first comparison of the next test.
    m_sessao->tirarCaixas();
    // cicloAtualEPrimeiroTrecho switches the answer to no, so it is put back to yes before each
    // test.
    m_sessao->respostaPerguntas = true;
}

void TstCadastrosFuncionarios::cleanup()
{
    // An error that a test provokes on purpose has to be cleared by that test, as
    // importacaoDeArquivo does, or it is reported here as a failure.
    QVERIFY2(m_sessao->errosInesperados.isEmpty(), qPrintable(m_sessao->errosInesperados.join(u'\n')));
    m_sessao->errosInesperados.clear();
}

int TstCadastrosFuncionarios::novoCargo(const QString &nome)
{
    return inserir(QStringLiteral("TBD_CargosFuncionarios"), {{QStringLiteral("TDESCRICAO"), nome},
                                                              {QStringLiteral("NCHGRUPOCONTA_SALARIO"), m_grupoConta},
                                                              {QStringLiteral("NCHTIPO_PAGAMENTO_SALARIO"), m_tipoPagamento}});
}

// Adds the same commission type twice: the first click stores it and the second is refused with a
// box, leaving one row. Then it fills in the percentage of that row and saves the position.
void TstCadastrosFuncionarios::tipoDeComissaoRepetido()
{
    const int cargo = novoCargo(QStringLiteral("Vendedor"));
    TelaCadastro<TfrmCadastroCargos> t(cargo, false);
    const QString tipo = QStringLiteral("Percentual sorbre vendas");
    t.escolher("cboTipoComissao", tipo);
    t.clicar("btnAdicionarTipoComissao");
    // Taking the boxes after each click ties them to that click: none for the first, exactly one
    // for the second.
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    t.clicar("btnAdicionarTipoComissao");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList{"Ops! | Este tipo de comissão já está vinculado ao cargo."});
    // btnGravar has not been clicked yet, so this row shows that adding a type writes it at once.
    QCOMPARE(coluna(QStringLiteral("TBD_ComissoesCargos.SQLCadastro"), {AddParamInt(QStringLiteral("CARGO"), cargo)},
                    QStringLiteral("NTIPOCOMISSAO")),
             QList<QVariant>{qlonglong(tccPercentualVendas)});
    // The new row stands in edit for its percentage, which the position's
    // save writes.
    QVERIFY(t.controle("edtPercentualComissao")->isVisible());
    // The decimal separator typed is a comma, and the stored value read back below is the number
    // 2.5.
    t.digitar("edtPercentualComissao", QStringLiteral("2,5"));
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    // The list holds a single value, so this also confirms that the save updated the existing row
    // and added no other.
    QCOMPARE(coluna(QStringLiteral("TBD_ComissoesCargos.SQLCadastro"), {AddParamInt(QStringLiteral("CARGO"), cargo)},
                    QStringLiteral("NPERC_FIXO_COMISSAO")),
             QList<QVariant>{2.5});
}

// The commission is added while the position itself is still unsaved. Its row needs the position's
// key, so the add button has to save the position first, and that is what is checked.
void TstCadastrosFuncionarios::comissaoDeCargoNovoGravaOCargo()
{
    TelaCadastro<TfrmCadastroCargos> t(0, false);
    t.clicar("btnNovo");
    t.digitar("edtDescricao", QStringLiteral("Motorista"));
    t.escolher("cboGrupoContaSalario", QStringLiteral("2.1 - Salários"));
    t.escolher("cboTipoPagamentoSalario", QStringLiteral("Transferência"));
    // "Avulsa" and the bands hide the percentage.
    t.escolher("cboTipoComissao", QStringLiteral("Avulsa"));
    t.clicar("btnAdicionarTipoComissao");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    // The key is read after the click, since the new position gets it from the save that the click
    // sets off.
    const int cargo = t.form.ChaveCadastro();
    QVERIFY(cargo > 0);
    QCOMPARE(coluna(QStringLiteral("TBD_ComissoesCargos.SQLCadastro"), {AddParamInt(QStringLiteral("CARGO"), cargo)},
                    QStringLiteral("NTIPOCOMISSAO")),
             QList<QVariant>{qlonglong(tccAvulsa)});
    QVERIFY(!t.controle("edtPercentualComissao")->isVisible());
    // Leaves the position's edit before the form is destroyed.
    t.clicar("btnCancelar");
}

void TstCadastrosFuncionarios::documentosObrigatorios_data()
{
    // The column holds the documents ticked when the form is saved. The test starts with CNH
    // linked, so the empty list is a pure removal and the ASO row takes one link out and puts
    // another in.
    QTest::addColumn<QStringList>("marcados");
    QTest::newRow("nenhum remove todos") << QStringList{};
    QTest::newRow("só ASO") << QStringList{"ASO"};
}

void TstCadastrosFuncionarios::documentosObrigatorios()
{
    QFETCH(QStringList, marcados);
    const int cargo = novoCargo(QStringLiteral("Com documentos"));
    // The CNH link is made by calling the server method directly, before the form opens, so that
    // the form has an existing link to load and show.
    TMetodosRest::RestToBln(QStringLiteral("TdmServerFuncionarios/RelacionarTiposDocFuncionarioCargoObrigatorio"),
                            {AddParamInt(cargo), AddParamJSon(QJsonArray{m_cnh})}, true);
    TelaCadastro<TfrmCadastroCargos> t(cargo, false);
    auto *lista = t.controle<QListWidget>("lstDocumentosObrigatorios");
    for (int i = 0; i < lista->count(); ++i) {
        QListWidgetItem *item = lista->item(i);
        // Compares two conditions, so it fails both when CNH is not ticked and when another
        // document is. It looks at the state as loaded, because the tick is changed only on the
        // next line.
        QCOMPARE(item->checkState() == Qt::Checked, item->text() == u"CNH");
        item->setCheckState(marcados.contains(item->text()) ? Qt::Checked : Qt::Unchecked);
    }
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    QList<QVariant> esperados;
    // ASO is the one document the expected list knows about. A data row that ticks another one
    // needs its key added here, in the order the query returns.
    if (marcados.contains(QStringLiteral("ASO")))
        esperados.append(qlonglong(m_aso));
    QCOMPARE(documentosDoCargo(cargo), esperados);
}

void TstCadastrosFuncionarios::faltasAdicionais_data()
{
    // remover is the index of the extra range to take out, from 0 to 2, or -1 for none. faltas is
    // the number of absences that result: the main one and three more make 4, and 3 after a
    // removal.
    QTest::addColumn<int>("remover");
    QTest::addColumn<int>("faltas");
    QTest::newRow("três intervalos a mais") << -1 << 4;
    QTest::newRow("o do meio removido") << 1 << 3;
}

void TstCadastrosFuncionarios::faltasAdicionais()
{
    QFETCH(int, remover);
    QFETCH(int, faltas);
    // A new employee for each data row keeps faltasDe down to the absences of this run. The count
    // goes into the name, which tells the two rows' employees apart.
    const int funcionario = novoFuncionario(QStringLiteral("Várias faltas %1").arg(faltas), 0);
    TelaCadastro<TfrmCadastroFaltasFuncionarios> t(0, false);
    t.clicar("btnNovo");
    // The key is set on the field and not through a search, and the next line checks that the form
    // follows the change and shows the employee's name.
    t.dados()->FieldByName(QStringLiteral("NCHFUNCIONARIO"))->SetAsInteger(funcionario);
    QCOMPARE(t.controle<QLineEdit>("edtNomeFuncionario")->text(), QStringLiteral("Várias faltas %1").arg(faltas));
    t.escolher("cboMotivoFalta", QStringLiteral("Doença"));
    t.controle<QDateEdit>("dtpDataInicial")->setDate(QDate(2024, 3, 1));
    t.controle<QDateEdit>("dtpDataFinal")->setDate(QDate(2024, 3, 1));
    // Each click adds one more line of widgets, with its own two dates and a remove button, to
    // pnlIntervalosAdicionais.
    for (int i = 0; i < 3; ++i)
        t.clicar("btnInserirMais");
    QCOMPARE(t.form.QuantidadeIntervalosAdicionais(), 3);
    auto *painel = t.controle("pnlIntervalosAdicionais");
    // children() may also hold the panel's layout, so only widgets are kept. They come in the
    // order of their creation, which makes linhas[0] the oldest range and gives the indexes below
    // their meaning.
    QList<QWidget *> linhas;
    for (QObject *o : painel->children()) {
        if (auto *w = qobject_cast<QWidget *>(o))
            linhas.append(w);
    }
    QCOMPARE(linhas.size(), 3);
    // Only the newest range can be removed.
    QCOMPARE(linhas[2]->findChild<QPushButton *>()->isVisibleTo(painel), true);
    QCOMPARE(linhas[1]->findChild<QPushButton *>()->isVisibleTo(painel), false);
    for (int i = 0; i < 3; ++i) {
        // The first date box created in a line is taken as the start and the second as the end.
        // The three lines get 10 to 11, 12 to 13 and 14 to 15 March.
        const QList<QDateEdit *> datas = linhas[i]->findChildren<QDateEdit *>();
        datas[0]->setDate(QDate(2024, 3, 10 + i * 2));
        datas[1]->setDate(QDate(2024, 3, 11 + i * 2));
    }
    if (remover >= 0) {
        // click() needs the button to be enabled but not visible, so the middle line can be
        // removed although its button is hidden. The range from 12 to 13 March goes, and the ones
        // around it must keep their own dates.
        linhas[remover]->findChild<QPushButton *>()->click();
        QCOMPARE(t.form.QuantidadeIntervalosAdicionais(), 2);
    }
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    QStringList esperadas{QStringLiteral("01/03/2024-01/03/2024")};
    // Builds the expected ranges with the same day arithmetic as the loop that typed them. With
    // remover 1 that leaves 01/03, 10/03 to 11/03 and 14/03 to 15/03, already in the order that
    // faltasDe sorts them.
    for (int i = 0; i < 3; ++i) {
        if (i != remover)
            esperadas.append(QStringLiteral("%1/03/2024-%2/03/2024").arg(10 + i * 2).arg(11 + i * 2));
    }
    QCOMPARE(faltasDe(funcionario), esperadas);
    // After the save each range is an absence of its own, and the form is left with no extra lines
    // that a further save could store again.
    QCOMPARE(t.form.QuantidadeIntervalosAdicionais(), 0);
}

void TstCadastrosFuncionarios::horasDaFalta_data()
{
    // diasFinal is added to the start date to get the end date, so 0 means the same day. An empty
    // list of boxes marks the row that must be saved.
    QTest::addColumn<int>("diasFinal");
    QTest::addColumn<QStringList>("caixas");
    QTest::newRow("14:00 às 10:00 no mesmo dia")
        << 0
        << QStringList{"Ops! | A hora final da falta só pode ser menor que a hora inicial quando a data final for "
                       "maior que a data inicial."};
    QTest::newRow("14:00 às 10:00 do dia seguinte") << 1 << QStringList{};
}

void TstCadastrosFuncionarios::horasDaFalta()
{
    QFETCH(int, diasFinal);
    QFETCH(QStringList, caixas);
    TelaCadastro<TfrmCadastroFaltasFuncionarios> t(0, false);
    t.clicar("btnNovo");
    t.dados()->FieldByName(QStringLiteral("NCHFUNCIONARIO"))->SetAsInteger(m_funcionario);
    t.escolher("cboMotivoFalta", QStringLiteral("Doença"));
    // The box has to be ticked before the times are set: it enables the time widgets, as the next
    // line checks.
    t.controle<QCheckBox>("chkPorPeriodoHoras")->setChecked(true);
    QVERIFY(t.controle("dtpHoraInicial")->isEnabled());
    t.controle<QDateEdit>("dtpDataInicial")->setDate(QDate(2024, 4, 2));
    t.controle<QDateEdit>("dtpDataFinal")->setDate(QDate(2024, 4, 2 + diasFinal));
    t.controle<QTimeEdit>("dtpHoraInicial")->setTime(QTime(14, 0));
    t.controle<QTimeEdit>("dtpHoraFinal")->setTime(QTime(10, 0));
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), caixas);
    if (!caixas.isEmpty()) {
        // The refused record was not saved, so it is cancelled before the form is destroyed.
        t.clicar("btnCancelar");
        return;
    }
    // The absence keeps its times as fractions of a day: 14:00 is 14/24, about 0.583, and 10:00 is
    // 10/24, about 0.417.
    QCOMPARE(t.dados()->FieldByName(QStringLiteral("NHORA_INICIAL"))->AsFloat(), 14 / 24.0);
    // Unticked, the times are still kept.
    t.clicar("btnAlterar");
    t.controle<QCheckBox>("chkPorPeriodoHoras")->setChecked(false);
    QVERIFY(!t.controle("dtpHoraInicial")->isEnabled());
    t.clicar("btnGravar");
    QCOMPARE(t.dados()->FieldByName(QStringLiteral("NHORA_FINAL"))->AsFloat(), 10 / 24.0);
    // The flag drops to 0 while the times stay in the row, so whether an absence counts by hours
    // is told by the flag and not by whether times are present.
    QCOMPARE(t.dados()->FieldByName(QStringLiteral("LPOR_PERIDO_HORAS"))->AsInteger(), 0);
}

// A description longer than 40 characters survives an edit: one limit,
// the column's.
void TstCadastrosFuncionarios::descricaoDoCicloNaoECortada()
{
    const int horario = inserir(QStringLiteral("TBD_HorariosTrabalho"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Turnos")}});
    TelaCadastro<TfrmCadastroHorariosTrabalho> t(0, false);
    // The schedule is inserted before the form opens, so it is among the loaded records and Locate
    // can make it the current one.
    QVERIFY(t.dados()->Locate(QStringLiteral("CHAVE"), horario));
    const QString longa = QStringLiteral("Ciclo de revezamento das equipes do turno da noite");
    // The text has 50 characters, so a limit of 40 would cut it.
    QVERIFY(longa.size() > 40);
    int limite = 0;
    // Builds a watcher that fills in the input dialog and confirms it. It has to exist before the
    // click, because a modal dialog holds up click() until it closes. texto is captured by copy
    // since the watcher outlives this call, while limite lives in the test and can be captured by
    // reference.
    const auto responder = [&](const QString &texto) {
        return std::make_unique<VigiaJanelaModal>([&limite, texto](QWidget *janela) {
            auto *edicao = janela->findChild<QLineEdit *>(QStringLiteral("edtRetorno"));
            // QLineEdit cuts a text that exceeds its maximum length, so the limit is noted before
            // the text is set.
            limite = edicao->maxLength();
            edicao->setText(texto);
            janela->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
        });
    };
    {
        // The block ends the watcher's life after its click, so that the next dialog meets the
        // next watcher alone.
        const auto resposta = responder(longa);
        t.clicar("btnAdicionarCiclo");
    }
    QCOMPARE(limite, 250);
    {
        const auto resposta = responder(longa + QStringLiteral(" (B)"));
        t.clicar("btnAlterarCiclo");
    }
    QCOMPARE(limite, 250);
    // One row with the changed text shows that the second click edited the cycle just added and
    // did not create another.
    QCOMPARE(coluna(QStringLiteral("TBD_CiclosHorarios.SQLListaCiclosHorarios"),
                    {AddParamInt(QStringLiteral("HORARIO"), horario)}, QStringLiteral("TDESCRICAO")),
             QList<QVariant>{longa + QStringLiteral(" (B)")});
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
}

void TstCadastrosFuncionarios::cicloAtualEPrimeiroTrecho()
{
    const int horario = inserir(QStringLiteral("TBD_HorariosTrabalho"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Dois ciclos")}});
    for (const char *nome : {"Primeiro", "Segundo"})
        inserir(QStringLiteral("TBD_CiclosHorarios"),
                {{QStringLiteral("NCHHORARIOS"), horario}, {QStringLiteral("TDESCRICAO"), QString::fromLatin1(nome)}});
    TelaCadastro<TfrmCadastroHorariosTrabalho> t(0, false);
    QVERIFY(t.dados()->Locate(QStringLiteral("CHAVE"), horario));
    auto *ciclos = t.controle<QTableView>("grdCiclos");
    auto *modelo = qobject_cast<ModeloConjuntoDados *>(ciclos->model());
    QCOMPARE(modelo->rowCount(), 2);
    // btnCicloAtual works on the current row, so the second cycle is selected first. The form
    // opens with the first one.
    ciclos->setCurrentIndex(modelo->index(1, 0));
    t.clicar("btnCicloAtual");
    // The column is looked up by field name, so the check does not depend on where the grid shows
    // it.
    const int atual = modelo->colunaDoCampo(QStringLiteral("CLC_LATUAL"));
    QCOMPARE(modelo->index(0, atual).data().toString(), QStringLiteral("Não"));
    QCOMPARE(modelo->index(1, atual).data().toString(), QStringLiteral("Sim"));
    // The chosen cycle has no stretches yet, so there is nothing to move up.
    QVERIFY(!t.controle("btnSubirEvento")->isEnabled());

    // The first stretch of an empty cycle starts on Monday with sequence 1.
    QString inicio;
    // Reads the start day before touching anything, to catch what the dialog proposes by itself,
    // then sets the two times and confirms. The weekdays are left as proposed.
    const VigiaJanelaModal trecho([&](QWidget *janela) {
        inicio = janela->findChild<QComboBox *>(QStringLiteral("cboDiaInicio"))->currentText();
        janela->findChild<QTimeEdit *>(QStringLiteral("dtpHoraInicio"))->setTime(QTime(8, 0));
        janela->findChild<QTimeEdit *>(QStringLiteral("dtpHoraTermino"))->setTime(QTime(12, 0));
        janela->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
    });
    // The form asks whether to insert another stretch after each one. Answering no ends the
    // sequence after the first dialog.
    m_sessao->respostaPerguntas = false;
    t.clicar("btnAdicionarEvento");
    QCOMPARE(inicio, QStringLiteral("Segunda-feira"));
    QCOMPARE(m_sessao->tirarCaixas(),
             QStringList{" | Entrada/Saída do ciclo foram gravados com sucesso. Deseja inserir um novo registro?"});
    auto *eventos = t.controle<QTableView>("grdEventosCiclo");
    auto *modeloEventos = qobject_cast<ModeloConjuntoDados *>(eventos->model());
    QCOMPARE(modeloEventos->rowCount(), 1);
    QCOMPARE(modeloEventos->index(0, modeloEventos->colunaDoCampo(QStringLiteral("NSEQUENCIA"))).data().toString(),
             QStringLiteral("1"));
    QCOMPARE(modeloEventos->index(0, modeloEventos->colunaDoCampo(QStringLiteral("NHORARIO_TERMINO"))).data().toString(),
             QStringLiteral("12:00"));
    // From 08:00 to 12:00 gives the four hours shown.
    QCOMPARE(t.controle<QLabel>("lblCargaHoraria")->text(), QStringLiteral("Carga horária: 04:00:00 horas"));
}

void TstCadastrosFuncionarios::trechoTrocaComOVizinho_data()
{
    // linha is the grid row counted from 0. ordem names the stretches by letter as they must stand
    // after the move, where ABC is the order before it.
    QTest::addColumn<int>("linha");
    QTest::addColumn<QString>("botao");
    QTest::addColumn<QString>("ordem");
    // The sequences have gaps: the neighbour is the nearest one, and the
    // two trade their sequences.
    QTest::newRow("subir o último") << 2 << QStringLiteral("btnSubirEvento") << QStringLiteral("ACB");
    // A has sequence 1 and B has 4. After the trade B has 1 and A has 4, while C keeps 7, which
    // reads BAC.
    QTest::newRow("descer o primeiro") << 0 << QStringLiteral("btnDescerEvento") << QStringLiteral("BAC");
    QTest::newRow("subir o do meio") << 1 << QStringLiteral("btnSubirEvento") << QStringLiteral("BAC");
}

void TstCadastrosFuncionarios::trechoTrocaComOVizinho()
{
    QFETCH(int, linha);
    QFETCH(QString, botao);
    QFETCH(QString, ordem);
    const int horario = inserir(QStringLiteral("TBD_HorariosTrabalho"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Trechos")}});
    const int ciclo = inserir(QStringLiteral("TBD_CiclosHorarios"),
                              {{QStringLiteral("NCHHORARIOS"), horario}, {QStringLiteral("TDESCRICAO"), QStringLiteral("Único")}});
    // Maps the key of each stretch to its letter, so that an order of keys can be compared as a
    // short text.
    QHash<int, QChar> nomes;
    // The gaps matter: a move that just added or took away 1 would give sequences such as 2 or 6,
    // and the comparison with 1, 4, 7 below would fail.
    const QList<int> sequencias{1, 4, 7};
    for (int i = 0; i < sequencias.size(); ++i) {
        const int chave = inserir(QStringLiteral("TBD_EventosCiclosHorarios"),
                                  {{QStringLiteral("NCHCICLOS_HORARIOS"), ciclo},
                                   {QStringLiteral("NSEQUENCIA"), sequencias[i]},
                                   {QStringLiteral("NDIASEMANA_INICIO"), i + 1},
                                   {QStringLiteral("NHORARIO_INICIO"), 8 / 24.0},
                                   {QStringLiteral("NDIASEMANA_TERMINO"), i + 1},
                                   {QStringLiteral("NHORARIO_TERMINO"), 12 / 24.0}});
        nomes.insert(chave, QChar(u'A' + i));
    }
    TelaCadastro<TfrmCadastroHorariosTrabalho> t(0, false);
    QVERIFY(t.dados()->Locate(QStringLiteral("CHAVE"), horario));
    auto *eventos = t.controle<QTableView>("grdEventosCiclo");
    auto *modelo = qobject_cast<ModeloConjuntoDados *>(eventos->model());
    QCOMPARE(modelo->rowCount(), 3);
    eventos->setCurrentIndex(modelo->index(linha, 0));
    // The key is noted before the click, because the grid is loaded again by the move and the row
    // numbers then stand for other stretches.
    const int movido = modelo->dataSet()->FieldByName(QStringLiteral("CHAVE"))->AsInteger();
    t.clicar(botao.toLatin1().constData());

    const QList<QVariant> chaves = coluna(QStringLiteral("TBD_EventosCiclosHorarios.SQLListaEventosCiclosHorarios"),
                                          {AddParamInt(QStringLiteral("CICLO"), ciclo)}, QStringLiteral("CHAVE"));
    QString lida;
    for (const QVariant &chave : chaves)
        lida.append(nomes.value(chave.toInt()));
    QCOMPARE(lida, ordem);
    QCOMPARE(coluna(QStringLiteral("TBD_EventosCiclosHorarios.SQLListaEventosCiclosHorarios"),
                    {AddParamInt(QStringLiteral("CICLO"), ciclo)}, QStringLiteral("NSEQUENCIA")),
             (QList<QVariant>{1, 4, 7}));
    // The grid shows the new order and keeps the moved stretch selected.
    QCOMPARE(modelo->dataSet()->FieldByName(QStringLiteral("CHAVE"))->AsInteger(), movido);
    // RecNo counts from 1 and the text from 0. When C moves up to give ACB, it is record 2 and
    // stands at position 1.
    QCOMPARE(nomes.value(movido), ordem.at(modelo->dataSet()->RecNo() - 1));
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
}

void TstCadastrosFuncionarios::horasDaAmamentacao_data()
{
    QTest::addColumn<QTime>("inicio");
    QTest::addColumn<QTime>("fim");
    QTest::addColumn<int>("diasFinal");
    QTest::addColumn<bool>("aceito");
    // The last two rows have the same times and differ only in the end date, so they show that the
    // rule weighs date and time together.
    QTest::newRow("08:00 às 09:00") << QTime(8, 0) << QTime(9, 0) << 0 << true;
    QTest::newRow("09:00 às 08:00") << QTime(9, 0) << QTime(8, 0) << 0 << false;
    QTest::newRow("09:00 às 08:00 do dia seguinte") << QTime(9, 0) << QTime(8, 0) << 1 << true;
}

void TstCadastrosFuncionarios::horasDaAmamentacao()
{
    QFETCH(QTime, inicio);
    QFETCH(QTime, fim);
    QFETCH(int, diasFinal);
    QFETCH(bool, aceito);
    TelaCadastro<TfrmCadastroPeriodoAmamentacaoFuncionario> t(0, false);
    t.clicar("btnNovo");
    t.dados()->FieldByName(QStringLiteral("NCHFUNCIONARIO"))->SetAsInteger(m_funcionario);
    t.controle<QDateEdit>("dtpDataInicial")->setDate(QDate(2024, 5, 6));
    t.controle<QDateEdit>("dtpDataFinal")->setDate(QDate(2024, 5, 6 + diasFinal));
    t.controle<QTimeEdit>("dtpHoraInicial")->setTime(inicio);
    t.controle<QTimeEdit>("dtpHoraFinal")->setTime(fim);
    t.clicar("btnGravar");
    const QStringList caixas = m_sessao->tirarCaixas();
    // A box means refusal, so having none has to agree with aceito. The exact text is compared
    // only for the refused row.
    QCOMPARE(caixas.isEmpty(), aceito);
    if (!aceito) {
        QCOMPARE(caixas, QStringList{"Ops! | A hora final do período de amamentação só pode ser menor que a hora inicial "
                                     "quando a data final for maior que a data inicial."});
        t.clicar("btnCancelar");
        return;
    }
    // This field is read as a time value, unlike the absence's times, which are fractions of a
    // day.
    QCOMPARE(t.dados()->FieldByName(QStringLiteral("HHORA_INICIAL"))->Value().toTime(), inicio);
    QCOMPARE(t.controle<QLineEdit>("edtNomeFuncionario")->text(), QStringLiteral("Ana Lima"));
}

// The file chosen, the period asked, the server imports the marks and the
// upload is kept with the file's name only; a file the server refuses
// leaves the new record open and unsaved.
void TstCadastrosFuncionarios::importacaoDeArquivo()
{
    // Writes the bytes to a file and returns its full path. The file is closed when f goes out of
    // scope, so the content is complete before the caller uses the path.
    const auto gravar = [this](const QString &nome, const QByteArray &conteudo) {
        QFile f(m_pasta.filePath(nome));
        f.open(QIODevice::WriteOnly);
        f.write(conteudo);
        return f.fileName();
    };
    // NSR, type 3, 03/06/2024 08:00 and the PIS of the fixture's employees.
    const QByteArray linha = QByteArray("000000001") + "3" + "03062024" + "0800" + "012345678901" + "\r\n";
    const QString valido = gravar(QStringLiteral("AFD0001.txt"), "0000000001Orvik\r\n" + linha);
    const QString invalido = gravar(QStringLiteral("outro.txt"), "nada aqui\r\n");
    TelaCadastro<TfrmImportacaoPortaria1510> t(0, false);
    // One click opens two modal dialogs in turn, the file choice and then the period. periodo is
    // declared before escolher so that the second watcher outlives the handler that creates it and
    // is still there when the period dialog appears.
    const auto importar = [&](const QString &arquivo) {
        std::unique_ptr<VigiaJanelaModal> periodo;
        const VigiaJanelaModal escolher([&](QWidget *janela) {
            periodo = std::make_unique<VigiaJanelaModal>([](QWidget *filtro) {
                filtro->findChild<QDateEdit *>(QStringLiteral("dtpDataDe"))->setDate(QDate(2024, 6, 1));
                filtro->findChild<QDateEdit *>(QStringLiteral("dtpDataAte"))->setDate(QDate(2024, 6, 30));
                filtro->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
            });
            // The period watcher is set up before the file is chosen, because accepting the file
            // leads straight on to the next dialog.
            EscolherArquivoNoDialogo(qobject_cast<QFileDialog *>(janela), arquivo);
        });
        t.controle<QAbstractButton>("btnImportarArquivo")->click();
    };
    t.clicar("btnNovo");
    QVERIFY(!t.controle("btnAlterar")->isEnabled());
    importar(invalido);
    // The refusal may arrive as an unexpected error or as a message box. Either is accepted as
    // long as its text names the regulation.
    QVERIFY(m_sessao->errosInesperados.join(u'\n').contains(QStringLiteral("Portaria 1510"))
            || m_sessao->tirarCaixas().join(u'\n').contains(QStringLiteral("Portaria 1510")));
    m_sessao->errosInesperados.clear();
    // The record is still being inserted, so the second import below goes into the same record
    // without another click on btnNovo.
    QCOMPARE(t.dados()->State(), dsInsert);

    importar(valido);
    QCOMPARE(m_sessao->tirarCaixas(), QStringList{"Aviso | Arquivo importado com sucesso."});
    // No save button was clicked: the import itself writes the record and takes it from insert to
    // browse.
    QCOMPARE(t.dados()->State(), dsBrowse);
    QCOMPARE(t.dados()->FieldByName(QStringLiteral("TDESCRICAO"))->AsString(), QStringLiteral("AFD0001.txt"));
    QCOMPARE(t.dados()->FieldByName(QStringLiteral("DDATA_INICIAL"))->AsDateTime().date(), QDate(2024, 6, 1));
    // The stored content is compared by its ending, the mark's line with its line break, so the
    // header line before it is left out of the check.
    QVERIFY(t.dados()->FieldByName(QStringLiteral("MARQUIVO"))->AsString().endsWith(QString::fromLatin1(linha)));
    QVERIFY(!t.controle("btnAlterar")->isEnabled());
}

int main(int argc, char *argv[])
{
    // Stands where QTEST_MAIN usually would. The .moc include below has to stay, since a class
    // with Q_OBJECT declared in a .cpp file gets its meta-object code from there.
    return ExecutarTambemEmPostgres<TstCadastrosFuncionarios>(argc, argv);
}

#include "tst_cadastrosfuncionarios.moc"
