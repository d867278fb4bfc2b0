/*
 * Checks commission rules at three depths: static functions of the closing form get plain values,
 * forms are driven through their named widgets, and library entries run while a watcher deals with
 * the modal window they open. One session, created before the first test, is shared by all of
 * them; it answers questions from its respostaPerguntas flag and collects message boxes, which the
 * tests take with tirarCaixas and compare as a whole. Each _data slot feeds the test of the same
 * name, and in two tests the row name also selects the entry to call. No test deletes the records
 * it inserts, so record counts are compared with a value read beforehand.
 */
#include "principalteste.h"
#include "registrosteste.h"
#include "relatoriosfaixacomissao.h"
#include "sessaoteste.h"
#include "telacadastro.h"
#include "tfrmcadastrocomissoesavulsas.h"
#include "tfrmcadastrofaixavalorescomissao.h"
#include "tfrmfechamentocomissao.h"
#include "usuariofinanceiro.h"
#include "vigiajanelamodal.h"

#include "conexaoteste.h"
#include "dmbelvane.h"
#include "tfrmfiltroperiodo.h"
#include "uobjinstancia.h"
#include "untdll.h"
#include "untmetodosconsulta.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>

#include <functional>

namespace {

int empresa()
{
    return dm->Instancia()->InformacoesEmpresa.Codigo;
}

// A trip of `valor` driven by the person on the day.
int viagem(int motorista, const QDate &dia, double valor)
{
    // Each trip gets a vehicle of its own, inserted first because the trip row stores its key in
    // NCHVEICULO.
    const int veiculo = InserirRegistro(QStringLiteral("TBD_Frota"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Van")},
                                                                      {QStringLiteral("NCHEMPRESA"), empresa()}});
    // The key returned here is what the closing test passes on as a document of kind
    // tdUtilizacaoFrota.
    return InserirRegistro(QStringLiteral("TBD_LancamentosFrota"),
                           {{QStringLiteral("TDESCRICAO"), QStringLiteral("Viagem")},
                            {QStringLiteral("NCHVEICULO"), veiculo},
                            {QStringLiteral("NCHFUNCIONARIO"), motorista},
                            {QStringLiteral("NTIPO_LANCAMENTO"), 1},
                            {QStringLiteral("DDATA_INICIAL"), QDateTime(dia, QTime(9, 0))},
                            {QStringLiteral("NVALOR"), valor}});
}

} // namespace

// The commission bands, the commission closing, the one-off commissions and
// the band reports, through the library's entries and forms against the
// stand-in server.
class TstComissoesFinanceiro final : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase once, and init and cleanup around every data row, not just around
    // every test function.
    void initTestCase();
    void init();
    void cleanup();
    void periodoPadrao_data();
    void periodoPadrao();
    void tiposDeComissao_data();
    void tiposDeComissao();
    void entradasAbremTelas_data();
    void entradasAbremTelas();
    void faixaAteMenorQueDe();
    void fechamentoMensalAntesDaPergunta();
    void autorizarSoComAprovar_data();
    void autorizarSoComAprovar();
    void relatorioVazio_data();
    void relatorioVazio();

private:
    // Empty until initTestCase fills it.
    std::unique_ptr<SessaoTeste> m_sessao;
};

void TstComissoesFinanceiro::initTestCase()
{
    m_sessao = std::make_unique<SessaoTeste>();
    // A failure here makes Qt Test skip the test functions, so they can use m_sessao without
    // checking it.
    QVERIFY2(m_sessao->pronta(), qPrintable(m_sessao->erro()));
}

void TstComissoesFinanceiro::init()
{
    // Tests compare the whole list of boxes, so what an earlier row left behind must go first.
    m_sessao->tirarCaixas();
    m_sessao->respostaPerguntas = true;
}

void TstComissoesFinanceiro::cleanup()
{
    // The list is emptied before the check because QVERIFY2 returns on failure; otherwise the
    // errors of one row would be reported again for the next.
    const QStringList erros = std::exchange(m_sessao->errosInesperados, {});
    QVERIFY2(erros.isEmpty(), qPrintable(erros.join('\n')));
}

// The expected period is always a whole month. On the 1st it is the month before last (1 March
// gives January), while the 15th and the 31st give the previous month, across the turn of the year
// and with 29 days in a leap February.
void TstComissoesFinanceiro::periodoPadrao_data()
{
    QTest::addColumn<QDate>("hoje");
    QTest::addColumn<QDate>("de");
    QTest::addColumn<QDate>("ate");
    QTest::newRow("1 de março") << QDate(2026, 3, 1) << QDate(2026, 1, 1) << QDate(2026, 1, 31);
    QTest::newRow("31 de março") << QDate(2026, 3, 31) << QDate(2026, 2, 1) << QDate(2026, 2, 28);
    QTest::newRow("virada do ano") << QDate(2027, 1, 15) << QDate(2026, 12, 1) << QDate(2026, 12, 31);
    QTest::newRow("bissexto") << QDate(2028, 3, 31) << QDate(2028, 2, 1) << QDate(2028, 2, 29);
}

void TstComissoesFinanceiro::periodoPadrao()
{
    QFETCH(QDate, hoje);
    QFETCH(QDate, de);
    QFETCH(QDate, ate);
    // The day is an argument, so the result doesn't depend on the clock. Both ends are compared
    // together, start first.
    QCOMPARE(TfrmFechamentoComissao::PeriodoPadrao(hoje), std::make_pair(de, ate));
}

// The kinds travel as int and are cast back in the test. The second column is the number of
// queries the kind needs, from none for sales to two for bands.
void TstComissoesFinanceiro::tiposDeComissao_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("consultas");
    QTest::addColumn<double>("percentual");
    QTest::newRow("1 faixa") << int(tccFaixaViagens) << 2 << 0.0;
    QTest::newRow("2 fixo") << int(tccPercentualFixoViagens) << 1 << 7.5;
    QTest::newRow("3 captação") << int(tccCaptacaoViagem) << 1 << 0.0;
    QTest::newRow("5 motorista") << int(tccPercentualFixoViagensMotorista) << 1 << 0.0;
    QTest::newRow("6 vendas") << int(tccPercentualVendas) << 0 << 0.0;
    QTest::newRow("8 produtos") << int(tccPercentualProdutos) << 1 << 0.0;
}

// What each kind reads and the percentage it sends, the lines' being 7,5.
void TstComissoesFinanceiro::tiposDeComissao()
{
    QFETCH(int, tipo);
    QFETCH(int, consultas);
    QFETCH(double, percentual);
    const auto t = TTipoComissaoCargo(tipo);
    QCOMPARE(TfrmFechamentoComissao::ConsultasDoTipo(t).size(), consultas);
    // Every row passes 7.5, and only the fixed percentage of kind 2 comes back unchanged; the
    // others must send zero. The comparison of doubles is fuzzy, but against 0.0 it accepts
    // nothing except zero.
    QCOMPARE(TfrmFechamentoComissao::PercentualEnviado(t, 7.5), percentual);
}

// Row names double as keys of the table of calls in the test, so a new row needs an entry there
// with exactly the same name.
void TstComissoesFinanceiro::entradasAbremTelas_data()
{
    QTest::addColumn<QString>("titulo");
    QTest::newRow("AbrirFaixaComissao") << QStringLiteral("Faixa de valores para pagamento de comissão");
    QTest::newRow("VerificarComissao") << QStringLiteral("Comissão");
    QTest::newRow("ComissoesAvulsas") << QStringLiteral("Comissões avulsas");
}

void TstComissoesFinanceiro::entradasAbremTelas()
{
    TMetodosFinanceiro *f = DllFinanceiro();
    // A row name without an entry here would get an empty function from value(), not a compile
    // error.
    const QHash<QByteArray, std::function<void()>> entradas{
        {"AbrirFaixaComissao", [f] { f->AbrirFaixaComissao(); }},
        {"VerificarComissao", [f] { f->VerificarComissao(1, 0); }},
        {"ComissoesAvulsas", [f] { f->ComissoesAvulsas(); }}};
    // QTEST compares the result with the "titulo" column of the current row, so no QFETCH is
    // needed.
    QTEST(TituloDaJanelaModal(entradas.value(QTest::currentDataTag())), "titulo");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
}

// "Até" below "De" is refused and nothing is stored; equal bounds are a
// band of one value.
void TstComissoesFinanceiro::faixaAteMenorQueDe()
{
    TelaCadastro<TfrmCadastroFaixaValoresComissao> t;
    // Counted before the insertion, so bands already stored don't matter.
    const int antes = t.dados()->RecordCount();
    t.clicar("btnNovo");
    t.digitar("edtDe", QStringLiteral("500"));
    t.digitar("edtAte", QStringLiteral("499,99"));
    t.digitar("edtComissao", QStringLiteral("5"));
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(),
             QStringList{QStringLiteral("Ops! | O valor \"até\" não pode ser menor que o valor \"de\".")});
    // The refused record is still being edited: only the upper bound is typed again, and the lower
    // bound and the commission keep what was entered before.
    t.digitar("edtAte", QStringLiteral("500"));
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    // Exactly one more than at the start, which also shows that the refused attempt stored
    // nothing.
    QCOMPARE(t.dados()->RecordCount(), antes + 1);
    QCOMPARE(t.dados()->FieldByName(QStringLiteral("CLC_PERCENTUAL"))->AsString(), QStringLiteral("(%)"));
}

// With monthly closings a period from the 2nd is refused before any
// question; from the 1st the question comes and the closing is stored.
void TstComissoesFinanceiro::fechamentoMensalAntesDaPergunta()
{
    const int motorista = NovaPessoa(QStringLiteral("Motorista da comissão"));
    // The 10th lies inside both periods used below, 2 to 31 and 1 to 31 March, so only the
    // starting day can explain the different results.
    const int documento = viagem(motorista, QDate(2026, 3, 10), 800);
    GravarConfiguracao(QStringLiteral("Funcionarios"), QStringLiteral("LFECHAMENTOCOMISSAO_MENSAL"), 1);
    // Failed checks return early; the guard still puts the setting back to 0, so later tests don't
    // run with monthly closings.
    const auto desfazer = qScopeGuard(
        [] { GravarConfiguracao(QStringLiteral("Funcionarios"), QStringLiteral("LFECHAMENTOCOMISSAO_MENSAL"), 0); });
    TfrmFechamentoComissao dialogo(nullptr, motorista, 0);
    auto *tipos = dialogo.findChild<QComboBox *>(QStringLiteral("cboTiposComissoes"));
    // The kind is found by the value stored with the item, so the order of the list is free to
    // change.
    tipos->setCurrentIndex(tipos->findData(int(tccPercentualFixoViagensMotorista)));
    dialogo.findChild<QDateEdit *>(QStringLiteral("dtpDe"))->setDate(QDate(2026, 3, 2));
    dialogo.findChild<QDateEdit *>(QStringLiteral("dtpAte"))->setDate(QDate(2026, 3, 31));
    dialogo.findChild<QPushButton *>(QStringLiteral("btnConsultar"))->click();
    // Querying from the 2nd is accepted without a box; the monthly rule applies when closing.
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    dialogo.findChild<QPushButton *>(QStringLiteral("btnFecharComissao"))->click();
    // The refusal is the only box, which proves that the question had not been asked yet.
    QCOMPARE(m_sessao->tirarCaixas(), QStringList{QStringLiteral("Ops! | A data inicial de ser o primeiro dia do mês")});
    QVERIFY(!DllFinanceiro()->ComissaoLancadaDocumento(tdUtilizacaoFrota, documento));

    // Only the date changes; the closing is repeated without clicking btnConsultar again.
    dialogo.findChild<QDateEdit *>(QStringLiteral("dtpDe"))->setDate(QDate(2026, 3, 1));
    dialogo.findChild<QPushButton *>(QStringLiteral("btnFecharComissao"))->click();
    const QStringList caixas = m_sessao->tirarCaixas();
    // The size comes first because a mismatch returns here, before the two indexes below are used.
    QCOMPARE(caixas.size(), 2);
    QVERIFY2(caixas[0].endsWith(u"Deseja realmente realizar o fechamento de comissão do período?"), qPrintable(caixas[0]));
    QVERIFY2(caixas[1].endsWith(u"Fechamento de comissão realizado com sucesso."), qPrintable(caixas[1]));
    QVERIFY(DllFinanceiro()->ComissaoLancadaDocumento(tdUtilizacaoFrota, documento));
}

void TstComissoesFinanceiro::autorizarSoComAprovar_data()
{
    QTest::addColumn<bool>("aprovar");
    QTest::newRow("sem aprovar") << false;
    QTest::newRow("com aprovar") << true;
}

// The authorisation box is enabled while editing only for who may approve.
void TstComissoesFinanceiro::autorizarSoComAprovar()
{
    QFETCH(bool, aprovar);
    // Each row has its own login, so the rights given in one row can't leak into the other.
    const QString login = aprovar ? QStringLiteral("aprova") : QStringLiteral("lanca");
    // Both users may open, create and change one-off commissions; the approval key added below is
    // the single difference between them.
    QStringList chaves{QStringLiteral("LCOMISSAO_AVULSA_ACESSAR"), QStringLiteral("LCOMISSAO_AVULSA_CADASTRAR"),
                       QStringLiteral("LCOMISSAO_AVULSA_ALTERAR")};
    if (aprovar)
        chaves.append(QStringLiteral("LCOMISSAO_AVULSA_APROVAR"));
    usuarioFinanceiro(login, chaves);
    // The registry opens on a stored commission, authorised by the master.
    InserirRegistro(QStringLiteral("TBD_ComissoesAvulsas"),
                    {{QStringLiteral("NCHFUNCIONARIO"), NovaPessoa(QStringLiteral("Comissionado ") + login)},
                     {QStringLiteral("NVALOR_COMISSAO"), 10},
                     {QStringLiteral("LAUTORIZADO"), 1},
                     {QStringLiteral("NCHEMPRESA"), empresa()}});
    QVERIFY(EntrarComo(login, QStringLiteral("senha-") + login));
    // Declared before the form, so on leaving the function the form is destroyed first and only
    // then does the session return to the server's own user.
    const auto voltar = qScopeGuard([this] { EntrarComo(m_sessao->servidor().usuario(), m_sessao->servidor().senha()); });
    TelaCadastro<TfrmCadastroComissoesAvulsas> t;
    QVERIFY(t.dados()->RecordCount() > 0);
    // The list may hold commissions from other rows. Last() should land on the one just inserted,
    // and the description check that follows confirms it by the login in the name.
    t.dados()->Last();
    QCOMPARE(t.controle<QLineEdit>("edtDescricao")->text(), QStringLiteral("Comissionado ") + login);
    QCOMPARE(t.controle<QLabel>("txtUsuarioAutorizacao")->text(), QStringLiteral("Autorizado por Master"));
    auto *autorizada = t.controle<QCheckBox>("chkAutorizada");
    // While browsing the box is disabled for both users; the right to approve counts only after
    // btnNovo starts an insertion.
    QVERIFY(!autorizada->isEnabled());
    t.clicar("btnNovo");
    QCOMPARE(autorizada->isEnabled(), aprovar);
    // The closed mark stays disabled on a new record even for who may approve.
    QVERIFY(!t.controle<QCheckBox>("chkComissaoFechada")->isEnabled());
    t.clicar("btnCancelar");
}

// The row name chooses the report function in the test; the column holds the title its period
// dialog must show.
void TstComissoesFinanceiro::relatorioVazio_data()
{
    QTest::addColumn<QString>("titulo");
    QTest::newRow("RelatorioFaixaComissaoMotoristas") << QStringLiteral("Relatório de Faixa de Comissão por Motorista");
    QTest::newRow("RelatorioDescontoPedagioComissao") << QStringLiteral("Relatório de Desconto de Pedágio na Comissão");
}

// A period without trips asks its dates under the report's title and says
// there is nothing to print (this program's copy of the entries, whose boxes
// the session records).
void TstComissoesFinanceiro::relatorioVazio()
{
    QFETCH(QString, titulo);
    QString cabecalho;
    // The reports block while their dialog is open, so the watcher must be in place before the
    // call. It captures by reference, hence its declaration after the string it writes to.
    const VigiaJanelaModal vigia([&](QWidget *w) {
        cabecalho = w->windowTitle();
        if (auto *periodo = qobject_cast<TfrmFiltroPeriodo *>(w)) {
            // January 1990 lies far before the trip dates used in this program, so the period has
            // nothing to report.
            periodo->findChild<QDateEdit *>(QStringLiteral("dtpDataDe"))->setDate(QDate(1990, 1, 1));
            periodo->findChild<QDateEdit *>(QStringLiteral("dtpDataAte"))->setDate(QDate(1990, 1, 31));
            periodo->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
        } else {
            // Closing whatever else opens keeps the test from hanging on an unexpected window.
            w->close();
        }
    });
    // Wrapping one side in QByteArray compares the text; two plain char pointers would compare
    // addresses.
    if (QTest::currentDataTag() == QByteArray("RelatorioFaixaComissaoMotoristas"))
        RelatorioFaixaComissaoMotoristas();
    else
        RelatorioDescontoPedagioComissao();
    QCOMPARE(cabecalho, titulo);
    const QStringList caixas = m_sessao->tirarCaixas();
    QCOMPARE(caixas.size(), 1);
    // Only the ending is compared because a recorded box begins with its title and a separator.
    QVERIFY2(caixas[0].endsWith(u"Não há informações a serem impressas."), qPrintable(caixas.join(u'\n')));
}

int main(int argc, char *argv[])
{
    // The class goes in as a template argument, so the helper creates the test object itself. The
    // moc include below is needed because the Q_OBJECT class is declared in a .cpp file.
    return ExecutarTambemEmPostgres<TstComissoesFinanceiro>(argc, argv);
}

#include "tst_comissoesfinanceiro.moc"
