#include "areacatalogo.h"

// The events area: the participants of an event, with the tickets they
// bought and received, and the promotions a participant may come under.
// Both take the key of the menu tile that opens the participants' registry.

using namespace Declarar;

namespace {

AreaCatalogo declararEventos()
{
    AreaCatalogo a;
    const DireitosTabela participantes = DireitosTabela::unico("TPERMISSOES_EVENTOS", "LPARTICIPANTES_ACESSAR");
    a.tabelas = {
        tabela("TPROMOCOES_EVENTOS", {texto("TDESCRICAO", 100)}, participantes),
        // NTIPO_ESPECTADOR: 0 not a spectator, 1 paying, 2 exempt.
        // The search's order.
        comIndices(tabela("TPARTICIPANTES_EVENTOS",
               {inteiro("NCHEVENTO"), texto("TDESCRICAO", 100), texto("TDOCUMENTO", 20), texto("TTELEFONE", 20),
                inteiro("NQTD_INGRESSOS_COMPRADOS"), inteiro("NQTD_INGRESSOS_ENTREGUES"), inteiro("NTIPO_ESPECTADOR"),
                logico("LORGANIZADOR"), logico("LCONVIDADO"), logico("LACOMPANHANTE"), logico("LTRABALHA_EVENTO"),
                referencia("NCHPROMOCAO_EVENTO", "TPROMOCOES_EVENTOS"), texto("TEMAIL", 100)},
               participantes),
                   {QStringLiteral("TDESCRICAO, CHAVE")}),
    };
    a.classes = {{QStringLiteral("TBD_ParticipantesEventos"), QStringLiteral("TPARTICIPANTES_EVENTOS")},
                 {QStringLiteral("TBD_PromocoesEventos"), QStringLiteral("TPROMOCOES_EVENTOS")}};
    a.consultas = {
        cadastro("TBD_ParticipantesEventos", "TPARTICIPANTES_EVENTOS"),
        pesquisaRegistro("TBD_ParticipantesEventos.SQLPesquisa", "TPARTICIPANTES_EVENTOS",
                         "CHAVE, TDESCRICAO, TDOCUMENTO, TTELEFONE, NQTD_INGRESSOS_COMPRADOS, "
                         "NQTD_INGRESSOS_ENTREGUES"),
        consulta("TBD_ParticipantesEventos.SQLListaPromocoesEventos", "TPROMOCOES_EVENTOS",
                 QStringLiteral("SELECT CHAVE, TDESCRICAO FROM TPROMOCOES_EVENTOS ORDER BY TDESCRICAO, CHAVE"),
                 Direito::daTabela(Operacao::Ver)),
    };
    return a;
}

const AreaCatalogo::Registro registro("eventos", declararEventos);

} // namespace
