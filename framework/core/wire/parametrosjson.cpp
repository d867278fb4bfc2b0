/*
 * Converts a list of query parameters to and from a JSON array holding one object. Each member
 * maps a name to value, type code and size, and the parameters' order survives both ways. Values
 * marked as JSON are embedded as arrays or objects instead of strings, and reading recognises them
 * by that shape. Other values go through ValorJson.
 */
#include "parametrosjson.h"

#include "jsonbruto.h"
#include "valorjson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace ParametrosJson {

// An empty list is written as [{}], so the object is there even without parameters.
QByteArray escrever(const QList<ValorTipado> &parametros)
{
    // Built as text so that the members keep the parameters' order.
    QByteArray objeto = "{";
    for (int i = 0; i < parametros.size(); ++i) {
        const ValorTipado &p = parametros[i];
        QJsonValue valor;
        // A null value skips the parsing and goes through the typed branch, even when it is marked
        // as JSON.
        if (p.json && !p.valor.isNull()) {
            const QJsonDocument doc = QJsonDocument::fromJson(p.valor.toString().toUtf8());
            valor = doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
        } else {
            valor = ValorJson::escreverParametro(p.valor, p.tipo);
        }
        const QJsonArray membro{valor, int(p.tipo), p.tamanho};
        if (i > 0)
            objeto += ',';
        // A parameter without a name takes its position as key: the third one is sent as "2".
        // Reading keeps that "2" as its name.
        const QString nome = p.nome.isEmpty() ? QString::number(i) : p.nome;
        // Wrapping the name in an array lets Qt quote and escape it; the two brackets are then cut
        // off.
        objeto += QJsonDocument(QJsonArray{nome}).toJson(QJsonDocument::Compact).chopped(1).sliced(1);
        objeto += ':';
        objeto += QJsonDocument(membro).toJson(QJsonDocument::Compact);
    }
    objeto += '}';
    return '[' + objeto + ']';
}

// Stops at the first invalid parameter with nullopt and a reason in erro, if one was given;
// parameters already read are dropped.
std::optional<QList<ValorTipado>> ler(const QByteArray &json, QString *erro)
{
    auto falha = [erro](const QString &texto) -> std::optional<QList<ValorTipado>> {
        if (erro)
            *erro = texto;
        return std::nullopt;
    };
    QJsonParseError falhaJson;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &falhaJson);
    if (falhaJson.error != QJsonParseError::NoError || !doc.isArray())
        return falha(QStringLiteral("Os parâmetros da consulta não são um JSON válido."));
    QList<ValorTipado> lista;
    const QJsonArray array = doc.array();
    // An empty array is a valid call without parameters, unlike an array whose first element is no
    // object.
    if (array.isEmpty())
        return lista;
    if (!array[0].isObject())
        return falha(QStringLiteral("Os parâmetros da consulta devem ser um objeto JSON."));
    const QJsonObject objeto = array[0].toObject();
    // The parsed object has its keys sorted, so the order is taken from the raw text. That matters
    // for parameters identified by position.
    const QStringList ordem = JsonBruto::chaves(JsonBruto::elementos(json).value(0));
    for (const QString &nome : ordem) {
        const QJsonArray membro = objeto.value(nome).toArray();
        const QJsonValue codigo = membro.at(1);
        // Checks the shape and the code before the cast below, so p.tipo only receives a code that
        // ValorJson accepts.
        if (!objeto.value(nome).isArray() || !codigo.isDouble() || !ValorJson::codigoValido(codigo.toInteger()))
            return falha(QStringLiteral("O parâmetro %1 não tem um tipo de dado válido.").arg(nome));
        ValorTipado p;
        p.nome = nome;
        p.tipo = static_cast<TTipoDadosParametros>(codigo.toInteger());
        p.tamanho = membro.at(2).toInt();
        const QJsonValue valor = membro.at(0);
        // The shape decides before the type code does: an array or object sets the json mark
        // whatever type was declared. It is kept as compact text, so spacing is lost and nested
        // keys may come out in another order.
        if (valor.isArray() || valor.isObject()) {
            p.json = true;
            p.valor = QString::fromUtf8(valor.isArray() ? QJsonDocument(valor.toArray()).toJson(QJsonDocument::Compact)
                                                        : QJsonDocument(valor.toObject()).toJson(QJsonDocument::Compact));
        } else if (valor.isString() && valor.toString().isEmpty() && p.tipo != tdpString && p.tipo != tdpMemo) {
            // An empty text of a typed parameter is a parameter without value.
            p.valor = QVariant();
        } else {
            QString erroValor;
            const auto lido = ValorJson::ler(valor, p.tipo, &erroValor);
            // The value's own error text is put behind the parameter's name, so the caller can
            // tell which one failed.
            if (!lido)
                return falha(QStringLiteral("Parâmetro %1: %2").arg(nome, erroValor));
            p.valor = *lido;
        }
        lista.append(p);
    }
    return lista;
}

} // namespace ParametrosJson
