/*
 * Two prompts that look up trips by number and open the fleet entry of what they find. Each loops
 * until a search succeeds or the prompt is cancelled, and the whole dialogue runs inside
 * ExecutarEntrada. Access is checked after a match and before an entry opens.
 */
#include "localizarviagem.h"

#include "entradasegura.h"
#include "tfrmlancamentofrota.h"
#include "untfuncoesprocedures.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"
#include "uobjconexaobanco.h"
#include "uobjmensagens.h"
#include "uorvikclientdataset.h"

#include <QApplication>

void LocalizarViagem()
{
    ExecutarEntrada([] {
        // Declared outside the loop, so the number just tried is handed to the prompt again after
        // a failed search.
        int numero = 0;
        while (BoxInteiro(QStringLiteral("Localizar viagem"), QStringLiteral("Nº da viagem"), numero, 250)) {
            const auto viagem = MetodoConsulta(QStringLiteral("TBD_LancamentosFrota.SQLLocalizarLancamentoViagem"),
                                               {AddParamInt(QStringLiteral("CHAVE_LANCAMENTO"), numero)});
            if (viagem->CDS()->IsEmpty()) {
                TMensagens::Alertar(QStringLiteral("A viagem nº %1 não foi encontrada.").arg(numero));
                continue;
            }
            // Without access nothing opens, but the search still ends here, because the number was
            // found.
            if (PodeAcessarViagensFrota())
                TfrmLancamentoFrota::GerarLancamento(QApplication::activeWindow(),
                                                     viagem->CDS()->GetInt(QStringLiteral("NCHVEICULO")), numero);
            return;
        }
    });
}

void LocalizarViagemPeloNumeroVoucher()
{
    ExecutarEntrada([] {
        QString numero;
        while (BoxTexto(QStringLiteral("Localizar viagem"), QStringLiteral("Nº do voucher"), numero, 250)) {
            const auto viagens = MetodoConsulta(QStringLiteral("TBD_ViagensPlanilhaViagem.SQLLocalizarViagemPorNumeroVoucher"),
                                                {AddParamStr(QStringLiteral("NUMERO_VOUCHER"), numero)});
            TOrvikClientDataSet *linhas = viagens->CDS();
            if (linhas->IsEmpty()) {
                TMensagens::Alertar(
                    QStringLiteral("Nenhuma viagem vinculada ao voucher nº %1 foi encontrada.").arg(numero));
                continue;
            }
            // One check covers the whole list, so a refusal is not repeated for each trip of the
            // voucher.
            if (!PodeAcessarViagensFrota())
                return;
            // A voucher can match several trips, and each row opens its own entry. The vehicle
            // argument is 0 here, while the search by trip number passes the vehicle key from its
            // query.
            for (linhas->First(); !linhas->Eof(); linhas->Next())
                TfrmLancamentoFrota::GerarLancamento(QApplication::activeWindow(), 0,
                                                     linhas->GetInt(QStringLiteral("NCHLANCAMENTO_FROTA")));
            return;
        }
    });
}
