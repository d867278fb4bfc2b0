/*
 * Ties a participant's columns to fixed numbers and opens the search for participants.
 */
#include "uobjeventos.h"

#include "uobjpesquisa.h"

TParticipantesEventos::TParticipantesEventos(int AChaveParticipante)
    : TTransacaoBanco(QStringLiteral("TPARTICIPANTES_EVENTOS"), AChaveParticipante)
{
    // These numbers are the indexes that the accessors in the header use, so 5 reads
    // NQTD_INGRESSOS_COMPRADOS; change both together.
    ObterCampos(QStringLiteral("0=CHAVE, 1=NCHEVENTO, 2=TDESCRICAO, 3=TDOCUMENTO, 4=TTELEFONE, "
                               "5=NQTD_INGRESSOS_COMPRADOS, 6=NQTD_INGRESSOS_ENTREGUES"));
}

TMatrizInteiro TParticipantesEventos::PesquisarParticipantesEventos(TOrvikClientDataSet *aDataSet)
{
    // Columns and titles pair up by position, six of each, so an addition to one list needs its
    // match in the other.
    return TPesquisa::TelaPesquisa(
        QStringLiteral("TBD_ParticipantesEventos.SQLPesquisa"), {}, aDataSet,
        TPesquisa::DividirLista(QStringLiteral("CHAVE, TDESCRICAO, TDOCUMENTO, TTELEFONE, NQTD_INGRESSOS_COMPRADOS, "
                                               "NQTD_INGRESSOS_ENTREGUES")),
        TPesquisa::DividirLista(QStringLiteral("Cód. Participante, Nome do participante, Num. Documento, Telefone, "
                                               "Qtd. Ingressos Comprados, Qtd. Ingressos entregues")));
}
