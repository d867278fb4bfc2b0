#pragma once

#include "unttipos.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

struct CampoConjuntoDados
{
    QString nome;
    TTipoDadosParametros tipo = tdpString;
    int tamanho = 0;
};

// A JSON dataset held in plain values: the answer of GetDados, the elements
// of a list of datasets and what a client dataset writes of itself.
//
// On the wire it is an array of two elements: an object with one member per
// field, in field order, whose value is [code, size]; then an array of rows,
// each an array of values in field order (ValorJson's dataset form, null for
// a null value). Example: [{"CHAVE":[0,0],"TDESCRICAO":[1,60]},[[1,"Ana"]]].
struct ConjuntoDados
{
    QList<CampoConjuntoDados> campos;
    // One list per row, one value per field, in the Qt types of ValorJson.
    QList<QVariantList> linhas;

    // Reads the raw JSON text (the field order is the order of the metadata
    // members in the text). Field names are upper-cased; a field whose code
    // is unknown (9 or more) is left out with its row values; a row shorter
    // than the field list leaves the rest null. Answers nothing and fills
    // `erro` when the text is not a JSON dataset or a value does not convert.
    static std::optional<ConjuntoDados> ler(QByteArrayView json, QString *erro);

    // The compact JSON text (UTF-8).
    QByteArray escrever() const;
};
