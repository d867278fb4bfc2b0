/*
 * Drives the employees windows through their entry functions and real widgets, then compares
 * window titles with the expected ones. One session and one employee are prepared up front and
 * shared by the tests that follow. In the nested tests a watcher is installed before the call or
 * click that opens a modal window, because that call returns only after the window has closed. The
 * watcher notes the title, clicks further in and closes the window, and the comparisons run
 * afterwards on the captured strings.
 */
#include "apoiofuncionarios.h"
#include "entradasregistro.h"
#include "interfaceusuario.h"
#include "menuteste.h"
#include "sessaoteste.h"
#include "untdll.h"
#include "vigiajanelamodal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTableView>
#include <QTest>

#include <cstddef>

using namespace ApoioFuncionarios;

namespace {

// The title of the modal window that `abrir` shows while the outer one is
// open, then both closed.
QString TituloDentroDe(QWidget *janela, const char *botao)
{
    // Stays empty when the click opens no modal window, so the caller's comparison with a real
    // title fails.
    QString titulo;
    // The watcher has to exist before the click, since the click does not return while the inner
    // window is open.
    const VigiaJanelaModal interna([&titulo](QWidget *w) {
        titulo = w->windowTitle();
        w->close();
    });
    // `botao` must be the object name of a button inside `janela`; the search result is used
    // directly.
    janela->findChild<QAbstractButton *>(QLatin1String(botao))->click();
    return titulo;
}

} // namespace

// The employees library as the launcher and the other libraries reach it:
// every entry filled, each registry opened from its menu tile, and the time
// sheet opening the library's own entries.
class TstMenuFuncionarios final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void entradasPreenchidas();
    void abertasPeloMenu_data();
    void abertasPeloMenu();
    void folhaAbreAsEntradasDaBiblioteca_data();
    void folhaAbreAsEntradasDaBiblioteca();
    void faltaDaFolhaAbreMotivos();
    void cadastroDePessoasAbreAFolha();

private:
    // Empty until initTestCase fills it. The tests read message boxes and unexpected errors from
    // it.
    std::unique_ptr<SessaoTeste> m_sessao;
    // Key of the employee created in initTestCase, whose time sheet the tests open.
    int m_funcionario = 0;
};

// Qt Test runs this slot before the others, and a failure here skips them all, so the tests can
// rely on the session, the employee and the setting.
void TstMenuFuncionarios::initTestCase()
{
    m_sessao = std::make_unique<SessaoTeste>();
    QVERIFY2(m_sessao->pronta(), qPrintable(m_sessao->erro()));
    // cadastroDePessoasAbreAFolha compares the sheet's label with this same name, so the two texts
    // must change together.
    m_funcionario = novoFuncionario(QStringLiteral("Funcionário do menu"), novoHorarioComercial());
    // The trip sheets' button shows only with the setting on.
    TOrvikClientDataSet configuracao;
    TConexaoBanco::CriarConexaoDinamica(&configuracao);
    configuracao.SetClasseMetodoServidor(QStringLiteral("TBD_ConfiguracoesFuncionarios.SQLCadastro"));
    configuracao.Parametros().Add(AddParamInt(QStringLiteral("EMPRESA"), empresa()));
    configuracao.Open();
    configuracao.Edit();
    configuracao.FieldByName(QStringLiteral("LUSAR_MARCACAO_PLANILHA_VIAGEM"))->SetAsInteger(1);
    configuracao.Post();
}

void TstMenuFuncionarios::entradasPreenchidas()
{
    // Dividing the size of the table by the size of a pointer counts its entries. Adding an entry
    // breaks this line until both 13s are raised, which forces the new entry into the check below.
    QCOMPARE(sizeof(TMetodosFuncionarios) / sizeof(void *), std::size_t(13));
    QCOMPARE(EntradasPreenchidas(DllFuncionarios()), TodasAsEntradas(13));
}

void TstMenuFuncionarios::abertasPeloMenu_data()
{
    // Each row pairs a menu path with the exact window title. The titles for positions and CLT
    // articles are set in the constructors of TfrmCadastroCargos and TfrmCadastroArtigosCLT, so a
    // change there must be repeated here.
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("titulo");
    QTest::newRow("faltas") << "Funcionários | Lançamentos de Faltas" << "Cadastro de faltas dos funcionários";
    QTest::newRow("importação") << "Funcionários | Importar Marcações de Ponto" << "Importação de arquivo de ponto";
    QTest::newRow("horários") << "Funcionários > Cadastros | Horários de Trabalho" << "Cadastro de horários de trabalho";
    QTest::newRow("cargos") << "Funcionários > Cadastros | Cadastro de Cargos" << "Cadastro de cargos";
    QTest::newRow("motivos de falta") << "Funcionários > Cadastros | Motivos de Falta" << "Cadastro de motivos de falta";
    QTest::newRow("artigos da CLT") << "Funcionários > Cadastros | Artigos da CLT" << "Cadastros de artigos da CLT";
    QTest::newRow("motivos de advertência") << "Funcionários > Cadastros | Motivos de Advertencia"
                                            << "Motivos de advertência";
    QTest::newRow("amamentação") << "Funcionários > Cadastros | Período de Amamentação" << "Período de amamentação";
    QTest::newRow("horas trabalhadas") << "Funcionários > Relatórios | Horas Trabalhadas"
                                       << "Relatório de Horas Trabalhadas";
}

void TstMenuFuncionarios::abertasPeloMenu()
{
    QFETCH(QString, item);
    QFETCH(QString, titulo);
    QCOMPARE(TituloAbertoPeloMenu(item), titulo);
    // A registry that opens with the right title but also raises a message box still fails.
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    QVERIFY2(m_sessao->errosInesperados.isEmpty(), qPrintable(m_sessao->errosInesperados.join(u'\n')));
}

void TstMenuFuncionarios::folhaAbreAsEntradasDaBiblioteca_data()
{
    QTest::addColumn<QString>("botao");
    QTest::addColumn<QString>("titulo");
    QTest::newRow("marcação manual (0)") << "btnNovoRegistro" << "Registar ponto do funcionário";
    // This row depends on the setting that initTestCase turns on; without it the button is not
    // shown.
    QTest::newRow("planilha de viagens (12)") << "btnPlanilhaViagens" << "Marcações da planilha";
}

void TstMenuFuncionarios::folhaAbreAsEntradasDaBiblioteca()
{
    QFETCH(QString, botao);
    QFETCH(QString, titulo);
    QString folha;
    QString aberta;
    const VigiaJanelaModal vigia([&](QWidget *janela) {
        folha = janela->windowTitle();
        // The temporary byte array lives until the end of this full expression, so the pointer
        // stays valid for the whole call.
        aberta = TituloDentroDe(janela, botao.toLatin1().constData());
        janela->close();
    });
    DllFuncionarios()->ControleRegistroPonto(m_funcionario);
    // The comparisons wait until here because a failing QCOMPARE only returns from the function it
    // stands in; inside the lambda it would leave the windows open. The sheet's title comes first,
    // to tell a sheet that never opened from a button that did nothing.
    QCOMPARE(folha, QStringLiteral("Controle de registro de pontos do funcionário"));
    QCOMPARE(aberta, titulo);
    QVERIFY2(m_sessao->errosInesperados.isEmpty(), qPrintable(m_sessao->errosInesperados.join(u'\n')));
}

// The absence reason's add button of the time sheet's pick-list opens the
// reasons registry (entry 4).
void TstMenuFuncionarios::faltaDaFolhaAbreMotivos()
{
    QString folha;
    QString motivos;
    const VigiaJanelaModal vigia([&](QWidget *janela) {
        folha = janela->windowTitle();
        // Three windows are stacked here: the sheet, the pick-list and the reasons registry. Each
        // watcher is created inside the callback of the window below it, and the windows close
        // from the innermost outwards.
        const VigiaJanelaModal lista([&](QWidget *combo) {
            motivos = TituloDentroDe(combo, "btnAdicionar");
            combo->close();
        });
        janela->findChild<QAbstractButton *>(QStringLiteral("btnLancarFalta"))->click();
        janela->close();
    });
    DllFuncionarios()->ControleRegistroPonto(m_funcionario);
    QCOMPARE(folha, QStringLiteral("Controle de registro de pontos do funcionário"));
    QCOMPARE(motivos, QStringLiteral("Cadastro de motivos de falta"));
    QVERIFY2(m_sessao->errosInesperados.isEmpty(), qPrintable(m_sessao->errosInesperados.join(u'\n')));
}

// The people registry's time-sheet button opens the employee's sheet
// (entry 1).
void TstMenuFuncionarios::cadastroDePessoasAbreAFolha()
{
    QString folha;
    QString nome;
    const VigiaJanelaModal pessoas([&](QWidget *cadastro) {
        const VigiaJanelaModal vigia([&](QWidget *janela) {
            folha = janela->windowTitle();
            // The title is the same for every employee, so the name label is what shows that the
            // sheet belongs to the record the people registry stood on.
            nome = janela->findChild<QLabel *>(QStringLiteral("pnlFuncionario"))->text();
            janela->close();
        });
        cadastro->findChild<QAbstractButton *>(QStringLiteral("btnControleRegistroPonto"))->click();
        cadastro->close();
    });
    DllCadastros()->CadastroFuncionarios();
    QCOMPARE(folha, QStringLiteral("Controle de registro de pontos do funcionário"));
    QCOMPARE(nome, QStringLiteral("Funcionário do menu"));
}

int main(int argc, char *argv[])
{
    QApplication aplicacao(argc, argv);
    // Runs once QApplication exists, which widgets need, and before any test can open a window.
    InstalarInterfaceUsuario();
    TstMenuFuncionarios teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_menufuncionarios.moc"
