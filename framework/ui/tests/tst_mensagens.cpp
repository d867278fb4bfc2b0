/*
 * Tests the message service together with the windows of the widgets layer. The first tests record
 * the boxes; the next ones open the real message box and close it from a timer or a FechadorCaixas
 * while the question waits. Another checks which errors reach the user as a message and which go
 * to the error handler. Tests that replace the presenter or the handler put the earlier one back,
 * but the last test installs the real windows and the Portuguese texts for the rest of the
 * process.
 */
#include "entradasegura.h"
#include "excecoes.h"
#include "fechadorcaixas.h"
#include "formatar.h"
#include "gravadormensagens.h"
#include "interfaceusuario.h"
#include "uobjmensagens.h"
#include "uorvikclientdataset.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QDoubleSpinBox>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

// Qt Test runs the slots in the order they are declared, which is what keeps textosDoQtEmPortugues
// last.
class TstMensagens final : public QObject
{
    Q_OBJECT

private slots:
    void formatacao_data();
    void formatacao();
    void titulos();
    void textoDeForaNuncaEhPadrao();
    void abortarMostraEInterrompe();
    void questionar();
    void caixaFechadaEhNao();
    void caixaMostraOTituloInteiro();
    void recusaEhMensagemFalhaEhRelatorio_data();
    void recusaEhMensagemFalhaEhRelatorio();
    // Last: it installs the widgets layer's windows for good.
    void textosDoQtEmPortugues();
};

// Each row is a pattern, its values and the expected text, run one by one through formatacao().
void TstMensagens::formatacao_data()
{
    QTest::addColumn<QString>("padrao");
    QTest::addColumn<QVariantList>("valores");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("inteiro") << "O usuário %d não existe." << QVariantList{12} << "O usuário 12 não existe.";
    QTest::newRow("texto") << "A dll \"%s\" não foi encontrada." << QVariantList{"Stavrik.so"}
                           << "A dll \"Stavrik.so\" não foi encontrada.";
    QTest::newRow("percentual duplo") << "Desconto de %d%%" << QVariantList{10} << "Desconto de 10%";
    // The decimal comma is expected whatever the workstation's locale, and %.2f does not group
    // thousands.
    QTest::newRow("real com vírgula") << "Total %.2f" << QVariantList{1234.5} << "Total 1234,50";
    // %n does group them, and rounds 1234567.891 to two decimals.
    QTest::newRow("milhar") << "Total %n" << QVariantList{1234567.891} << "Total 1.234.567,89";
    // The second %s has no value and stays as it is.
    QTest::newRow("valor em falta") << "%s e %s" << QVariantList{"a"} << "a e %s";
    // A percent sign that starts no known placeholder is plain text.
    QTest::newRow("porcento solto") << "100% certo" << QVariantList{} << "100% certo";
    QTest::newRow("porcento no fim") << "valor %" << QVariantList{1} << "valor %";
    QTest::newRow("largura") << "[%5d]" << QVariantList{42} << "[   42]";
    // The %d inside the value must not be taken as a placeholder in a second pass.
    QTest::newRow("valor com padrão") << "Servidor: %s" << QVariantList{"falhou em 50%d"} << "Servidor: falhou em 50%d";
}

void TstMensagens::formatacao()
{
    QFETCH(QString, padrao);
    QFETCH(QVariantList, valores);
    QFETCH(QString, esperado);
    QCOMPARE(Formatar(padrao, valores), esperado);
}

void TstMensagens::titulos()
{
    GravadorMensagens g;
    m().Erro(QStringLiteral("e"));
    m().Alertar(QStringLiteral("a"));
    m().Avisar(QStringLiteral("v"));
    m().Questionar(QStringLiteral("q"), QStringLiteral("Excluir"));
    // Each box is recorded as "title | text" in the order shown, so one comparison covers the
    // number, the order and the fixed titles. Only the question brings its own title.
    QCOMPARE(g.caixas, (QStringList{QStringLiteral("Ops! | e"), QStringLiteral("Atenção | a"),
                                    QStringLiteral("Aviso | v"), QStringLiteral("Excluir | q")}));
    QCOMPARE(g.tipos.last(), TMensagens::Tipo::Pergunta);
}

void TstMensagens::textoDeForaNuncaEhPadrao()
{
    // An error text from the server is shown exactly as it came.
    GravadorMensagens g;
    // Called without values, so %s and %d are ordinary characters here.
    m().Erro(QStringLiteral("Falha: 100% do lote %s %d"));
    QCOMPARE(g.caixas, QStringList{QStringLiteral("Ops! | Falha: 100% do lote %s %d")});
}

void TstMensagens::abortarMostraEInterrompe()
{
    GravadorMensagens g;
    bool continuou = false;
    try {
        m().Abortar(QStringLiteral("Registro não localizado."));
        // Reached only if Abortar returns instead of throwing EAbort.
        continuou = true;
    } catch (const EAbort &) {
    }
    QVERIFY(!continuou);
    QCOMPARE(g.caixas, QStringList{QStringLiteral("Ops! | Registro não localizado.")});
    // The box comes before the exception and is of the error kind, just as Erro would show it.
    QCOMPARE(g.tipos, QList{TMensagens::Tipo::Erro});
}

void TstMensagens::questionar()
{
    {
        // The scopes end the first recorder before the second takes over, one for each answer.
        GravadorMensagens nao(false);
        QVERIFY(!m().Questionar(QStringLiteral("Deseja realmente excluir o registro?"), QStringLiteral("Excluir")));
    }
    {
        GravadorMensagens sim(true);
        QVERIFY(m().Questionar(QStringLiteral("Excluir %d registros?"), {3}, QStringLiteral("Excluir")));
        // The values fill the text only; the title is passed on as given.
        QCOMPARE(sim.caixas, QStringList{QStringLiteral("Excluir | Excluir 3 registros?")});
    }
}

void TstMensagens::caixaFechadaEhNao()
{
    // The real box of the widgets layer: closing it without choosing
    // answers No, and so does the box's default button.
    const TMensagens::Apresentador anterior = TMensagens::DefinirApresentador(MostrarCaixaMensagem);
    {
        // Closed as by the window's close button, whenever it shows.
        QTimer vigia;
        // Fires again and again, since the box is not yet open when the timer starts. Until then
        // the cast gives null and nothing happens.
        QObject::connect(&vigia, &QTimer::timeout, &vigia, [] {
            if (auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                caixa->reject();
        });
        vigia.start(10);
        QVERIFY(!m().Questionar(QStringLiteral("Deseja sair?"), QStringLiteral("Sair")));
    }
    {
        FechadorCaixas padrao;
        // Here the box is answered through its default button, which MostrarCaixaMensagem sets to
        // "Não".
        QVERIFY(!m().Questionar(QStringLiteral("Deseja sair?"), QStringLiteral("Sair")));
        QCOMPARE(padrao.caixas, QStringList{QStringLiteral("Sair | Deseja sair?")});
    }
    {
        // Shows that a yes does get through, so the two refusals above are not just a constant
        // answer.
        FechadorCaixas sim(QStringLiteral("Sim"));
        QVERIFY(m().Questionar(QStringLiteral("Deseja sair?"), QStringLiteral("Sair")));
    }
    TMensagens::DefinirApresentador(anterior);
}

// A box is as wide as its title with the title bar's buttons, however short
// its text: the window manager cuts no title.
void TstMensagens::caixaMostraOTituloInteiro()
{
    const TMensagens::Apresentador anterior = TMensagens::DefinirApresentador(MostrarCaixaMensagem);
    // A long title over a very short text, so that only the space reserved for the title can make
    // the box wide enough.
    const QString titulo = QStringLiteral("Confirmação da exclusão do registro selecionado");
    // Filled in by the timer while the box is open and read after it has closed. Both stay 0 if no
    // box was seen.
    int largura = 0;
    int necessaria = 0;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, &vigia, [&] {
        auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!caixa)
            return;
        // The same sum as in MostrarCaixaMensagem: the title's width in bold plus
        // LarguraBotoesTitulo.
        QFont fonte = caixa->font();
        fonte.setBold(true);
        necessaria = QFontMetrics(fonte).horizontalAdvance(caixa->windowTitle()) + LarguraBotoesTitulo;
        largura = caixa->width();
        // Measured first, then closed, which lets Questionar return.
        caixa->reject();
    });
    vigia.start(10);
    m().Questionar(QStringLiteral("Ok?"), titulo);
    // Restored before the checks, because a failing QVERIFY leaves the function at once.
    TMensagens::DefinirApresentador(anterior);
    // Fails when the box was never measured, where 0 >= 0 would let the next check pass.
    QVERIFY(necessaria > LarguraBotoesTitulo);
    QVERIFY2(largura >= necessaria, qPrintable(QStringLiteral("%1 < %2").arg(largura).arg(necessaria)));
}

// An empty mensagem means that no box is expected and the error must go to the handler instead.
void TstMensagens::recusaEhMensagemFalhaEhRelatorio_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("corpo");
    QTest::addColumn<QString>("mensagem");
    const QString recusa = QStringLiteral("Você não possui permissão para alterar o registro (permissão LESTADOS_CADASTRO).");
    QTest::newRow("direito recusado") << 403 << QStringLiteral("{\"erro\": \"%1\"}").arg(recusa) << recusa;
    QTest::newRow("conferência do servidor") << 400 << QStringLiteral("{\"erro\": \"O campo excede o tamanho.\"}")
                                             << QStringLiteral("O campo excede o tamanho.");
    // The body has a reason here too, but a status of 500 is a fault and not a refusal, so its
    // text is not shown as a message.
    QTest::newRow("falha do servidor") << 500 << QStringLiteral("{\"erro\": \"Erro 123.\"}") << QString();
    // A refusal without a body leaves nothing to tell the user, so it is reported like a fault.
    QTest::newRow("recusa sem motivo") << 403 << QString() << QString();
}

// The server's refusal, with its reason, is a plain message the user reads;
// a fault goes to the error report.
void TstMensagens::recusaEhMensagemFalhaEhRelatorio()
{
    QFETCH(int, status);
    QFETCH(QString, corpo);
    QFETCH(QString, mensagem);
    GravadorMensagens caixas;
    QStringList relatadas;
    // The handler writes to the local list above, so it has to be replaced before this function
    // returns.
    const TTratadorExcecoes anterior =
        DefinirTratadorExcecoes([&relatadas](const std::exception &e) { relatadas << QString::fromUtf8(e.what()); });
    const EIdHTTPProtocolException resposta(status, corpo);
    // The same answer arrives in two ways: thrown as it is, and wrapped in an EMetodoExterno that
    // carries the refusal's text. Both must end alike, which is why two entries are expected
    // below.
    ExecutarEntrada([&] { throw resposta; });
    ExecutarEntrada([&] { throw EMetodoExterno(QStringLiteral("Ocorreu um erro"), resposta.TextoRecusa()); });
    // Put back before the comparisons, which leave the function when they fail.
    DefinirTratadorExcecoes(anterior);
    if (mensagem.isEmpty()) {
        QCOMPARE(caixas.caixas, QStringList());
        QCOMPARE(relatadas.size(), 2);
    } else {
        // The user reads only the server's reason, once per throw; "Ocorreu um erro" does not
        // appear.
        QCOMPARE(caixas.caixas, QStringList(2, QStringLiteral("Ops! | ") + mensagem));
        QCOMPARE(relatadas, QStringList());
    }
}

void TstMensagens::textosDoQtEmPortugues()
{
    // Builds a new button box on every call, since a button takes its text when it is created. The
    // text is copied out before the temporary box is destroyed.
    const auto cancelar = [] {
        return QDialogButtonBox(QDialogButtonBox::Cancel).button(QDialogButtonBox::Cancel)->text();
    };
    // Shows that no translation is loaded yet; an earlier test that installed the windows would
    // break this line.
    QCOMPARE(cancelar(), QStringLiteral("Cancel"));
    // What every program runs at start-up, and every library before its
    // first entry: a second time changes nothing.
    InstalarInterfaceUsuario();
    InstalarInterfaceUsuario();
    QCOMPARE(cancelar(), QStringLiteral("Cancelar"));
    QCOMPARE(QMessageBox(QMessageBox::Question, QString(), QString(), QMessageBox::Yes | QMessageBox::No)
                 .button(QMessageBox::No)
                 ->text(),
             QStringLiteral("&Não"));
    // Dates, weekdays and numbers of Qt's widgets in pt_BR, whatever the
    // workstation's locale.
    QCOMPARE(QLocale().name(), QStringLiteral("pt_BR"));
    // Created after the default locale was set, which a widget takes over at creation.
    QDateEdit data(QDate(2021, 2, 1));
    QCOMPARE(data.text(), QStringLiteral("01/02/2021"));
    data.setDisplayFormat(QStringLiteral("dd/MM/yyyy dddd"));
    QCOMPARE(data.text(), QStringLiteral("01/02/2021 segunda-feira"));
    QDoubleSpinBox numero;
    // The default maximum is 99.99 and would cut the value set next.
    numero.setMaximum(1e6);
    numero.setValue(1234.5);
    QCOMPARE(numero.text(), QStringLiteral("1234,50"));

    // The file dialog's list: kinds and dates in Portuguese.
    QTemporaryDir pasta;
    // The only entry of the new folder, so it is row 0 of the list.
    QVERIFY(QDir(pasta.path()).mkdir(QStringLiteral("notas")));
    QFileDialog dialogo(nullptr, QStringLiteral("Abrir"), pasta.path());
    // A native dialog would have no Qt list to look into.
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    // Only the detail view has the columns for kind and date.
    dialogo.setViewMode(QFileDialog::Detail);
    // Showing it triggers the event filter, which gives the dialog its model with Brazilian dates.
    dialogo.show();
    auto *lista = dialogo.findChild<QTreeView *>(QStringLiteral("treeView"));
    QVERIFY(lista);
    QModelIndex notas;
    // The file model reads the folder in the background, so the row is asked for until it exists;
    // notas keeps the index that was valid.
    QTRY_VERIFY((notas = lista->model()->index(0, 0, lista->rootIndex())).isValid());
    QCOMPARE(notas.data().toString(), QStringLiteral("notas"));
    // Column 2 is the kind. Its text comes from the small extra translator, not from Qt's
    // catalogue.
    QCOMPARE(notas.siblingAtColumn(2).data().toString(), QStringLiteral("Pasta"));
    // Column 3 is the date of the last change, compared with the folder's own date written in an
    // explicit pt_BR locale.
    QCOMPARE(notas.siblingAtColumn(3).data().toString(),
             QLocale(QLocale::Portuguese, QLocale::Brazil)
                 .toString(QFileInfo(pasta.filePath(QStringLiteral("notas"))).lastModified(), QLocale::ShortFormat));
}

QTEST_MAIN(TstMensagens)
#include "tst_mensagens.moc"
