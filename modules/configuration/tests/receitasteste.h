/*
 * Gives the tests and the screenshots revenue to show by saving a paid account straight through
 * its registration query.
 */
#pragma once

#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"
#include "uorvikclientdataset.h"

#include <QDate>

// A receivable account paid in full on `quitacao`: revenue of that month.
inline void ReceberConta(const QDate &quitacao, double valor)
{
    TConsulta conta;
    // Key 0 matches no stored account; the record comes from Novo, and nothing is stored before
    // Gravar.
    conta.ConectarTabela(QStringLiteral("TBD_ContaReceber.SQLCadastro"), {AddParamInt(QStringLiteral("CHAVE"), 0)});
    conta.Novo(false);
    conta.CDS()->FieldByName(QStringLiteral("TDESCRICAO"))->SetAsString(QStringLiteral("Venda de balcão"));
    conta.CDS()->FieldByName(QStringLiteral("NVALORPAGO"))->SetAsFloat(valor);
    conta.CDS()->FieldByName(QStringLiteral("DTQUITACAO"))->SetValue(quitacao);
    conta.Gravar();
}
