/*
 * Fills in a new document for one shared car through the form's controls, saves it and reads the
 * stored row back. The first test runs twice, with the due date controlled and not controlled; the
 * second leaves a required field out and checks that nothing typed is lost. The session's list of
 * message boxes is emptied before each test, so the boxes found later belong to that test.
 */
#include "apoiofrota.h"
#include "principalteste.h"
#include "sessaoteste.h"
#include "telacadastro.h"
#include "tfrmdocumentosveiculo.h"
#include "untmetodosconsulta.h"

#include <QCheckBox>
#include <QDateEdit>

namespace {
using TelaDocumento = TelaCadastro<TfrmDocumentosVeiculo>;
} // namespace

// A vehicle's documents against the stand-in: the due date kept only when
// it is controlled, and the number required.
class TstDocumentosVeiculo final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void vencimentoSoControlado_data();
    void vencimentoSoControlado();
    void semNumeroNaoGrava();

private:
    std::unique_ptr<SessaoTeste> m_sessao;
    // Set once in initTestCase; every form in these tests is opened for this car with document key
    // 0, which starts a new record.
    int m_carro = 0;
};

void TstDocumentosVeiculo::initTestCase()
{
    m_sessao = std::make_unique<SessaoTeste>();
    QVERIFY2(m_sessao->pronta(), qPrintable(m_sessao->erro()));
    m_carro = ApoioFrota::NovoCarro(QStringLiteral("Gol"), QStringLiteral("DOC-2031"));
}

void TstDocumentosVeiculo::init()
{
    m_sessao->tirarCaixas();
}

void TstDocumentosVeiculo::cleanup()
{
    QVERIFY2(m_sessao->errosInesperados.isEmpty(), qPrintable(m_sessao->errosInesperados.join('\n')));
    m_sessao->errosInesperados.clear();
}

void TstDocumentosVeiculo::vencimentoSoControlado_data()
{
    QTest::addColumn<bool>("controlar");
    // Both rows tick the control and pick a date; the second then unticks it, so it covers a date
    // that was picked and must be dropped.
    QTest::newRow("com controle") << true;
    QTest::newRow("sem controle") << false;
}

// The due date picked is saved only while its control is ticked; without
// it the document's due date stays null.
void TstDocumentosVeiculo::vencimentoSoControlado()
{
    QFETCH(bool, controlar);
    TelaDocumento t(m_carro, 0);
    QCOMPARE(t.dados()->State(), dsInsert);
    // Hidden on a new document, so the control starts unticked and the first click below ticks it.
    QVERIFY(!t.controle("dtpDataVencimento")->isVisible());
    t.digitar("edtDescricao", QStringLiteral("Licenciamento"));
    t.digitar("edtNumeroDocumento", QStringLiteral("123456"));
    t.controle<QDateEdit>("dtpDataDocumento")->setDate(QDate(2031, 1, 20));
    t.controle<QCheckBox>("chkControlarVencimento")->click();
    QVERIFY(t.controle("dtpDataVencimento")->isVisible());
    // Set in both cases, one year after the document's date. Without a picked date, the null check
    // for the unticked case would prove little.
    t.controle<QDateEdit>("dtpDataVencimento")->setDate(QDate(2032, 1, 20));
    if (!controlar) {
        t.controle<QCheckBox>("chkControlarVencimento")->click();
        QVERIFY(!t.controle("dtpDataVencimento")->isVisible());
    }
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    const auto gravado = MetodoConsulta(QStringLiteral("TBD_DocsVeiculo.SQLCadastro"),
                                        {AddParamInt(QStringLiteral("CHAVE"), t.form.ChaveCadastro())});
    TOrvikClientDataSet *d = gravado->CDS();
    QCOMPARE(d->GetInt(QStringLiteral("NCHVEICULO")), m_carro);
    QCOMPARE(d->FieldByName(QStringLiteral("DDATA_DOCUMENTO"))->AsDateTime().date(), QDate(2031, 1, 20));
    QCOMPARE(d->FieldByName(QStringLiteral("LCONTROLAR_VENCIMENTO"))->AsBoolean(), controlar);
    TField *vencimento = d->FieldByName(QStringLiteral("DDATA_VENCIMENTO"));
    // Null exactly when the control is off. The date is read after this, and just in the ticked
    // case, where a value exists.
    QCOMPARE(vencimento->IsNull(), !controlar);
    if (controlar)
        QCOMPARE(vencimento->AsDateTime().date(), QDate(2032, 1, 20));
}

// A document without its number is not saved and stays as typed.
void TstDocumentosVeiculo::semNumeroNaoGrava()
{
    TelaDocumento t(m_carro, 0);
    t.digitar("edtDescricao", QStringLiteral("Seguro"));
    t.clicar("btnGravar");
    // The whole list is compared, so this must be the one message shown. Title and text come
    // joined by " | ".
    QCOMPARE(m_sessao->tirarCaixas(), QStringList{QStringLiteral("Ops! | Favor informar o número do documento.")});
    // Still inserting after the refused save, so the user can add the number and save again.
    QCOMPARE(t.dados()->State(), dsInsert);
    QCOMPARE(t.controle<QLineEdit>("edtDescricao")->text(), QStringLiteral("Seguro"));
}

int main(int argc, char *argv[])
{
    return ExecutarTambemEmPostgres<TstDocumentosVeiculo>(argc, argv);
}

#include "tst_documentosveiculo.moc"
