#pragma once

#include "unttipos.h"
#include "unttiposfinanceiro.h"

#include <QDate>
#include <QString>

#include <cstdint>

// The postings other modules make by document (origin and key). The
// entries that create, settle and undo accounts join here.

// Whether accounts of either kind were posted for the document.
bool DocumentoLancadoFinanceiro(std::int32_t AOrigem, std::int32_t ADocumento);
// Whether the document's commission was closed.
bool ComissaoLancadaDocumento(std::int32_t AOrigem, std::int32_t ADocumento);

// The rules a new account of a document follows, with or without the form.
namespace RegrasNovaConta {
// An employee's expense and a commission belong to the month before the
// reference date (the day kept, clamped to the shorter month).
QDate Competencia(int aOrigem, const QDate &aReferencia);
// A card's invoice is named after its bank account; other accounts without
// a person have no name.
QString DescricaoSemPessoa(int aOrigem, int aContaBancaria);
// A given bank account wins; otherwise the payment type's default (0: none).
int ContaBancaria(int aContaBancaria, int aTipoPagamento);
// False (after "Tipo de conta inválida") for a kind other than receivable or
// payable; aborts for a user who may not post accounts of the kind.
bool PodeLancar(int aTipoConta);
} // namespace RegrasNovaConta

// Posts one account of a document (with the account form, or straight);
// answers the saved account's key (the first installment's when the form
// split it), 0 when none was saved.
std::int32_t LancarNovaConta(TTipoConta ATipoConta, TOrigemDocumento AOrigem, std::int32_t ADocumento, double AValor,
                             std::int32_t APessoa, std::int32_t AGrupoConta, std::int32_t ATipoPagamento,
                             std::int32_t AContaBancaria, double AData, bool ASemFormulario);
// Undoes what was posted for a document (or, for a fleet or employee
// expense, deletes that account); true when undone.
bool DesfazerLancamentoFinanceiro(std::int32_t AOrigem, std::int32_t AChave, std::int32_t ATipoConta);
