/*
 * Turns a price rule into a base, a sale price, a discount and a total, and stores the sale price
 * and the total in TTABELA_PRECO_PRODUTO. The arithmetic lives in calcular, which touches no
 * database. Both writers, one for a single key and one for the rows still without a total, hand a
 * filter to gravarLinhas, which reads the matching rows, prices them and updates them.
 */
#include "precovenda.h"

#include "bancodados.h"
#include "esquema.h"

#include <QSqlQuery>

namespace PrecoVenda {

namespace {

constexpr int centavos = 2;

Dinheiro emCentavos(const Dinheiro &valor)
{
    return valor.arredondado(centavos, Arredondamento::MeioAfastandoDoZero);
}

// valor × percentual / 100 in cents. The product is cut at Dinheiro's four
// decimals first, which never moves it across the half cent that the
// rounding to cents then looks at.
Dinheiro percentualEmCentavos(const Dinheiro &valor, double percentual)
{
    return emCentavos(valor.percentual(Dinheiro::deDouble(percentual), Arredondamento::Truncar));
}

// The order is a contract: selecaoRegra selects these after CHAVE, so entry i is result column i +
// 1, and regraDaLinha relies on both positions. A new column belongs at the end, with its own line
// there.
const char *const colunasRegra[] = {"NTIPO_LUCRO",   "NLUCRO",         "NVALOR_COMPRA", "NVALOR_CUSTO",
                                    "NVALOR_VENDA_MANUAL", "NTIPO_DESCONTO", "NDESCONTO"};

const Tabela &tabelaPrecos()
{
    return Esquema::instancia().tabelaExigida(u"TTABELA_PRECO_PRODUTO");
}

// A column's value of the current row as a number, whatever kind of number
// the column keeps (a null is 0).
double numero(const QSqlQuery &q, int indice, const char *coluna)
{
    const QVariant v = q.value(indice);
    if (v.isNull())
        return 0;
    // The stored form depends on the column's declared type, so the conversion needs the schema
    // entry as well as the value.
    return BancoDados::doBanco(v, tabelaPrecos().coluna(QString::fromLatin1(coluna))->tipo).toDouble();
}

QString selecaoRegra()
{
    QStringList colunas;
    for (const char *c : colunasRegra)
        colunas.append(QLatin1String(c));
    return QStringLiteral("SELECT CHAVE, %1 FROM TTABELA_PRECO_PRODUTO").arg(colunas.join(QStringLiteral(", ")));
}

Regra regraDaLinha(const QSqlQuery &q)
{
    Regra r;
    r.tipoLucro = TTipoLucro(int(numero(q, 1, colunasRegra[0])));
    r.lucro = numero(q, 2, colunasRegra[1]);
    r.compra = Dinheiro::deDouble(numero(q, 3, colunasRegra[2]));
    r.custo = Dinheiro::deDouble(numero(q, 4, colunasRegra[3]));
    r.vendaManual = Dinheiro::deDouble(numero(q, 5, colunasRegra[4]));
    r.tipoDesconto = TTipoDesconto(int(numero(q, 6, colunasRegra[5])));
    r.desconto = numero(q, 7, colunasRegra[6]);
    return r;
}

void gravarLinhas(const QString &filtro, const QVariantMap &valores)
{
    BancoDados &banco = BancoDados::instancia();
    // The whole result is read and priced before the first UPDATE, so the table is not written
    // while the query is still walking it.
    QSqlQuery q = banco.executar(selecaoRegra() + u' ' + filtro + QStringLiteral(" ORDER BY CHAVE"), valores);
    QList<QPair<qint64, Preco>> precos;
    while (q.next())
        precos.append({q.value(0).toLongLong(), calcular(regraDaLinha(q))});
    const Tabela &t = tabelaPrecos();
    for (const auto &[chave, preco] : precos) {
        banco.executar(QStringLiteral("UPDATE TTABELA_PRECO_PRODUTO SET NVALOR_VENDA = :VENDA, NVALOR_TOTAL = :TOTAL "
                                      "WHERE CHAVE = :CHAVE"),
                       {{QStringLiteral("VENDA"), banco.paraBanco(preco.venda.paraDouble(), *t.coluna(u"NVALOR_VENDA"))},
                        {QStringLiteral("TOTAL"), banco.paraBanco(preco.total.paraDouble(), *t.coluna(u"NVALOR_TOTAL"))},
                        {QStringLiteral("CHAVE"), chave}});
    }
}

} // namespace

Preco calcular(const Regra &regra)
{
    // With a purchase value of 19.99, a profit of 35 % and a discount of 10 %: the profit 6.9965
    // becomes 7.00, the price 26.99, the discount 2.699 becomes 2.70 and the total 24.29.
    Preco p;
    switch (regra.tipoLucro) {
    case tlValorManual:
        p.base = emCentavos(regra.vendaManual);
        p.venda = p.base;
        break;
    case tlPercentualSobrePrecoCusto:
    case tlPercentualSobrePrecoCompra:
    default:
        // A profit type that matches no case is priced over the purchase value, like
        // tlPercentualSobrePrecoCompra.
        p.base = emCentavos(regra.tipoLucro == tlPercentualSobrePrecoCusto ? regra.custo : regra.compra);
        p.venda = p.base + percentualEmCentavos(p.base, regra.lucro);
        break;
    }
    // The percentage applies to the price already rounded to cents, not to the base.
    p.desconto = regra.tipoDesconto == tdescValorManual ? emCentavos(Dinheiro::deDouble(regra.desconto))
                                                        : percentualEmCentavos(p.venda, regra.desconto);
    // A discount larger than the price would sell at a negative price.
    if (p.venda >= Dinheiro() && p.desconto > p.venda)
        p.desconto = p.venda;
    p.total = p.venda - p.desconto;
    return p;
}

void gravar(qint64 chave)
{
    gravarLinhas(QStringLiteral("WHERE CHAVE = :CHAVE"), {{QStringLiteral("CHAVE"), chave}});
}

void completar()
{
    // A row leaves this filter once its total is written, so a later run skips it.
    gravarLinhas(QStringLiteral("WHERE NVALOR_TOTAL IS NULL"), {});
}

} // namespace PrecoVenda
