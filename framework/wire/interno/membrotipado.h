#pragma once

#include "valortipado.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

// The object that the parameter JSON and the delta share: one member per
// value, named after it, holding [value, code, size]. It is written and read
// as text so that the members keep their order.
namespace MembroTipado {

// Appends "nome":[valor,code,size] (with the comma before it when the
// object already has a member) to an object being written.
void escrever(QByteArray &objeto, const QString &nome, const QJsonValue &valor, TTipoDadosParametros tipo,
              int tamanho);

struct Lido
{
    // Name, type and size set; the value is left to the caller.
    ValorTipado valorTipado;
    QJsonValue valor;
};

// The members of `objeto`, in the order of its text `objetoTexto`. Answers
// nothing and fills `erro` with `tipoInvalido` (its %1 is the member's name)
// when a member is not [value, known code, size].
std::optional<QList<Lido>> ler(QByteArrayView objetoTexto, const QJsonObject &objeto, const QString &tipoInvalido,
                               QString *erro);

} // namespace MembroTipado
