/*
 * Writes and reads the [value, code, size] members of an object, leaving value conversion to the
 * caller. Reading walks the names found in the raw text and fetches each one from the parsed
 * object, whose own order is sorted.
 */
#include "membrotipado.h"

#include "jsonbruto.h"
#include "valorjson.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace MembroTipado {

void escrever(QByteArray &objeto, const QString &nome, const QJsonValue &valor, TTipoDadosParametros tipo,
              int tamanho)
{
    // The object must still be open. After a member the text ends in a bracket, so a comma
    // follows; right after the opening brace none does.
    if (!objeto.endsWith('{'))
        objeto += ',';
    // The name as a JSON string: the one-element array's text without its brackets.
    objeto += QJsonDocument(QJsonArray{nome}).toJson(QJsonDocument::Compact).chopped(1).sliced(1);
    objeto += ':';
    objeto += QJsonDocument(QJsonArray{valor, int(tipo), tamanho}).toJson(QJsonDocument::Compact);
}

std::optional<QList<Lido>> ler(QByteArrayView objetoTexto, const QJsonObject &objeto, const QString &tipoInvalido,
                               QString *erro)
{
    QList<Lido> membros;
    for (const QString &nome : JsonBruto::chaves(objetoTexto)) {
        const QJsonArray membro = objeto.value(nome).toArray();
        const QJsonValue codigo = membro.at(1);
        // A missing code is undefined and fails isDouble(). One bad member rejects the whole
        // object, while an object without members gives an empty list.
        if (!objeto.value(nome).isArray() || !codigo.isDouble() || !ValorJson::codigoValido(codigo.toInteger())) {
            if (erro)
                *erro = tipoInvalido.arg(nome);
            return std::nullopt;
        }
        Lido lido;
        lido.valorTipado.nome = nome;
        lido.valorTipado.tipo = static_cast<TTipoDadosParametros>(codigo.toInteger());
        // A missing or non-numeric size counts as 0 and is not an error.
        lido.valorTipado.tamanho = membro.at(2).toInt();
        lido.valor = membro.at(0);
        membros.append(lido);
    }
    return membros;
}

} // namespace MembroTipado
