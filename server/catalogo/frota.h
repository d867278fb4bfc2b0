#pragma once

#include <QString>

// Pieces the fleet's catalogue files share.
namespace Frota {

// The vehicle as the lists and reports write it: "Gol - ABC-1234".
inline QString veiculo(const QString &alias)
{
    return QStringLiteral("CASE WHEN %1.CHAVE IS NULL THEN NULL ELSE %1.TDESCRICAO || ' - ' || COALESCE(%1.TPLACA, '') "
                          "END")
        .arg(alias);
}

// The vouchers of trip <alias>: the installments (alias PV) that carry a
// voucher number, of the payment-condition document that the trip's check
// bound to it (origin 16, alias VV).
inline QString juncaoVouchers(const QString &alias)
{
    return QStringLiteral("JOIN TVINCULOS_COND_PAGAMENTO_DOC VV ON VV.NTIPO_DOCUMENTO = 16 AND VV.NDOCUMENTO = %1.CHAVE "
                          "JOIN TPARCELAS_COND_PAGAMENTO_DOC PV ON PV.NCHCOND_PAGAMENTO_DOC = VV.NCHCOND_PAGAMENTO_DOC "
                          "AND COALESCE(PV.TNUMERO_VOUCHER, '') <> ''")
        .arg(alias);
}

// The condition "trip <alias> was paid with voucher :<parametro>".
inline QString pagaComVoucher(const QString &alias, const QString &parametro)
{
    return QStringLiteral("EXISTS (SELECT 1 FROM TVIAGENS_PLANILHA_VIAGEM VX %1 WHERE VX.CHAVE = %2.CHAVE "
                          "AND PV.TNUMERO_VOUCHER = :%3)")
        .arg(juncaoVouchers(QStringLiteral("VX")), alias, parametro);
}

} // namespace Frota
