#include "financeiro.h"

#include "areacatalogo.h"
#include "bancodados.h"
#include "cartoesservidor.h"
#include "comissoes.h"
#include "dinheirobanco.h"
#include "dinheiroservidor.h"
#include "errorequisicao.h"
#include "gravacao.h"
#include "multas.h"
#include "pessoas.h"
#include "sqlrelatorios.h"

// Receivables and payables with their payments, account groups, payment
// types, cost centres and their apportionment, cheques, commission bands,
// commission closings and one-off commissions. Amounts are money columns
// (dinheirobanco.h). Banks and cards are in bancos.cpp, currencies and
// payment conditions in moedascondicoes.cpp.

using namespace Declarar;
using namespace SqlRelatorios;

namespace DireitosFinanceiro {

Direito permissao(const char *coluna)
{
    return Direito::permissao("TPERMISSOES_FINANCEIRO", coluna);
}

Direito contas()
{
    return permissao("LCONTASREC_ACESSAR") | permissao("LCONTASPAG_ACESSAR");
}

Direito quitar()
{
    return permissao("LCONTASREC_QUITAR") | permissao("LCONTASPAG_QUITAR");
}

} // namespace DireitosFinanceiro

namespace {

using DireitosFinanceiro::permissao;

const char *const financeiro = "TPERMISSOES_FINANCEIRO";

// "LCONTASREC" and "_QUITAR" give LCONTASREC_QUITAR.
Direito chave(const char *radical, const char *acao)
{
    return permissao((QByteArray(radical) + acao).constData());
}

// The two kinds of account share their columns. NGRUPOCONTA, NTIPOCOBRANCA
// and NCONTABANCARIA keep their older names but are keys all the same: a
// group, type or bank account in use is not deleted from under them.
Tabela contas(const char *nome, const char *radical)
{
    Tabela t = tabela(nome,
                  {texto("TDESCRICAO", 120), dinheiro("NVALOR"), dinheiro("NJUROS"), dinheiro("NDESCONTO"),
                   dinheiro("NACRESCIMOS"), dinheiro("NVALORTOTAL"), inteiro("NSTATUS"), dataHora("DTCADASTRO"),
                   data("DTVENCIMENTO"), data("DTQUITACAO"), inteiro("NPARCELA"), inteiro("NQTDPARCELA"),
                   referencia("NGRUPOCONTA", "TGRUPOCONTA"), referencia("NTIPOCOBRANCA", "TTIPOSPAGAMENTO"),
                   referencia("NCONTABANCARIA", "TCONTABANCARIA"), dinheiro("NVALORPAGO"), inteiro("NDOCORIGEM"),
                   referencia("NCHENTIDADE", "TENTIDADES"), inteiro("NTIPODOCORIGEM"),
                   referencia("NCHEMPRESA", "TEMPRESAS"), data("DTCOMPETENCIA"),
                   // The account through which this one was settled with
                   // others, and that account's kind (1 or 2).
                   inteiro("NCONTAPAGAMENTO"), inteiro("NTIPOCONTAPAGAMENTO"), memo("MOBSERVACAO"),
                   logico("LBOLETOEMMAOS"), referencia("NCHCONDICAO_PAGAMENTO", "TCONDICOES_PAGAMENTO"),
                   dinheiro("NRETENCAO_IMPOSTOS")},
                  DireitosTabela::formulario(financeiro, radical));
    // The periods of the reports and searches, a person's accounts by
    // state, a document's accounts and the accounts settled through one.
    t.indices = {QStringLiteral("DTVENCIMENTO, CHAVE"), QStringLiteral("NCHENTIDADE, NSTATUS, CHAVE"),
                 QStringLiteral("DTQUITACAO"), QStringLiteral("DTCADASTRO"), QStringLiteral("DTCOMPETENCIA"),
                 QStringLiteral("NTIPODOCORIGEM, NDOCORIGEM"), QStringLiteral("NCONTAPAGAMENTO")};
    return t;
}

// The payment lines of a settlement (one per payment type and amount).
// Settling writes them; undoing a payment removes them.
Tabela pagamentos(const char *nome, const char *radical)
{
    return tabela(nome,
                  {referencia("NCHTIPO_PAGAMENTO", "TTIPOSPAGAMENTO"), dinheiro("NVALOR"), dinheiro("NJUROS"),
                   inteiro("NCONTA"), referencia("NCONTABANCARIA", "TCONTABANCARIA"), dataHora("DTPAGAMENTO"),
                   referencia("NCHEMPRESA", "TEMPRESAS")},
                  {chave(radical, "_ACESSAR"), chave(radical, "_QUITAR"), chave(radical, "_QUITAR"),
                   chave(radical, "_DESF_PAG")});
}

// The interest of a payment line paid by card in installments.
void atualizarJurosCartao(const Sessao &sessao, const QVariantMap &parametros)
{
    CartoesServidor::atualizarJuros(sessao, int(chaveDe(parametros, "TIPO")), chaveDe(parametros, "PAGAMENTO"));
}

// With EXIBIR_CAPTADOR, an account of a fleet use names who captured the
// trip after its description.
Consulta relatorioContas(const char *nome, const char *tabela)
{
    const QString descricao = QStringLiteral(
        "CASE WHEN COALESCE(:EXIBIR_CAPTADOR, 0) = 1 AND C.NTIPODOCORIGEM = 3 AND CAP.TDESCRICAO IS NOT NULL "
        "THEN C.TDESCRICAO || ' - Captador: ' || CAP.TDESCRICAO ELSE C.TDESCRICAO END");
    const QString juncoes = QStringLiteral(
        "LEFT JOIN TLANCAMENTO_FROTA LF ON C.NTIPODOCORIGEM = 3 AND LF.CHAVE = C.NDOCORIGEM "
        "LEFT JOIN TENTIDADES CAP ON CAP.CHAVE = LF.NCHFUNCIONARIO_CAPTACAO");
    return comEscolhasContas(consulta(nome, tabela,
                                      selecaoContas(QLatin1String(tabela), descricao, {}, juncoes)
                                          + QStringLiteral(" WHERE ") + filtroRelatorioContas(QLatin1String(tabela)) + u' '
                                          + ordemRelatorioContas(),
                                      permissao("LRELATORIO_CONTAS")));
}

// The queries of one kind of account (TBD_ContaReceber or TBD_ContaPagar).
QList<Consulta> consultasContas(const QString &classe, const char *tabela, const char *radical)
{
    const auto nome = [&](const char *consulta) { return (classe + u'.' + QLatin1String(consulta)).toLatin1(); };
    const QString t = QLatin1String(tabela);
    const Direito ver = Direito::daTabela(Operacao::Ver);
    QList<Consulta> lista;
    lista.append(consulta(nome("SQLCadastro").constData(), tabela,
                          QStringLiteral("SELECT {COLUNAS} FROM %1 WHERE %2 "
                                         "AND (COALESCE(:EMPRESA, 0) = 0 OR NCHEMPRESA = :EMPRESA) ORDER BY CHAVE")
                              .arg(t, chaveOuTodas("CHAVE", QStringLiteral("CHAVE"))),
                          ver));
    // The account search: C the accounts, TP the payment type, GP the group.
    // STATUS: only open accounts; EXCECOES: keys left out.
    lista.append(comColunas(
        consulta(nome("SQLPesquisa").constData(), tabela,
                 QStringLiteral("SELECT C.CHAVE, C.TDESCRICAO, C.NVALORTOTAL, C.DTVENCIMENTO, C.DTQUITACAO, "
                                "C.DTCOMPETENCIA, C.DTCADASTRO, C.NPARCELA, C.NQTDPARCELA, C.NTIPODOCORIGEM, "
                                "C.NDOCORIGEM, TP.TDESCRICAO AS TIPO_COBRANCA, "
                                "GP.TCODIGO || ' - ' || GP.TDESCRICAO AS GRUPO_CONTA FROM %1 C "
                                "LEFT JOIN TTIPOSPAGAMENTO TP ON TP.CHAVE = C.NTIPOCOBRANCA "
                                "LEFT JOIN TGRUPOCONTA GP ON GP.CHAVE = C.NGRUPOCONTA "
                                "WHERE (COALESCE(:STATUS, 0) = 0 OR C.NSTATUS = 1) "
                                "AND (COALESCE(:EMPRESA, 0) = 0 OR C.NCHEMPRESA = :EMPRESA) AND %2 AND {PESQUISA} "
                                "ORDER BY C.DTVENCIMENTO, C.CHAVE")
                     .arg(t, foraDaListaDeChaves("EXCECOES", QStringLiteral("C.CHAVE"))),
                 ver,
                 QStringLiteral("C.CHAVE, C.TDESCRICAO, C.NVALORTOTAL, C.DTVENCIMENTO, C.DTQUITACAO, C.DTCOMPETENCIA, "
                                "C.DTCADASTRO, C.NPARCELA, C.NQTDPARCELA, C.NTIPODOCORIGEM, C.NDOCORIGEM, "
                                "TP.TDESCRICAO, GP.TCODIGO || ' - ' || GP.TDESCRICAO")),
        {texto("TIPO_COBRANCA", 60), texto("GRUPO_CONTA", 133)}));
    // The totals of the accounts of a payment (CONTAS, "0" for none).
    lista.append(comColunas(
        consulta(nome("SQlCalcularTotaisPagamento").constData(), tabela,
                 QStringLiteral("SELECT COALESCE(SUM(NVALOR), 0) AS VALOR, COALESCE(SUM(NJUROS), 0) AS JUROS, "
                                "COALESCE(SUM(NACRESCIMOS), 0) AS ACRESCIMOS, COALESCE(SUM(NDESCONTO), 0) AS DESCONTO, "
                                "COALESCE(SUM(NRETENCAO_IMPOSTOS), 0) AS RETENCAO_IMPOSTOS FROM %1 WHERE %2")
                     .arg(t, naListaDeChaves("CONTAS", QStringLiteral("CHAVE"))),
                 ver),
        {dinheiro("VALOR"), dinheiro("JUROS"), dinheiro("ACRESCIMOS"), dinheiro("DESCONTO"),
         dinheiro("RETENCAO_IMPOSTOS")}));
    // Other modules ask whether a document of theirs has accounts.
    lista.append(comColunas(consulta(nome("SQLExisteLancamento").constData(), tabela,
                                     QStringLiteral("SELECT COUNT(*) AS QUANTIDADE FROM %1 WHERE NTIPODOCORIGEM = :ORIGEM "
                                                    "AND NDOCORIGEM = :DOCUMENTO")
                                         .arg(t),
                                     Direito::sessao()),
                            {inteiro("QUANTIDADE")}));
    // The accounts settled together through one paying account.
    lista.append(comColunas(
        consulta(nome("SQLListaContasPagamento").constData(), tabela,
                 QStringLiteral("SELECT %2 AS TIPO, CHAVE, TDESCRICAO, NPARCELA, NQTDPARCELA, NVALORTOTAL, NVALORPAGO, "
                                "NSTATUS, DTVENCIMENTO, DTQUITACAO FROM %1 WHERE NCONTAPAGAMENTO = :CONTAPAGAMENTO "
                                "AND NTIPOCONTAPAGAMENTO = :TIPOCONTA ORDER BY DTVENCIMENTO, CHAVE")
                     .arg(t)
                     .arg(QByteArray(radical) == "LCONTASREC" ? 1 : 2),
                 ver),
        {inteiro("TIPO")}));
    // The bank accounts of the accounts of a payment (CONTAS, "0" for none).
    lista.append(consulta(nome("SQLContasBancariasDistintas").constData(), tabela,
                          QStringLiteral("SELECT DISTINCT C.NCONTABANCARIA, CB.TDESCRICAO FROM %1 C "
                                         "JOIN TCONTABANCARIA CB ON CB.CHAVE = C.NCONTABANCARIA WHERE %2 "
                                         "ORDER BY CB.TDESCRICAO, C.NCONTABANCARIA")
                              .arg(t, naListaDeChaves("CONTAS", QStringLiteral("C.CHAVE"))),
                          chave(radical, "_QUITAR")));
    // The paying account of a payment line: the account whose payment it is.
    lista.append(comColunas(consulta(nome("SQLContaPagamento").constData(), tabela,
                                     QStringLiteral("SELECT COALESCE(MAX(P.NCONTA), 0) AS CONTA FROM %1 P "
                                                    "WHERE P.CHAVE = :PAGAMENTO")
                                         .arg(QByteArray(radical) == "LCONTASREC" ? QStringLiteral("TPAGAMENTOSRECEBIDOS")
                                                                                  : QStringLiteral("TPAGAMENTOSEFETUADOS")),
                                     ver | permissao("LMOVIMENTACOES_BANCARIAS") | permissao("LPAGAMENTOS_CARTAO")),
                            {inteiro("CONTA")}));
    lista.append(relatorioContas(nome("SQLRelatorioContas").constData(), tabela));
    if (QByteArray(radical) == "LCONTASPAG")
        lista.append(execucao(nome("SQLAtualizarPagamentoJurosCartao").constData(), tabela,
                              chave(radical, "_QUITAR"), atualizarJurosCartao));
    return lista;
}

// A booklet: every installment of the account's document (the account
// alone when it has none), with the customer's address and the company.
Consulta dadosCarne()
{
    return comColunas(
        consulta("TBD_Financeiro.SQLDadosCarne", "TCONTASRECEBER",
                 QStringLiteral(
                     "SELECT C.CHAVE, C.NPARCELA, C.NQTDPARCELA, C.DTVENCIMENTO, C.NVALORTOTAL, C.NCHENTIDADE, "
                     "COALESCE(E.TDESCRICAO, C.TDESCRICAO) AS TDESCRICAO, "
                     "CAST(CASE WHEN COALESCE(C.NDOCORIGEM, 0) = 0 THEN C.CHAVE ELSE C.NDOCORIGEM END "
                     "AS VARCHAR(11)) AS DOCUMENTO, %1 AS TIPO_DOCUMENTO, "
                     "(SELECT %2 FROM TENDERECOSENTIDADES EE LEFT JOIN TBAIRROS B ON B.CHAVE = EE.NCHBAIRRO "
                     "LEFT JOIN TCIDADES CI ON CI.CHAVE = EE.NCHCIDADE LEFT JOIN TESTADOS ES ON ES.CHAVE = EE.NCHESTADO "
                     "WHERE EE.NCHENTIDADE = C.NCHENTIDADE ORDER BY EE.CHAVE LIMIT 1) AS ENDERECO, "
                     "EM.TNOMEFANTASIA, EM.TTELEFONE "
                     "FROM TCONTASRECEBER A JOIN TCONTASRECEBER C ON C.CHAVE = A.CHAVE OR "
                     "(COALESCE(A.NDOCORIGEM, 0) <> 0 AND C.NTIPODOCORIGEM = A.NTIPODOCORIGEM "
                     "AND C.NDOCORIGEM = A.NDOCORIGEM) "
                     "LEFT JOIN TENTIDADES E ON E.CHAVE = C.NCHENTIDADE LEFT JOIN TEMPRESAS EM ON EM.CHAVE = C.NCHEMPRESA "
                     "WHERE A.CHAVE = :CONTA ORDER BY C.NPARCELA, C.CHAVE")
                     .arg(descricaoOrigem(QStringLiteral("C.NTIPODOCORIGEM")),
                          endereco(QStringLiteral("EE"), QStringLiteral("NTIPO_LOGRADOURO"),
                                   QStringLiteral("B"), QStringLiteral("CI"), QStringLiteral("ES"))),
                 permissao("LCONTASREC_ACESSAR")),
        {texto("DOCUMENTO", 11), texto("TIPO_DOCUMENTO", 60), texto("ENDERECO", 255)});
}

// Commission by value bands of the drivers' trips in a period, those whose
// commission the driver has closed left out: the credits each driver made,
// the band that total falls in and what it pays; the toll of those trips and
// the base left once the toll is taken out. A band's own commission is a
// real (a percentage or an amount), so what it pays is worked out in reais.
Consulta comissoesPorFaixa()
{
    return comColunas(
        consulta(
            "TBD_FaixaComissao.SQLComissoesPorFaixaMotoristas", "TFAIXA_COMISSAO",
            QStringLiteral(
                "SELECT X.NCHFUNCIONARIO, (SELECT E.TDESCRICAO FROM TENTIDADES E WHERE E.CHAVE = X.NCHFUNCIONARIO) "
                "AS TDESCRICAO_FUNCIONARIO, X.NVALOR_BASE, "
                "FX.TDESCRICAO AS TDESCRICAO_FAIXA, FX.LPERCENTUAL, FX.NCOMISSAO, "
                "CASE WHEN FX.CHAVE IS NULL THEN 0 WHEN FX.LPERCENTUAL = 1 THEN %1 "
                "ELSE FX.NCOMISSAO END AS NVALOR_COMISSAO, X.NVALOR_PEDAGIO, "
                "X.NVALOR_BASE - X.NVALOR_PEDAGIO AS NVALOR_PEDAGIO_DESCONTADO "
                "FROM (SELECT L.NCHFUNCIONARIO, SUM(COALESCE(L.NVALOR, 0)) AS NVALOR_BASE, "
                "SUM(COALESCE(L.NVALOR_PEDAGIO, 0)) AS NVALOR_PEDAGIO FROM TLANCAMENTO_FROTA L "
                "JOIN TFROTA V ON V.CHAVE = L.NCHVEICULO WHERE V.NCHEMPRESA = :EMPRESA AND L.NTIPO_LANCAMENTO = 1 "
                "AND L.NCHFUNCIONARIO IS NOT NULL AND L.DDATA_INICIAL >= :DATA_INI "
                "AND L.DDATA_INICIAL < :DATA_FIM_SEGUINTE "
                "AND (COALESCE(:FUNCIONARIO, 0) = 0 OR L.NCHFUNCIONARIO = :FUNCIONARIO) "
                "AND NOT EXISTS (SELECT 1 FROM TITENS_FECHAMENTO_COMISSAO I "
                "JOIN TFECHAMENTO_COMISSAO F ON F.CHAVE = I.NCHFECHAMENTO_COMISSAO WHERE I.NORIGEM = 3 "
                "AND I.NDOCUMENTO = L.CHAVE AND F.NCHENTIDADE = L.NCHFUNCIONARIO) "
                "GROUP BY L.NCHFUNCIONARIO) X "
                "LEFT JOIN TFAIXA_COMISSAO FX ON X.NVALOR_BASE >= FX.NVALOR_DE "
                "AND X.NVALOR_BASE <= FX.NVALOR_ATE "
                "ORDER BY TDESCRICAO_FUNCIONARIO, X.NCHFUNCIONARIO")
                .arg(DinheiroServidor::arredondadoEmSql(QStringLiteral("REAIS(X.NVALOR_BASE) * FX.NCOMISSAO / 100"))),
            // The commission closing reads its band too.
            permissao("LRELATORIO_FAIXA_COMISSAO") | permissao("LCOMISSAO_VERIFICAR") | permissao("LCOMISSAO_FECHAR")),
        {dinheiro("NVALOR_BASE"), real("NVALOR_COMISSAO"), dinheiro("NVALOR_PEDAGIO"),
         dinheiro("NVALOR_PEDAGIO_DESCONTADO")});
}

// Commission over the trips of a period of the employees whose position
// pays commission of kind `tipo`: captured trips (3) or the driver's own
// trips (5). `funcionario` is the column of the trip that names them.
Consulta comissaoFrota(const char *nome, int tipo, const char *funcionario, const char *colunaNome,
                       const char *direito)
{
    return comColunas(
        consulta(nome, "TFECHAMENTO_COMISSAO",
                 QStringLiteral(
                     "SELECT X.NCHFUNCIONARIO, E.TDESCRICAO AS %3, X.VALOR_BASE, "
                     "COALESCE(CC.NPERC_FIXO_COMISSAO, 0) AS PERC_COMISSAO, "
                     "%4 AS VALOR_COMISSAO "
                     "FROM (SELECT L.%2 AS NCHFUNCIONARIO, SUM(COALESCE(L.NVALOR, 0)) AS VALOR_BASE "
                     "FROM TLANCAMENTO_FROTA L JOIN TFROTA V ON V.CHAVE = L.NCHVEICULO "
                     "WHERE V.NCHEMPRESA = :EMPRESA AND L.NTIPO_LANCAMENTO = 1 AND L.%2 IS NOT NULL "
                     "AND L.DDATA_INICIAL >= :DATA_INI AND L.DDATA_INICIAL < :DATA_FIM_SEGUINTE "
                     "GROUP BY L.%2) X JOIN TENTIDADES E ON E.CHAVE = X.NCHFUNCIONARIO "
                     "LEFT JOIN TCOMISSOES_CARGOS CC ON CC.NCHCARGO_FUNCIONARIO = E.NCHCARGO_FUNCIONARIO "
                     "AND CC.NTIPOCOMISSAO = %1 ORDER BY E.TDESCRICAO, X.NCHFUNCIONARIO")
                     .arg(tipo)
                     .arg(QLatin1String(funcionario), QLatin1String(colunaNome),
                          DinheiroServidor::arredondadoEmSql(
                              QStringLiteral("REAIS(X.VALOR_BASE) * COALESCE(CC.NPERC_FIXO_COMISSAO, 0) / 100"))),
                 permissao(direito)),
        {dinheiro("VALOR_BASE"), real("PERC_COMISSAO"), real("VALOR_COMISSAO")});
}

// The group tree. A parent group need not come before its children: the
// client places each group under its parent once all are read. Without TIPO
// the lists hold both kinds (the choice of the group that receives a
// deleted one's accounts).
QList<Consulta> consultasGrupos(const Direito &listas)
{
    const Direito ver = Direito::daTabela(Operacao::Ver);
    return {
        cadastro("TBD_GrupoConta", "TGRUPOCONTA"),
        comColunas(consulta("TBD_GrupoConta.SQLListaGrupoConta", "TGRUPOCONTA",
                            QStringLiteral("SELECT CHAVE, COALESCE(TCODIGO || ' - ', '') || TDESCRICAO AS GRUPOCONTA, "
                                           "COALESCE(NCHGRUPOCONTAPAI, 0) AS PAI, LEXIGIR_OBSERVACAO, "
                                           "TLEGENDA_OBSERVACAO FROM TGRUPOCONTA "
                                           "WHERE (COALESCE(:TIPO, 0) = 0 OR NTIPO = :TIPO) AND LATIVO = 1 "
                                           "ORDER BY TCODIGO, CHAVE"),
                            listas),
                   {texto("GRUPOCONTA", 140), inteiro("PAI")}),
        // A group is an account (may be given to one) when no group hangs
        // under it.
        comColunas(consulta("TBD_GrupoConta.SQLContaValida", "TGRUPOCONTA",
                            QStringLiteral("SELECT COUNT(*) AS QUANTIDADE FROM TGRUPOCONTA "
                                           "WHERE NCHGRUPOCONTAPAI = :GRUPO_CONTA"),
                            listas),
                   {inteiro("QUANTIDADE")}),
        pesquisaRegistro("TBD_GrupoConta.SQLPesquisa", "TGRUPOCONTA",
                         "CHAVE, TCODIGO, TDESCRICAO, NTIPO", "TCODIGO, CHAVE"),
        // Without GRUPO_PAI the groups at the top, else that group's children.
        comColunas(consulta("TBD_GrupoConta.SQLDadosGruposContasFilhos", "TGRUPOCONTA",
                            QStringLiteral("SELECT CHAVE, COALESCE(TCODIGO || ' - ', '') || TDESCRICAO AS GRUPOCONTA, "
                                           "NTIPO FROM TGRUPOCONTA WHERE (COALESCE(:GRUPO_PAI, 0) = 0 "
                                           "AND NCHGRUPOCONTAPAI IS NULL) OR NCHGRUPOCONTAPAI = :GRUPO_PAI "
                                           "ORDER BY TCODIGO, CHAVE"),
                            ver),
                   {texto("GRUPOCONTA", 140)}),
    };
}

QList<Consulta> consultasTiposPagamento(const Direito &listas)
{
    return {
        cadastro("TBD_TiposPagamento", "TTIPOSPAGAMENTO"),
        // The active types of a kind (TIPO); with PARCELA_COND_PAGAMENTO only
        // those that installment line of a condition accepts.
        consulta("TBD_TiposPagamento.SQLListaTiposPagamentos", "TTIPOSPAGAMENTO",
                 QStringLiteral("SELECT TP.CHAVE, TP.TDESCRICAO, TP.NMODALIDADE, TP.NCONTABANCARIA, "
                                "TP.NQTD_MIN_CARACTERES_VOUCHER FROM TTIPOSPAGAMENTO TP "
                                "WHERE TP.NTIPO = :TIPO AND TP.LATIVO = 1 AND (COALESCE(:PARCELA_COND_PAGAMENTO, 0) = 0 "
                                "OR EXISTS (SELECT 1 FROM TTIPOS_PAGAMENTO_CONDICAO X "
                                "WHERE X.NCHPARCELA_CONDICAO_PAGAMENTO = :PARCELA_COND_PAGAMENTO "
                                "AND X.NCHTIPO_PAGAMENTO = TP.CHAVE)) ORDER BY TP.TDESCRICAO, TP.CHAVE"),
                 listas),
        pesquisaRegistro("TBD_TiposPagamento.SQLPesquisa", "TTIPOSPAGAMENTO", "CHAVE, TDESCRICAO, NTIPO, NMODALIDADE"),
        consulta("TBD_TiposPagamento.SQLOperadoraCartaoPadrao", "TTIPOSPAGAMENTO",
                 QStringLiteral("SELECT COALESCE(MAX(NCHOPERADORA_CARTAO_PADRAO), 0) AS NCHOPERADORA_CARTAO_PADRAO "
                                "FROM TTIPOSPAGAMENTO WHERE CHAVE = :TIPO_PAGAMENTO"),
                 listas),
        consulta("TBD_TiposPagamento.SQLContaBancariaPadrao", "TTIPOSPAGAMENTO",
                 QStringLiteral("SELECT COALESCE(MAX(NCONTABANCARIA), 0) AS NCONTABANCARIA FROM TTIPOSPAGAMENTO "
                                "WHERE CHAVE = :TIPO_PAGAMENTO"),
                 listas),
    };
}

QList<Consulta> consultasCentrosCusto(const Direito &listas)
{
    const Direito ver = Direito::daTabela(Operacao::Ver);
    return {
        cadastro("TBD_CentroCusto", "TCENTROCUSTO"),
        // "Somente ativos" sends LATIVO.
        consulta("TBD_CentroCusto.SQLPesquisa", "TCENTROCUSTO",
                 QStringLiteral("SELECT CHAVE, TCODIGO, TDESCRICAO, NTIPO FROM TCENTROCUSTO "
                                "WHERE (COALESCE(:LATIVO, 0) = 0 OR LATIVO = 1) AND {PESQUISA} ORDER BY TCODIGO, CHAVE"),
                 ver, QStringLiteral("CHAVE, TCODIGO, TDESCRICAO, NTIPO")),
        comColunas(consulta("TBD_CentroCusto.SQLListaCC", "TCENTROCUSTO",
                            QStringLiteral("SELECT CHAVE, COALESCE(TCODIGO || ' - ', '') || TDESCRICAO AS CC "
                                           "FROM TCENTROCUSTO WHERE NTIPO = :TIPO AND LATIVO = 1 ORDER BY TCODIGO, CHAVE"),
                            listas),
                   {texto("CC", 140)}),
        cadastro("TBD_RateioCentroCustoConta", "TCENTROCUSTO_CONTA"),
    };
}

QList<Consulta> consultasCheques()
{
    const Direito ver = Direito::daTabela(Operacao::Ver);
    return {
        // The registry: issued cheques (TIPO "1") or received ones ("2, 3");
        // opened to enter a new cheque (NOVO), it lists none.
        consulta("TBD_Cheques.SQLCadastro", "TCHEQUES",
                 QStringLiteral("SELECT {COLUNAS} FROM TCHEQUES WHERE %1 "
                                "AND COALESCE(:NOVO, 0) = 0 AND %2 ORDER BY CHAVE")
                     .arg(chaveOuTodas("CHAVE", QStringLiteral("CHAVE")), naListaDeChaves("TIPO", QStringLiteral("NTIPO"))),
                 ver),
        consulta("TBD_Cheques.SQLPesquisa", "TCHEQUES",
                 QStringLiteral("SELECT CHAVE, TNUMEROCHEQUE, NVALORCHEQUE, TTITULAR, DTLANCAMENTO, DTDEPOSITO, "
                                "DTDEPOSITADO, DDATADEVOLVIDO, NBANCOCHEQUE, TCONTACORRENTECHEQUE, TAGENCIACHEQUE, "
                                "NCONTABANCARIADEPOSITADO, NTIPO, NSTATUS FROM TCHEQUES "
                                "WHERE (COALESCE(:EMITIDOS, 0) = 1 AND NTIPO = 1 OR COALESCE(:EMITIDOS, 0) = 0 "
                                "AND NTIPO IN (2, 3)) AND {PESQUISA} ORDER BY DTLANCAMENTO, CHAVE"),
                 ver,
                 QStringLiteral("CHAVE, TNUMEROCHEQUE, NVALORCHEQUE, TTITULAR, DTLANCAMENTO, DTDEPOSITO, DTDEPOSITADO, "
                                "DDATADEVOLVIDO, NBANCOCHEQUE, TCONTACORRENTECHEQUE, TAGENCIACHEQUE, "
                                "NCONTABANCARIADEPOSITADO, NTIPO, NSTATUS")),
        // The account a cheque paid (TIPO 2) or received (TIPO 1).
        comColunas(consulta("TBD_Cheques.SQLContaCheque", "TCHEQUES",
                            QStringLiteral("SELECT COALESCE(MAX(CASE WHEN :TIPO = 1 THEN PR.NCONTA ELSE PE.NCONTA END), 0) "
                                           "AS CONTA FROM TCHEQUES CH "
                                           "LEFT JOIN TPAGAMENTOSRECEBIDOS PR ON PR.CHAVE = CH.NCHPAGAMENTO "
                                           "LEFT JOIN TPAGAMENTOSEFETUADOS PE ON PE.CHAVE = CH.NCHPAGAMENTO "
                                           "WHERE CH.CHAVE = :CHEQUE"),
                            ver),
                   {inteiro("CONTA")}),
        consulta("TBD_Cheques.SQLRelatorio", "TCHEQUES",
                 QStringLiteral(
                     "SELECT CH.CHAVE, CH.TNUMEROCHEQUE, CH.NVALORCHEQUE, CH.TTITULAR, CH.DTLANCAMENTO, "
                     "CH.DTDEPOSITO, CH.DTDEPOSITADO, CH.DDATADEVOLVIDO, B.TDESCRICAO AS BANCO_CHEQUE, "
                     "CH.TCONTACORRENTECHEQUE, CH.TAGENCIACHEQUE, BD.TDESCRICAO AS BANCO_DEPOSITO "
                     "FROM TCHEQUES CH LEFT JOIN TBANCOS B ON B.CHAVE = CH.NBANCOCHEQUE "
                     "LEFT JOIN TCONTABANCARIA CB ON CB.CHAVE = CH.NCONTABANCARIADEPOSITADO "
                     "LEFT JOIN TBANCOS BD ON BD.CHAVE = CB.NBANCO "
                     // The period's cheques are found first, each date's by
                     // its index, and sorted afterwards.
                     "WHERE CH.CHAVE IN (SELECT CHAVE FROM TCHEQUES CH "
                     "WHERE ((COALESCE(:TIPO_DATA, 0) = 0 AND CH.DTLANCAMENTO >= :DATA_INICIO "
                     "AND CH.DTLANCAMENTO < :DATA_FIM_SEGUINTE) "
                     "OR (:TIPO_DATA = 1 AND CH.DTDEPOSITO >= :DATA_INICIO AND CH.DTDEPOSITO <= :DATA_FIM) "
                     "OR (:TIPO_DATA = 2 AND CH.DTDEPOSITADO >= :DATA_INICIO AND CH.DTDEPOSITADO <= :DATA_FIM) "
                     "OR (:TIPO_DATA = 3 AND CH.DDATADEVOLVIDO >= :DATA_INICIO AND CH.DDATADEVOLVIDO <= :DATA_FIM)) "
                     "AND (COALESCE(:SOMENTE_PENDENTES, 0) = 0 OR CH.DTDEPOSITADO IS NULL)) "
                     "ORDER BY CH.DTLANCAMENTO, CH.CHAVE"),
                 permissao("LRELATORIO_CHEQUES")),
    };
}

QList<Consulta> consultasComissoes()
{
    const Direito ver = Direito::daTabela(Operacao::Ver);
    const Direito fechar = permissao("LCOMISSAO_FECHAR");
    // The people registry prints a closing from a person's expenses.
    const Direito despesas = Direito::permissao("TPERMISSOES_CADASTROS", "LDESPESAS_VISUALIZAR");
    // The lines of a closing, one by one or summed per origin and day.
    const QString linhasFechamento = QStringLiteral(
        "SELECT I.CHAVE, F.DDATA_FECHAMENTO, I.NORIGEM AS NORIGEM_DOCUMENTO, I.NDOCUMENTO AS NCHAVE_DOCUMENTO, "
        "I.DDATA AS DDATA_COMISSAO, I.NVALOR_BASE, I.NVALOR_COMISSAO FROM TFECHAMENTO_COMISSAO F "
        "JOIN TITENS_FECHAMENTO_COMISSAO I ON I.NCHFECHAMENTO_COMISSAO = F.CHAVE "
        "WHERE F.CHAVE = :CHAVE_FECHAMENTO ORDER BY I.DDATA, I.CHAVE");
    const QString diaComissao = dia(QStringLiteral("I.DDATA"));
    const QString linhasSomadas =
        QStringLiteral("SELECT MIN(F.DDATA_FECHAMENTO) AS DDATA_FECHAMENTO, I.NORIGEM AS NORIGEM_DOCUMENTO, "
                       "%1 AS DDATA_COMISSAO, SUM(I.NVALOR_BASE) AS NVALOR_BASE, "
                       "SUM(I.NVALOR_COMISSAO) AS NVALOR_COMISSAO FROM TFECHAMENTO_COMISSAO F "
                       "JOIN TITENS_FECHAMENTO_COMISSAO I ON I.NCHFECHAMENTO_COMISSAO = F.CHAVE "
                       "WHERE F.CHAVE = :CHAVE_FECHAMENTO GROUP BY I.NORIGEM, %1 ORDER BY %1, I.NORIGEM")
            .arg(diaComissao);
    return {
        consulta("TBD_FaixaComissao.SQLCadastro", "TFAIXA_COMISSAO",
                 QStringLiteral("SELECT {COLUNAS} FROM TFAIXA_COMISSAO WHERE CHAVE = COALESCE(:CHAVE, CHAVE) "
                                "ORDER BY NVALOR_ATE, CHAVE"),
                 ver),
        comissoesPorFaixa(),
        comissaoFrota("TBD_FechamentoComissao.SQLRelatorioComissaoCaptacoaFrota", 3, "NCHFUNCIONARIO_CAPTACAO",
                      "TDESCRICAO_FUNCIONARIO", "LRELATORIO_COMISSAO_CAPTACAO"),
        comissaoFrota("TBD_FechamentoComissao.SQLRelatorioComissaoFixaMotorista", 5, "NCHFUNCIONARIO",
                      "TDESCRICAO", "LREL_COMISSAO_FIXA_MOT"),
        // The commission print of the people registry's expenses panel.
        consulta("TBD_FechamentoComissao.SQLRelatorioComissaoFrota", "TFECHAMENTO_COMISSAO", linhasFechamento,
                 despesas),
        comColunas(consulta("TBD_FechamentoComissao.SQLRelatorioComissaoSimplificadoFrota", "TFECHAMENTO_COMISSAO",
                            linhasSomadas, despesas),
                   {data("DDATA_COMISSAO"), dinheiro("NVALOR_BASE"), dinheiro("NVALOR_COMISSAO")}),
        // Whether a document's commission was closed (asked by other modules
        // before they undo the document).
        comColunas(consulta("TBD_ContaReceber.SQLComissaoLancadaDocumento", "TITENS_FECHAMENTO_COMISSAO",
                            QStringLiteral("SELECT COUNT(*) AS QUANTIDADE FROM TITENS_FECHAMENTO_COMISSAO "
                                           "WHERE NORIGEM = :ORIGEM AND NDOCUMENTO = :DOCUMENTO"),
                            Direito::sessao()),
                   {inteiro("QUANTIDADE")}),
        consulta("TBD_ComissoesAvulsas.SQLCadastro", "TCOMISSOES_AVULSAS",
                 QStringLiteral("SELECT {COLUNAS} FROM TCOMISSOES_AVULSAS WHERE %1 "
                                "AND (COALESCE(:EMPRESA, 0) = 0 OR NCHEMPRESA = :EMPRESA) ORDER BY CHAVE")
                     .arg(chaveOuTodas("CHAVE", QStringLiteral("CHAVE"))),
                 ver),
        comColunas(consulta("TBD_ComissoesAvulsas.SQLPesquisa", "TCOMISSOES_AVULSAS",
                            QStringLiteral("SELECT CA.CHAVE, F.TDESCRICAO, CA.DDATA_COMISSAO, CA.NVALOR_COMISSAO, "
                                           "%1 AS AUTORIZADA FROM TCOMISSOES_AVULSAS CA "
                                           "JOIN TENTIDADES F ON F.CHAVE = CA.NCHFUNCIONARIO "
                                           "WHERE (COALESCE(:EMPRESA, 0) = 0 OR CA.NCHEMPRESA = :EMPRESA) "
                                           "AND (COALESCE(:NAO_AUTORIZADAS, 0) = 0 OR COALESCE(CA.LAUTORIZADO, 0) = 0) "
                                           "AND {PESQUISA} ORDER BY CA.DDATA_COMISSAO, CA.CHAVE")
                                .arg(simNao(QStringLiteral("CA.LAUTORIZADO"))),
                            ver,
                            QStringLiteral("CA.CHAVE, F.TDESCRICAO, CA.DDATA_COMISSAO, CA.NVALOR_COMISSAO, "
                                           "%1")
                                .arg(simNao(QStringLiteral("CA.LAUTORIZADO")))),
                   {texto("AUTORIZADA", 3)}),
    };
}

// Who may read the lists of the account forms' choices.
Direito leitoresListas(const Direito &outros)
{
    return Direito::daTabela(Operacao::Ver) | DireitosFinanceiro::contas() | DireitosFinanceiro::quitar() | outros;
}

AreaCatalogo declararFinanceiro()
{
    AreaCatalogo a;
    const Direito fechar = permissao("LCOMISSAO_FECHAR");
    const Direito despesas = Direito::permissao("TPERMISSOES_CADASTROS", "LDESPESAS_VISUALIZAR");
    const Direito verFechamentos = permissao("LCOMISSAO_VERIFICAR") | fechar | despesas;
    const Direito contaNova = permissao("LCONTASREC_CADASTRAR") | permissao("LCONTASPAG_CADASTRAR");
    const Direito contaAlterada = permissao("LCONTASREC_ALTERAR") | permissao("LCONTASPAG_ALTERAR");
    Tabela pagar = contas("TCONTASPAGAR", "LCONTASPAG");
    // The authorising user is kept as a plain number, as a closing's; the
    // server writes it from who ticks the box.
    Tabela avulsas = tabela("TCOMISSOES_AVULSAS",
                            {referencia("NCHFUNCIONARIO", "TENTIDADES"),
                             referencia("NCHFECHAMENTO_COMISSAO", "TFECHAMENTO_COMISSAO"), data("DDATA_COMISSAO"),
                             dinheiro("NVALOR_COMISSAO"), logico("LAUTORIZADO"), inteiro("NCHUSUARIO_AUTORIZACAO"),
                             referencia("NCHEMPRESA", "TEMPRESAS")},
                            {permissao("LCOMISSAO_AVULSA_ACESSAR") | verFechamentos,
                             permissao("LCOMISSAO_AVULSA_CADASTRAR"), permissao("LCOMISSAO_AVULSA_ALTERAR"),
                             permissao("LCOMISSAO_AVULSA_EXCLUIR")});
    avulsas.completarDoAutor = CompletarAutorizacaoComissaoAvulsa;
    avulsas.indices = {QStringLiteral("DDATA_COMISSAO, CHAVE")};
    // Posting or undoing a fine's payable marks or frees the fine.
    pagar.aposGravar = SincronizarMultasLancadas;
    a.tabelas = {
        // NTIPO: 1 credit (receivables), 2 debit (payables); a group, a type
        // or a cost centre is active until it is switched off.
        tabela("TGRUPOCONTA",
               {texto("TDESCRICAO", 100), texto("TCODIGO", 30), inteiro("NTIPO"),
                referencia("NCHGRUPOCONTAPAI", "TGRUPOCONTA"), comPadrao(logico("LATIVO"), 1),
                logico("LEXIGIR_OBSERVACAO"), texto("TLEGENDA_OBSERVACAO", 100)},
               DireitosTabela::unico(financeiro, "LGRUPOCONTAS_ACESSAR")),
        // NMODALIDADE: 0 cash ... 6 voucher; NTIPO_TAXA 1 percentage, 2 amount.
        tabela("TTIPOSPAGAMENTO",
               {texto("TDESCRICAO", 60), inteiro("NTIPO"), inteiro("NMODALIDADE"), comPadrao(logico("LATIVO"), 1),
                referencia("NOPERACAOBANCARIA", "TOPERACAOBANCARIA"),
                referencia("NOPERACAOBANCARIA_ESTORNO", "TOPERACAOBANCARIA"),
                referencia("NCONTABANCARIA", "TCONTABANCARIA"),
                referencia("NCHOPERADORA_CARTAO_PADRAO", "TOPERADORAS_CARTAO"), logico("LCARTAO_DEBITO"),
                logico("LCARTAO_CREDITO"), comPadrao(inteiro("NTIPO_TAXA"), 1), real("NTAXA"),
                logico("LOBRIGAR_PREENCHER_N_VOUCHER"), comPadrao(inteiro("NQTD_DIAS_PAG_RECEB_VOUCHER"), 30),
                comPadrao(inteiro("NQTD_MIN_CARACTERES_VOUCHER"), 6)},
               DireitosTabela::unico(financeiro, "LTIPOSPAG_ACESSAR")),
        contas("TCONTASRECEBER", "LCONTASREC"),
        pagar,
        pagamentos("TPAGAMENTOSRECEBIDOS", "LCONTASREC"),
        pagamentos("TPAGAMENTOSEFETUADOS", "LCONTASPAG"),
        tabela("TCENTROCUSTO",
               {texto("TDESCRICAO", 100), texto("TCODIGO", 30), inteiro("NTIPO"), comPadrao(logico("LATIVO"), 1)},
               DireitosTabela::unico(financeiro, "LCENTROCUSTO_ACESSAR")),
        // NCHCONTA is an account of the kind NTIPOCONTA.
        tabela("TCENTROCUSTO_CONTA",
               {referencia("NCHCENTROCUSTO", "TCENTROCUSTO"), inteiro("NTIPOCONTA"), inteiro("NCHCONTA"),
                dinheiro("NPERCENTUAL_RATEIO")},
               {DireitosFinanceiro::contas() | permissao("LCENTROCUSTO_ACESSAR"), contaNova | contaAlterada,
                contaNova | contaAlterada, contaNova | contaAlterada}),
        // NTIPO: 1 own, 2 received, 3 a third party's, 4 received post-dated;
        // NSTATUS: 1 pending, 2 deposited, 3 discounted, 4 returned.
        // The register's order and the report's dates.
        comIndices(tabela("TCHEQUES",
               {texto("TTITULAR", 100), texto("TNUMEROCHEQUE", 20), dataHora("DTLANCAMENTO"), data("DTDEPOSITO"),
                data("DTDEPOSITADO"), dinheiro("NVALORCHEQUE"),
                referencia("NCONTABANCARIADEPOSITADO", "TCONTABANCARIA"), texto("TCONTACORRENTECHEQUE", 20),
                texto("TAGENCIACHEQUE", 10), referencia("NBANCOCHEQUE", "TBANCOS"), inteiro("NSTATUS"),
                data("DDATADEVOLVIDO"), inteiro("NTIPO"), inteiro("NCHPAGAMENTO"), memo("MOBSERVACOES"),
                texto("TCGCTITULAR", 20), referencia("NCHTIPOPAGAMENTO", "TTIPOSPAGAMENTO")},
               {permissao("LCHEQUES_ACESSAR") | DireitosFinanceiro::quitar(),
                permissao("LCHEQUES_ACESSAR") | DireitosFinanceiro::quitar(), permissao("LCHEQUES_ACESSAR"),
                permissao("LCHEQUES_EXCLUIR")}),
                   {QStringLiteral("DTLANCAMENTO, CHAVE"), QStringLiteral("DTDEPOSITO"), QStringLiteral("DTDEPOSITADO"),
                    QStringLiteral("DDATADEVOLVIDO")}),
        // NCOMISSAO is a percentage or an amount (LPERCENTUAL).
        tabela("TFAIXA_COMISSAO",
               {texto("TDESCRICAO", 60), dinheiro("NVALOR_DE"), dinheiro("NVALOR_ATE"), real("NCOMISSAO"),
                logico("LPERCENTUAL")},
               DireitosTabela::unico(financeiro, "LFAIXASCOMISSAO_ACESSAR")),
        // A closing keeps who closed it as a plain number, as the audit
        // does: history must not block the deletion of a user.
        tabela("TFECHAMENTO_COMISSAO",
               {referencia("NCHEMPRESA", "TEMPRESAS"), referencia("NCHENTIDADE", "TENTIDADES"),
                inteiro("NTIPOCOMISSAO"), dataHora("DDATA_FECHAMENTO"), inteiro("NCHUSUARIO"),
                dinheiro("NVALORTOTAL_BASE"), dinheiro("NVALORTOTAL_COMISSAO"), real("NPERCENTUAL")},
               {verFechamentos, fechar, fechar, fechar}),
        // A document's commission already closed.
        comIndices(tabela("TITENS_FECHAMENTO_COMISSAO",
                          {dependente("NCHFECHAMENTO_COMISSAO", "TFECHAMENTO_COMISSAO"), inteiro("NORIGEM"),
                           inteiro("NDOCUMENTO"), texto("TDESCRICAO", 200), dataHora("DDATA"), dinheiro("NVALOR_BASE"),
                           real("NPERCENTUAL_COMISSAO"), dinheiro("NVALOR_COMISSAO")},
                          {verFechamentos, fechar, fechar, fechar}),
                   {QStringLiteral("NORIGEM, NDOCUMENTO")}),
        avulsas,
    };
    a.classes = {{QStringLiteral("TBD_GrupoConta"), QStringLiteral("TGRUPOCONTA")},
                 {QStringLiteral("TBD_GrupoContas"), QStringLiteral("TGRUPOCONTA")},
                 {QStringLiteral("TBD_TiposPagamento"), QStringLiteral("TTIPOSPAGAMENTO")},
                 {QStringLiteral("TBD_ContaReceber"), QStringLiteral("TCONTASRECEBER")},
                 {QStringLiteral("TBD_ContaPagar"), QStringLiteral("TCONTASPAGAR")},
                 {QStringLiteral("TBD_PagamentosRecebidos"), QStringLiteral("TPAGAMENTOSRECEBIDOS")},
                 {QStringLiteral("TBD_PagamentosEfetuados"), QStringLiteral("TPAGAMENTOSEFETUADOS")},
                 {QStringLiteral("TBD_CentroCusto"), QStringLiteral("TCENTROCUSTO")},
                 {QStringLiteral("TBD_RateioCentroCustoConta"), QStringLiteral("TCENTROCUSTO_CONTA")},
                 {QStringLiteral("TBD_Cheques"), QStringLiteral("TCHEQUES")},
                 {QStringLiteral("TBD_FaixaComissao"), QStringLiteral("TFAIXA_COMISSAO")},
                 {QStringLiteral("TBD_FechamentoComissao"), QStringLiteral("TFECHAMENTO_COMISSAO")},
                 {QStringLiteral("TBD_ComissoesAvulsas"), QStringLiteral("TCOMISSOES_AVULSAS")}};

    // The settings form offers the groups and payment types as defaults;
    // the people registry, the fleet and the positions pick groups too.
    const Direito configurar = Direito::permissao("TPERMISSOES_CONFIG", "LCONFIG_ACESSAR");
    const Direito pessoas = DireitosPessoas::verPessoas();
    // A position's salary and commissions take a group and a payment type.
    const Direito cargos = Direito::permissao("TPERMISSOES_FUNCIONARIOS", "LCARGO_ACESSAR");
    const QString mesQuitacao = QStringLiteral("CAST(SUBSTR(%1, 6, 2) AS INTEGER)").arg(textoIso(QStringLiteral("DTQUITACAO")));
    const QString anoQuitacao = QStringLiteral("CAST(SUBSTR(%1, 1, 4) AS INTEGER)").arg(textoIso(QStringLiteral("DTQUITACAO")));
    a.consultas = consultasGrupos(leitoresListas(configurar | pessoas | cargos | permissao("LGRUPOCONTAS_ACESSAR")))
                  + consultasTiposPagamento(leitoresListas(configurar | cargos | permissao("LCOND_PGTO_ACESSAR")
                                                           | permissao("LCHEQUES_ACESSAR")))
                  + consultasContas(QStringLiteral("TBD_ContaReceber"), "TCONTASRECEBER", "LCONTASREC")
                  + consultasContas(QStringLiteral("TBD_ContaPagar"), "TCONTASPAGAR", "LCONTASPAG")
                  + consultasCentrosCusto(leitoresListas(permissao("LCENTROCUSTO_ACESSAR")))
                  + consultasCheques() + consultasComissoes();
    a.consultas += {
        // What was received in each month of a year, for the revenue chart.
        comColunas(consulta("TBD_Financeiro.SQLReceitasAnoPorMes", "TCONTASRECEBER",
                            QStringLiteral("SELECT %1 AS NMES, SUM(COALESCE(NVALORPAGO, 0)) AS NVALOR_RECEBIDO "
                                           "FROM TCONTASRECEBER WHERE DTQUITACAO IS NOT NULL AND %2 = :ANO "
                                           "GROUP BY %1 ORDER BY %1")
                                .arg(mesQuitacao, anoQuitacao),
                            configurar),
                   {inteiro("NMES"), dinheiro("NVALOR_RECEBIDO")}),
        // The accounts of a document of another module, of either kind.
        comColunas(consulta("TBD_Financeiro.SQLListaContasDocumento", "TCONTASRECEBER",
                 QStringLiteral("SELECT 1 AS TIPO, CHAVE, TDESCRICAO, NPARCELA, NQTDPARCELA, NVALORTOTAL, NVALORPAGO, "
                                "NSTATUS, DTVENCIMENTO, DTQUITACAO FROM TCONTASRECEBER "
                                "WHERE NTIPODOCORIGEM = :TIPODOC AND NDOCORIGEM = :DOCUMENTO UNION ALL "
                                "SELECT 2 AS TIPO, CHAVE, TDESCRICAO, NPARCELA, NQTDPARCELA, NVALORTOTAL, NVALORPAGO, "
                                "NSTATUS, DTVENCIMENTO, DTQUITACAO FROM TCONTASPAGAR "
                                "WHERE NTIPODOCORIGEM = :TIPODOC AND NDOCORIGEM = :DOCUMENTO "
                                "ORDER BY 1, 9, 2"),
                            DireitosFinanceiro::contas() | permissao("LCOMISSAO_VERIFICAR")),
                   {inteiro("TIPO")}),
        dadosCarne(),
    };
    return a;
}

const AreaCatalogo::Registro registro("financeiro", declararFinanceiro);

} // namespace
