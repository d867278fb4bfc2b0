#pragma once

#include "dinheiro.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

// A goods receipt made from the supplier's NF-e XML, read with the
// project's invoice model and reader. The reader cuts the text by its tags
// and resolves no DTD and no external entity; a document that declares one
// is refused before it is read at all.
namespace ImportacaoRecebimento {

struct Item
{
    QString codigo, codigoBarras, descricao, unidade;
    double quantidade = 0;
    Dinheiro valorUnitario, desconto;
};

struct Recebimento
{
    QString cnpjEmitente, nomeEmitente;
    int numero = 0, modelo = 0, serie = 0;
    QList<Item> itens;
};

// The invoice the XML holds; none when it is over the files' size limit,
// declares a DTD or an entity, cannot be read or has no item.
std::optional<Recebimento> ler(const QString &xml);

// Inside the caller's transaction: the receipt of company `empresa` and its
// items; its key, or 0 writing nothing when the issuer is no registered
// person, a product is found neither by its barcode nor by the supplier's
// code, or that supplier's invoice was imported already.
qint64 gravar(const Recebimento &recebimento, qint64 empresa);

} // namespace ImportacaoRecebimento
