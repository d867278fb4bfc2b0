#include "sorteio.h"

#include <QTest>

// The raffle draws among the participants who received tickets, each with
// the same chance, and draws nobody when none did.
class TstSorteio final : public QObject
{
    Q_OBJECT

private slots:
    void semElegiveisNinguemGanha_data();
    void semElegiveisNinguemGanha();
    void umSoElegivelSempreGanha();
    void chancesIguaisEntreOsElegiveis();
};

void TstSorteio::semElegiveisNinguemGanha_data()
{
    QTest::addColumn<QList<int>>("entregues");
    QTest::newRow("lista vazia") << QList<int>{};
    QTest::newRow("ninguém recebeu") << QList<int>{0, 0, 0};
}

void TstSorteio::semElegiveisNinguemGanha()
{
    QFETCH(QList<int>, entregues);
    QRandomGenerator gerador(7);
    QCOMPARE(SortearParticipante(entregues, gerador), std::nullopt);
}

void TstSorteio::umSoElegivelSempreGanha()
{
    QRandomGenerator gerador(11);
    for (int i = 0; i < 200; ++i)
        QCOMPARE(SortearParticipante({0, 0, 4, 0}, gerador), std::optional<qsizetype>(2));
}

// Ticket counts do not weigh: C with 2 and D with 5 win about as often,
// those without tickets never.
void TstSorteio::chancesIguaisEntreOsElegiveis()
{
    QRandomGenerator gerador(2026);
    QList<int> vitorias(4, 0);
    const int sorteios = 10000;
    for (int i = 0; i < sorteios; ++i)
        ++vitorias[SortearParticipante({0, 0, 2, 5}, gerador).value()];
    QCOMPARE(vitorias.at(0), 0);
    QCOMPARE(vitorias.at(1), 0);
    QVERIFY2(vitorias.at(2) > 4700 && vitorias.at(2) < 5300, qPrintable(QString::number(vitorias.at(2))));
    QCOMPARE(vitorias.at(2) + vitorias.at(3), sorteios);
}

QTEST_APPLESS_MAIN(TstSorteio)

#include "tst_sorteio.moc"
