#include "cargafinanceiro.h"

#include "gravacao.h"

#include <QVariantMap>

#include <utility>

namespace CargaFinanceiro {

namespace {

qint64 inserir(const char *tabela, const QVariantMap &valores)
{
    return Gravacao::inserirLinha(*Esquema::instancia().tabela(QString::fromLatin1(tabela)), valores);
}

qint64 grupo(const char *codigo, const char *descricao, int tipo, qint64 pai = 0)
{
    return inserir("TGRUPOCONTA", {{QStringLiteral("TCODIGO"), QString::fromLatin1(codigo)},
                                   {QStringLiteral("TDESCRICAO"), QString::fromUtf8(descricao)},
                                   {QStringLiteral("NTIPO"), tipo},
                                   {QStringLiteral("NCHGRUPOCONTAPAI"), pai ? QVariant(pai) : QVariant()}});
}

} // namespace

Cadastros executar()
{
    Cadastros c;
    const auto banco = [](const char *codigo, const char *nome) {
        return inserir("TBANCOS", {{QStringLiteral("TCODIGOBANCO"), QString::fromLatin1(codigo)},
                                   {QStringLiteral("TDESCRICAO"), QString::fromUtf8(nome)}});
    };
    const qint64 bb = banco("001", "Banco do Brasil");
    c.bancoCaixa = banco("104", "Caixa Econômica Federal");
    banco("237", "Bradesco");
    banco("341", "Itaú Unibanco");
    c.contaMovimento = inserir("TCONTABANCARIA", {{QStringLiteral("TDESCRICAO"), QStringLiteral("Conta movimento BB")},
                                                  {QStringLiteral("NBANCO"), bb},
                                                  {QStringLiteral("TAGENCIA"), QStringLiteral("1234-5")},
                                                  {QStringLiteral("TCC"), QStringLiteral("12345-6")},
                                                  {QStringLiteral("TTELEFONE"), QStringLiteral("(019)3232-1000")},
                                                  {QStringLiteral("NCHEQUEESPECIAL"), 5000.0},
                                                  {QStringLiteral("NDIA_VENCIMENTO_FATURA"), 10},
                                                  {QStringLiteral("NQTD_DIAS_FECHAMENTO_FATURA"), 10}});
    const auto operacao = [](const char *descricao, int tipo) {
        return inserir("TOPERACAOBANCARIA", {{QStringLiteral("TDESCRICAO"), QString::fromUtf8(descricao)},
                                             {QStringLiteral("NTIPO"), tipo},
                                             {QStringLiteral("NTIPOTAXA"), 1},
                                             {QStringLiteral("NTAXA"), 0.0}});
    };
    const qint64 credito = operacao("Crédito em conta", 1);
    const qint64 debito = operacao("Débito em conta", 2);

    // Kind 1 receivables, 2 payables; modality 0 cash ... 6 voucher.
    const auto tipo = [&](const char *descricao, int natureza, int modalidade) {
        return inserir("TTIPOSPAGAMENTO",
                       {{QStringLiteral("TDESCRICAO"), QString::fromUtf8(descricao)},
                        {QStringLiteral("NTIPO"), natureza},
                        {QStringLiteral("NMODALIDADE"), modalidade},
                        {QStringLiteral("NOPERACAOBANCARIA"), natureza == 1 ? credito : debito},
                        {QStringLiteral("NOPERACAOBANCARIA_ESTORNO"), natureza == 1 ? debito : credito},
                        {QStringLiteral("NCONTABANCARIA"), c.contaMovimento}});
    };
    c.dinheiro = tipo("Dinheiro", 1, 0);
    const qint64 cheque = tipo("Cheque", 1, 1);
    tipo("Cartão de crédito", 1, 2);
    tipo("Depósito bancário", 1, 3);
    const qint64 cobranca = tipo("Cobrança bancária", 1, 4);
    tipo("Pix", 1, 5);
    tipo("Voucher", 1, 6);
    c.boleto = tipo("Boleto bancário", 2, 4);
    tipo("Cheque próprio", 2, 1);

    const qint64 receitas = grupo("1", "Receitas", 1);
    c.receitasViagens = grupo("1.1", "Receitas de viagens", 1, receitas);
    grupo("1.2", "Vendas de produtos", 1, receitas);
    const qint64 despesas = grupo("2", "Despesas", 2);
    c.despesasVeiculos = grupo("2.1", "Despesas com veículos", 2, despesas);
    const qint64 administrativas = grupo("2.2", "Despesas administrativas", 2, despesas);
    grupo("2.2.1", "Aluguel", 2, administrativas);
    grupo("2.2.2", "Energia elétrica", 2, administrativas);

    inserir("TCONDICOES_PAGAMENTO", {{QStringLiteral("TDESCRICAO"), QStringLiteral("À vista")},
                                     {QStringLiteral("NTIPO_CONDICAO"), 1},
                                     {QStringLiteral("LAVISTA"), 1},
                                     {QStringLiteral("NCHTIPO_PAGAMENTO_AVISTA"), c.dinheiro}});
    const qint64 prazo = inserir("TCONDICOES_PAGAMENTO", {{QStringLiteral("TDESCRICAO"), QStringLiteral("30/60/90 dias")},
                                                          {QStringLiteral("NTIPO_CONDICAO"), 1},
                                                          {QStringLiteral("LAVISTA"), 0}});
    for (int i = 0; i < 3; ++i) {
        const qint64 linha = inserir("TPARCELAS_CONDICOES_PAGAMENTO", {{QStringLiteral("NCHCONDICAO_PAGAMENTO"), prazo},
                                                                       {QStringLiteral("NTIPO_VENCIMENTO"), 1},
                                                                       {QStringLiteral("NVENCIMENTO"), 30}});
        for (const auto &[aceito, padrao] : {std::pair(cobranca, 1), std::pair(cheque, 0)})
            inserir("TTIPOS_PAGAMENTO_CONDICAO", {{QStringLiteral("NCHPARCELA_CONDICAO_PAGAMENTO"), linha},
                                                   {QStringLiteral("NCHTIPO_PAGAMENTO"), aceito},
                                                   {QStringLiteral("LPADRAO"), padrao}});
    }
    return c;
}

} // namespace CargaFinanceiro
