/*
 * Maps holiday rows, tests whether a date is a holiday and opens the holiday search. The date test
 * is left to a query, whose empty result means an ordinary day.
 */
#include "uobjferiados.h"

#include "constantes.h"
#include "constanteswire.h"
#include "uobjpesquisa.h"
#include "uorvikclientdataset.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"

TFeriados::TFeriados(int AChaveFeriado) : TTransacaoBanco(QStringLiteral("TFERIADOS"), AChaveFeriado)
{
    // The date is kept as three separate numbers, so that a fixed holiday can leave its year
    // empty.
    ObterCampos(QStringLiteral("0=CHAVE, 1=TDESCRICAO, 2=NTIPO_FERIADO, 3=NDIAFERIADO, 4=NMESFERIADO, "
                               "5=NANOFERIADO, 6=LFIXO"));
}

bool TFeriados::DataEFeriado(const QDate &AData, QString &ADescricaoFeriado)
{
    // Cleared first so that the early return below cannot leave a name from an earlier call.
    ADescricaoFeriado.clear();
    const auto consulta = MetodoConsulta(QStringLiteral("TBD_Feriados.SQLDataEFeriado"),
                                         {AddParamDt(QStringLiteral("DATA"), AData)});
    if (consulta->GetVazio())
        return false;
    ADescricaoFeriado = consulta->CDS()->GetStr(Ids::CampoDescricao);
    return true;
}

TMatrizInteiro TFeriados::PesquisarFeriado(TOrvikClientDataSet *aDataSet)
{
    // The third column is an SQL expression joining day and month, so 25 December shows as 25/12,
    // without a year.
    return TPesquisa::TelaPesquisa(QStringLiteral("TBD_Feriados.SQLPesquisa"), {}, aDataSet,
                                   {Wire::CampoChave, Ids::CampoDescricao,
                                    QStringLiteral("NDIAFERIADO || '/' || NMESFERIADO")},
                                   {QStringLiteral("Código"), QStringLiteral("Nome do feriado"), QStringLiteral("Data")});
}
