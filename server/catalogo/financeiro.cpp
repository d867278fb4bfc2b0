#include "areacatalogo.h"
#include "dinheiroservidor.h"
#include "pessoas.h"
#include "multas.h"
#include "sqlrelatorios.h"

// The financial area as far as its reports read it: receivables and
// payables with their groups, payment types and bank accounts, cheques,
// commission bands and commission closings. The financial module widens
// these tables with the rest of their columns.

using namespace Declarar;
using namespace SqlRelatorios;

namespace {

const char *const financeiro = "TPERMISSOES_FINANCEIRO";

Direito permissao(const char *coluna)
{
    return Direito::permissao(financeiro, coluna);
}

Tabela contas(const char *nome, const char *radical)
{
    return tabela(nome,
                  {texto("TDESCRICAO", 120), real("NVALOR"), real("NJUROS"), real("NDESCONTO"), real("NACRESCIMOS"),
                   real("NVALORTOTAL"), inteiro("NSTATUS"), dataHora("DTCADASTRO"), data("DTVENCIMENTO"),
                   data("DTQUITACAO"), inteiro("NPARCELA"), inteiro("NQTDPARCELA"), inteiro("NGRUPOCONTA"),
                   inteiro("NTIPOCOBRANCA"), inteiro("NCONTABANCARIA"), real("NVALORPAGO"), inteiro("NDOCORIGEM"),
                   referencia("NCHENTIDADE", "TENTIDADES"), inteiro("NTIPODOCORIGEM"),
                   referencia("NCHEMPRESA", "TEMPRESAS"), data("DTCOMPETENCIA")},
                  DireitosTabela::formulario(financeiro, radical));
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
    return consulta(nome, tabela,
                    selecaoContas(QLatin1String(tabela), descricao, {}, juncoes) + QStringLiteral(" WHERE ")
                        + filtroRelatorioContas() + u' ' + ordemRelatorioContas(),
                    permissao("LRELATORIO_CONTAS"));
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

// Commission by value bands of the drivers' trips in a period: the credits
// each driver made, the band that total falls in and what it pays; the
// toll of those trips and the base left once the toll is taken out.
Consulta comissoesPorFaixa()
{
    return consulta(
        "TBD_FaixaComissao.SQLComissoesPorFaixaMotoristas", "TFAIXA_COMISSAO",
        QStringLiteral(
            "SELECT X.NCHFUNCIONARIO, E.TDESCRICAO AS TDESCRICAO_FUNCIONARIO, X.NVALOR_BASE, "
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
            "GROUP BY L.NCHFUNCIONARIO) X "
            "JOIN TENTIDADES E ON E.CHAVE = X.NCHFUNCIONARIO "
            "LEFT JOIN TFAIXA_COMISSAO FX ON X.NVALOR_BASE >= FX.NVALOR_DE AND X.NVALOR_BASE <= FX.NVALOR_ATE "
            "ORDER BY E.TDESCRICAO, X.NCHFUNCIONARIO")
            .arg(DinheiroServidor::arredondadoEmSql(QStringLiteral("X.NVALOR_BASE * FX.NCOMISSAO / 100"))),
        permissao("LRELATORIO_FAIXA_COMISSAO"));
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
                              QStringLiteral("X.VALOR_BASE * COALESCE(CC.NPERC_FIXO_COMISSAO, 0) / 100"))),
                 permissao(direito)),
        {real("VALOR_BASE"), real("PERC_COMISSAO"), real("VALOR_COMISSAO")});
}

AreaCatalogo declararFinanceiro()
{
    AreaCatalogo a;
    const Direito fechar = permissao("LCOMISSAO_FECHAR");
    // The people registry prints a closing from a person's expenses.
    const Direito despesas = Direito::permissao("TPERMISSOES_CADASTROS", "LDESPESAS_VISUALIZAR");
    const Direito verFechamentos = permissao("LCOMISSAO_VERIFICAR") | fechar | despesas;
    Tabela pagar = contas("TCONTASPAGAR", "LCONTASPAG");
    // Posting or undoing a fine's payable marks or frees the fine.
    pagar.aposGravar = SincronizarMultasLancadas;
    a.tabelas = {
        // NTIPO: 1 credit (receivables), 2 debit (payables); a group or a
        // payment type is active until it is switched off.
        tabela("TGRUPOCONTA",
               {texto("TDESCRICAO", 100), texto("TCODIGO", 30), inteiro("NTIPO"),
                referencia("NCHGRUPOCONTAPAI", "TGRUPOCONTA"), comPadrao(logico("LATIVO"), 1)},
               DireitosTabela::unico(financeiro, "LGRUPOCONTAS_ACESSAR")),
        tabela("TTIPOSPAGAMENTO",
               {texto("TDESCRICAO", 60), inteiro("NTIPO"), inteiro("NMODALIDADE"), comPadrao(logico("LATIVO"), 1)},
               DireitosTabela::unico(financeiro, "LTIPOSPAG_ACESSAR")),
        tabela("TBANCOS", {texto("TDESCRICAO", 100)}, DireitosTabela::unico(financeiro, "LBANCOS_ACESSAR")),
        tabela("TCONTABANCARIA", {texto("TDESCRICAO", 100), referencia("NCHBANCO", "TBANCOS")},
               DireitosTabela::unico(financeiro, "LCONTASBANCARIAS_ACESSAR")),
        contas("TCONTASRECEBER", "LCONTASREC"),
        pagar,
        tabela("TCHEQUES",
               {texto("TTITULAR", 100), texto("TNUMEROCHEQUE", 20), dataHora("DTLANCAMENTO"), data("DTDEPOSITO"),
                data("DTDEPOSITADO"), real("NVALORCHEQUE"), inteiro("NCONTABANCARIADEPOSITADO"),
                texto("TCONTACORRENTECHEQUE", 20), texto("TAGENCIACHEQUE", 10), inteiro("NBANCOCHEQUE"),
                inteiro("NSTATUS"), data("DDATADEVOLVIDO")},
               {permissao("LCHEQUES_ACESSAR"), permissao("LCHEQUES_ACESSAR"), permissao("LCHEQUES_ACESSAR"),
                permissao("LCHEQUES_EXCLUIR")}),
        tabela("TFAIXA_COMISSAO",
               {texto("TDESCRICAO", 60), real("NVALOR_DE"), real("NVALOR_ATE"), real("NCOMISSAO"),
                logico("LPERCENTUAL")},
               DireitosTabela::unico(financeiro, "LFAIXASCOMISSAO_ACESSAR")),
        // A closing keeps who closed it as a plain number, as the audit
        // does: history must not block the deletion of a user.
        tabela("TFECHAMENTO_COMISSAO",
               {referencia("NCHEMPRESA", "TEMPRESAS"), referencia("NCHENTIDADE", "TENTIDADES"),
                inteiro("NTIPOCOMISSAO"), dataHora("DDATA_FECHAMENTO"), inteiro("NCHUSUARIO"),
                real("NVALORTOTAL_BASE"), real("NVALORTOTAL_COMISSAO"), real("NPERCENTUAL")},
               {verFechamentos, fechar, fechar, fechar}),
        tabela("TITENS_FECHAMENTO_COMISSAO",
               {dependente("NCHFECHAMENTO_COMISSAO", "TFECHAMENTO_COMISSAO"), inteiro("NORIGEM"), inteiro("NDOCUMENTO"),
                texto("TDESCRICAO", 200), dataHora("DDATA"), real("NVALOR_BASE"), real("NPERCENTUAL_COMISSAO"),
                real("NVALOR_COMISSAO")},
               {verFechamentos, fechar, fechar, fechar}),
    };
    a.classes = {{QStringLiteral("TBD_GrupoContas"), QStringLiteral("TGRUPOCONTA")},
                 {QStringLiteral("TBD_TiposPagamento"), QStringLiteral("TTIPOSPAGAMENTO")},
                 {QStringLiteral("TBD_Bancos"), QStringLiteral("TBANCOS")},
                 {QStringLiteral("TBD_ContasBancarias"), QStringLiteral("TCONTABANCARIA")},
                 {QStringLiteral("TBD_ContaReceber"), QStringLiteral("TCONTASRECEBER")},
                 {QStringLiteral("TBD_ContaPagar"), QStringLiteral("TCONTASPAGAR")},
                 {QStringLiteral("TBD_Cheques"), QStringLiteral("TCHEQUES")},
                 {QStringLiteral("TBD_FaixaComissao"), QStringLiteral("TFAIXA_COMISSAO")},
                 {QStringLiteral("TBD_FechamentoComissao"), QStringLiteral("TFECHAMENTO_COMISSAO")}};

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

    // The settings form offers the groups and payment types as defaults;
    // the positions registry picks them for salaries and commissions.
    const Direito verOuConfigurar = Direito::daTabela(Operacao::Ver)
                                    | Direito::permissao("TPERMISSOES_CONFIG", "LCONFIG_ACESSAR")
                                    | Direito::permissao("TPERMISSOES_FUNCIONARIOS", "LCARGO_ACESSAR");
    const QString mesQuitacao = QStringLiteral("CAST(SUBSTR(%1, 6, 2) AS INTEGER)").arg(textoIso(QStringLiteral("DTQUITACAO")));
    const QString anoQuitacao = QStringLiteral("CAST(SUBSTR(%1, 1, 4) AS INTEGER)").arg(textoIso(QStringLiteral("DTQUITACAO")));
    a.consultas = {
        // A parent group comes before its children (its code is a prefix of
        // theirs), as the group tree is built in answer order.
        comColunas(consulta("TBD_GrupoConta.SQLListaGrupoConta", "TGRUPOCONTA",
                            QStringLiteral("SELECT CHAVE, COALESCE(TCODIGO || ' - ', '') || TDESCRICAO AS GRUPOCONTA, "
                                           "COALESCE(NCHGRUPOCONTAPAI, 0) AS PAI FROM TGRUPOCONTA "
                                           "WHERE NTIPO = :TIPO AND LATIVO = 1 ORDER BY TCODIGO, CHAVE"),
                            verOuConfigurar | DireitosPessoas::verPessoas()),
                   {texto("GRUPOCONTA", 140), inteiro("PAI")}),
        consulta("TBD_TiposPagamento.SQLListaTiposPagamentos", "TTIPOSPAGAMENTO",
                 QStringLiteral("SELECT CHAVE, TDESCRICAO FROM TTIPOSPAGAMENTO WHERE NTIPO = :TIPO "
                                "AND LATIVO = 1 ORDER BY TDESCRICAO, CHAVE"),
                 verOuConfigurar),
        // What was received in each month of a year, for the revenue chart.
        comColunas(consulta("TBD_Financeiro.SQLReceitasAnoPorMes", "TCONTASRECEBER",
                            QStringLiteral("SELECT %1 AS NMES, SUM(COALESCE(NVALORPAGO, 0)) AS NVALOR_RECEBIDO "
                                           "FROM TCONTASRECEBER WHERE DTQUITACAO IS NOT NULL AND %2 = :ANO "
                                           "GROUP BY %1 ORDER BY %1")
                                .arg(mesQuitacao, anoQuitacao),
                            Direito::permissao("TPERMISSOES_CONFIG", "LCONFIG_ACESSAR")),
                   {inteiro("NMES"), real("NVALOR_RECEBIDO")}),
        relatorioContas("TBD_ContaReceber.SQLRelatorioContas", "TCONTASRECEBER"),
        relatorioContas("TBD_ContaPagar.SQLRelatorioContas", "TCONTASPAGAR"),
        consulta("TBD_Cheques.SQLRelatorio", "TCHEQUES",
                 QStringLiteral(
                     "SELECT CH.CHAVE, CH.TNUMEROCHEQUE, CH.NVALORCHEQUE, CH.TTITULAR, CH.DTLANCAMENTO, "
                     "CH.DTDEPOSITO, CH.DTDEPOSITADO, CH.DDATADEVOLVIDO, B.TDESCRICAO AS BANCO_CHEQUE, "
                     "CH.TCONTACORRENTECHEQUE, CH.TAGENCIACHEQUE, BD.TDESCRICAO AS BANCO_DEPOSITO "
                     "FROM TCHEQUES CH LEFT JOIN TBANCOS B ON B.CHAVE = CH.NBANCOCHEQUE "
                     "LEFT JOIN TCONTABANCARIA CB ON CB.CHAVE = CH.NCONTABANCARIADEPOSITADO "
                     "LEFT JOIN TBANCOS BD ON BD.CHAVE = CB.NCHBANCO "
                     "WHERE ((COALESCE(:TIPO_DATA, 0) = 0 AND CH.DTLANCAMENTO >= :DATA_INICIO "
                     "AND CH.DTLANCAMENTO < :DATA_FIM_SEGUINTE) "
                     "OR (:TIPO_DATA = 1 AND CH.DTDEPOSITO >= :DATA_INICIO AND CH.DTDEPOSITO <= :DATA_FIM) "
                     "OR (:TIPO_DATA = 2 AND CH.DTDEPOSITADO >= :DATA_INICIO AND CH.DTDEPOSITADO <= :DATA_FIM) "
                     "OR (:TIPO_DATA = 3 AND CH.DDATADEVOLVIDO >= :DATA_INICIO AND CH.DDATADEVOLVIDO <= :DATA_FIM)) "
                     "AND (COALESCE(:SOMENTE_PENDENTES, 0) = 0 OR CH.DTDEPOSITADO IS NULL) "
                     "ORDER BY CH.DTLANCAMENTO, CH.CHAVE"),
                 permissao("LRELATORIO_CHEQUES")),
        comissoesPorFaixa(),
        dadosCarne(),
        comissaoFrota("TBD_FechamentoComissao.SQLRelatorioComissaoCaptacoaFrota", 3, "NCHFUNCIONARIO_CAPTACAO",
                      "TDESCRICAO_FUNCIONARIO", "LRELATORIO_COMISSAO_CAPTACAO"),
        comissaoFrota("TBD_FechamentoComissao.SQLRelatorioComissaoFixaMotorista", 5, "NCHFUNCIONARIO",
                      "TDESCRICAO", "LREL_COMISSAO_FIXA_MOT"),
        // The commission print of the people registry's expenses panel.
        consulta("TBD_FechamentoComissao.SQLRelatorioComissaoFrota", "TFECHAMENTO_COMISSAO", linhasFechamento,
                 despesas),
        comColunas(consulta("TBD_FechamentoComissao.SQLRelatorioComissaoSimplificadoFrota", "TFECHAMENTO_COMISSAO",
                            linhasSomadas, despesas),
                   {data("DDATA_COMISSAO")}),
    };
    return a;
}

const AreaCatalogo::Registro registro("financeiro", declararFinanceiro);

} // namespace
