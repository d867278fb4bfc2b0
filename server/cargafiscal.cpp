#include "cargafiscal.h"

#include "bancodados.h"
#include "gravacao.h"

#include <QDateTime>

namespace CargaFiscal {

namespace {

qint64 inserir(const char *tabela, const QVariantMap &valores)
{
    return Gravacao::inserirLinha(*Esquema::instancia().tabela(QString::fromLatin1(tabela)), valores);
}

QList<qint64> chaves(const QString &sql, const QVariantMap &valores = {})
{
    QList<qint64> lista;
    QSqlQuery q = BancoDados::instancia().executar(sql, valores);
    while (q.next())
        lista.append(q.value(0).toLongLong());
    return lista;
}

struct Codigo
{
    const char *codigo;
    const char *descricao;
};

} // namespace

void executar(qint64 empresa)
{
    const Codigo cfops[] = {
        {"1102", "Compra para comercialização"},
        {"2102", "Compra para comercialização (de fora do estado)"},
        {"1202", "Devolução de venda de mercadoria adquirida ou recebida de terceiros"},
        {"5102", "Venda de mercadoria adquirida ou recebida de terceiros"},
        {"5405", "Venda de mercadoria com ST, na condição de contribuinte substituído"},
        {"6102", "Venda de mercadoria adquirida ou recebida de terceiros (para fora do estado)"},
    };
    QHash<QByteArray, qint64> cfop;
    for (const Codigo &c : cfops)
        cfop.insert(c.codigo, inserir("TCFOP", {{QStringLiteral("TCFOP"), QString::fromLatin1(c.codigo)},
                                                {QStringLiteral("TDESCRICAO"), QString::fromUtf8(c.descricao)}}));
    const Codigo ncms[] = {
        {"96081000", "Canetas esferográficas"},
        {"48202000", "Cadernos"},
        {"48025610", "Papel de escrita em folhas, formato A4"},
        {"84721000", "Duplicadores e grampeadores de escritório"},
    };
    QList<qint64> ncm;
    for (const Codigo &c : ncms)
        ncm.append(inserir("TNCM", {{QStringLiteral("TNCM"), QString::fromLatin1(c.codigo)},
                                    {QStringLiteral("TDESCRICAO"), QString::fromUtf8(c.descricao)}}));
    const QList<qint64> produtos = chaves(QStringLiteral("SELECT CHAVE FROM TPRODUTOS ORDER BY CHAVE"));
    for (int i = 0; i < produtos.size(); ++i)
        BancoDados::instancia().executar(QStringLiteral("UPDATE TPRODUTOS SET NCHNCM = :NCM WHERE CHAVE = :CHAVE"),
                                         {{QStringLiteral("NCM"), ncm.value(qMin(i, int(ncm.size()) - 1))},
                                          {QStringLiteral("CHAVE"), produtos[i]}});

    inserir("TOPERACOES_FISCAIS", {{QStringLiteral("NORIGEM_MERCADORIA"), 0},
                                   {QStringLiteral("NCHCFOP_ENTRADA"), cfop.value("1102")},
                                   {QStringLiteral("NCHCFOP_SAIDA"), cfop.value("5102")},
                                   {QStringLiteral("NCST_ICMS_ENTRADA"), 0},
                                   {QStringLiteral("NCST_ICMS_SAIDA"), 0},
                                   {QStringLiteral("NCSOSN_ENTRADA"), 101},
                                   {QStringLiteral("NCSOSN_SAIDA"), 102}});
    inserir("TOPERACOES_FISCAIS", {{QStringLiteral("NORIGEM_MERCADORIA"), 0},
                                   {QStringLiteral("NCHCFOP_ENTRADA"), cfop.value("2102")},
                                   {QStringLiteral("NCHCFOP_SAIDA"), cfop.value("5405")},
                                   {QStringLiteral("NCST_ICMS_ENTRADA"), 10},
                                   {QStringLiteral("NCST_ICMS_SAIDA"), 60},
                                   {QStringLiteral("NCSOSN_ENTRADA"), 201},
                                   {QStringLiteral("NCSOSN_SAIDA"), 500}});

    const qint64 estado = chaves(QStringLiteral("SELECT NCHESTADO FROM TEMPRESAS WHERE CHAVE = :EMPRESA"),
                                 {{QStringLiteral("EMPRESA"), empresa}})
                              .value(0);
    const qint64 unidade = chaves(QStringLiteral("SELECT CHAVE FROM TUNIDADES_MEDIDA ORDER BY CHAVE")).value(0);
    if (produtos.size() < 2 || estado == 0)
        return;
    inserir("TALIQUOTAS_ESTADUAIS_PRODUTOS", {{QStringLiteral("NCHPRODUTO"), produtos[0]},
                                              {QStringLiteral("NCHESTADO"), estado},
                                              {QStringLiteral("NDETERMINACAO_BASE_ICMS"), 3},
                                              {QStringLiteral("NDETERMINACAO_BASE_ICMS_ST"), 4},
                                              {QStringLiteral("NALIQUOTA_ICMS"), 18.0},
                                              {QStringLiteral("NMVA_ICMS"), 40.0}});

    const qint64 nota = inserir(
        "TNOTAS_FISCAIS",
        {{QStringLiteral("NCHEMPRESA"), empresa}, {QStringLiteral("NTIPO_NOTA_FISCAL"), 1},
         {QStringLiteral("NMODELO"), 55}, {QStringLiteral("NSERIE"), 1}, {QStringLiteral("NNUMERO"), 1},
         {QStringLiteral("TNATUREZA_OPERACAO"), QStringLiteral("Venda de mercadoria")},
         {QStringLiteral("NTIPO_EMISSAO"), 1}, {QStringLiteral("NFINALIDADE"), 1}, {QStringLiteral("NCHESTADO"), estado},
         {QStringLiteral("TEMIT_NOME"), QStringLiteral("Orvik Demonstração Comércio Ltda")},
         {QStringLiteral("TEMIT_CNPJ"), QStringLiteral("12.345.678/0001-95")},
         {QStringLiteral("NVALOR_TOTAL_PRODUTOS"), 66.5}, {QStringLiteral("NVALOR_TOTAL"), 66.5}});
    struct Item
    {
        qint64 produto;
        const char *codigo;
        const char *descricao;
        double quantidade;
        double unitario;
    };
    const Item itens[] = {{produtos[0], "CAN-001", "Caneta esferográfica azul", 10, 3.00},
                          {produtos[1], "CAD-200", "Caderno universitário 200 folhas – capa dura", 2, 18.25}};
    int numero = 0;
    for (const Item &item : itens) {
        inserir("TITENS_NOTA_FISCAL",
                {{QStringLiteral("NCHNOTA_FISCAL"), nota}, {QStringLiteral("NITEM"), ++numero},
                 {QStringLiteral("NCHPRODUTO"), item.produto},
                 {QStringLiteral("TCODIGO_PRODUTO"), QString::fromLatin1(item.codigo)},
                 {QStringLiteral("TDESCRICAO"), QString::fromUtf8(item.descricao)},
                 {QStringLiteral("NCHNCM"), ncm.value(numero - 1)}, {QStringLiteral("NCHCFOP"), cfop.value("5102")},
                 {QStringLiteral("NORIGEM_MERCADORIA"), 0}, {QStringLiteral("NCST_ICMS"), 0},
                 {QStringLiteral("NCSOSN"), 102}, {QStringLiteral("NQUANTIDADE"), item.quantidade},
                 {QStringLiteral("NVALOR_UNITARIO"), item.unitario}, {QStringLiteral("NCHUNIDADE_MEDIDA"), unidade},
                 {QStringLiteral("NDETERMINACAO_BASE_ICMS"), 3}, {QStringLiteral("NDETERMINACAO_BASE_ICMS_ST"), 4},
                 {QStringLiteral("NVALOR_TOTAL"), item.quantidade * item.unitario}});
    }
}

} // namespace CargaFiscal
