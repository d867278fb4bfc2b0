/*
 * Converts a record's changed fields to and from a JSON array. The array holds an optional object
 * with the server class, then an object whose members are the fields, each as value, type code and
 * size. Writing and reading both keep the order of the fields, for which the object is built as
 * text and its keys are read from the raw text. ValorJson converts the single values.
 */
#include "deltajson.h"

#include "jsonbruto.h"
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
    // Built as text so that the fields keep their order.
    json += '{';
    for (int i = 0; i < campos.size(); ++i) {
        const ValorTipado &c = campos[i];
        if (i > 0)
            json += ',';
        // A JSON document holds an array or object, not a bare string, so the name is wrapped and
        // unwrapped: ["NOME"] loses its last and first character and leaves "NOME", with quotes
        // and escapes done by Qt.
        json += QJsonDocument(QJsonArray{c.nome}).toJson(QJsonDocument::Compact).chopped(1).sliced(1);
        json += ':';
        json += QJsonDocument(QJsonArray{ValorJson::escrever(c.valor, c.tipo), int(c.tipo), c.tamanho})
                    .toJson(QJsonDocument::Compact);
    }
    json += "}]";
    return json;
}

// Answers nullopt on the first fault and puts the reason in erro, which may be null. No partly
// read delta is returned.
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
    // One element means fields only, two mean class and fields; the fields are the last element in
    // both cases.
    if (array.isEmpty() || array.size() > 2 || !array.last().isObject())
        return falha(QStringLiteral("Os dados enviados não têm o objeto dos campos."));
    Delta delta;
    if (array.size() == 2)
        delta.classeServidor = array[0].toObject().value(QStringLiteral("ClasseServidor")).toString();
    const QJsonObject campos = array.last().toObject();
    // QJsonObject sorts its keys, so the order comes from the raw bytes: a text with "B" before
    // "A" is read as B, A.
    const QStringList ordem = JsonBruto::chaves(JsonBruto::elementos(json).last());
    for (const QString &nome : ordem) {
        const QJsonArray membro = campos.value(nome).toArray();
        const QJsonValue codigo = membro.at(1);
        // A member that is no array gives an empty one above, so the code is undefined and the
        // field is refused here. The check must precede the cast to the enumeration.
        if (!campos.value(nome).isArray() || !codigo.isDouble() || !ValorJson::codigoValido(codigo.toInteger()))
            return falha(QStringLiteral("O campo %1 não tem um tipo de dado válido.").arg(nome));
        ValorTipado campo;
        // Upper-cased only after the lookup, which needs the name exactly as it was sent.
        campo.nome = nome.toUpper();
        campo.tipo = static_cast<TTipoDadosParametros>(codigo.toInteger());
        campo.tamanho = membro.at(2).toInt();
        QString erroValor;
        const auto valor = ValorJson::ler(membro.at(0), campo.tipo, &erroValor);
        if (!valor)
            return falha(QStringLiteral("Campo %1: %2").arg(campo.nome, erroValor));
        campo.valor = *valor;
        delta.campos.append(campo);
    }
    return delta;
}
