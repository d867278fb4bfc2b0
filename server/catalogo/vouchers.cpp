#include "frota.h"

#include "areacatalogo.h"
#include "bancodados.h"
#include "contasservidor.h"
#include "errorequisicao.h"
#include "gravacao.h"
#include "sqlrelatorios.h"

#include <QDateTime>

// The voucher control of the trips: one row per voucher that paid a checked
// trip (an installment with a voucher number of the trip's bound payment),
// listed by the trip's date, the voucher's delivery or its credit, and the
// delivery of a selection of trips' vouchers recorded in one transaction.
// The credit date is the installment's due date (when the voucher's
// operator credits it); the payment expected is set on delivery: the
// delivery date plus the payment type's voucher days (30 when it has none).

using namespace Declarar;
using namespace SqlRelatorios;
using namespace ContasServidor;

namespace {

const char *const frota = "TPERMISSOES_FROTA";

Direito controleVouchers()
{
    return Direito::permissao(frota, "LCONTROLE_VOUCHERS");
}

// TIPO_DATA 0 compares the trip's date, 1 the delivery, 2 the credit with
// DATA_INICIO..DATA_FIM (dates); without TIPO_DATA no date filters.
Consulta vouchersViagens()
{
    Consulta c = comColunas(
        consulta("TBD_ViagensPlanilhaViagem.SQLVouchersViagens", "TVIAGENS_PLANILHA_VIAGEM",
                 QStringLiteral(
                     "SELECT V.CHAVE, L.DDATA_INICIAL AS DATA_HORA, PV.TNUMERO_VOUCHER, M.TDESCRICAO AS MOTORISTA, "
                     "PV.NVALOR AS VALOR, PV.NVALORTOTAL AS VALOR_TOTAL, PV.DDATA_VOUCHER_ENTREGUE AS "
                     "DATA_VOUCHER_ENTREGUE, PV.DDATA_VENCIMENTO AS DATA_CREDITO, PV.DDATA_PREVISAO_RECEBIMENTO AS "
                     "PREVISAO_RECEBIMENTO FROM TVIAGENS_PLANILHA_VIAGEM V JOIN TLANCAMENTO_FROTA L "
                     "ON L.CHAVE = V.NCHLANCAMENTO_FROTA %1 LEFT JOIN TENTIDADES M ON M.CHAVE = V.NCHFUNCIONARIO "
                     "WHERE (COALESCE(:TIPO_DATA, -1) = -1 "
                     "OR (:TIPO_DATA = 0 AND L.DDATA_INICIAL >= :DATA_INICIO AND L.DDATA_INICIAL < :DATA_FIM_SEGUINTE) "
                     "OR (:TIPO_DATA = 1 AND PV.DDATA_VOUCHER_ENTREGUE >= :DATA_INICIO "
                     "AND PV.DDATA_VOUCHER_ENTREGUE < :DATA_FIM_SEGUINTE) "
                     "OR (:TIPO_DATA = 2 AND PV.DDATA_VENCIMENTO >= :DATA_INICIO AND PV.DDATA_VENCIMENTO <= :DATA_FIM)) "
                     "AND (COALESCE(:NUMERO_VOUCHER, '') = '' OR PV.TNUMERO_VOUCHER = :NUMERO_VOUCHER) "
                     "AND (COALESCE(:SOMENTE_N_ENTREGUES, 0) = 0 OR PV.DDATA_VOUCHER_ENTREGUE IS NULL) "
                     "ORDER BY L.DDATA_INICIAL, V.CHAVE, PV.NPARCELA, PV.CHAVE")
                     .arg(Frota::juncaoVouchers(QStringLiteral("V"))),
                 controleVouchers()),
        {dataHora("DATA_HORA"), texto("TNUMERO_VOUCHER", 60), texto("MOTORISTA", 100), dinheiro("VALOR"),
         dinheiro("VALOR_TOTAL"), dataHora("DATA_VOUCHER_ENTREGUE"), data("DATA_CREDITO"),
         data("PREVISAO_RECEBIMENTO")});
    // A kind of date that the form does not offer, or one without its
    // period, is refused rather than read as no filter.
    c.validar = [](const QVariantMap &valores) {
        const QVariant tipo = valores.value(QStringLiteral("TIPO_DATA"));
        if (tipo.isNull())
            return;
        bool ok = false;
        const qint64 n = tipo.toLongLong(&ok);
        if (!ok || n < 0 || n > 2)
            throw ErroRequisicao(400, QStringLiteral("O parâmetro TIPO_DATA deve estar entre 0 e 2."));
        if (valores.value(QStringLiteral("DATA_INICIO")).isNull() || valores.value(QStringLiteral("DATA_FIM")).isNull())
            throw ErroRequisicao(400, QStringLiteral("Informe DATA_INICIO e DATA_FIM para filtrar por data."));
    };
    return c;
}

// InformarDataEntregaVouchers([trips], date and time): every voucher of
// those trips delivered then, or none when one of them paid with no voucher.
QByteArray informarDataEntrega(const Chamada &c)
{
    const QList<qint64> viagens = c.listaDeChaves(0, QStringLiteral("As viagens devem ser uma lista de códigos."));
    const QDateTime entrega = c.dataHora(1);
    BancoDados &banco = BancoDados::instancia();
    // The method's right stands for the rights of the rows it writes
    // (audited under the user).
    Sessao autor = c.sessao();
    autor.controleTotal = true;
    BancoDados::Transacao transacao;
    for (qint64 viagem : viagens) {
        QSqlQuery q = banco.executar(
            QStringLiteral("SELECT PV.CHAVE, COALESCE(TP.NQTD_DIAS_PAG_RECEB_VOUCHER, 30) "
                           "FROM TVIAGENS_PLANILHA_VIAGEM V %1 LEFT JOIN TTIPOSPAGAMENTO TP ON TP.CHAVE = PV.NCHTIPO_PAGAMENTO "
                           "WHERE V.CHAVE = :VIAGEM ORDER BY PV.CHAVE")
                .arg(Frota::juncaoVouchers(QStringLiteral("V"))),
            {{QStringLiteral("VIAGEM"), viagem}});
        bool algum = false;
        while (q.next()) {
            algum = true;
            const QDate previsao = entrega.date().addDays(q.value(1).toLongLong());
            Gravacao::atualizarNaTransacao(autor, q.value(0).toLongLong(),
                                           Delta{QStringLiteral("TBD_ParcelasCondicaoPagamentoDoc"),
                                                 {{campoTexto("DDATA_VOUCHER_ENTREGUE"), tdpDateTime, 0, entrega},
                                                  {campoTexto("DDATA_PREVISAO_RECEBIMENTO"), tdpDate, 0, previsao}}});
        }
        if (!algum)
            throw ErroRequisicao(409, QStringLiteral("A viagem %1 não foi paga com voucher.").arg(viagem));
    }
    transacao.confirmar();
    return MetodosServidor::resposta(true);
}

AreaCatalogo declararVouchers()
{
    AreaCatalogo a;
    a.consultas = {vouchersViagens()};
    a.metodos = {metodo("TdmServerFrota", "InformarDataEntregaVouchers", MetodosServidor::Post, informarDataEntrega,
                        controleVouchers(), "VIAGENS ENTREGA")};
    return a;
}

const AreaCatalogo::Registro registro("vouchers", declararVouchers);

} // namespace
