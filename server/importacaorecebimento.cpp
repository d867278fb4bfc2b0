/*
 * Turns a supplier's NF-e text into a goods receipt in two steps that share only the Recebimento
 * value. ler parses and checks the text without touching the database; gravar then matches the
 * issuer and each item to registered rows and writes one header row followed by its item rows. The
 * matching is finished before the first insert, so a refusal leaves no partial receipt behind. No
 * transaction is opened here.
 */
#include "importacaorecebimento.h"

#include "anexosservidor.h"
#include "bancodados.h"
#include "esquema.h"
#include "gravacao.h"

#include "nfe.h"
#include "nfer.h"
#include "rotinastexto.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSqlQuery>

#include <exception>

namespace ImportacaoRecebimento {

namespace {

// Answers the first column of the first row, with 0 standing for "no row", which callers test as
// false. Where several rows match, the ORDER BY CHAVE of the query decides: the lowest key wins.
qint64 chaveDe(const QString &sql, const QVariantMap &parametros)
{
    QSqlQuery q = BancoDados::instancia().executar(sql, parametros);
    return q.next() ? q.value(0).toLongLong() : 0;
}

// An SQL expression that removes dots, slashes and dashes, so a stored 12.345.678/0001-95 equals
// the bare 12345678000195. The column name is pasted into the SQL, so it must be a constant of the
// code.
QString semMascara(const char *coluna)
{
    return QStringLiteral("REPLACE(REPLACE(REPLACE(%1, '.', ''), '/', ''), '-', '')").arg(QLatin1String(coluna));
}

// The barcode is tried first and for any supplier; the supplier's own code means something only
// together with that supplier, hence the second condition. A barcode with anything but digits,
// such as "SEM GTIN", goes straight to the code. 0 when neither finds a product.
qint64 produto(const Item &item, qint64 fornecedor)
{
    const QString barras = item.codigoBarras.trimmed();
    if (!barras.isEmpty() && SomenteNumeros(barras) == barras) {
        if (const qint64 p = chaveDe(QStringLiteral("SELECT CHAVE FROM TPRODUTOS WHERE TCODIGO_BARRAS = :B ORDER BY CHAVE"),
                                     {{QStringLiteral("B"), barras}}))
            return p;
    }
    return chaveDe(QStringLiteral("SELECT CHAVE FROM TPRODUTOS WHERE TCODIGO_PRODUTO = :C AND NCHFORNECEDOR = :F "
                                  "ORDER BY CHAVE"),
                   {{QStringLiteral("C"), item.codigo.trimmed()}, {QStringLiteral("F"), fornecedor}});
}

} // namespace

std::optional<Recebimento> ler(const QString &xml)
{
    // The limit is compared with UTF-8 bytes, not QString's 16-bit units: "ção" counts 5, not 3.
    // Checking first spares an oversized text the search and the parsing below.
    if (xml.toUtf8().size() > AnexosServidor::limite())
        return std::nullopt;
    // Matches anywhere in the text, in any case and with white space after "<!", so the words
    // inside an XML comment or CDATA refuse the document as well.
    static const QRegularExpression declaracao(QStringLiteral("<!\\s*(DOCTYPE|ENTITY)"),
                                               QRegularExpression::CaseInsensitiveOption);
    if (xml.contains(declaracao))
        return std::nullopt;
    TNFe nfe;
    try {
        SetXMLString(nfe, xml);
    } catch (const std::exception &) {
        return std::nullopt;
    }
    Recebimento r;
    r.cnpjEmitente = SomenteNumeros(nfe.Emit.CNPJCPF);
    r.nomeEmitente = nfe.Emit.xNome;
    r.numero = nfe.Ide.nNF;
    r.modelo = nfe.Ide.modelo;
    r.serie = nfe.Ide.serie;
    // The braces fill Item by position: the first four values are all strings, and swapping two of
    // them or reordering the struct would still compile.
    for (int i = 0; i < nfe.Det.Count(); ++i) {
        const TProd &p = nfe.Det.Items(i).Prod;
        r.itens.append({p.cProd, p.cEAN, p.xProd, p.uCom, p.qCom.toDouble(), Dinheiro::deDouble(p.vUnCom),
                        Dinheiro::deUnidades(p.vDesc.raw())});
    }
    // Text can pass the reader and still be no usable invoice. gravar needs the CNPJ to find the
    // supplier, and without items it would write a header alone.
    if (r.cnpjEmitente.isEmpty() || r.itens.isEmpty())
        return std::nullopt;
    return r;
}

qint64 gravar(const Recebimento &recebimento, qint64 empresa)
{
    const qint64 fornecedor = chaveDe(QStringLiteral("SELECT CHAVE FROM TENTIDADES WHERE %1 = :CNPJ ORDER BY CHAVE")
                                          .arg(semMascara("TCPF_CNPJ")),
                                      {{QStringLiteral("CNPJ"), recebimento.cnpjEmitente}});
    if (fornecedor == 0)
        return 0;
    // The number alone does not identify an invoice: number 10 of series 1 and number 10 of series
    // 2 are both accepted. The company is not compared, so an invoice already received for one
    // company also answers 0 for another.
    if (chaveDe(QStringLiteral("SELECT CHAVE FROM TRECEBIMENTO_PRODUTOS WHERE NCHFORNECEDOR = :F AND "
                               "NNUMERO_NOTA_FISCAL = :N AND NMODELO_NOTA_FISCAL = :M AND NSERIE_NOTA_FISCAL = :S"),
                {{QStringLiteral("F"), fornecedor},
                 {QStringLiteral("N"), recebimento.numero},
                 {QStringLiteral("M"), recebimento.modelo},
                 {QStringLiteral("S"), recebimento.serie}}))
        return 0;
    // Filled in step with recebimento.itens, so produtos[i] is the product of item i when the rows
    // are written. One unknown product refuses the whole invoice.
    QList<qint64> produtos;
    for (const Item &item : recebimento.itens) {
        const qint64 p = produto(item, fornecedor);
        if (p == 0)
            return 0;
        produtos.append(p);
    }
    const Esquema &esquema = Esquema::instancia();
    const QString nome = QStringLiteral("SELECT TDESCRICAO FROM TENTIDADES WHERE CHAVE = :F");
    QSqlQuery q = BancoDados::instancia().executar(nome, {{QStringLiteral("F"), fornecedor}});
    const QString descricao = q.next() ? q.value(0).toString() : recebimento.nomeEmitente;
    // The receipt is dated with the server's clock at import, not with the invoice's date.
    QVariantMap cabecalho{{QStringLiteral("NCHFORNECEDOR"), fornecedor},
                          {QStringLiteral("TDESCRICAO"), descricao.left(100)},
                          {QStringLiteral("DDHRECEBIMENTO"), QDateTime::currentDateTime()},
                          {QStringLiteral("NNUMERO_NOTA_FISCAL"), recebimento.numero},
                          {QStringLiteral("NMODELO_NOTA_FISCAL"), recebimento.modelo},
                          {QStringLiteral("NSERIE_NOTA_FISCAL"), recebimento.serie},
                          {QStringLiteral("NTIPO_DESCONTO"), 0},
                          {QStringLiteral("NPERC_DESCONTO"), 0.0},
                          {QStringLiteral("LRECEBIMENTO_FINALIZADO"), 0},
                          {QStringLiteral("LLANCADA"), 0}};
    // A company of 0 or less leaves the column out of the insert.
    if (empresa > 0)
        cabecalho.insert(QStringLiteral("NCHEMPRESA"), empresa);
    // The header goes first because each item row carries its key.
    const qint64 chave = Gravacao::inserirLinha(esquema.tabelaExigida(u"TRECEBIMENTO_PRODUTOS"), cabecalho);
    const Tabela &itens = esquema.tabelaExigida(u"TITENS_RECEBIMENTO_PRODUTOS");
    for (qsizetype i = 0; i < recebimento.itens.size(); ++i) {
        const Item &item = recebimento.itens[i];
        QVariantMap linha{{QStringLiteral("NCHRECEBIMENTO_PRODUTOS"), chave},
                          {QStringLiteral("NCHPRODUTO"), produtos[i]},
                          {QStringLiteral("TCODIGO_PRODUTO"), item.codigo.left(60)},
                          {QStringLiteral("TDESCRICAO"), item.descricao.left(120)},
                          {QStringLiteral("NQUANTIDADE"), item.quantidade},
                          {QStringLiteral("NVALOR_UNITARIO"), item.valorUnitario.paraDouble()},
                          {QStringLiteral("NVALOR_DESCONTO"), item.desconto.paraDouble()},
                          {QStringLiteral("TUNIDADE_MEDIDA"), item.unidade.left(6)}};
        // The unit is looked up by its whole text although the row keeps only six characters of
        // it. An unknown unit does not stop the import: the row then has the text without a key.
        if (const qint64 unidade = chaveDe(QStringLiteral("SELECT CHAVE FROM TUNIDADES_MEDIDA WHERE TUNIDADE = :U "
                                                          "ORDER BY CHAVE"),
                                           {{QStringLiteral("U"), item.unidade}}))
            linha.insert(QStringLiteral("NCHUNIDADE_MEDIDA"), unidade);
        Gravacao::inserirLinha(itens, linha);
    }
    return chave;
}

} // namespace ImportacaoRecebimento
