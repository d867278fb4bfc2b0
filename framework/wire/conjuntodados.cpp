/*
 * Turns dataset JSON into fields and rows of plain values, and back into text. Reading parses the
 * text twice: QJsonDocument supplies the values, while the raw text supplies the field order,
 * since QJsonObject keeps its keys sorted. Unknown fields are dropped on the way, so a column map
 * links each kept field to its place in the row. Writing hands everything to
 * EscritorConjuntoDados, fields first.
 */
#include "conjuntodados.h"

#include "escritorconjuntodados.h"
#include "jsonbruto.h"
#include "valorjson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace {

// Code and size are read from their texts: a member that is not a number
// counts as 0.
qint64 numeroOuZero(const QJsonValue &v)
{
    if (v.isDouble())
        return ValorJson::inteiroExato(v.toDouble()).value_or(0);
    bool ok = false;
    // Text such as " 12 " gives 12. Null, a missing element or "abc" gives 0, because toString()
    // is empty for non-strings and the conversion fails.
    const qint64 n = v.toString().trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

} // namespace

std::optional<ConjuntoDados> ConjuntoDados::ler(QByteArrayView json, QString *erro)
{
    // Callers may pass a null `erro`; the result is then just empty.
    auto falha = [erro](const QString &texto) -> std::optional<ConjuntoDados> {
        if (erro)
            *erro = texto;
        return std::nullopt;
    };
    QJsonParseError falhaJson;
    const QJsonDocument doc = QJsonDocument::fromJson(json.toByteArray(), &falhaJson);
    if (falhaJson.error != QJsonParseError::NoError || !doc.isArray())
        return falha(QStringLiteral("O conjunto de dados recebido não é um JSON válido."));
    const QJsonArray partes = doc.array();
    if (partes.isEmpty() || !partes[0].isObject())
        return falha(QStringLiteral("O conjunto de dados recebido não tem a lista de campos."));

    const QJsonObject metadados = partes[0].toObject();
    const QStringList ordem = JsonBruto::chaves(JsonBruto::elementos(json).value(0));
    ConjuntoDados conjunto;
    // Wire column of each kept field.
    QList<int> origem;
    for (int i = 0; i < ordem.size(); ++i) {
        // Looked up by the name as it stands in the text; upper-casing comes later, as it would
        // miss a lower-case key.
        const QJsonArray codigoTamanho = metadados.value(ordem[i]).toArray();
        const qint64 codigo = numeroOuZero(codigoTamanho.at(0));
        if (!ValorJson::codigoValido(codigo))
            continue;
        conjunto.campos.append({ordem[i].toUpper(), static_cast<TTipoDadosParametros>(codigo),
                                static_cast<int>(numeroOuZero(codigoTamanho.at(1)))});
        // Keeps `origem` parallel to `campos`. With three fields of codes 0, 9 and 1, the second
        // is skipped and `origem` is [0, 2], so the second kept field reads wire column 2.
        origem.append(i);
    }

    // With no second element, at(1) is undefined and toArray() gives an empty list: a dataset with
    // fields and no rows.
    const QJsonArray linhas = partes.at(1).toArray();
    conjunto.linhas.reserve(linhas.size());
    for (const QJsonValue &linhaJson : linhas) {
        const QJsonArray valores = linhaJson.toArray();
        QVariantList linha;
        linha.reserve(origem.size());
        for (int c = 0; c < origem.size(); ++c) {
            QString erroValor;
            // Past the end of a short row, at() yields an undefined value rather than failing. A
            // single value that does not convert rejects the whole dataset, not just its row.
            const auto valor = ValorJson::ler(valores.at(origem[c]), conjunto.campos[c].tipo, &erroValor);
            if (!valor)
                return falha(QStringLiteral("Campo %1: %2").arg(conjunto.campos[c].nome, erroValor));
            linha.append(*valor);
        }
        conjunto.linhas.append(std::move(linha));
    }
    return conjunto;
}

// A row must not hold more values than there are fields, since the writer takes each value's type
// from its column.
QByteArray ConjuntoDados::escrever() const
{
    EscritorConjuntoDados escritor;
    for (const auto &campo : campos)
        escritor.adicionarCampo(campo.nome, campo.tipo, campo.tamanho);
    for (const auto &linha : linhas) {
        escritor.novaLinha();
        for (const auto &valor : linha)
            escritor.adicionarValor(valor);
    }
    return escritor.finalizar();
}
