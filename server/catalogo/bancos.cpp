#include "areacatalogo.h"
#include "contasservidor.h"
#include "financeiro.h"
#include "pessoas.h"
#include "sqlrelatorios.h"

// Banks, the company's bank accounts (with the overdraft limit and, for a
// card account, its invoice's due day and closing days), bank operations,
// card operators with their installment options, card entries and the
// entries a card invoice gathered.

using namespace Declarar;
using SqlRelatorios::comColunas;

namespace {

using DireitosFinanceiro::permissao;

const char *const financeiro = "TPERMISSOES_FINANCEIRO";

const QString descricaoCompleta = ContasServidor::descricaoCompletaContaBancaria();

QList<Consulta> consultasBancos(const Direito &leitores)
{
    return {
        cadastro("TBD_Bancos", "TBANCOS"),
        consulta("TBD_Bancos.SQLListaBancos", "TBANCOS",
                 QStringLiteral("SELECT CHAVE, TDESCRICAO FROM TBANCOS ORDER BY TDESCRICAO, CHAVE"), leitores),
        pesquisaRegistro("TBD_Bancos.SQLPesquisa", "TBANCOS", "CHAVE, TCODIGOBANCO, TDESCRICAO"),
    };
}

QList<Consulta> consultasContasBancarias(const Direito &leitores)
{
    return {
        cadastro("TBD_ContasBancarias", "TCONTABANCARIA"),
        // ATIVA "T": only the active accounts.
        comColunas(consulta("TBD_ContasBancarias.SQLListaContasBancarias", "TCONTABANCARIA",
                            QStringLiteral("SELECT CB.CHAVE, CB.TDESCRICAO, %1 AS DESC_COMPLETA, CB.NDIA_VENCIMENTO_FATURA, "
                                           "CB.NQTD_DIAS_FECHAMENTO_FATURA FROM TCONTABANCARIA CB "
                                           "LEFT JOIN TBANCOS B ON B.CHAVE = CB.NBANCO "
                                           "WHERE COALESCE(:ATIVA, '') <> 'T' OR CB.LATIVA = 1 "
                                           "ORDER BY CB.TDESCRICAO, CB.CHAVE")
                                .arg(descricaoCompleta),
                            leitores),
                   {texto("DESC_COMPLETA", 255)}),
        // The chosen accounts (CONTAS; none given: all of them).
        comColunas(consulta("TBD_ContasBancarias.SQLDadosContasBancarias", "TCONTABANCARIA",
                            QStringLiteral("SELECT CB.CHAVE, CB.TDESCRICAO AS CONTABANCARIA, B.TDESCRICAO AS NOMEBANCO, "
                                           "CB.TAGENCIA AS AGENCIA, CB.TCC AS CC, CB.NBANCO AS CHAVE_BANCO, "
                                           "%1 AS DESC_COMPLETA FROM TCONTABANCARIA CB "
                                           "LEFT JOIN TBANCOS B ON B.CHAVE = CB.NBANCO "
                                           "WHERE %2 AND (COALESCE(:ATIVA, '') <> 'T' OR CB.LATIVA = 1) "
                                           "ORDER BY CB.TDESCRICAO, CB.CHAVE")
                                .arg(descricaoCompleta, naListaDeChaves("CONTAS", QStringLiteral("CB.CHAVE"))),
                            leitores),
                   {texto("CONTABANCARIA", 100), texto("NOMEBANCO", 100), texto("AGENCIA", 20), texto("CC", 30),
                    inteiro("CHAVE_BANCO"), texto("DESC_COMPLETA", 255)}),
        // The overdraft of one account, or of every active one for 0.
        consulta("TBD_ContasBancarias.SQLValorChequeEspecial", "TCONTABANCARIA",
                 QStringLiteral("SELECT COALESCE(SUM(NCHEQUEESPECIAL), 0) AS NCHEQUEESPECIAL FROM TCONTABANCARIA "
                                "WHERE (COALESCE(:CONTA_BANCARIA, 0) = 0 AND LATIVA = 1) OR CHAVE = :CONTA_BANCARIA"),
                 leitores),
        pesquisaRegistro("TBD_ContasBancarias.SQLPesquisa", "TCONTABANCARIA",
                         "CHAVE, TDESCRICAO, NBANCO, TAGENCIA, TCC, TTELEFONE"),
    };
}

QList<Consulta> consultasOperacoes(const Direito &leitores)
{
    return {
        cadastro("TBD_OperacoesBancarias", "TOPERACAOBANCARIA"),
        // TIPO: the kinds listed ("1", "2", "0" for none); none given: all.
        consulta("TBD_OperacoesBancarias.SQLListaOperacoesBancarias", "TOPERACAOBANCARIA",
                 QStringLiteral("SELECT CHAVE, TDESCRICAO, NTIPO FROM TOPERACAOBANCARIA WHERE %1 "
                                "ORDER BY TDESCRICAO, CHAVE")
                     .arg(naListaDeChaves("TIPO", QStringLiteral("NTIPO"))),
                 leitores),
        pesquisaRegistro("TBD_OperacoesBancarias.SQLPesquisa", "TOPERACAOBANCARIA", "CHAVE, TDESCRICAO, NTIPO"),
    };
}

QList<Consulta> consultasCartoes(const Direito &leitores)
{
    return {
        cadastro("TBD_OperadorasCartao", "TOPERADORAS_CARTAO"),
        consulta("TBD_OperadorasCartao.SQLListaOperadorasCartao", "TOPERADORAS_CARTAO",
                 QStringLiteral("SELECT CHAVE, TDESCRICAO FROM TOPERADORAS_CARTAO WHERE LATIVO = 1 "
                                "ORDER BY TDESCRICAO, CHAVE"),
                 leitores),
        // The installment options of an operator; their order gives the count.
        consulta("TBD_ParcelasOperadoraCartao.SQLCadastro", "TPARCELAS_OPERADORA_CARTAO",
                 QStringLiteral("SELECT {COLUNAS} FROM TPARCELAS_OPERADORA_CARTAO WHERE CHAVE = COALESCE(:CHAVE, CHAVE) "
                                "AND NCHOPERADORA_CARTAO = COALESCE(:OPERADORA, NCHOPERADORA_CARTAO) ORDER BY CHAVE"),
                 Direito::daTabela(Operacao::Ver)),
    };
}

AreaCatalogo declararBancos()
{
    AreaCatalogo a;
    const Direito quitar = DireitosFinanceiro::quitar();
    const Direito cartoes = permissao("LPAGAMENTOS_CARTAO");
    const Direito operadoras = permissao("LOPERCARTAO_CADASTRAR") | permissao("LOPERCARTAO_ALTERAR");
    a.tabelas = {
        tabela("TBANCOS", {texto("TCODIGOBANCO", 10), texto("TDESCRICAO", 100)},
               DireitosTabela::unico(financeiro, "LBANCOS_ACESSAR")),
        // NDIA_VENCIMENTO_FATURA and NQTD_DIAS_FECHAMENTO_FATURA: the invoice
        // of a card account falls due on that day and closes that many days
        // before.
        tabela("TCONTABANCARIA",
               {texto("TDESCRICAO", 100), texto("TAGENCIA", 20), texto("TCC", 30), texto("TTELEFONE", 20),
                comPadrao(logico("LATIVA"), 1), referencia("NBANCO", "TBANCOS"), dinheiro("NCHEQUEESPECIAL"),
                inteiro("NDIA_VENCIMENTO_FATURA"), inteiro("NQTD_DIAS_FECHAMENTO_FATURA")},
               DireitosTabela::unico(financeiro, "LCONTASBANCARIAS_ACESSAR")),
        // NTIPO 1 credit, 2 debit; NTIPOTAXA 1 percentage, 2 amount.
        tabela("TOPERACAOBANCARIA",
               {texto("TDESCRICAO", 100), inteiro("NTIPO"), comPadrao(inteiro("NTIPOTAXA"), 1), real("NTAXA")},
               DireitosTabela::unico(financeiro, "LOPERACOESBANCARIAS_ACESSAR")),
        tabela("TOPERADORAS_CARTAO",
               {texto("TDESCRICAO", 100), referencia("NCHFORNECEDOR", "TENTIDADES"), inteiro("NDIAPAGAMENTO"),
                logico("LDEBITO"), comPadrao(logico("LATIVO"), 1), referencia("NCHTIPO_PAGAMENTO", "TTIPOSPAGAMENTO"),
                real("NTAXA_DEBITO_OPERADORA")},
               DireitosTabela::formulario(financeiro, "LOPERCARTAO")),
        tabela("TPARCELAS_OPERADORA_CARTAO",
               {dependente("NCHOPERADORA_CARTAO", "TOPERADORAS_CARTAO"), real("NTAXA_OPERADORA"), real("NTAXA_JUROS"),
                dinheiro("NVALOR_MINIMO_PARCELA")},
               {permissao("LOPERCARTAO_ACESSAR") | quitar, operadoras, operadoras, operadoras}),
        // One row per card installment; NTIPO 1 receivable, 2 payable, 3 a
        // receipt not yet split. Settlements write them.
        // The card entries' list filters a period on one of three dates.
        comIndices(tabela("TPAGAMENTOSCARTAO",
               {referencia("NCONTABANCARIA", "TCONTABANCARIA"), inteiro("NPARCELAS"), inteiro("NPARCELA"),
                logico("LDEBITO"), dinheiro("NVALORPARCELA"), dataHora("DTLANCAMENTO"), dataHora("DTPREVISTADEBITO"),
                dataHora("DTDEBITO"), inteiro("NCHPAGAMENTO"), logico("LEFETIVADO"), inteiro("NTIPO"),
                referencia("NCHOPERADORA_CARTAO", "TOPERADORAS_CARTAO"), real("NTAXA_OPERADORA"), real("NTAXA_JUROS"),
                referencia("NOPERACAOBANCARIA", "TOPERACAOBANCARIA"),
                referencia("NOPERACAOBANCARIA_ESTORNO", "TOPERACAOBANCARIA"), referencia("NCHEMPRESA", "TEMPRESAS")},
               {cartoes | quitar, cartoes | quitar, cartoes | quitar, cartoes}),
                   {QStringLiteral("DTLANCAMENTO"), QStringLiteral("DTDEBITO"), QStringLiteral("DTPREVISTADEBITO, CHAVE")}),
        // The payable that a card's invoice became, and each card entry in it.
        tabela("TLANCAMENTOS_FATURACARTAO",
               {referencia("NCHCONTA", "TCONTASPAGAR"), referencia("NCHPAGAMENTO_CARTAO", "TPAGAMENTOSCARTAO")},
               DireitosTabela::todas(cartoes)),
    };
    a.classes = {{QStringLiteral("TBD_Bancos"), QStringLiteral("TBANCOS")},
                 {QStringLiteral("TBD_ContasBancarias"), QStringLiteral("TCONTABANCARIA")},
                 {QStringLiteral("TBD_OperacoesBancarias"), QStringLiteral("TOPERACAOBANCARIA")},
                 {QStringLiteral("TBD_OperadorasCartao"), QStringLiteral("TOPERADORAS_CARTAO")},
                 {QStringLiteral("TBD_ParcelasOperadoraCartao"), QStringLiteral("TPARCELAS_OPERADORA_CARTAO")},
                 {QStringLiteral("TBD_LancamentosCartao"), QStringLiteral("TPAGAMENTOSCARTAO")},
                 {QStringLiteral("TBD_LancamentosFaturaCartao"), QStringLiteral("TLANCAMENTOS_FATURACARTAO")}};
    // The lists are read by the forms that offer a choice of them: the
    // accounts and their payments, the payment types, cheques and cards,
    // the people registry (a person's bank) and the settings.
    const Direito formularios = Direito::daTabela(Operacao::Ver) | DireitosFinanceiro::contas() | quitar
                                | permissao("LTIPOSPAG_ACESSAR") | permissao("LCHEQUES_ACESSAR") | cartoes
                                | permissao("LMOVIMENTACOES_BANCARIAS")
                                | Direito::permissao("TPERMISSOES_CONFIG", "LCONFIG_ACESSAR");
    a.consultas = consultasBancos(formularios | DireitosPessoas::verPessoas() | permissao("LCONTASBANCARIAS_ACESSAR"))
                  + consultasContasBancarias(formularios) + consultasOperacoes(formularios)
                  + consultasCartoes(formularios | permissao("LOPERCARTAO_ACESSAR"));
    return a;
}

const AreaCatalogo::Registro registro("bancos", declararBancos);

} // namespace
