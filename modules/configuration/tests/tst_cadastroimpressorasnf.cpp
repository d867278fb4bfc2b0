/*
 * Drives the non-fiscal printer registry form through its own controls and reads the stored record
 * back through TImpressorasNF, so that screen and storage have to agree. One SessaoTeste is opened
 * before the tests and shared by them: it collects the message boxes, which the tests take with
 * tirarCaixas, and the unexpected errors, which cleanup checks. Tests that need known records
 * store them with perfil before building the form, because the form shows what is stored when it
 * opens. A modal dialog is answered by a watcher that has to exist before the click that opens it.
 */
#include "dialogoarquivo.h"
#include "excecoes.h"
#include "interfaceusuario.h"
#include "sessaoteste.h"
#include "telacadastro.h"
#include "tfrmcadastroimpressorasnaofiscais.h"
#include "untdll.h"
#include "uobjimpressorasnf.h"
#include "uorvikclientdataset.h"
#include "vigiajanelamodal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Tela = TelaCadastro<TfrmCadastroImpressorasNaoFiscais>;

// Stores a profile and returns its key, which is read after Gravar because the object starts from
// key 0. The model is a plain int since callers pass values of different brands' enums, such as
// mepnfTM_T20 or mbnfMP2500TH, and the cast lets either through the one setter.
int perfil(TMarcasImpressorasNF marca, int modelo, const QString &descricao)
{
    TImpressorasNF p(0);
    p.setDescricao(descricao);
    p.SetMarcaImpressoraNF(2, marca);
    p.SetModeloImpressoraNF(3, static_cast<TModelosEpsonNF>(modelo));
    // Port, speed and layout are filled so that a later save through the form is not stopped by a
    // required field the test never touches. The 9600 is also what listasSeguemORegistro expects
    // in the speed box.
    p.setPorta(QStringLiteral("USB"));
    p.setVelocidade(9600);
    p.setLayout(QStringLiteral("x"));
    p.Gravar();
    return p.Chave();
}

} // namespace

class TstCadastroImpressorasNF final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void gravaSemCaminhoDoLog();
    void marcaEscolhidaRecarregaListas();
    void listasSeguemORegistro();
    void incluirVariavel();
    void caminhoDoLogPeloDialogo();
    void entradaDaBiblioteca();

private:
    std::unique_ptr<SessaoTeste> m_sessao;
};

void TstCadastroImpressorasNF::initTestCase()
{
    m_sessao = std::make_unique<SessaoTeste>();
    // A failure here makes Qt Test skip the test functions, so none of them runs against a session
    // that is not ready.
    QVERIFY2(m_sessao->pronta(), qPrintable(m_sessao->erro()));
}

void TstCadastroImpressorasNF::init()
{
    // Taking the boxes also empties the list, so the comparisons in a test see just the boxes
    // raised by that test.
    m_sessao->tirarCaixas();
}

void TstCadastroImpressorasNF::cleanup()
{
    // A failure in cleanup counts against the test that has just run, so an unexpected error fails
    // it even when its own checks passed.
    QVERIFY2(m_sessao->errosInesperados.isEmpty(), qPrintable(m_sessao->errosInesperados.join('\n')));
    m_sessao->errosInesperados.clear();
}

void TstCadastroImpressorasNF::gravaSemCaminhoDoLog()
{
    Tela t;
    QCOMPARE(t.form.windowTitle(), QStringLiteral("Configurações de impressoras"));
    // The registry has no search: no "..." that would do nothing.
    QVERIFY(!t.controle("btnLocalizar")->isVisible());
    t.clicar("btnNovo");
    t.digitar("edtDescricao", QStringLiteral("Caixa"));
    // The brand has to be chosen before the model, because the model list is empty until then.
    t.escolher("cboMarcaImpressora", QStringLiteral("Epson"));
    t.escolher("cboModeloImpressora", QStringLiteral("TM-T20"));
    t.escolher("cboVelocidadeImpressora", QStringLiteral("38400"));
    t.digitar("edtPorta", QStringLiteral("USB"));
    t.controle<QCheckBox>("chkUsarGuilhotina")->click();
    t.controle<QPlainTextEdit>("memLayout")->setFocus();
    QTest::keyClicks(t.controle("memLayout"), QStringLiteral("Recibo"));
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    QCOMPARE(t.dados()->State(), dsBrowse);

    // A new object loaded by key shows what was stored, not what the controls still hold.
    const TImpressorasNF gravado(t.form.ChaveCadastro());
    QCOMPARE(gravado.Descricao(), QStringLiteral("Caixa"));
    QCOMPARE(gravado.GetMarcaImpressoraNF(2), minfEpson);
    QCOMPARE(gravado.GetModeloImpressoraNF(3), mepnfTM_T20);
    QCOMPARE(gravado.Velocidade(), 38400);
    QCOMPARE(gravado.Porta(), QStringLiteral("USB"));
    QVERIFY(gravado.UsarGuilhotina());
    QVERIFY(!gravado.UsarGaveta());
    // The path was never touched and the save raised no box: it is stored empty instead of being
    // refused.
    QCOMPARE(gravado.CaminhoLog(), QString());
    QCOMPARE(gravado.Layout(), QStringLiteral("Recibo"));

    // The other fields stay required.
    t.clicar("btnAlterar");
    // An empty text leaves the port blank, which has to stop the save with one box and put the
    // focus on that field.
    t.digitar("edtPorta", QString());
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList{QStringLiteral("Ops! | Favor preencher os campo obrigatórios.")});
    QCOMPARE(QApplication::focusWidget(), t.controle("edtPorta"));
    t.clicar("btnCancelar");
}

void TstCadastroImpressorasNF::marcaEscolhidaRecarregaListas()
{
    Tela t;
    t.clicar("btnNovo");
    // A new record has no brand yet, so there are no models to offer.
    QCOMPARE(t.itens("cboModeloImpressora"), QStringList());
    t.escolher("cboMarcaImpressora", QStringLiteral("Bematech"));
    QCOMPARE(t.itens("cboModeloImpressora"), QStringList({QStringLiteral("Outros"), QStringLiteral("MP-2500 TH")}));
    QCOMPARE(t.itens("cboVelocidadeImpressora"),
             QStringList({QStringLiteral("115200"), QStringLiteral("57600"), QStringLiteral("38400"),
                          QStringLiteral("19200"), QStringLiteral("9600")}));
    t.escolher("cboMarcaImpressora", QStringLiteral("Epson"));
    QCOMPARE(t.itens("cboModeloImpressora"), QStringList({QStringLiteral("Outros"), QStringLiteral("TM-T20")}));
    // Cancelled, the lists are the shown record's brand's again.
    t.clicar("btnCancelar");
    // The record shown after the cancel depends on what is stored, so the expected list is looked
    // up by the text of the brand box. A blank brand expects an empty list.
    const QHash<QString, QStringList> modelos{
        {QStringLiteral("Epson"), {QStringLiteral("Outros"), QStringLiteral("TM-T20")}},
        {QStringLiteral("Bematech"), {QStringLiteral("Outros"), QStringLiteral("MP-2500 TH")}},
        {QStringLiteral("Outras"), {QStringLiteral("Outros")}},
        {QString(), {}}};
    QCOMPARE(t.itens("cboModeloImpressora"), modelos.value(t.controle<QComboBox>("cboMarcaImpressora")->currentText()));
}

void TstCadastroImpressorasNF::listasSeguemORegistro()
{
    // Two brands with different models, so that moving from one record to the other has to rebuild
    // the lists.
    const int epson = perfil(minfEpson, mepnfTM_T20, QStringLiteral("Epson do caixa"));
    const int bematech = perfil(minBematech, mbnfMP2500TH, QStringLiteral("Bematech da cozinha"));
    Tela t;
    // Moves the data set itself, with no control involved: the lists must follow the record and
    // not just the user's choice in the brand box.
    QVERIFY(t.dados()->Locate(QStringLiteral("CHAVE"), bematech));
    QCOMPARE(t.controle<QComboBox>("cboMarcaImpressora")->currentText(), QStringLiteral("Bematech"));
    QCOMPARE(t.controle<QComboBox>("cboModeloImpressora")->currentText(), QStringLiteral("MP-2500 TH"));
    QCOMPARE(t.controle<QComboBox>("cboVelocidadeImpressora")->currentText(), QStringLiteral("9600"));
    QVERIFY(t.dados()->Locate(QStringLiteral("CHAVE"), epson));
    QCOMPARE(t.controle<QComboBox>("cboModeloImpressora")->currentText(), QStringLiteral("TM-T20"));

    // Outside editing a brand picked in the list is put back, lists and all.
    t.escolher("cboMarcaImpressora", QStringLiteral("Bematech"));
    QCOMPARE(t.controle<QComboBox>("cboMarcaImpressora")->currentText(), QStringLiteral("Epson"));
    QCOMPARE(t.controle<QComboBox>("cboModeloImpressora")->currentText(), QStringLiteral("TM-T20"));

    // A brand without the record's model asks for the model again.
    t.clicar("btnAlterar");
    // Outras offers only Outros, so the record's TM-T20 has no place in the list and the box falls
    // to -1. The save then treats the model as a required field left blank.
    t.escolher("cboMarcaImpressora", QStringLiteral("Outras"));
    QCOMPARE(t.itens("cboModeloImpressora"), QStringList{QStringLiteral("Outros")});
    QCOMPARE(t.controle<QComboBox>("cboModeloImpressora")->currentIndex(), -1);
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList{QStringLiteral("Ops! | Favor preencher os campo obrigatórios.")});
    // The refused save left the record in edit, so the choice can be completed and saved without
    // pressing btnAlterar again.
    t.escolher("cboModeloImpressora", QStringLiteral("Outros"));
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    const TImpressorasNF gravado(epson);
    QCOMPARE(gravado.GetMarcaImpressoraNF(2), minfOutras);
    // The getter answers in the Epson enum whatever the brand, which is why the model of an Outras
    // printer is compared with mepnfOutros.
    QCOMPARE(gravado.GetModeloImpressoraNF(3), mepnfOutros);
}

void TstCadastroImpressorasNF::incluirVariavel()
{
    perfil(minfEpson, mepnfTM_T20, QStringLiteral("Para variáveis"));
    Tela t;
    auto *memo = t.controle<QPlainTextEdit>("memLayout");
    auto *variaveis = t.controle<QComboBox>("cboVariaveis");
    // The box offers the whole list of variables with none chosen beforehand, and both buttons
    // stay off until the record is in edit.
    QCOMPARE(variaveis->count(), TImpressorasNF::ListaVariaveis().size());
    QCOMPARE(variaveis->currentIndex(), -1);
    QVERIFY(!t.controle("btnIncluirVariavel")->isEnabled());
    QVERIFY(!t.controle("btnCaminhoLog")->isEnabled());

    t.clicar("btnAlterar");
    QVERIFY(t.controle("btnIncluirVariavel")->isEnabled());
    QVERIFY(t.controle("btnCaminhoLog")->isEnabled());
    memo->setPlainText(QStringLiteral("Motorista: FULANO."));
    // No variable chosen: nothing changes.
    t.clicar("btnIncluirVariavel");
    QCOMPARE(memo->toPlainText(), QStringLiteral("Motorista: FULANO."));

    // The selected text is replaced by the tag.
    QTextCursor cursor = memo->textCursor();
    // "Motorista: " takes 11 characters, so positions 11 to 17 select FULANO and leave the full
    // stop, which must still follow the inserted tag.
    cursor.setPosition(11);
    cursor.setPosition(17, QTextCursor::KeepAnchor);
    memo->setTextCursor(cursor);
    variaveis->setCurrentText(QStringLiteral("TVariaveisImpressaoComprovanteViagem.NomeMotorista"));
    t.clicar("btnIncluirVariavel");
    QCOMPARE(memo->toPlainText(), QStringLiteral("Motorista: <<TVariaveisImpressaoComprovanteViagem.NomeMotorista>>."));
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    QCOMPARE(TImpressorasNF(t.form.ChaveCadastro()).Layout(), memo->toPlainText());
    // Saving ends the edit, so the button goes off again.
    QVERIFY(!t.controle("btnIncluirVariavel")->isEnabled());
}

void TstCadastroImpressorasNF::caminhoDoLogPeloDialogo()
{
    const int chave = perfil(minfEpson, mepnfTM_T20, QStringLiteral("Com log"));
    QTemporaryDir pasta;
    Tela t;
    QVERIFY(t.dados()->Locate(QStringLiteral("CHAVE"), chave));
    t.clicar("btnAlterar");
    // Filled inside the watcher and compared after the click, which returns only once the dialog
    // has been closed.
    QStringList vistos;
    const VigiaJanelaModal vigia([&](QWidget *janela) {
        auto *dialogo = qobject_cast<QFileDialog *>(janela);
        // Some other window is closed so that the click can return. The list then stays empty and
        // the comparison below fails.
        if (!dialogo) {
            janela->close();
            return;
        }
        vistos << dialogo->windowTitle() << dialogo->nameFilters().join(u';') << dialogo->defaultSuffix()
               << QString::number(dialogo->acceptMode());
        // Named without the extension.
        EscolherArquivoNoDialogo(dialogo, pasta.filePath(QStringLiteral("impressora")));
    });
    t.clicar("btnCaminhoLog");
    QCOMPARE(vistos, QStringList({QStringLiteral("Arquivo de log de impressoras não fiscais"),
                                  QStringLiteral("Arquivo de log (*.log)"), QStringLiteral("log"),
                                  QString::number(QFileDialog::AcceptSave)}));
    // The name given was "impressora", and the default suffix "log" turns it into
    // "impressora.log".
    const QString esperado = pasta.filePath(QStringLiteral("impressora.log"));
    QCOMPARE(t.controle<QLineEdit>("edtCaminhoLog")->text(), esperado);
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    QCOMPARE(TImpressorasNF(chave).CaminhoLog(), esperado);
}

void TstCadastroImpressorasNF::entradaDaBiblioteca()
{
    // Opens the form through the library's entry instead of building it here, and the title tells
    // which window came up.
    QCOMPARE(TituloDaJanelaModal([] { DllConfiguracoes()->ConfiguracoesImpressorasNF(); }),
             QStringLiteral("Configurações de impressoras"));
}

int main(int argc, char *argv[])
{
    // The application object has to exist before any widget is created, so it comes before the
    // interface and the test object.
    QApplication aplicacao(argc, argv);
    InstalarInterfaceUsuario();
    TstCadastroImpressorasNF teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_cadastroimpressorasnf.moc"
