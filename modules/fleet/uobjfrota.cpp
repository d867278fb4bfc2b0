/*
 * Ties the fleet's business objects to their tables and runs the fleet's searches. Each
 * constructor passes a table name and key to TTransacaoBanco, then gives ObterCampos a numbered
 * column list; the properties in the header read and write by those numbers, so list and header
 * must change together. The searches are static and need no record: they describe columns and
 * captions to TPesquisa::TelaPesquisa, pass on the caller's dataset and return the resulting
 * matrix. The scheduling search also reads the current company through dm, which must exist by
 * then.
 */
#include "uobjfrota.h"

#include "frotaconstantes.h"
#include "uobjinstancia.h"
#include "dmbelvane.h"
#include "untmetodosglobais.h"
#include "unttiposfrota.h"
#include "uobjpesquisa.h"
#include "uorvikclientdataset.h"

namespace {

// Callback of the scheduling search: turns the status number of the dataset's current record into
// the text shown. If either field is absent from the dataset it writes nothing.
void situacaoDoAgendamento(TOrvikClientDataSet &dataSet)
{
    TField *status = dataSet.FindField(QStringLiteral("NSTATUS"));
    TField *texto = dataSet.FindField(QStringLiteral("CLC_NSTATUS"));
    // A null status becomes empty text. Without the IsNull test it would go through AsInteger and
    // be shown as if it were a real status number.
    if (status && texto)
        texto->SetAsString(status->IsNull() ? QString() : QString::fromUtf8(TextoStatusAgendamento(status->AsInteger())));
}

} // namespace

TFrota::TFrota(int aChaveCarro) : TTransacaoBanco(QStringLiteral("TFROTA"), aChaveCarro)
{
    // The number before each equals sign is the index the properties use: "7=NKM" is what KM()
    // reads with GetInt(7). Renumbering an entry silently points its property at another column.
    ObterCampos(QStringLiteral("0=CHAVE, 1=TDESCRICAO, 2=TPLACA, 3=NCHGRUPOCONTA_DESPESAS, 4=NCHGRUPOCONTA_RECEITAS, "
                               "5=NCHMOTIVO_UTILIZACAO_PADRAO, 6=NCHTIPOPAGAMENTO_DESPESAS, 7=NKM, "
                               "8=NCHGRUPOCONTA_MANUTENCOES, 9=NCHEMPRESA, 10=NCHENTIDADE_DESPESAS_PADRAO"));
}

// Columns and captions are matched by position, so both lists must keep the same length and order:
// NKM, the fourth column, is shown as "KM".
TMatrizInteiro TFrota::PesquisarCarroFrota(TOrvikClientDataSet *aDataSet)
{
    return TPesquisa::TelaPesquisa(FrotaIds::PesquisaVeiculos, {}, aDataSet,
                                   {QStringLiteral("CHAVE"), QStringLiteral("TDESCRICAO"), QStringLiteral("TPLACA"),
                                    QStringLiteral("NKM")},
                                   {QStringLiteral("Código"), QStringLiteral("Descrição do carro"),
                                    QStringLiteral("Placa"), QStringLiteral("KM")});
}

TLancamentosFrota::TLancamentosFrota(int AChaveLancamento)
    : TTransacaoBanco(QStringLiteral("TLANCAMENTO_FROTA"), AChaveLancamento)
{
    // The pieces join into one string, so the comma and space ending each piece are needed to
    // separate, for example, entry 4 from entry 5.
    ObterCampos(QStringLiteral("0=CHAVE, 1=NCHFUNCIONARIO, 2=TDESCRICAO, 3=NCHVEICULO, 4=NCHMOTIVO_FROTA, "
                               "5=NTIPO_LANCAMENTO, 6=DDATAHORA_LANCAMENTO, 7=DDATA_INICIAL, 8=DDATA_FINAL, 9=NVALOR, "
                               "10=NKM_INICIAL, 11=NKM_FINAL, 12=MOBSERVACOES, 13=LLANCADO_FINANCEIRO, "
                               "14=LPOSSUI_COMPROVANTE, 15=TDESTINO, 16=NCHFUNCIONARIO_CAPTACAO, "
                               "17=NCHCOND_PAGAMENTO_DOC"));
}

TAgendamentoPassageiro::TAgendamentoPassageiro(int AChaveAgendamento)
    : TTransacaoBanco(QStringLiteral("TAGENDAMENTO_PASSAGEIRO"), AChaveAgendamento)
{
    ObterCampos(QStringLiteral("0=CHAVE, 1=NCHENTIDADE, 2=TDESCRICAO"));
}

// Fills a definition record instead of using the short argument list of the other searches,
// because it also needs filters, a table alias and a calculated field.
TMatrizInteiro TAgendamentoPassageiro::PesquisaraAgendamentoPassageiro(TOrvikClientDataSet *aDataSet)
{
    TDefinicaoPesquisa d;
    d.AClasse_MetodoPesquisa = QStringLiteral("TBD_AgendamentoPassagerio.SQLPesquisa");
    // Limits the search to the company of the current instance, read anew at each call.
    d.AParametros = {AddParamInt(QStringLiteral("EMPRESA"), dm->Instancia()->InformacoesEmpresa.Codigo)};
    d.AClientDataSet = aDataSet;
    // Seven columns for the seven captions below. DDATA_HORA appears twice: 2024-03-05 14:30 gives
    // 2024-03-05 under "Data" and the full value under "Data e hora". The marker text is shown
    // only when its flag is neither null nor 0; null needs its own test because in SQL a
    // comparison with null is not true.
    d.ACamposPesquisa = {QStringLiteral("A.CHAVE"),
                         QStringLiteral("CAST(A.DDATA_HORA AS DATE)"),
                         QStringLiteral("A.DDATA_HORA"),
                         QStringLiteral("NSTATUS"),
                         QStringLiteral("A.NCHENTIDADE"),
                         QStringLiteral("A.TDESCRICAO"),
                         QStringLiteral("CASE WHEN (A.LMARCADOR_MANUAL IS NULL OR A.LMARCADOR_MANUAL = 0) THEN '' "
                                        "ELSE A.TTEXTO_MARCADOR_MANUAL END")};
    d.ALegendaCamposPesquisas = {QStringLiteral("Código"),          QStringLiteral("Data"),
                                 QStringLiteral("Data e hora"),     QStringLiteral("Situação"),
                                 QStringLiteral("Cód. passageiro"), QStringLiteral("Nome do passageiro"),
                                 QStringLiteral("Informação adicional")};
    // Must be the same alias that prefixes the columns above.
    d.AAliasTabela = QStringLiteral("A");
    d.ANomeParametroFiltro = QStringLiteral("ABERTOS");
    d.ALegendaFiltro = QStringLiteral("Não exibir os cancelados");
    d.ANomeParametroFiltro2 = QStringLiteral("NAO_LANCADOS_FINANCEIRO");
    d.ALegendaFiltro2 = QStringLiteral("Exibir somente os não lançados no financeiro");
    // The name must match the one situacaoDoAgendamento looks up; otherwise the callback finds no
    // field and the text stays unfilled.
    d.ACamposCalculados = {{QStringLiteral("CLC_NSTATUS"), tdpString, 15}};
    d.AMetodoCamposCalculados = situacaoDoAgendamento;
    return TPesquisa::TelaPesquisa(d);
}

TPecasServicosFrota::TPecasServicosFrota(int AChavePecaServicoFrota)
    : TTransacaoBanco(QStringLiteral("TPECAS_SERVICOS_FROTA"), AChavePecaServicoFrota)
{
    // Entries 3 to 6 are two pairs, type before period, for maintenance and then guarantee. All
    // are read as integers, so a swapped pair would compile and go unnoticed.
    ObterCampos(QStringLiteral("0=CHAVE, 1=TDESCRICAO, 2=NKM_PERIODO_MANUTENCAO, 3=NTIPO_PERIODO_MANUTENCAO, "
                               "4=NPERIODO_MANUTENCAO, 5=NTIPO_PERIODO_GARANTIA, 6=NPERIODO_GARANTIA"));
}

TMatrizInteiro TPecasServicosFrota::PesquisarPecasServicosFrota(TOrvikClientDataSet *aDataSet)
{
    return TPesquisa::TelaPesquisa(QStringLiteral("TBD_PecasServicosFrota.SQLPesquisa"), {}, aDataSet,
                                   {QStringLiteral("CHAVE"), QStringLiteral("TDESCRICAO")},
                                   {QStringLiteral("Código"), QStringLiteral("Descrição")});
}

TManutencoesFrota::TManutencoesFrota(int AChaveManutencaoFrota)
    : TTransacaoBanco(QStringLiteral("TMANUTENCOES_FROTA"), AChaveManutencaoFrota)
{
    ObterCampos(QStringLiteral("0=CHAVE, 1=NCHEMPRESA, 2=NCHFORNECEDOR, 3=NCHVEICULO, 4=NTIPO_MANUTENCAO, "
                               "5=DDATA_MANUTENCAO, 6=NKM_MANUTENCAO, 7=NVALOR_MANUTENCAO, 8=MOBSERVACOES"));
}

TMatrizInteiro TManutencoesFrota::PesquisarMantencoesFrota(TOrvikClientDataSet *ADataSet)
{
    // Description and plate are joined into one column, so "Van 3" and "ABC1234" show as "Van 3 -
    // ABC1234". In standard SQL a null in either part makes the whole text null.
    return TPesquisa::TelaPesquisa(QStringLiteral("TBD_ManutencoesFrota.SQLPesquisa"), {}, ADataSet,
                                   {QStringLiteral("CHAVE"), QStringLiteral("DDATA_MANUTENCAO"),
                                    QStringLiteral("F.TDESCRICAO || ' - ' || F.TPLACA"),
                                    QStringLiteral("NKM_MANUTENCAO"), QStringLiteral("NVALOR_MANUTENCAO"),
                                    QStringLiteral("TDESCRICAO")},
                                   {QStringLiteral("Código"), QStringLiteral("Data da manut."),
                                    QStringLiteral("Veículo"), QStringLiteral("Km da manutenção"),
                                    QStringLiteral("Valor da manutenção"), QStringLiteral("Local")});
}
