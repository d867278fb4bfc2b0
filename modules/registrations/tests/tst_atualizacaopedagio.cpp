/*
 * Drives the toll update dialog through its own controls and checks three results: the simulated
 * grid, the message boxes the session collects, and the toll read back from the server. Cases that
 * need a known toll store a city first, then open a Tela, type a percentage and click. One
 * session, created in initTestCase, serves all the tests, and no test deletes its cities, so later
 * simulations may list them too. For that reason rows are looked up by city name and never by
 * position.
 */
#include "apoioregistros.h"
#include "interfaceusuario.h"
#include "sessaoteste.h"
#include "tfrmatualizacaopedagio.h"
#include "untdll.h"
#include "untmetodosconsulta.h"
#include "vigiajanelamodal.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

// Queries again on each call, so a check made after the update does not depend on a dataset opened
// before it.
double pedagio(int cidade)
{
    return MetodoConsulta(QStringLiteral("TBD_Cidades.SQLCadastro"), {AddParamInt(QStringLiteral("CHAVE"), cidade)})
        ->CDS()
        ->GetExt(QStringLiteral("NVALOR_PEDAGIO"));
}

// Goes around the dialog to change a stored toll. The connection, the method and the key have to
// be in place before Open, and the field is assigned between Edit and Post.
void definirPedagio(int cidade, double valor)
{
    TOrvikClientDataSet cidades;
    TConexaoBanco::CriarConexaoDinamica(&cidades);
    cidades.SetClasseMetodoServidor(QStringLiteral("TBD_Cidades.SQLCadastro"));
    cidades.Parametros().Add(AddParamInt(QStringLiteral("CHAVE"), cidade));
    cidades.Open();
    cidades.Edit();
    cidades.FieldByName(QStringLiteral("NVALOR_PEDAGIO"))->SetAsFloat(valor);
    cidades.Post();
}

// The dialog on screen, driven through its controls.
class Tela final
{
public:
    // Waits until the window is active, because QApplication::focusWidget(), which recusas
    // compares, reports only a widget of the active window.
    Tela() : form(nullptr)
    {
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
    }

    // Looks a control up by object name and class. The QWidget default serves recusas, where the
    // expected focus is a line edit in some rows and a button in another.
    template <typename T = QWidget>
    T *controle(const char *nome)
    {
        return form.findChild<T *>(QLatin1String(nome));
    }

    // Sends key events instead of calling setText, so the edit filters the input as it would for a
    // user. With an empty text only Delete is sent and the field stays empty.
    void percentual(const QString &texto)
    {
        auto *e = controle<QLineEdit>("edtPercentualReajuste");
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, texto);
    }

    // click() runs the handler before it returns, so the grid and the boxes can be checked on the
    // next line. It does not move the focus by itself.
    void clicar(const char *botao) { controle<QPushButton>(botao)->click(); }

    // The grid's text of a column for the city.
    QString texto(const QString &cidade, const QString &coluna)
    {
        // The column is found by its header, so reordering the grid does not matter. An unknown
        // header leaves c at -1, whose index is invalid and yields an empty text, as an unknown
        // city does.
        const QAbstractItemModel *modelo = controle<QTableView>("grdCidades")->model();
        int c = -1;
        for (int i = 0; i < modelo->columnCount(); ++i) {
            if (modelo->headerData(i, Qt::Horizontal).toString() == coluna)
                c = i;
        }
        for (int linha = 0; linha < modelo->rowCount(); ++linha) {
            for (int i = 0; i < modelo->columnCount(); ++i) {
                if (modelo->index(linha, i).data().toString() == cidade)
                    return modelo->index(linha, c).data().toString();
            }
        }
        return {};
    }

    TfrmAtualizacaoPedagio form;
};

} // namespace

// The toll update against the stand-in: the simulation, the refusals before
// anything is sent, and what the server is asked to apply.
class TstAtualizacaoPedagio final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void simulacao_data();
    void simulacao();
    void recusas_data();
    void recusas();
    void atualizaComOPercentualDaHora();
    void respostaFalsaMostraErro();
    void entradaDaBiblioteca();

private:
    int novaCidade(const QString &nome, double valor);

    std::unique_ptr<SessaoTeste> m_sessao;
};

void TstAtualizacaoPedagio::initTestCase()
{
    m_sessao = std::make_unique<SessaoTeste>();
    // A failure here makes Qt Test skip all the test functions, so none runs without a session.
    QVERIFY2(m_sessao->pronta(), qPrintable(m_sessao->erro()));
}

// Drops boxes left by an earlier test, so each test compares only its own, and sets the answer to
// questions back to yes.
void TstAtualizacaoPedagio::init()
{
    m_sessao->tirarCaixas();
    m_sessao->respostaPerguntas = true;
}

// Runs after each test, so an unexpected error fails a test even when its own checks passed.
void TstAtualizacaoPedagio::cleanup()
{
    QVERIFY2(m_sessao->errosInesperados.isEmpty(), qPrintable(m_sessao->errosInesperados.join('\n')));
    m_sessao->errosInesperados.clear();
}

int TstAtualizacaoPedagio::novaCidade(const QString &nome, double valor)
{
    return ApoioRegistros::inserir(QStringLiteral("TBD_Cidades"),
                                   {{QStringLiteral("TDESCRICAO"), nome}, {QStringLiteral("NVALOR_PEDAGIO"), valor}});
}

// Each city starts at 100, so the percentage can be read off the result: 2,5 gives 100 + 2,50 =
// 102,50.
void TstAtualizacaoPedagio::simulacao_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("simulado");
    QTest::newRow("10%") << "10" << "110,00";
    QTest::newRow("2,5%") << "2,5" << "102,50";
    // An empty field simulates as zero percent; it is not refused here.
    QTest::newRow("nada digitado") << "" << "100,00";
    // Only digits and one comma reach the edit.
    QTest::newRow("letras e outra vírgula") << "1a0,0,5" << "110,05";
}

void TstAtualizacaoPedagio::simulacao()
{
    QFETCH(QString, digitado);
    QFETCH(QString, simulado);
    const QString nome = QStringLiteral("Simulada ") + QString::fromUtf8(QTest::currentDataTag());
    novaCidade(nome, 100);
    Tela t;
    QCOMPARE(t.form.windowTitle(), QStringLiteral("Atualização de valor de pedágio"));
    QCOMPARE(t.controle<QLineEdit>("edtPercentualReajuste")->text(), QStringLiteral("0"));
    t.percentual(digitado);
    t.clicar("btnSimular");
    // Only the end of the cell is compared. The leading space keeps a longer amount such as
    // 1.100,00 from matching.
    QVERIFY2(t.texto(nome, QStringLiteral("Valor do Pedágio")).endsWith(QStringLiteral(" 100,00")),
             qPrintable(t.texto(nome, QStringLiteral("Valor do Pedágio"))));
    QVERIFY2(t.texto(nome, QStringLiteral("Valor Simulado")).endsWith(QLatin1Char(' ') + simulado),
             qPrintable(t.texto(nome, QStringLiteral("Valor Simulado"))));
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
}

void TstAtualizacaoPedagio::recusas_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<bool>("simular");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("foco");
    const QString semPercentual = QStringLiteral("Ops! | O percentual de reajuste não foi informado.");
    QTest::newRow("zero") << "0" << true << semPercentual << "edtPercentualReajuste";
    QTest::newRow("só uma vírgula") << "," << true << semPercentual << "edtPercentualReajuste";
    // The percentage is valid here, so the refusal can only come from the missing simulation.
    QTest::newRow("antes de simular") << "10" << false
                                      << "Ops! | Nenhuma cidade com pedágio foi encontrada ou a simulação não foi "
                                         "executada."
                                      << "btnSimular";
}

// Refused before anything reaches the server.
void TstAtualizacaoPedagio::recusas()
{
    QFETCH(QString, digitado);
    QFETCH(bool, simular);
    QFETCH(QString, mensagem);
    QFETCH(QString, foco);
    const int cidade = novaCidade(QStringLiteral("Recusada"), 40);
    Tela t;
    // Simulates while the field still holds its initial 0. That gives the dialog a list of cities,
    // so the refusal that follows is due to the percentage.
    if (simular)
        t.clicar("btnSimular");
    t.percentual(digitado);
    t.clicar("btnAtualizar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList{mensagem});
    QCOMPARE(QApplication::focusWidget(), t.controle(qPrintable(foco)));
    QCOMPARE(pedagio(cidade), 40.0);
}

// The cities are those the simulation listed; the percentage is the one
// typed when "Atualizar" is pressed.
void TstAtualizacaoPedagio::atualizaComOPercentualDaHora()
{
    const int cem = novaCidade(QStringLiteral("Cem"), 100);
    const int doze = novaCidade(QStringLiteral("Doze e meio"), 12.5);
    Tela t;
    t.percentual(QStringLiteral("5"));
    t.clicar("btnSimular");
    // Has a toll but was stored after the simulation, so it must keep 50; at 10% it would have
    // become 55.
    const int depois = novaCidade(QStringLiteral("Depois da simulação"), 50);
    t.percentual(QStringLiteral("10"));
    t.clicar("btnAtualizar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList{QStringLiteral("Aviso | Pedágios atualizados com sucesso.")});
    // The 10% typed last gives 110 and 13.75; the simulated 5% would have given 105 and 13.125.
    QCOMPARE(pedagio(cem), 110.0);
    QCOMPARE(pedagio(doze), 13.75);
    QCOMPARE(pedagio(depois), 50.0);
}

// The server updated nothing: the user is told so.
void TstAtualizacaoPedagio::respostaFalsaMostraErro()
{
    Tela t;
    t.clicar("btnSimular");
    // Every city listed loses its toll before the update.
    const auto dados = MetodoConsulta(QStringLiteral("TBD_AtualizacoesPedagio.SQLListaCidadesPedagio"));
    TOrvikClientDataSet *cds = dados->CDS();
    // The dialog keeps the list from its simulation, so the request is still sent although the
    // tolls are now zero. This also zeroes listed cities left by earlier tests, which have
    // finished by then because slots run in declaration order.
    for (cds->First(); !cds->Eof(); cds->Next())
        definirPedagio(cds->GetInt(QStringLiteral("CHAVE")), 0);
    t.percentual(QStringLiteral("10"));
    t.clicar("btnAtualizar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList{QStringLiteral("Ops! | Os pedágios não foram atualizados.")});
}

void TstAtualizacaoPedagio::entradaDaBiblioteca()
{
    QString titulo;
    // Has to exist before the call below, which blocks while the modal dialog is open; the click
    // on btnCancelar is what lets it return.
    const VigiaJanelaModal vigia([&](QWidget *janela) {
        titulo = janela->windowTitle();
        janela->findChild<QPushButton *>(QStringLiteral("btnCancelar"))->click();
    });
    DllCadastros()->AtualizarPedagios();
    QCOMPARE(titulo, QStringLiteral("Atualização de valor de pedágio"));
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

// qExec returns the number of failed tests, so the process exits with zero only when none failed.
int main(int argc, char *argv[])
{
    QApplication aplicacao(argc, argv);
    InstalarInterfaceUsuario();
    TstAtualizacaoPedagio teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_atualizacaopedagio.moc"
