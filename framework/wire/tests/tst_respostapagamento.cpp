/*
 * Checks RespostaPagamento::ler and escrever against one JSON text of four parts, in the order
 * CONDICAO, PARCELA, CARTOES, CHEQUES. A complete text is read and written back, then a payment
 * built in memory goes the other way to show how cards follow installment numbers. Refusals are
 * table driven: textoRecusado_data supplies each bad text with the exact message that
 * textoRecusado expects.
 */
#include "respostapagamento.h"

#include <QTest>

namespace {

// The condition of a 100,50 document paid in two installments, the second
// by card: the text as it crosses a module record and reaches the server.
const QByteArray pagamento =
    R"({"CONDICAO":[{"CHAVE":[0,0],"NCHCONDICAO_PAGAMENTO":[0,0],"LAVISTA":[7,0],"NVALOR":[2,0]},[[0,3,0,100.5]]],)"
    R"("PARCELA":[{"NPARCELA":[0,0],"NVALOR":[2,0],"DDATA_VENCIMENTO":[3,0]},)"
    R"([[1,50.25,"10/04/2024"],[2,50.25,"10/05/2024"]]],)"
    R"("CARTOES":[null,[{"NCHOPERADORA_CARTAO":[0,0],"NPARCELAS":[0,0]},[[4,3]]]],)"
    R"("CHEQUES":[null,null]})";

} // namespace

class TstRespostaPagamento final : public QObject
{
    Q_OBJECT

private slots:
    void idaEVolta();
    void parcelasForaDeOrdem();
    void textoRecusado_data();
    void textoRecusado();
};

// Read and written again, the text comes back byte for byte.
void TstRespostaPagamento::idaEVolta()
{
    QString erro;
    const auto lida = RespostaPagamento::ler(pagamento, &erro);
    // QVERIFY2 leaves the test when ler answers nothing, so the lines below may dereference the
    // result.
    QVERIFY2(lida, qPrintable(erro));
    QCOMPARE(lida->parcelas.linhas.size(), 2);
    QCOMPARE(lida->cartoes.size(), 2);
    QVERIFY(!lida->cartoes[0]);
    QCOMPARE(lida->cartoes[1]->linhas, (QList<QVariantList>{{4, 3}}));
    QVERIFY(!lida->cheques.value(0) && !lida->cheques.value(1));
    QCOMPARE(lida->escrever(), pagamento);
}

// Each card belongs to the installment of its number, whatever the rows'
// order; a card with no row counts as none.
void TstRespostaPagamento::parcelasForaDeOrdem()
{
    RespostaPagamento r;
    r.parcelas.campos = {{QStringLiteral("NPARCELA"), tdpInteger, 0}};
    // cartoes runs parallel to these rows: index 0 goes with installment 2, index 1 with
    // installment 1. The text is ordered by number instead, so the card of installment 1 is
    // written first and the other becomes null.
    r.parcelas.linhas = {{2}, {1}};
    ConjuntoDados cartao;
    cartao.campos = {{QStringLiteral("NPARCELAS"), tdpInteger, 0}};
    cartao.linhas = {{6}};
    ConjuntoDados semLinha = cartao;
    semLinha.linhas.clear();
    r.cartoes = {semLinha, cartao};
    const QByteArray texto = r.escrever();
    QVERIFY2(texto.contains(R"("CARTOES":[[{"NPARCELAS":[0,0]},[[6]]],null])"), texto.constData());
    const auto lida = RespostaPagamento::ler(texto, nullptr);
    QVERIFY(lida);
    // Reading maps the cards back to row order, 2 then 1, so the card is at index 1 again.
    QVERIFY(!lida->cartoes[0]);
    QCOMPARE(lida->cartoes[1]->linhas, cartao.linhas);
}

void TstRespostaPagamento::textoRecusado_data()
{
    QTest::addColumn<QByteArray>("texto");
    QTest::addColumn<QString>("erro");
    QTest::newRow("não é JSON") << QByteArray("CONDICAO") << "Os dados do pagamento não são um objeto JSON.";
    // The three names present are in the right order, so only the count can cause the refusal.
    QTest::newRow("três partes") << QByteArray(R"({"CONDICAO":[{},[]],"PARCELA":[{},[]],"CARTOES":[]})")
                                 << "Os dados do pagamento devem ter quatro partes.";
    // All four parts are there with the first two swapped; the message counts parts from 1.
    QTest::newRow("fora de ordem")
        << QByteArray(R"({"PARCELA":[{},[]],"CONDICAO":[{},[]],"CARTOES":[],"CHEQUES":[]})")
        << "A parte 1 dos dados do pagamento deveria ser \"CONDICAO\".";
    // One installment needs one element in each list. CHEQUES has it, which leaves CARTOES as the
    // only mismatch.
    QTest::newRow("cartões a menos")
        << QByteArray(R"({"CONDICAO":[{},[]],"PARCELA":[{"NPARCELA":[0,0]},[[1]]],"CARTOES":[],"CHEQUES":[null]})")
        << "\"CARTOES\" deve ter um elemento por parcela.";
}

void TstRespostaPagamento::textoRecusado()
{
    QFETCH(QByteArray, texto);
    QFETCH(QString, erro);
    QString motivo;
    QVERIFY(!RespostaPagamento::ler(texto, &motivo));
    QCOMPARE(motivo, erro);
}

QTEST_GUILESS_MAIN(TstRespostaPagamento)
#include "tst_respostapagamento.moc"
