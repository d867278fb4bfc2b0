#pragma once

#include <QString>

class TDetCollectionItem;
class TOrvikNFeDANFeRL;

// The description an item row of the DANFE prints: the product's name, its
// additional information (unless it has a band of its own) and, when the
// settings ask for them, the vehicle, medicine, batch, weapon and fuel
// details, separated by line breaks or by " - ". `versao` is the invoice's
// layout version (the medicines print by it).
QString DescricaoProdutoDanfe(const TDetCollectionItem &item, const TOrvikNFeDANFeRL &danfe, double versao);
