#pragma once

#include "conjuntodados.h"
#include "dinheiro.h"

#include <QDate>

#include <optional>

class QWidget;
class TFinanceiro;

// A payable paid by the company's own cheque: the cheques form opens in
// paying mode on a new cheque drawn on the account's bank account, holder
// the session's company. Nothing is written here: the cheque (one TCHEQUES
// row naming the payment line) goes to the server with the settlement.
// Nothing when the user gave the cheque up.
std::optional<ConjuntoDados> ChequeProprioDoPagamento(QWidget *aOwner, const TFinanceiro &aConta, int aChavePagamento,
                                                      int aTipoPagamento, const Dinheiro &aValor, const QDate &aDeposito);
