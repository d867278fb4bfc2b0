/*
 * Lets the user pick one of the given day's trip sheets, or register one from the same box, and
 * then shows it through the fleet library's record of entries.
 */
#include "entradasplanilha.h"
#include "frotaconstantes.h"

#include "entradasegura.h"
#include "untdll.h"
#include "untfuncoesprocedures.h"
#include "untmetodosglobais.h"

void PlanilhaCaixa(double AData)
{
    ExecutarEntrada([=] {
        TMetodosFrota *frota = DllFrota();
        const QVariant planilha = ComboBox(
            QStringLiteral("Planilha"), QStringLiteral("Escolha a planilha"),
            QStringLiteral("TBD_PlanilhasViagens.SQLGetPlanilhasDia"),
            {AddParamDt(QStringLiteral("DATA"), SerialParaDataHora(AData).date())}, QStringLiteral("TDESCRICAO"),
            QStringLiteral("CHAVE"), QVariant(), [frota](QVariant &chave) {
                // The new sheet's key goes back through chave; key 0 reports that none was added.
                chave = frota->CadastrarPlanilha(0, true);
                return chave.toInt() != 0;
            });
        // A null or zero choice ends without showing anything.
        if (!planilha.isNull() && planilha.toInt() != 0)
            frota->VisualizarPlanilhaCaixa(planilha.toInt());
    });
}
