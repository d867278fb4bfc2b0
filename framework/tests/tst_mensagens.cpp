/*
 * Tests the message service and Formatar. Most tests put a Gravador in the presenter's place, so
 * no window opens and the kind, title and text of each box can be compared. The last test has no
 * Gravador and closes the real box, so it depends on the earlier ones having restored the
 * presenter when they went out of scope.
 */
#include "excecoes.h"
#include "formatar.h"
#include "uobjmensagens.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

namespace {
struct Caixa
{
    TMensagens::Tipo tipo;
    QString titulo;
    QString texto;
};

// Records the boxes instead of showing them; answers questions as told.
class Gravador final
{
public:
    explicit Gravador(bool resposta = false)
    {
        // The lambda writes to this object, so the destructor has to take it out of the service
        // before caixas is gone.
        TMensagens::DefinirApresentador([this, resposta](TMensagens::Tipo tipo, const QString &titulo, const QString &texto) {
            caixas.append({tipo, titulo, texto});
            return resposta;
        });
    }
    ~Gravador() { TMensagens::RestaurarApresentador(); }
    QList<Caixa> caixas;
};
}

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
};

// Each row is a pattern, its values and the expected text; formatacao() runs once per row.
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
    // %n groups the thousands and rounds to two decimals: 1234567.891 becomes 1.234.567,89.
    QTest::newRow("milhar") << "Total %n" << QVariantList{1234567.891} << "Total 1.234.567,89";
    // A placeholder without a value stays in the text as it is, and nothing is thrown.
    QTest::newRow("valor em falta") << "%s e %s" << QVariantList{"a"} << "a e %s";
    QTest::newRow("porcento solto") << "100% certo" << QVariantList{} << "100% certo";
    QTest::newRow("porcento no fim") << "valor %" << QVariantList{1} << "valor %";
    // The number is padded on the left to five characters: three spaces and 42.
    QTest::newRow("largura") << "[%5d]" << QVariantList{42} << "[   42]";
    // A value put into the text is not read as a pattern again, so its own %d survives.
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
    Gravador g;
    m().Erro(QStringLiteral("e"));
    m().Alertar(QStringLiteral("a"));
    m().Avisar(QStringLiteral("v"));
    m().Questionar(QStringLiteral("q"), QStringLiteral("Excluir"));
    // Checked first, since the lines below index the list; a failed QCOMPARE leaves the function.
    QCOMPARE(g.caixas.size(), 4);
    QCOMPARE(g.caixas[0].titulo, QStringLiteral("Ops!"));
    QCOMPARE(g.caixas[1].titulo, QStringLiteral("Atenção"));
    QCOMPARE(g.caixas[2].titulo, QStringLiteral("Aviso"));
    QCOMPARE(g.caixas[3].titulo, QStringLiteral("Excluir"));
    QCOMPARE(g.caixas[3].tipo, TMensagens::Tipo::Pergunta);
}

void TstMensagens::textoDeForaNuncaEhPadrao()
{
    // An error text from the server is shown exactly as it came.
    Gravador g;
    // Called without values, so the percent signs must come through untouched.
    m().Erro(QStringLiteral("Falha: 100% do lote %s %d"));
    QCOMPARE(g.caixas.at(0).texto, QStringLiteral("Falha: 100% do lote %s %d"));
}

void TstMensagens::abortarMostraEInterrompe()
{
    Gravador g;
    bool continuou = false;
    try {
        m().Abortar(QStringLiteral("Registro não localizado."));
        // Reached only if Abortar returns; it must show the box and then throw EAbort.
        continuou = true;
    } catch (const EAbort &) {
    }
    QVERIFY(!continuou);
    QCOMPARE(g.caixas.size(), 1);
    QCOMPARE(g.caixas.at(0).tipo, TMensagens::Tipo::Erro);
    QCOMPARE(g.caixas.at(0).texto, QStringLiteral("Registro não localizado."));
}

void TstMensagens::questionar()
{
    {
        // Each recorder has its own scope, so the first is gone before the second is installed.
        Gravador nao(false);
        QVERIFY(!m().Questionar(QStringLiteral("Deseja realmente excluir o registro?"), QStringLiteral("Excluir")));
    }
    {
        Gravador sim(true);
        QVERIFY(m().Questionar(QStringLiteral("Excluir %d registros?"), {3}, QStringLiteral("Excluir")));
        // The recorder gets the text with its values already filled in.
        QCOMPARE(sim.caixas.at(0).texto, QStringLiteral("Excluir 3 registros?"));
    }
}

void TstMensagens::caixaFechadaEhNao()
{
    // The real box: closing it without choosing answers No.
    QTimer::singleShot(50, [] {
        // Runs from the event loop of the open box, while Questionar is still waiting for its
        // answer.
        if (auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            caixa->reject();
    });
    QVERIFY(!m().Questionar(QStringLiteral("Deseja sair?"), QStringLiteral("Sair")));
}

QTEST_MAIN(TstMensagens)
#include "tst_mensagens.moc"
