#pragma once

#include <cstdint>

// The library entry: the payment booklet of a receivable (every installment
// of its document) in the report preview.
void ImprimirCarne(std::int32_t AChaveConta);
