/*
 * Converts a list of query parameters to its JSON text and back. escrever chooses a JSON value for
 * each parameter and leaves the member's form to MembroTipado; ler checks the outer array and
 * object, has MembroTipado read the members, then converts the values one by one. The first
 * failure ends the reading with no list, so callers never get part of one.
 */
#include "parametrosjson.h"

#include "jsonbruto.h"
#include "membrotipado.h"
#include "valorjson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace ParametrosJson {

QByteArray escrever(const QList<ValorTipado> &parametros)
{
    // The object is built as text because QJsonObject would sort the members by name and lose the
    // parameters' order.
    QByteArray objeto = "{";
    for (int i = 0; i < parametros.size(); ++i) {
        const ValorTipado &p = parametros[i];
        QJsonValue valor;
        if (p.json && !p.valor.isNull()) {
            const QJsonDocument doc = QJsonDocument::fromJson(p.valor.toString().toUtf8());
            valor = doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
        } else {
            valor = ValorJson::escreverParametro(p.valor, p.tipo);
        }
        // A parameter without a name goes under its position: the third one becomes "2".
        MembroTipado::escrever(objeto, p.nome.isEmpty() ? QString::number(i) : p.nome, valor, p.tipo, p.tamanho);
    }
    objeto += '}';
    return '[' + objeto + ']';
}

std::optional<QList<ValorTipado>> ler(const QByteArray &json, QString *erro)
{
    // `erro` may be null; the message is then dropped and only the empty result tells of the
    // failure.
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
    // An empty array is valid and means no parameters, which differs from the empty optional of a
    // failure.
    if (array.isEmpty())
        return lista;
    if (!array[0].isObject())
        return falha(QStringLiteral("Os parâmetros da consulta devem ser um objeto JSON."));
    QString erroMembros;
    // The same object is passed twice, as raw text and parsed, since only the raw text still has
    // the members' order.
    const auto membros = MembroTipado::ler(JsonBruto::elementos(json).value(0), array[0].toObject(),
                                           QStringLiteral("O parâmetro %1 não tem um tipo de dado válido."), &erroMembros);
    if (!membros)
        return falha(erroMembros);
    for (const MembroTipado::Lido &lido : *membros) {
        ValorTipado p = lido.valorTipado;
        const QJsonValue &valor = lido.valor;
        // An embedded array or object marks the parameter as JSON and is kept as compact text, the
        // form that escrever parses again.
        if (valor.isArray() || valor.isObject()) {
            p.json = true;
            p.valor = QString::fromUtf8(valor.isArray() ? QJsonDocument(valor.toArray()).toJson(QJsonDocument::Compact)
                                                        : QJsonDocument(valor.toObject()).toJson(QJsonDocument::Compact));
        } else if (valor.isString() && valor.toString().isEmpty() && p.tipo != tdpString && p.tipo != tdpMemo) {
            // An empty text of a typed parameter is a parameter without value.
            p.valor = QVariant();
        } else {
            QString erroValor;
            const auto convertido = ValorJson::ler(valor, p.tipo, &erroValor);
            if (!convertido)
                return falha(QStringLiteral("Parâmetro %1: %2").arg(p.nome, erroValor));
            p.valor = *convertido;
        }
        lista.append(p);
    }
    return lista;
}

} // namespace ParametrosJson
