#pragma once

#include <QtGlobal>

// The demo's financial registries: banks, a bank account, the bank
// operations, a receivable payment type of each modality and two payable
// ones, a tree of account groups of each kind, a cash condition and a
// 30/60/90 one. Runs inside the caller's transaction.
namespace CargaFinanceiro {

struct Cadastros
{
    // Leaf groups the demo accounts are filed under.
    qint64 receitasViagens = 0;
    qint64 despesasVeiculos = 0;
    // Payment types: cash received and the bank slip paid.
    qint64 dinheiro = 0;
    qint64 boleto = 0;
    qint64 contaMovimento = 0;
    qint64 bancoCaixa = 0;
};

Cadastros executar();

} // namespace CargaFinanceiro
