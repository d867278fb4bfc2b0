#include "carne.h"

#include "entradasegura.h"
#include "udmrelatorios.h"
#include "uobjconexaobanco.h"
#include "uobjmensagens.h"
#include "uorvikclientdataset.h"
#include "untmetodosglobais.h"

#include <QScopeGuard>

void ImprimirCarne(std::int32_t AChaveConta)
{
    ExecutarEntrada([=] {
        TOrvikClientDataSet dados;
        TConexaoBanco::CriarConexaoDinamica(&dados);
        dados.SetClasseMetodoServidor(QStringLiteral("TBD_Financeiro.SQLDadosCarne"));
        dados.Parametros().Add(AddParamInt(QStringLiteral("CONTA"), AChaveConta));
        dados.Open();
        if (dados.IsEmpty()) {
            TMensagens::Avisar(QStringLiteral("Não há informações a serem impressas."));
            return;
        }
        DMRelatorios->frxDBRelatorio.DataSet = &dados;
        const auto soltar = qScopeGuard([] { DMRelatorios->frxDBRelatorio.DataSet = nullptr; });
        DMRelatorios->CarregarRelatorio(DMRelatorios->frxPadrao, QStringLiteral("rptCarneSimples.fr3"), QString(),
                                        QString(), {}, nullptr, true);
    });
}
