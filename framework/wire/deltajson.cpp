/*
 * Converts an insert or update body between its JSON text and a Delta. Both directions leave the
 * [value, code, size] members to MembroTipado and the values themselves to ValorJson. The field
 * object is the last element, with the server class optionally before it.
 */
#include "deltajson.h"

#include "jsonbruto.h"
#include "membrotipado.h"
#include "valorjson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

QByteArray Delta::escrever() const
{
    QByteArray json = "[";
    if (!classeServidor.isEmpty()) {
        json += QJsonDocument(QJsonObject{{QStringLiteral("ClasseServidor"), classeServidor}})
                    .toJson(QJsonDocument::Compact);
        json += ',';
    }
    // The brace must already be in the text when the first member is written:
    // MembroTipado::escrever sees it and leaves out the comma. Class "X" and one text field give
    // [{"ClasseServidor":"X"},{"NOME":["Ana",1,60]}]; an empty delta gives [{}].
    json += '{';
    for (const ValorTipado &c : campos)
        MembroTipado::escrever(json, c.nome, ValorJson::escrever(c.valor, c.tipo), c.tipo, c.tamanho);
    json += "}]";
    return json;
}

std::optional<Delta> Delta::ler(const QByteArray &json, QString *erro)
{
    auto falha = [erro](const QString &texto) -> std::optional<Delta> {
        if (erro)
            *erro = texto;
        return std::nullopt;
    };
    QJsonParseError falhaJson;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &falhaJson);
    if (falhaJson.error != QJsonParseError::NoError || !doc.isArray())
        return falha(QStringLiteral("Os dados enviados não são um JSON válido."));
    const QJsonArray array = doc.array();
    if (array.isEmpty() || array.size() > 2 || !array.last().isObject())
        return falha(QStringLiteral("Os dados enviados não têm o objeto dos campos."));
    Delta delta;
    // A lone element is taken as the fields, and the class stays empty.
    if (array.size() == 2)
        delta.classeServidor = array[0].toObject().value(QStringLiteral("ClasseServidor")).toString();
    QString erroMembros;
    // The raw text and the parsed object must be the same element: the first gives the member
    // order, the second the values.
    const auto membros = MembroTipado::ler(JsonBruto::elementos(json).last(), array.last().toObject(),
                                           QStringLiteral("O campo %1 não tem um tipo de dado válido."), &erroMembros);
    if (!membros)
        return falha(erroMembros);
    for (const MembroTipado::Lido &lido : *membros) {
        ValorTipado campo = lido.valorTipado;
        // Done after the members were looked up by their original spelling, so lower-case names
        // are still found.
        campo.nome = campo.nome.toUpper();
        QString erroValor;
        const auto valor = ValorJson::ler(lido.valor, campo.tipo, &erroValor);
        if (!valor)
            return falha(QStringLiteral("Campo %1: %2").arg(campo.nome, erroValor));
        campo.valor = *valor;
        delta.campos.append(campo);
    }
    return delta;
}
