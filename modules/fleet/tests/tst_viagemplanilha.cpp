/*
 * Tests the trip form of a sheet by typing and clicking in it, then compares the error texts, the
 * state of its dataset and the stored records. The validation and long-trip tests share one sheet
 * whose cash stays open, with one car and one driver. The queue test and the posting test create
 * sheets of their own, since one needs a known queue and the other a closed cash. The posting test
 * is a single chain of payment, cash closing, check, undo and deletion, where each step needs the
 * one before it. While it runs, one entry of the financial library's method table is replaced, and
 * the table is put back at the end.
 */
#include "apoiofrota.h"
#include "principalteste.h"
#include "sessaoteste.h"
#include "telacadastro.h"
#include "tfrmviagemplanilhaviagens.h"
#include "untdll.h"
#include "untmetodosconsulta.h"
#include "uobjmetodosrest.h"
#include "uorvikclientdataset.h"

#include <QAction>
#include <QCheckBox>
#include <QPlainTextEdit>

namespace {

using TelaViagem = TelaCadastro<TfrmViagemPlanilhaViagens>;

// The undo through the server alone, its success told by the form.
class InstalarDesfazerNoServidor final
{
public:
    // Copies the whole table first and only then replaces the one entry, so the copy holds the
    // original function. The table is reached through a pointer, so the replacement counts for
    // whoever calls through that table, the form included.
    InstalarDesfazerNoServidor() : m_registro(DllFinanceiro()), m_original(*m_registro)
    {
        m_registro->DesfazerLancamentoFinanceiro = &ApoioFrota::DesfazerLancamentoNoServidor;
    }
    // Restoring in the destructor also covers a QVERIFY or QCOMPARE that fails and returns early,
    // so the replacement cannot leak into another test.
    ~InstalarDesfazerNoServidor() { *m_registro = m_original; }

private:
    // Must stay declared before m_original: members are initialised in the order of declaration,
    // and the copy is read through this pointer.
    TMetodosFinanceiro *m_registro;
    TMetodosFinanceiro m_original;
};

// Queries the server at each call, so it gives the stored value and not what the form holds. The
// query object is a temporary that lives until the end of the statement, long enough for the
// integer to be read out of it.
int lerViagem(int viagem, const char *campo)
{
    return MetodoConsulta(QStringLiteral("TBD_ViagensPlanilhaViagem.SQLCadastro"),
                          {AddParamInt(QStringLiteral("CHAVE"), viagem)})
        ->CDS()
        ->GetInt(QLatin1String(campo));
}

} // namespace

// The trip of a sheet against the stand-in and the financial library: its
// checks on saving, the long-trip guard, the driver the queue offers, and a
// check that an undo returns to unchecked.
class TstViagemPlanilha final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void validacao_data();
    void validacao();
    void viagemLonga_data();
    void viagemLonga();
    void motoristaDaFila();
    void conferirEDesfazer();

private:
    std::unique_ptr<SessaoTeste> m_sessao;
    int m_carro = 0;
    int m_motorista = 0;
    // Its cash is never closed here, which the validation rows count on. Trips saved by those rows
    // stay on it, so no test may assume that it is empty.
    int m_planilhaAberta = 0;
};

void TstViagemPlanilha::initTestCase()
{
    m_sessao = std::make_unique<SessaoTeste>();
    QVERIFY2(m_sessao->pronta(), qPrintable(m_sessao->erro()));
    m_carro = ApoioFrota::NovoCarro(QStringLiteral("Voyage"), QStringLiteral("VYG-7070"));
    m_motorista = NovaPessoa(QStringLiteral("Ivo da Viagem"));
    m_planilhaAberta = ApoioFrota::NovaPlanilha(QDate(2031, 4, 2));
    // The driver is put on the sheet without any queue flag, so he has not joined the queue. The
    // validation test therefore sets driver and car itself.
    ApoioFrota::NovoMotorista(m_planilhaAberta, m_motorista, QStringLiteral("Ivo da Viagem"), m_carro);
}

void TstViagemPlanilha::init()
{
    m_sessao->tirarCaixas();
    m_sessao->respostaPerguntas = true;
}

void TstViagemPlanilha::cleanup()
{
    // Errors a test provokes on purpose are taken with tirarErros inside the test; what is still
    // listed as unexpected at this point fails it.
    QVERIFY2(m_sessao->errosInesperados.isEmpty(), qPrintable(m_sessao->errosInesperados.join('\n')));
    m_sessao->errosInesperados.clear();
}

void TstViagemPlanilha::validacao_data()
{
    // An empty value, toll or final KM leaves that box untouched, which is not the same as typing
    // 0. An empty error means that the save must succeed.
    QTest::addColumn<bool>("perdida");
    QTest::addColumn<bool>("terminou");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("pedagio");
    QTest::addColumn<QString>("kmFinal");
    QTest::addColumn<QString>("erro");
    QTest::newRow("perdida sem carro nem valor") << true << true << QString() << QString() << QString() << QString();
    // The same value 0 is tried twice, here and in the next row. Only the finished flag differs,
    // and with it the answer: refused when finished, accepted while the trip is under way.
    QTest::newRow("terminada com valor 0") << false << true << QStringLiteral("0") << QString() << QString()
                                           << QStringLiteral("O valor não pode ser menor ou igual a zero.");
    QTest::newRow("em andamento com valor 0") << false << false << QStringLiteral("0") << QString() << QString()
                                              << QString();
    // A toll of 0 passes where a value of 0 would not.
    QTest::newRow("pedágio 0") << false << true << QStringLiteral("30") << QStringLiteral("0") << QString() << QString();
    // The two KM rows stand on either side of the limit: the trip starts at 100, so ending at 100
    // is accepted and ending at 99 is refused.
    QTest::newRow("KM igual") << false << true << QStringLiteral("30") << QString() << QStringLiteral("100") << QString();
    QTest::newRow("KM final menor") << false << true << QStringLiteral("30") << QString() << QStringLiteral("99")
                                    << QStringLiteral("O KM final não pode ser menor que o KM inicial.");
}

// With the cash open only the destination and the capturer (or the
// external flag) are asked; a trip that is not lost needs car and driver,
// and a finished one a value.
void TstViagemPlanilha::validacao()
{
    QFETCH(bool, perdida);
    QFETCH(bool, terminou);
    QFETCH(QString, valor);
    QFETCH(QString, pedagio);
    QFETCH(QString, kmFinal);
    QFETCH(QString, erro);
    TelaViagem t(m_planilhaAberta, 0, false);
    t.clicar("btnNovo");
    TOrvikClientDataSet *d = t.dados();
    t.digitar("edtDescricao", QStringLiteral("Shopping"));
    t.controle<QCheckBox>("chkCaptacaoExterna")->click();
    if (perdida) {
        // The driver and the car are cleared explicitly, so a save that succeeds shows they were
        // not asked for, whatever the new trip had been offered.
        t.controle<QCheckBox>("chkViagemPerdida")->click();
        d->FieldByName(QStringLiteral("NCHFUNCIONARIO"))->Clear();
        d->FieldByName(QStringLiteral("NCHVEICULO"))->Clear();
    } else {
        d->FieldByName(QStringLiteral("NCHFUNCIONARIO"))->SetAsInteger(m_motorista);
        d->FieldByName(QStringLiteral("NCHVEICULO"))->SetAsInteger(m_carro);
        // The starting point for the two KM rows. A lost trip gets none, as its row types no final
        // KM either.
        t.digitar("edtKmInicial", QStringLiteral("100"));
    }
    if (terminou)
        t.controle<QCheckBox>("chkTerminouViagem")->click();
    if (!valor.isEmpty())
        t.digitar("edtValor", valor);
    if (!pedagio.isEmpty())
        t.digitar("edtValorPedagio", pedagio);
    if (!kmFinal.isEmpty())
        t.digitar("edtKmFinal", kmFinal);
    t.clicar("btnGravar");
    // Taken once and kept, because taking the errors empties the list.
    const QStringList erros = m_sessao->tirarErros();
    if (erro.isEmpty()) {
        QVERIFY2(erros.isEmpty(), qPrintable(erros.join('\n')));
        // Back in browse means that the new trip was really posted, not just that no error
        // appeared.
        QCOMPARE(d->State(), dsBrowse);
    } else {
        // The whole list is compared, so a second error next to the expected one fails the row
        // too.
        QCOMPARE(erros, QStringList({erro}));
        // A refused save must leave the new trip open with what was typed, so the user can correct
        // it. The cancel that follows drops it.
        QCOMPARE(d->State(), dsInsert);
        t.clicar("btnCancelar");
    }
}

void TstViagemPlanilha::viagemLonga_data()
{
    QTest::addColumn<int>("distancia");
    QTest::addColumn<bool>("barrada");
    // The limit itself is allowed: exactly 1000 KM passes and 1001 is stopped.
    QTest::newRow("1000 KM") << 1000 << false;
    QTest::newRow("1001 KM") << 1001 << true;
}

// More than 1.000 KM clears the final KM and shows the tick that lets the
// long trip through.
void TstViagemPlanilha::viagemLonga()
{
    QFETCH(int, distancia);
    QFETCH(bool, barrada);
    TelaViagem t(m_planilhaAberta, 0, false);
    t.clicar("btnNovo");
    t.digitar("edtKmInicial", QStringLiteral("2000"));
    // Starting from 2000, the two rows type 3000 and 3001.
    const QString final = QString::number(2000 + distancia);
    t.digitar("edtKmFinal", final);
    // Moving to another box completes the entry of the final KM. The guard has to act at this
    // point, before any attempt to save.
    t.controle("edtValor")->setFocus();
    auto *longa = t.controle<QCheckBox>("chkViagemLonga");
    QCOMPARE(m_sessao->tirarErros().size(), barrada ? 1 : 0);
    QCOMPARE(longa->isVisible(), barrada);
    // IsNull separates a cleared field from one that holds 0.
    QCOMPARE(t.dados()->FieldByName(QStringLiteral("NKM_FINAL"))->IsNull(), barrada);
    if (barrada) {
        // With the tick set, the same number has to be typed again, since the guard cleared it.
        // This time there must be no error and the text must stay.
        longa->setChecked(true);
        t.digitar("edtKmFinal", final);
        t.controle("edtValor")->setFocus();
        QVERIFY(m_sessao->tirarErros().isEmpty());
        QCOMPARE(t.controle<QLineEdit>("edtKmFinal")->text(), final);
    }
    t.clicar("btnCancelar");
}

// A new trip takes the first driver of the queue who is neither on a break
// nor on a trip, the car that driver has in the queue, and the car's
// highest KM on the trips.
void TstViagemPlanilha::motoristaDaFila()
{
    // A sheet of its own, so the queue holds just the three drivers below.
    const int planilha = ApoioFrota::NovaPlanilha(QDate(2031, 4, 3));
    const int outroCarro = ApoioFrota::NovoCarro(QStringLiteral("Logan"), QStringLiteral("LGN-1111"));
    const int emIntervalo = NovaPessoa(QStringLiteral("Ari no Intervalo"));
    const int emViagem = NovaPessoa(QStringLiteral("Bel em Viagem"));
    const int livre = NovaPessoa(QStringLiteral("Cid Livre"));
    // The entry times 07:00, 07:10 and 07:20 put the free driver last. Choosing by order of entry
    // alone would give the one on the break, so the test fails if either exclusion is lost.
    ApoioFrota::NovoMotorista(planilha, emIntervalo, QStringLiteral("Ari no Intervalo"), m_carro,
                              {{QStringLiteral("LENTRADA"), true},
                               {QStringLiteral("NHORA_ENTRADA_REAL"), ApoioFrota::Hora(7, 0)},
                               {QStringLiteral("LSAIU_INTERVALO"), true}});
    ApoioFrota::NovoMotorista(planilha, emViagem, QStringLiteral("Bel em Viagem"), m_carro,
                              {{QStringLiteral("LENTRADA"), true}, {QStringLiteral("NHORA_ENTRADA_REAL"), ApoioFrota::Hora(7, 10)}});
    // The free driver is the only one with the other car, so finding that car in the new trip
    // shows it came from his place in the queue.
    ApoioFrota::NovoMotorista(planilha, livre, QStringLiteral("Cid Livre"), outroCarro,
                              {{QStringLiteral("LENTRADA"), true}, {QStringLiteral("NHORA_ENTRADA_REAL"), ApoioFrota::Hora(7, 20)}});
    // An unfinished trip on this sheet is what keeps the second driver from being offered.
    InserirRegistro(QStringLiteral("TBD_ViagensPlanilhaViagem"), {{QStringLiteral("NCHPLANILHA_VIAGEM"), planilha},
                                                                 {QStringLiteral("NCHFUNCIONARIO"), emViagem},
                                                                 {QStringLiteral("NCHVEICULO"), m_carro},
                                                                 {QStringLiteral("TDESTINO"), QStringLiteral("Longe")},
                                                                 {QStringLiteral("LTERMINOU_VIAGEM"), 0}});
    // This finished trip belongs to another sheet and names no driver, so the KM must be looked up
    // by car and across sheets.
    InserirRegistro(QStringLiteral("TBD_ViagensPlanilhaViagem"), {{QStringLiteral("NCHPLANILHA_VIAGEM"), m_planilhaAberta},
                                                                 {QStringLiteral("NCHVEICULO"), outroCarro},
                                                                 {QStringLiteral("TDESTINO"), QStringLiteral("Antes")},
                                                                 {QStringLiteral("NKM_INICIAL"), 5100},
                                                                 {QStringLiteral("NKM_FINAL"), 5230},
                                                                 {QStringLiteral("LTERMINOU_VIAGEM"), 1}});
    TelaViagem t(planilha, 0, false);
    t.clicar("btnNovo");
    TOrvikClientDataSet *d = t.dados();
    QCOMPARE(d->GetInt(QStringLiteral("NCHFUNCIONARIO")), livre);
    QCOMPARE(d->GetInt(QStringLiteral("NCHVEICULO")), outroCarro);
    // Of the 5100 and 5230 recorded for the car, the higher one becomes the new trip's starting
    // KM.
    QCOMPARE(d->GetInt(QStringLiteral("NKM_INICIAL")), 5230);
    t.clicar("btnCancelar");
}

// Checked, the trip is posted, locked (an edit is dropped at once) and
// still names its payment; undone, it is unchecked again; deleted then, its
// fleet entry goes with it.
void TstViagemPlanilha::conferirEDesfazer()
{
    // Declared first so that it is destroyed last: the form below is gone before the original
    // table comes back.
    const InstalarDesfazerNoServidor desfazer;
    const int planilha = ApoioFrota::NovaPlanilha(QDate(2031, 4, 4));
    // Already finished, with driver, car, external capture and a value above 0, which are the
    // things validacao shows a save asking for.
    const int viagem = InserirRegistro(QStringLiteral("TBD_ViagensPlanilhaViagem"),
                                       {{QStringLiteral("NCHPLANILHA_VIAGEM"), planilha},
                                        {QStringLiteral("NCHVEICULO"), m_carro},
                                        {QStringLiteral("NCHFUNCIONARIO"), m_motorista},
                                        {QStringLiteral("TDESTINO"), QStringLiteral("Centro")},
                                        {QStringLiteral("NHORA_INICIAL"), ApoioFrota::Hora(10, 0)},
                                        {QStringLiteral("LTERMINOU_VIAGEM"), 1},
                                        {QStringLiteral("LCAPTACAO_EXTERNA"), 1},
                                        {QStringLiteral("NVALOR"), 48.0}});
    // The payment is recorded first, then the cash is closed, and only then is the form opened, so
    // it starts from a trip that is ready to be checked.
    QVERIFY(ApoioFrota::RegistrarPagamentoViagem(viagem, 48, ApoioFrota::NovoTipoPagamentoDinheiro()));
    QVERIFY(ApoioFrota::FecharCaixa(planilha));
    TelaViagem t(planilha, 0, false);
    // Opened with key 0, the form must stand on the sheet's only trip.
    QCOMPARE(t.form.ChaveCadastro(), viagem);
    // The recorded payment is shown before the check binds it.
    QCOMPARE(t.controle<QLineEdit>("edtCondicaoPagamento")->text(), QStringLiteral("À vista - 1x"));
    // Kept to be compared again after the check, which must not change the net value.
    const QString liquido = t.controle<QLineEdit>("edtValorLiquido")->text();
    QVERIFY2(liquido.contains(QStringLiteral("48,00")), qPrintable(liquido));
    QVERIFY(t.controle("btnConferirLancar")->isVisible());
    t.clicar("btnConferirLancar");
    // Only the last box is compared, which leaves room for others shown before the success notice.
    QCOMPARE(m_sessao->tirarCaixas().last(), QStringLiteral("Aviso | Viagem lançada com sucesso."));
    QCOMPARE(lerViagem(viagem, "LCONFERIDA"), 1);
    // The key of the fleet entry made by the check. It is read now because the account search and
    // the last check of the test both need it.
    const int entrada = lerViagem(viagem, "NCHLANCAMENTO_FROTA");
    QVERIFY(entrada > 0);
    QVERIFY(!t.controle("btnConferirLancar")->isVisible());
    QVERIFY(!t.controle("btnAlterar")->isEnabled());
    QVERIFY(!t.controle("btnExcluir")->isEnabled());
    // Only the ending is compared, as the text in front of the instalments may differ once the
    // check has bound the payment.
    QVERIFY(t.controle<QLineEdit>("edtCondicaoPagamento")->text().endsWith(QStringLiteral(" - 1x")));
    QCOMPARE(t.controle<QLineEdit>("edtValorLiquido")->text(), liquido);

    // The form may drop the edit after Edit() has returned, so QTRY_COMPARE keeps the event loop
    // running until the state is browse again or its time runs out.
    t.dados()->Edit();
    QTRY_COMPARE(t.dados()->State(), dsBrowse);

    // The trip's accounts carry the driver's name; their settlement is
    // undone in the financial module before the posting.
    const auto contas = MetodoConsulta(QStringLiteral("TBD_Financeiro.SQLListaContasDocumento"),
                                       {AddParamInt(QStringLiteral("TIPODOC"), 3), AddParamInt(QStringLiteral("DOCUMENTO"), entrada)});
    // A plain pointer taken from `contas`, so it must not be used beyond that object's life.
    TOrvikClientDataSet *linhas = contas->CDS();
    QCOMPARE(linhas->RecordCount(), 1);
    QCOMPARE(linhas->FieldByName(QStringLiteral("TDESCRICAO"))->AsString(), QStringLiteral("Ivo da Viagem"));
    // Uses the key of the single account found above. The result is checked because the undo
    // triggered next depends on this step having worked.
    QVERIFY(TMetodosRest::RestToBln(QStringLiteral("TdmServerFinanceiro\\DesfazerPagamento"),
                                    {AddParamInt(1), AddParamInt(linhas->GetInt(QStringLiteral("CHAVE")))}));
    t.controle<QAction>("mnuDesfazerLancamentoViagem")->trigger();
    // Searched and not compared whole, since other boxes may come with the notice. If it is
    // missing, the failure prints the ones that did appear.
    const QStringList caixas = m_sessao->tirarCaixas();
    QVERIFY2(caixas.contains(QStringLiteral("Aviso | Lançamento desfeito com sucesso.")), qPrintable(caixas.join('\n')));
    QCOMPARE(lerViagem(viagem, "LCONFERIDA"), 0);
    // The undo has to bring back what the check took away: the check button is seen again and the
    // trip can be deleted.
    QVERIFY(t.controle("btnConferirLancar")->isVisible());
    QVERIFY(t.controle("btnExcluir")->isEnabled());

    t.clicar("btnExcluir");
    QCOMPARE(MetodoConsulta(QStringLiteral("TBD_ViagensPlanilhaViagem.SQLCadastro"),
                            {AddParamInt(QStringLiteral("CHAVE"), viagem)})
                 ->CDS()
                 ->RecordCount(),
             0);
    // Looked up by the key saved before the undo, as the trip that pointed to this entry no longer
    // exists.
    QCOMPARE(MetodoConsulta(QStringLiteral("TBD_LancamentosFrota.SQLCadastro"), {AddParamInt(QStringLiteral("CHAVE"), entrada)})
                 ->CDS()
                 ->RecordCount(),
             0);
}

int main(int argc, char *argv[])
{
    return ExecutarTambemEmPostgres<TstViagemPlanilha>(argc, argv);
}

#include "tst_viagemplanilha.moc"
