#include "excecoes.h"
#include "fechadorcaixas.h"
#include "formatar.h"
#include "gravadormensagens.h"
#include "interfaceusuario.h"
#include "uobjmensagens.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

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
    // Last: it installs the widgets layer's windows for good.
    void textosDoQtEmPortugues();
};

void TstMensagens::formatacao_data()
{
    QTest::addColumn<QString>("padrao");
    QTest::addColumn<QVariantList>("valores");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("inteiro") << "O usuário %d não existe." << QVariantList{12} << "O usuário 12 não existe.";
    QTest::newRow("texto") << "A dll \"%s\" não foi encontrada." << QVariantList{"Stavrik.so"}
                           << "A dll \"Stavrik.so\" não foi encontrada.";
    QTest::newRow("percentual duplo") << "Desconto de %d%%" << QVariantList{10} << "Desconto de 10%";
    QTest::newRow("real com vírgula") << "Total %.2f" << QVariantList{1234.5} << "Total 1234,50";
    QTest::newRow("milhar") << "Total %n" << QVariantList{1234567.891} << "Total 1.234.567,89";
    QTest::newRow("valor em falta") << "%s e %s" << QVariantList{"a"} << "a e %s";
    QTest::newRow("porcento solto") << "100% certo" << QVariantList{} << "100% certo";
    QTest::newRow("porcento no fim") << "valor %" << QVariantList{1} << "valor %";
    QTest::newRow("largura") << "[%5d]" << QVariantList{42} << "[   42]";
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
    QCOMPARE(g.caixas, (QStringList{QStringLiteral("Ops! | e"), QStringLiteral("Atenção | a"),
                                    QStringLiteral("Aviso | v"), QStringLiteral("Excluir | q")}));
    QCOMPARE(g.tipos.last(), TMensagens::Tipo::Pergunta);
}

void TstMensagens::textoDeForaNuncaEhPadrao()
{
    // An error text from the server is shown exactly as it came.
    GravadorMensagens g;
    m().Erro(QStringLiteral("Falha: 100% do lote %s %d"));
    QCOMPARE(g.caixas, QStringList{QStringLiteral("Ops! | Falha: 100% do lote %s %d")});
}

void TstMensagens::abortarMostraEInterrompe()
{
    GravadorMensagens g;
    bool continuou = false;
    try {
        m().Abortar(QStringLiteral("Registro não localizado."));
        continuou = true;
    } catch (const EAbort &) {
    }
    QVERIFY(!continuou);
    QCOMPARE(g.caixas, QStringList{QStringLiteral("Ops! | Registro não localizado.")});
    QCOMPARE(g.tipos, QList{TMensagens::Tipo::Erro});
}

void TstMensagens::questionar()
{
    {
        GravadorMensagens nao(false);
        QVERIFY(!m().Questionar(QStringLiteral("Deseja realmente excluir o registro?"), QStringLiteral("Excluir")));
    }
    {
        GravadorMensagens sim(true);
        QVERIFY(m().Questionar(QStringLiteral("Excluir %d registros?"), {3}, QStringLiteral("Excluir")));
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
        QObject::connect(&vigia, &QTimer::timeout, &vigia, [] {
            if (auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                caixa->reject();
        });
        vigia.start(10);
        QVERIFY(!m().Questionar(QStringLiteral("Deseja sair?"), QStringLiteral("Sair")));
    }
    {
        FechadorCaixas padrao;
        QVERIFY(!m().Questionar(QStringLiteral("Deseja sair?"), QStringLiteral("Sair")));
        QCOMPARE(padrao.caixas, QStringList{QStringLiteral("Sair | Deseja sair?")});
    }
    {
        FechadorCaixas sim(QStringLiteral("Sim"));
        QVERIFY(m().Questionar(QStringLiteral("Deseja sair?"), QStringLiteral("Sair")));
    }
    TMensagens::DefinirApresentador(anterior);
}

void TstMensagens::textosDoQtEmPortugues()
{
    const auto cancelar = [] {
        return QDialogButtonBox(QDialogButtonBox::Cancel).button(QDialogButtonBox::Cancel)->text();
    };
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
}

QTEST_MAIN(TstMensagens)
#include "tst_mensagens.moc"
