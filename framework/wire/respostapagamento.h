#pragma once

#include "conjuntodados.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

// How a document of another module is paid, as the payment entry answers
// it: the payment-condition document (one row of
// TBD_CondicaoPagamentoDocumento.SQLCadastro), its installments (rows of
// TBD_ParcelasCondicaoPagamentoDoc.SQLCadastro, NPARCELA counting from 1),
// and per installment the card data and the cheque data it is paid with
// (nothing when it is not paid so): element k of `cartoes` and `cheques`
// belongs to the installment whose NPARCELA is k + 1.
//
// It crosses a module record and travels to the server as one JSON object
// of four members in this order:
//   {"CONDICAO": dataset, "PARCELA": dataset,
//    "CARTOES": [null, dataset, ...], "CHEQUES": [...]}
// with one element of CARTOES and CHEQUES per installment row, in the rows'
// order: the data of that row's NPARCELA, or null when there is none or it
// has no row.
struct RespostaPagamento
{
    ConjuntoDados condicao;
    ConjuntoDados parcelas;
    QList<std::optional<ConjuntoDados>> cartoes;
    QList<std::optional<ConjuntoDados>> cheques;

    QByteArray escrever() const;
    // Card or cheque data as the one-go posting takes it: a JSON array whose
    // element k is installment k + 1's dataset, or null.
    static QByteArray dadosPorParcela(const QList<std::optional<ConjuntoDados>> &dados);
    // Answers nothing and fills `erro` (Portuguese) when the text is not
    // such an object.
    static std::optional<RespostaPagamento> ler(QByteArrayView json, QString *erro);
};
