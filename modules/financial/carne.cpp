/*
 * Runs the booklet query on the server for one account key and hands the opened dataset to the
 * report printer with its layout, all inside the library's entry wrapper.
 */
#include "carne.h"
#include "relatorioconsulta.h"

#include "entradasegura.h"
#include "uobjconexaobanco.h"
#include "uorvikclientdataset.h"
#include "untmetodosglobais.h"

void ImprimirCarne(std::int32_t AChaveConta)
{
    ExecutarEntrada([=] {
        TOrvikClientDataSet dados;
        TConexaoBanco::CriarConexaoDinamica(&dados);
        dados.SetClasseMetodoServidor(QStringLiteral("TBD_Financeiro.SQLDadosCarne"));
        dados.Parametros().Add(AddParamInt(QStringLiteral("CONTA"), AChaveConta));
        dados.Open();
        ImprimirLinhas(dados, QStringLiteral("rptCarneSimples.fr3"));
    });
}
