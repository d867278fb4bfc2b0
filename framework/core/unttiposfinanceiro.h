/*
 * Fixes the one-byte codes for accounts, cheques, due dates, card entries and payment methods.
 * Some enumerations begin at 0 and others at 1, so a code can't be turned into a table row without
 * looking at its enumeration first.
 */
#pragma once

#include <cstdint>

/* Begins at 1, so a zeroed value is neither receivable nor payable. */
enum TTipoConta : std::uint8_t {
    tcContaReceber = 1,
    tcContaPagar = 2,
};

enum TTipoOperacao : std::uint8_t {
    TNenhum = 0,
    TCredito = 1,
    TDebito = 2,
};

enum TTipoCheque : std::uint8_t {
    TChequeNenhum = 0,
    TChequeProprio = 1,
    TChequeRecebido = 2,
    TChequeTerceiro = 3,
    TChequeRecebidoPre = 4,
};

enum TStatusCheque : std::uint8_t {
    scNenhum = 0,
    scPendente = 1,
    scDepositado = 2,
    scDescontado = 3,
    scDevolvido = 4,
};

enum TStatusConta : std::uint8_t {
    scDesconhecido = 0,
    scAberta = 1,
    scQuitada = 2,
    scRenegociada = 3,
    scAgrupaga = 4,
};

enum TIntervaloVencimento : std::uint8_t {
    TDiario = 0,
    TSemanal = 1,
    TQuinzenal = 2,
    TMensal = 3,
    TAnual = 4,
};
/* Indexed directly by TIntervaloVencimento, which begins at 0: TMensal (3) finds "Mensal". */
inline constexpr const char *TDescricaoIntervaloVencimento[] = {
    "Diário", "Semanal", "Quinzenal", "Mensal", "Anual"};

enum TTipoTaxaOperacao : std::uint8_t {
    txPercentual = 1,
    txValor = 2,
};

enum TModalidadesPagamento : std::uint8_t {
    mpDinheiro = 0,
    mpCheque = 1,
    mpCartao = 2,
    mpDeposito = 3,
    mpCobrancaBancaria = 4,
    mpOutros = 5,
    mpVoucher = 6,
};

enum TTiposVencimento : std::uint8_t {
    tvDiaDetermido = 0,
    tvQuantidadeDias = 1,
    tvQuinzenaMais = 2,
};

/* Begins at 1 like TTipoConta; a text table for it would need an unused first row or an index less
   one. */
enum TTipoLancamentoCartao : std::uint8_t {
    tlcCredito = 1,
    tlcDebito = 2,
    tlcPreCredito = 3,
    tlcPreDebito = 4,
};
