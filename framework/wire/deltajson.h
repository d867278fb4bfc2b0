#pragma once

#include "valortipado.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// The body of InserirDados and AtualizarDados: an array of one or two
// elements, first (when the dataset has a server class) {"ClasseServidor":
// class}, then the object of the fields carried, each [value, code, size] with
// the value in ValorJson's dataset form. An insert carries every field, an
// update only the changed ones.
struct Delta
{
    QString classeServidor;
    QList<ValorTipado> campos;

    QByteArray escrever() const;
    // Field names are upper-cased. Answers nothing and fills `erro`
    // (Portuguese) when the text is not a delta or a value does not convert.
    static std::optional<Delta> ler(const QByteArray &json, QString *erro);
};
