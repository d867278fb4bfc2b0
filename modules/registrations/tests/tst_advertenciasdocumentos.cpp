/*
 * Drives the warning and document forms through their controls, then reads the saved rows back
 * with a separate query, so that the checks cover what was stored and not just what the screen
 * shows. One session and one report module, made in initTestCase, serve the whole run, and rows
 * written by one test stay for the next. Tests therefore create their own person, and the
 * table-driven warning tests also a reason named after the data row. The company's warning limit
 * is shared too, so the tests whose result depends on it set it before opening the form.
 */
#include "apoioregistros.h"
#include "dmbelvane.h"
#include "interfaceusuario.h"
#include "pastarelatorios.h"
#include "sessaoteste.h"
#include "telacadastro.h"
#include "tfrmadvertenciasfuncionarios.h"
#include "tfrmdocsexamesvacinasfuncionarios.h"
#include "udmrelatorios.h"
#include "untdll.h"
#include "untmetodosconsulta.h"
#include "uobjinstancia.h"
#include "unttiposcadastro.h"
#include "vigiajanelamodal.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimeEdit>

namespace {

using TelaAdvertencia = TelaCadastro<TfrmAdvertenciasFuncionarios>;
using TelaDocumento = TelaCadastro<TfrmDocsExamesVacinasFuncionarios>;

// Warning dates are given as days of March 2024, so a case can be read by its day numbers alone.
const QDate marco(int dia)
{
    return QDate(2024, 3, dia);
}

void definirData(TelaAdvertencia &t, const char *nome, const QDate &data)
{
    t.controle<QDateEdit>(nome)->setDate(data);
}

// A record of a server query, read back as the forms saved it.
std::unique_ptr<TConsulta> registro(const QString &consulta, int pessoa, int chave)
{
    // The result owns what CDS() points to, so callers keep it in a variable for as long as they
    // read the dataset.
    return MetodoConsulta(consulta, {AddParamInt(QStringLiteral("FUNCIONARIO"), pessoa), AddParamInt(QStringLiteral("CHAVE"), chave)});
}

} // namespace

// The warnings of an employee (numbering, suspension, the checks before a
// save and the letters they print) and the documents, exams and vaccines of
// a person, against the stand-in server.
class TstAdvertenciasDocumentos final : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds these slots by name: initTestCase runs once, init and cleanup run around each
    // data row, and a slot ending in _data fills the table of the slot it is named after, so the
    // two must be renamed together.
    void initTestCase();
    void init();
    void cleanup();
    void limiarDeSuspensao_data();
    void limiarDeSuspensao();
    void conferenciasAntesDeGravar_data();
    void conferenciasAntesDeGravar();
    void impressao_data();
    void impressao();
    void motivoPeloModuloDeFuncionarios();
    void vencimentoSoQuandoControlado_data();
    void vencimentoSoQuandoControlado();
    void documentoExigeTipoENumero_data();
    void documentoExigeTipoENumero();
    void somenteDocumentos();

private:
    // Stays in force for the tests that follow, until it is set again.
    void definirLimiteConfiguracao(int limite);
    int novoMotivo(const QString &descricao, int limite);
    int novaAdvertencia(int funcionario, int motivo);
    // A new warning ready to save: description, infraction and, for a
    // suspension, its dates and details.
    void preencher(TelaAdvertencia &t, bool suspensao);

    // Members are destroyed in reverse order, so the report module goes before the folder it was
    // given, and the session goes last.
    std::unique_ptr<SessaoTeste> m_sessao;
    QTemporaryDir m_relatorios;
    std::unique_ptr<TDMRelatorios> m_modulo;
    // Key of the "CNH" document type, compared with the key that the document form saves.
    int m_tipoDocumento = 0;
};

void TstAdvertenciasDocumentos::initTestCase()
{
    m_sessao = std::make_unique<SessaoTeste>();
    // Returns at once on failure, before anything below talks to the server; Qt Test then runs
    // none of the test functions.
    QVERIFY2(m_sessao->pronta(), qPrintable(m_sessao->erro()));
    // The report templates must be in the folder before the module is built over it.
    GravarModelosAusentes(m_relatorios.path());
    m_modulo = std::make_unique<TDMRelatorios>(m_relatorios.path());
    m_tipoDocumento = ApoioRegistros::inserir(QStringLiteral("TBD_TiposDocPessoa"),
                                              {{QStringLiteral("TDESCRICAO"), QStringLiteral("CNH")}});
}

void TstAdvertenciasDocumentos::init()
{
    // Taking the boxes also empties the list, so a test that later expects QStringList() sees just
    // the boxes it caused itself.
    m_sessao->tirarCaixas();
    m_sessao->respostaPerguntas = true;
}

void TstAdvertenciasDocumentos::cleanup()
{
    // Fails a test on errors it did not expect even when all of its own checks passed, and prints
    // their messages one per line.
    QVERIFY2(m_sessao->errosInesperados.isEmpty(), qPrintable(m_sessao->errosInesperados.join('\n')));
    m_sessao->errosInesperados.clear();
}

void TstAdvertenciasDocumentos::definirLimiteConfiguracao(int limite)
{
    TOrvikClientDataSet configuracao;
    TConexaoBanco::CriarConexaoDinamica(&configuracao);
    configuracao.SetClasseMetodoServidor(QStringLiteral("TBD_ConfiguracoesFuncionarios.SQLCadastro"));
    // The settings are kept per company. This is the session's company, the same one that
    // novaAdvertencia writes into its rows, and the parameter has to be in place before Open.
    configuracao.Parametros().Add(AddParamInt(QStringLiteral("EMPRESA"), dm->Instancia()->InformacoesEmpresa.Codigo));
    configuracao.Open();
    configuracao.Edit();
    configuracao.FieldByName(QStringLiteral("NSUSPENDER_APOS_ADVERTENCIAS"))->SetAsInteger(limite);
    configuracao.Post();
}

int TstAdvertenciasDocumentos::novoMotivo(const QString &descricao, int limite)
{
    // The reason's own limit counts only while the company's limit is 0, so tests that set a
    // company limit pass a high one here to show that it is ignored.
    return ApoioRegistros::inserir(QStringLiteral("TBD_MotivosAdvertencia"),
                                   {{QStringLiteral("TDESCRICAO"), descricao},
                                    {QStringLiteral("NSUSPENDER_APOS_ADVERTENCIAS"), limite}});
}

int TstAdvertenciasDocumentos::novaAdvertencia(int funcionario, int motivo)
{
    // Written straight to the server, without a number: the form still counts the row as an
    // earlier warning for the same employee and reason. It is dated before the infraction days
    // used by preencher.
    return ApoioRegistros::inserir(QStringLiteral("TBD_AdvertenciasFuncionarios"),
                                   {{QStringLiteral("TDESCRICAO"), QStringLiteral("Anterior")},
                                    {QStringLiteral("NCHFUNCIONARIO"), funcionario},
                                    {QStringLiteral("NCHEMPRESA"), dm->Instancia()->InformacoesEmpresa.Codigo},
                                    {QStringLiteral("NCHMOTIVO_ADVERTENCIA"), motivo},
                                    {QStringLiteral("DDATA_ADVERTENCIA"), marco(1)}});
}

void TstAdvertenciasDocumentos::preencher(TelaAdvertencia &t, bool suspensao)
{
    t.digitar("edtDescricao", QStringLiteral("Atrasos de marco"));
    // The dates are valid together: infraction from 4 to 6, suspension from 8 to 9, return on 11.
    // The tests of refused saves start from this state and spoil one value.
    definirData(t, "dtpDataInicioInfracao", marco(4));
    definirData(t, "dtpDataFimInfracao", marco(6));
    // In a plain warning the suspension controls are disabled, so there is nothing to fill in.
    if (!suspensao)
        return;
    definirData(t, "dtpDataInicioSuspensao", marco(8));
    definirData(t, "dtpDataFimSuspensao", marco(9));
    definirData(t, "dtpDataRetornoSuspensao", marco(11));
    t.controle<QPlainTextEdit>("memDetalhesSuspensao")->setPlainText(QStringLiteral("Reincidência sem justificativa."));
    t.digitar("edtObservacoesDiasSuspensao", QStringLiteral("dias corridos"));
}

void TstAdvertenciasDocumentos::limiarDeSuspensao_data()
{
    // The number is the count of earlier warnings plus one, and the warning suspends when that
    // number reaches the limit. The company's limit is used unless it is 0; then the reason's
    // applies.
    QTest::addColumn<int>("limiteConfiguracao");
    QTest::addColumn<int>("limiteMotivo");
    QTest::addColumn<int>("anteriores");
    QTest::addColumn<int>("numero");
    QTest::addColumn<bool>("suspensao");
    // With both limits at 0 even warning number 1 reaches the limit.
    QTest::newRow("limite 0: toda advertência suspende") << 0 << 0 << 0 << 1 << true;
    // Two earlier warnings make this number 3, which reaches the company's 3 although the reason
    // alone would wait for 9.
    QTest::newRow("limite 3: a terceira suspende") << 3 << 9 << 2 << 3 << true;
    QTest::newRow("limite 3: a segunda não") << 3 << 9 << 1 << 2 << false;
    // The company gives no limit, so the reason's 2 applies, and one earlier warning makes this
    // number 2.
    QTest::newRow("configuração 0: vale o motivo") << 0 << 2 << 1 << 2 << true;
}

// Choosing the reason numbers the warning and decides the suspension; what
// is saved holds both, and a plain warning keeps no suspension details.
void TstAdvertenciasDocumentos::limiarDeSuspensao()
{
    QFETCH(int, limiteConfiguracao);
    QFETCH(int, limiteMotivo);
    QFETCH(int, anteriores);
    QFETCH(int, numero);
    QFETCH(bool, suspensao);
    definirLimiteConfiguracao(limiteConfiguracao);
    const int funcionario = ApoioRegistros::novaPessoa(QStringLiteral("Funcionário Advertido"));
    // The tag makes the text unique, so choosing by text cannot hit a reason left by another row
    // of the table.
    const QString descricao = QStringLiteral("Limite ") + QString::fromUtf8(QTest::currentDataTag());
    const int motivo = novoMotivo(descricao, limiteMotivo);
    for (int i = 0; i < anteriores; ++i)
        novaAdvertencia(funcionario, motivo);

    // Key 0 opens the form on a new record, as the check for dsInsert confirms.
    TelaAdvertencia t(funcionario, 0);
    QCOMPARE(t.form.windowTitle(), QStringLiteral("Cadastrar advertências do funcionário"));
    QCOMPARE(t.dados()->State(), dsInsert);
    // The employee was given to the constructor and cannot be changed. The details wait for a
    // reason that suspends, and printing waits for a saved record.
    QVERIFY(!t.controle("cboFuncionario")->isEnabled());
    QVERIFY(!t.controle("memDetalhesSuspensao")->isEnabled());
    QVERIFY(!t.controle("btnImprimir")->isEnabled());
    t.escolher("cboMotivoAdvertencia", descricao);
    QCOMPARE(t.controle<QCheckBox>("chkGerouSuspensao")->isChecked(), suspensao);
    // All five controls must follow the suspension flag, in both directions; the control's name is
    // the failure message, as the loop hides which one it was.
    for (const char *controle : {"dtpDataInicioSuspensao", "dtpDataFimSuspensao", "dtpDataRetornoSuspensao",
                                 "memDetalhesSuspensao", "edtObservacoesDiasSuspensao"})
        QVERIFY2(t.controle(controle)->isEnabled() == suspensao, controle);
    preencher(t, suspensao);
    t.controle<QTimeEdit>("dtpHoraInfracao")->setTime(QTime(7, 45));
    t.clicar("btnGravar");
    // An empty list means that the save was accepted without a message.
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    QVERIFY(t.controle("btnImprimir")->isEnabled());
    // Read after the save, when ChaveCadastro holds the key of the new row.
    const auto salvo = registro(QStringLiteral("TBD_AdvertenciasFuncionarios.SQLCadastro"), funcionario, t.form.ChaveCadastro());
    const TOrvikClientDataSet *cds = salvo->CDS();
    QCOMPARE(cds->GetInt(QStringLiteral("NNUMERO_ADVERTENCIA")), numero);
    QCOMPARE(cds->GetInt(QStringLiteral("LGEROU_SUSPENSAO")), suspensao ? 1 : 0);
    QCOMPARE(cds->GetData(QStringLiteral("DDATA_INICIO_INFRACAO")), marco(4));
    // The time is stored as a fraction of a day: 7:45 is 465 minutes, or about 0.3229, and
    // multiplying by 1440 brings the minutes back. qRound absorbs the floating point error.
    QCOMPARE(qRound(cds->GetExt(QStringLiteral("NHORA_INFRACAO")) * 1440), 7 * 60 + 45);
    QCOMPARE(cds->GetStr(QStringLiteral("TDETAHLES_SUSPENSAO")).isEmpty(), !suspensao);
    QCOMPARE(cds->GetStr(QStringLiteral("TOBSERVACOES_DIAS_SUSPENSAO")).isEmpty(), !suspensao);
}

void TstAdvertenciasDocumentos::conferenciasAntesDeGravar_data()
{
    // An empty message marks a case that must be saved; otherwise foco names the control that must
    // hold the focus after the refusal.
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("foco");
    QTest::newRow("fim da infração antes do início")
        << "infracao" << "A data final da infração não pode ser menor que a data inicial." << "dtpDataFimInfracao";
    QTest::newRow("fim da suspensão antes do início")
        << "suspensao" << "A data final da suspensão não pode ser menor que a data inicial." << "dtpDataFimSuspensao";
    QTest::newRow("retorno antes do fim") << "retorno"
                                          << "A data de retorno ao trabalho não pode ser menor que a data final da "
                                             "suspensão."
                                          << "dtpDataRetornoSuspensao";
    // The test writes only spaces and a line break, which must count as blank.
    QTest::newRow("detalhes em branco") << "detalhes" << "Favor informar os detalhes da suspensão."
                                        << "memDetalhesSuspensao";
    QTest::newRow("sem observações") << "observacoes" << "Favor informar as observações dos dias da suspensão."
                                     << "edtObservacoesDiasSuspensao";
    // The limit itself is allowed: returning on day 9, when the suspension ends on day 9, is
    // saved, and only an earlier day is refused.
    QTest::newRow("retorno no dia do fim") << "retornoNoFim" << "" << "";
}

void TstAdvertenciasDocumentos::conferenciasAntesDeGravar()
{
    QFETCH(QString, caso);
    QFETCH(QString, mensagem);
    QFETCH(QString, foco);
    // With this limit and the reason's both at 0 the very first warning suspends, which enables
    // the suspension fields that the cases change.
    definirLimiteConfiguracao(0);
    const int funcionario = ApoioRegistros::novaPessoa(QStringLiteral("Funcionário Suspenso"));
    const QString descricao = QStringLiteral("Conferência ") + QString::fromUtf8(QTest::currentDataTag());
    const int motivo = novoMotivo(descricao, 0);
    TelaAdvertencia t(funcionario, 0);
    t.escolher("cboMotivoAdvertencia", descricao);
    preencher(t, true);
    // Each case moves one value just past its limit: infraction end 3 before start 4, suspension
    // end 7 before start 8, return 8 before end 9. The rest stays valid, so no other check can
    // answer in its place.
    if (caso == u"infracao")
        definirData(t, "dtpDataFimInfracao", marco(3));
    else if (caso == u"suspensao")
        definirData(t, "dtpDataFimSuspensao", marco(7));
    else if (caso == u"retorno")
        definirData(t, "dtpDataRetornoSuspensao", marco(8));
    else if (caso == u"detalhes")
        t.controle<QPlainTextEdit>("memDetalhesSuspensao")->setPlainText(QStringLiteral("  \n "));
    else if (caso == u"observacoes")
        t.digitar("edtObservacoesDiasSuspensao", QString());
    else
        definirData(t, "dtpDataRetornoSuspensao", marco(9));
    t.clicar("btnGravar");
    if (mensagem.isEmpty()) {
        QCOMPARE(m_sessao->tirarCaixas(), QStringList());
        // Back to browsing shows that the record was posted; the date is then read from the server
        // to prove that it was stored as typed.
        QCOMPARE(t.dados()->State(), dsBrowse);
        QCOMPARE(registro(QStringLiteral("TBD_AdvertenciasFuncionarios.SQLCadastro"), funcionario, t.form.ChaveCadastro())
                     ->CDS()
                     ->GetData(QStringLiteral("DDATA_RETORNO_SUSPENSAO")),
                 marco(9));
        return;
    }
    // The list holds title and text joined by a bar. Comparing all of it also proves that no
    // second box followed the first.
    QCOMPARE(m_sessao->tirarCaixas(), QStringList{QStringLiteral("Ops! | ") + mensagem});
    QCOMPARE(t.dados()->State(), dsInsert);
    // The user must land on the field to correct. The buffer of qPrintable lives until the end of
    // the statement, which is long enough for the lookup.
    QCOMPARE(QApplication::focusWidget(), t.controle(qPrintable(foco)));
    // The form still being in insert does not prove that nothing was written, so the server is
    // asked. Employee and reason are new to this case, so the count must be 0.
    QCOMPARE(MetodoToInt(QStringLiteral("TBD_AdvertenciasFuncionarios.SQLQtdAdvertencias"),
                         {AddParamInt(QStringLiteral("MOTIVO_ADVERTENCIA"), motivo),
                          AddParamInt(QStringLiteral("FUNCIONARIO"), funcionario), AddParamInt(QStringLiteral("ADVERTENCIA"), 0),
                          AddParamInt(QStringLiteral("EMPRESA"), dm->Instancia()->InformacoesEmpresa.Codigo)}),
             0);
    // Gives up the refused record, so the form is not destroyed in the middle of an insert.
    t.clicar("btnCancelar");
}

void TstAdvertenciasDocumentos::impressao_data()
{
    QTest::addColumn<bool>("suspensao");
    QTest::addColumn<QString>("modelo");
    QTest::addColumn<QString>("titulo");
    // The title of a suspension carries no number, while that of a warning ends with its own.
    QTest::newRow("suspensão") << true << "rptSuspensaoFuncionario.xml" << "Suspensão Disciplinar";
    QTest::newRow("advertência com o número") << false << "rptAdvertenciaFuncionario.xml" << "Advertência Disciplinar Nº2";
}

// The letter of a suspension or of a numbered warning, in the preview.
void TstAdvertenciasDocumentos::impressao()
{
    QFETCH(bool, suspensao);
    QFETCH(QString, modelo);
    QFETCH(QString, titulo);
    // The second warning of the reason: a suspension from the second on, or
    // from the fifth.
    definirLimiteConfiguracao(suspensao ? 2 : 5);
    const int funcionario = ApoioRegistros::novaPessoa(QStringLiteral("Funcionário Impresso"));
    const QString descricao = QStringLiteral("Impressão ") + QString::fromUtf8(QTest::currentDataTag());
    // One earlier warning makes the next one number 2: it reaches the limit of 2 and suspends, or
    // stays below 5 and remains a warning. The reason's 9 plays no part, as the company's limit is
    // not 0.
    novaAdvertencia(funcionario, novoMotivo(descricao, 9));
    TelaAdvertencia t(funcionario, 0);
    t.escolher("cboMotivoAdvertencia", descricao);
    preencher(t, suspensao);
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());

    QString janela;
    // Has to be alive when btnImprimir is clicked: the preview is modal, and closing it from here
    // lets the click return. The class name is kept because the window is gone by the time it is
    // checked.
    const VigiaJanelaModal previa([&](QWidget *w) {
        janela = QString::fromLatin1(w->metaObject()->className());
        w->close();
    });
    t.clicar("btnImprimir");
    // janela would still be empty if no preview had opened.
    QCOMPARE(janela, QStringLiteral("QPrintPreviewDialog"));
    // The module keeps the last report it loaded, so the template file and the title text can be
    // checked after the preview is closed.
    QCOMPARE(QFileInfo(m_modulo->frxPadrao.arquivo()).fileName(), modelo);
    QCOMPARE(m_modulo->frxPadrao.elemento(QStringLiteral("txtTitulo"))->texto, titulo);
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
}

// The add button opens the employees library's registry of reasons, and a
// reason registered there is offered at once.
void TstAdvertenciasDocumentos::motivoPeloModuloDeFuncionarios()
{
    // The registry is reached through a function pointer of the library, which is checked here so
    // that a missing one fails with a clear cause.
    QVERIFY(DllFuncionarios()->CadastroMotivosAdvertencia);
    TelaAdvertencia t(ApoioRegistros::novaPessoa(QStringLiteral("Novo motivo")), 0);
    QVERIFY(t.controle("btnAdicionarMotivo")->isEnabled());
    QString titulo;
    // While the registry is open, a reason is inserted directly on the server in place of typing
    // it there. The form can then offer it only if it reads its list again after the dialog
    // closes.
    const VigiaJanelaModal vigia([&](QWidget *janela) {
        titulo = janela->windowTitle();
        novoMotivo(QStringLiteral("Uso do celular em serviço"), 0);
        janela->close();
    });
    t.controle<QAbstractButton>("btnAdicionarMotivo")->click();
    QCOMPARE(titulo, QStringLiteral("Motivos de advertência"));
    QVERIFY(t.itens("cboMotivoAdvertencia").contains(QStringLiteral("Uso do celular em serviço")));
    t.clicar("btnCancelar");
}

void TstAdvertenciasDocumentos::vencimentoSoQuandoControlado_data()
{
    QTest::addColumn<bool>("controlar");
    QTest::newRow("exame sem controle") << false;
    QTest::newRow("exame com controle") << true;
}

// The due picker shows only while the due date is controlled, and an
// uncontrolled record keeps no due date even if the picker had one.
void TstAdvertenciasDocumentos::vencimentoSoQuandoControlado()
{
    QFETCH(bool, controlar);
    const int pessoa = ApoioRegistros::novaPessoa(QStringLiteral("Com exames"));
    // Key 0 for a new record; false leaves all the kinds of record available.
    TelaDocumento t(pessoa, 0, false);
    QCOMPARE(t.form.windowTitle(), QStringLiteral("Documentos/Exames/Vacinas do Funcionário"));
    QCOMPARE(t.controle<QComboBox>("cboTipo")->currentText(), QStringLiteral("Documento"));
    QVERIFY(!t.controle("dtpDataVencimento")->isVisible());
    t.escolher("cboTipo", QStringLiteral("Exame"));
    // An exam has neither document type nor number, so choosing it must hide both controls.
    QVERIFY(!t.controle("cboTipoDocumento")->isVisible());
    QVERIFY(!t.controle("edtNumeroDocumento")->isVisible());
    t.digitar("edtDescricao", QStringLiteral("Audiometria"));
    t.controle<QDateEdit>("dtpDataDocumento")->setDate(marco(2));
    t.controle<QCheckBox>("chkControlarVencimento")->click();
    QVERIFY(t.controle("dtpDataVencimento")->isVisible());
    // Set in both cases: the uncontrolled one needs a date left behind in the picker to prove that
    // the form does not save it.
    t.controle<QDateEdit>("dtpDataVencimento")->setDate(QDate(2025, 3, 2));
    if (!controlar) {
        t.controle<QCheckBox>("chkControlarVencimento")->click();
        QVERIFY(!t.controle("dtpDataVencimento")->isVisible());
    }
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    const auto salvo = registro(QStringLiteral("TBD_DocsExamesFuncionarios.SQLCadastro"), pessoa, t.form.ChaveCadastro());
    // 1 is the exam; a document is saved as 0, as somenteDocumentos checks.
    QCOMPARE(salvo->CDS()->GetInt(QStringLiteral("NTIPO")), 1);
    QCOMPARE(salvo->CDS()->GetData(QStringLiteral("DDATA_DOCUMENTO")), marco(2));
    // Without control the field must be null and not merely some default date; the value is
    // compared only when there is one.
    QCOMPARE(salvo->CDS()->FieldByName(QStringLiteral("DDATA_VENCIMENTO"))->IsNull(), !controlar);
    if (controlar)
        QCOMPARE(salvo->CDS()->GetData(QStringLiteral("DDATA_VENCIMENTO")), QDate(2025, 3, 2));
}

void TstAdvertenciasDocumentos::documentoExigeTipoENumero_data()
{
    // As in the warnings table, an empty message marks a case that must be saved.
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<bool>("comTipoDocumento");
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("foco");
    QTest::newRow("documento sem tipo") << "Documento" << false << "123" << "Favor informar o tipo de documento."
                                        << "cboTipoDocumento";
    // A number made only of spaces counts as missing.
    QTest::newRow("documento sem número") << "Documento" << true << "   " << "Favor informar o número do documento."
                                          << "edtNumeroDocumento";
    QTest::newRow("documento completo") << "Documento" << true << "123" << "" << "";
    // Type and number are demanded of documents alone, so a vaccine is saved without them.
    QTest::newRow("vacina sem número") << "Vacina" << false << "" << "" << "";
}

void TstAdvertenciasDocumentos::documentoExigeTipoENumero()
{
    QFETCH(QString, tipo);
    QFETCH(bool, comTipoDocumento);
    QFETCH(QString, numero);
    QFETCH(QString, mensagem);
    QFETCH(QString, foco);
    const int pessoa = ApoioRegistros::novaPessoa(QStringLiteral("Com documentos"));
    TelaDocumento t(pessoa, 0, false);
    t.escolher("cboTipo", tipo);
    t.digitar("edtDescricao", QStringLiteral("Registro de ") + tipo);
    // The type and number controls are shown for documents only, so the other kinds go straight to
    // the save.
    if (tipo == u"Documento") {
        QVERIFY(t.controle("cboTipoDocumento")->isVisible());
        if (comTipoDocumento)
            t.escolher("cboTipoDocumento", QStringLiteral("CNH"));
        t.digitar("edtNumeroDocumento", numero);
    }
    t.clicar("btnGravar");
    if (mensagem.isEmpty()) {
        QCOMPARE(m_sessao->tirarCaixas(), QStringList());
        QCOMPARE(t.dados()->State(), dsBrowse);
        return;
    }
    QCOMPARE(m_sessao->tirarCaixas(), QStringList{QStringLiteral("Ops! | ") + mensagem});
    // The record is still being inserted, so what was typed is kept for the user to correct.
    QCOMPARE(t.dados()->State(), dsInsert);
    QCOMPARE(QApplication::focusWidget(), t.controle(qPrintable(foco)));
    t.clicar("btnCancelar");
}

// For a self-employed worker every record is a document.
void TstAdvertenciasDocumentos::somenteDocumentos()
{
    const int pessoa = ApoioRegistros::novaPessoa(QStringLiteral("Autônomo"), teAutonomos);
    // The final true makes the form deal with documents only: the kind is preset and its combo
    // disabled.
    TelaDocumento t(pessoa, 0, true);
    QCOMPARE(t.dados()->State(), dsInsert);
    QCOMPARE(t.controle<QComboBox>("cboTipo")->currentText(), QStringLiteral("Documento"));
    QVERIFY(!t.controle("cboTipo")->isEnabled());
    t.digitar("edtDescricao", QStringLiteral("Carteira de motorista"));
    t.escolher("cboTipoDocumento", QStringLiteral("CNH"));
    t.digitar("edtNumeroDocumento", QStringLiteral("0123456789"));
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    const auto salvo = registro(QStringLiteral("TBD_DocsExamesFuncionarios.SQLCadastro"), pessoa, t.form.ChaveCadastro());
    QCOMPARE(salvo->CDS()->GetInt(QStringLiteral("NTIPO")), 0);
    QCOMPARE(salvo->CDS()->GetInt(QStringLiteral("NCHTIPO_DOC_PESSOA")), m_tipoDocumento);
    // Compared as text, which keeps the leading zero that a numeric field would lose.
    QCOMPARE(salvo->CDS()->GetStr(QStringLiteral("TNUMERO_DOCUMENTO")), QStringLiteral("0123456789"));
}

int main(int argc, char *argv[])
{
    QApplication aplicacao(argc, argv);
    // Called after the application object exists and before qExec, so it is in place when
    // initTestCase starts the session and the tests build their forms.
    InstalarInterfaceUsuario();
    TstAdvertenciasDocumentos teste;
    // The exit code is 0 only when no test failed, which is what a test runner looks at.
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_advertenciasdocumentos.moc"
