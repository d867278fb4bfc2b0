/*
 * Opens the registry form of fixed-value destinations on rows inserted beforehand, works its
 * controls by name and compares three views of the result: the form's dataset, the stored row and
 * the search listing. The helpers share one fixed order of four values, which ties each edit to
 * its column and to the expected lists of the data table. Message boxes are taken from the session
 * after each step, so an empty list means that the save raised no message. One test logs in as a
 * limited user and goes back to the session's user when it ends.
 */
#include "apoiofrota.h"
#include "conexaoteste.h"
#include "principalteste.h"
#include "sessaoteste.h"
#include "telacadastro.h"
#include "tfrmcadastrodestinosvalorfixos.h"
#include "untmetodosconsulta.h"
#include "usuariosteste.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QScopeGuard>

namespace {

using TelaDestino = TelaCadastro<TfrmCadastroDestinosValorFixos>;

// Band I, band II, fixed value and distance, in that order.
using Valores = QList<double>;

// This list and the next are read with the same index, so position i of one must stay the edit of
// column i of the other, in the order given for Valores.
const char *const editores[] = {"edtValorBandeiraI", "edtValorBandeiraII", "edtValorFixo", "edtDistancia"};
const char *const campos[] = {"NVALOR_BANDEIRAI", "NVALOR_BANDEIRAII", "NVALOR_FIXO", "NDISTANCIA"};

// `valores` must hold four items, since the loop indexes 0 to 3 without checking the size. Extra
// columns go after the base ones; rotaModificada uses them to store a route.
int novoDestino(const QString &nome, int tipo, const Valores &valores, const CamposRegistro &mais = {})
{
    CamposRegistro r{{QStringLiteral("TDESCRICAO"), nome}, {QStringLiteral("NTIPO_VALOR"), tipo}};
    for (int i = 0; i < 4; ++i)
        r.append({QString::fromLatin1(campos[i]), valores[i]});
    return InserirRegistro(QStringLiteral("TBD_DestinosValorFixo"), r + mais);
}

// Hands the query object to the caller, who keeps it in a local while reading its dataset. It
// fetches the row again, so it shows what the save stored and not what the form still holds.
std::unique_ptr<TConsulta> gravado(int chave)
{
    return MetodoConsulta(QStringLiteral("TBD_DestinosValorFixo.SQLCadastro"), {AddParamInt(QStringLiteral("CHAVE"), chave)});
}

} // namespace

// The fixed-value destinations against the stand-in: the value kind's rule,
// the modified route and the permissions.
class TstDestinosValorFixo final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void tipoDoValor_data();
    void tipoDoValor();
    void novoComecaPelasBandeiras();
    void rotaModificada();
    void semExcluirSemBotao();

private:
    // Made in initTestCase and kept until the fixture is destroyed, so the tests share one session
    // and its recorded boxes.
    std::unique_ptr<SessaoTeste> m_sessao;
};

void TstDestinosValorFixo::initTestCase()
{
    m_sessao = std::make_unique<SessaoTeste>();
    QVERIFY2(m_sessao->pronta(), qPrintable(m_sessao->erro()));
}

void TstDestinosValorFixo::init()
{
    m_sessao->tirarCaixas();
    // rotaModificada switches the answer to No midway, so each test starts from Yes again.
    m_sessao->respostaPerguntas = true;
}

void TstDestinosValorFixo::cleanup()
{
    QVERIFY2(m_sessao->errosInesperados.isEmpty(), qPrintable(m_sessao->errosInesperados.join('\n')));
    // Emptied once checked, so that the next test is judged on its own errors.
    m_sessao->errosInesperados.clear();
}

void TstDestinosValorFixo::tipoDoValor_data()
{
    QTest::addColumn<int>("tipoGravado");
    QTest::addColumn<Valores>("gravados");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QList<bool>>("habilitados");
    QTest::addColumn<Valores>("esperados");
    // The value the server's search lists for the kind.
    QTest::addColumn<double>("valorDoTipo");
    // Both bands and the distance are filled and the fixed value is 0, so each kind chosen below
    // has something to clear.
    const Valores bandeiras{10, 20, 0, 5};
    // The kind chosen is the one already stored, so nothing may be cleared; the search lists band
    // I, 10.
    QTest::newRow("bandeiras I e II") << 0 << bandeiras << 0 << QList<bool>{true, true, false, true}
                                      << Valores{10, 20, 0, 5} << 10.0;
    QTest::newRow("bandeira II") << 0 << bandeiras << 1 << QList<bool>{false, true, false, true}
                                 << Valores{0, 20, 0, 5} << 20.0;
    // Both bands are cleared. The fixed value was 0 before and nothing fills it in, so the search
    // lists 0 while the distance stays at 5.
    QTest::newRow("valor fixo") << 0 << bandeiras << 2 << QList<bool>{false, false, true, true}
                                << Valores{0, 0, 0, 5} << 0.0;
    // The calculated kind also clears and locks the distance, which the other three kinds keep.
    QTest::newRow("calculado") << 0 << bandeiras << 3 << QList<bool>{false, false, false, false}
                               << Valores{0, 0, 0, 0} << 0.0;
    // Starts from a fixed value of 30 and a distance of 7, to show that these are cleared as well
    // when the kind changes to calculated.
    QTest::newRow("valor fixo para calculado") << 2 << Valores{0, 0, 30, 7} << 3
                                               << QList<bool>{false, false, false, false} << Valores{0, 0, 0, 0}
                                               << 0.0;
    QTest::newRow("valor fixo mantido") << 2 << Valores{0, 0, 30, 7} << 2 << QList<bool>{false, false, true, true}
                                        << Valores{0, 0, 30, 7} << 30.0;
}

// Choosing a kind zeroes the values it leaves out and enables only the
// edits it takes; the saved row answers the kind's value in the search.
void TstDestinosValorFixo::tipoDoValor()
{
    QFETCH(int, tipoGravado);
    QFETCH(Valores, gravados);
    QFETCH(int, tipo);
    QFETCH(QList<bool>, habilitados);
    QFETCH(Valores, esperados);
    QFETCH(double, valorDoTipo);
    // The row's tag goes into the name, so each data row works on a destination with its own
    // description.
    const QString nome = QStringLiteral("Destino %1").arg(QLatin1String(QTest::currentDataTag()));
    const int chave = novoDestino(nome, tipoGravado, gravados);
    TelaDestino t(chave, false);
    // The save button is enabled right after opening, so the form starts out editing this record
    // and needs no click on btnAlterar.
    QVERIFY(t.controle<QPushButton>("btnGravar")->isEnabled());
    // The radio buttons are named by the kind's number, so kind 2 is rgpTipoValor2.
    t.controle<QRadioButton>(qPrintable(QStringLiteral("rgpTipoValor%1").arg(tipo)))->click();
    QList<bool> obtidos;
    Valores valores;
    for (int i = 0; i < 4; ++i) {
        obtidos.append(t.controle(editores[i])->isEnabled());
        valores.append(t.dados()->FieldByName(QString::fromLatin1(campos[i]))->AsFloat());
    }
    // Checked before saving: the clearing and locking must come from the click itself and not from
    // the save.
    QCOMPARE(obtidos, habilitados);
    QCOMPARE(valores, esperados);
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    const auto linha = gravado(chave);
    QCOMPARE(linha->CDS()->GetInt(QStringLiteral("NTIPO_VALOR")), tipo);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(linha->CDS()->FieldByName(QString::fromLatin1(campos[i]))->AsFloat(), esperados[i]);
    // The search is another server method with its own value column, so it is checked apart from
    // the stored row.
    const auto pesquisa = MetodoConsulta(QStringLiteral("TBD_DestinosValorFixo.SQLPesquisa"));
    TOrvikClientDataSet *lista = pesquisa->CDS();
    QVERIFY(lista->Locate(QStringLiteral("CHAVE"), chave));
    QCOMPARE(lista->FieldByName(QStringLiteral("NVALOR"))->AsFloat(), valorDoTipo);
}

// A new destination starts by both bands and not tabled, the fixed value
// locked.
void TstDestinosValorFixo::novoComecaPelasBandeiras()
{
    TelaDestino t(0, true);
    QCOMPARE(t.dados()->State(), dsInsert);
    QVERIFY(t.controle<QRadioButton>("rgpTipoValor0")->isChecked());
    QVERIFY(!t.controle<QCheckBox>("chkValorTabelado")->isChecked());
    QVERIFY(!t.controle("edtValorFixo")->isEnabled());
    QVERIFY(t.controle("edtValorBandeiraI")->isEnabled());
    t.digitar("edtDescricao", QStringLiteral("Porto"));
    // Typed with a decimal comma, as the user would; the stored number must be 35.5.
    t.digitar("edtValorBandeiraI", QStringLiteral("35,50"));
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    // The key is read from the form after the save, since the record had none when the form
    // opened.
    const auto linha = gravado(t.form.ChaveCadastro());
    QCOMPARE(linha->CDS()->GetInt(QStringLiteral("NTIPO_VALOR")), 0);
    QCOMPARE(linha->CDS()->FieldByName(QStringLiteral("NVALOR_BANDEIRAI"))->AsFloat(), 35.5);
    QCOMPARE(linha->CDS()->FieldByName(QStringLiteral("LCONSIDERAR_VALOR_TABELADO"))->AsBoolean(), false);
}

// The label and the button show only for a destination with a modified
// route; the button works only while editing and the route goes with the
// saved record.
void TstDestinosValorFixo::rotaModificada()
{
    const int comRota = novoDestino(QStringLiteral("Aeroporto"), 2, {0, 0, 80, 30},
                                    {{QStringLiteral("MROTA_PERSONALIZADA"), QStringLiteral("<rota/>")}});
    // The counterpart without a route: moving between the two rows shows that visibility follows
    // the current record.
    const int semRota = novoDestino(QStringLiteral("Centro"), 2, {0, 0, 15, 3});
    TelaDestino t;
    QVERIFY(t.dados()->Locate(QStringLiteral("CHAVE"), semRota));
    QVERIFY(!t.controle("lblRotaModificada")->isVisible());
    QVERIFY(!t.controle("btnExcluirRotaModificada")->isVisible());
    QVERIFY(t.dados()->Locate(QStringLiteral("CHAVE"), comRota));
    QVERIFY(t.controle("lblRotaModificada")->isVisible());
    QVERIFY(t.controle("btnExcluirRotaModificada")->isVisible());
    // Visible but disabled, because the form is still browsing at this point.
    QVERIFY(!t.controle("btnExcluirRotaModificada")->isEnabled());

    t.clicar("btnAlterar");
    QVERIFY(t.controle("btnExcluirRotaModificada")->isEnabled());
    // Answering No first must leave the route in place, so the label is still there for the second
    // attempt.
    m_sessao->respostaPerguntas = false;
    t.clicar("btnExcluirRotaModificada");
    QVERIFY(t.controle("lblRotaModificada")->isVisible());
    m_sessao->respostaPerguntas = true;
    t.clicar("btnExcluirRotaModificada");
    // One question for each click. Taking them here also empties the list, so the check after
    // saving sees just the save's own boxes.
    QCOMPARE(m_sessao->tirarCaixas().size(), 2);
    QVERIFY(!t.controle("lblRotaModificada")->isVisible());
    QVERIFY(!t.controle("btnExcluirRotaModificada")->isVisible());
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    QVERIFY(gravado(comRota)->CDS()->FieldByName(QStringLiteral("MROTA_PERSONALIZADA"))->IsNull());
}

// Without the delete key the button stays off; the server refuses too.
void TstDestinosValorFixo::semExcluirSemBotao()
{
    // Inserted while the session's own user is still logged in, before the switch to the limited
    // one.
    novoDestino(QStringLiteral("Praia"), 0, {10, 12, 0, 9});
    const QString login = QStringLiteral("destinos");
    CriarUsuario(login, QStringLiteral("senha"),
                 CriarGrupo(login, {QStringLiteral("LDESTINO_ACESSAR"), QStringLiteral("LDESTINO_CADASTRAR_ALTERAR")},
                            QStringLiteral("Frota")));
    QVERIFY(EntrarComo(login, QStringLiteral("senha")));
    // Restores the login even when a check below fails and returns early. The form is declared
    // after this guard, so it is destroyed before the user changes back.
    const auto voltar = qScopeGuard([this] { EntrarComo(m_sessao->servidor().usuario(), m_sessao->servidor().senha()); });
    TelaDestino t;
    // With a record present, a disabled delete button cannot be put down to an empty list.
    QVERIFY(!t.dados()->IsEmpty());
    QVERIFY(t.controle<QPushButton>("btnNovo")->isEnabled());
    QVERIFY(t.controle<QPushButton>("btnAlterar")->isEnabled());
    QVERIFY(!t.controle<QPushButton>("btnExcluir")->isEnabled());
}

int main(int argc, char *argv[])
{
    return ExecutarTambemEmPostgres<TstDestinosValorFixo>(argc, argv);
}

#include "tst_destinosvalorfixo.moc"
