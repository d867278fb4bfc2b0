/*
 * Answers postal-code lookups from the table TSERVICO_CEP. A request is first claimed by atende,
 * which looks only at method and path prefix; responder then extracts the eight digits, queries
 * the row and writes the XML. A malformed path gets a 400 in plain text, whereas a well-formed
 * code without a row gets a 200 whose document holds the error mark.
 */
#include "servicocep.h"

#include "bancodados.h"

#include <QSqlQuery>
#include <QXmlStreamWriter>

#include <memory>

namespace ServicoCep {

namespace {

constexpr std::string_view prefixo = "/ws/";

std::string_view caminho(std::string_view alvo)
{
    // Without a "?" find gives npos, and substr then returns the whole target.
    return alvo.substr(0, alvo.find('?'));
}

// The eight digits of "/ws/<digits>/xml", or nothing.
std::string_view digitos(std::string_view alvo)
{
    // Relies on atende having accepted the target: substr throws if the path is shorter than the
    // prefix. For "/ws/01001000/xml?x=1" what remains is "01001000/xml", with the slash at index
    // 8.
    std::string_view resto = caminho(alvo).substr(prefixo.size());
    const size_t barra = resto.find('/');
    if (barra != 8 || resto.substr(barra) != "/xml")
        return {};
    resto = resto.substr(0, barra);
    for (const char c : resto) {
        if (c < '0' || c > '9')
            return {};
    }
    // A view into the caller's target, valid only as long as that text lives.
    return resto;
}

// The public service's document: the address of the row `endereco` is on,
// or the error mark when there is none.
QByteArray documento(const QSqlQuery *endereco)
{
    QByteArray xml;
    QXmlStreamWriter escritor(&xml);
    escritor.setAutoFormatting(true);
    escritor.writeStartDocument();
    escritor.writeStartElement(QStringLiteral("xmlcep"));
    if (!endereco) {
        escritor.writeTextElement(QStringLiteral("erro"), QStringLiteral("true"));
    } else {
        const QString cep = endereco->value(0).toString();
        // The column holds bare digits; "01001000" is written as "01001-000".
        escritor.writeTextElement(QStringLiteral("cep"), cep.left(5) + u'-' + cep.mid(5));
        // The order must follow columns 1 to 5 of the SELECT in responder, because values are
        // fetched by position.
        const char *const filhos[] = {"logradouro", "bairro", "localidade", "uf", "ibge"};
        for (int i = 0; i < 5; ++i)
            escritor.writeTextElement(QLatin1String(filhos[i]), endereco->value(i + 1).toString());
    }
    escritor.writeEndElement();
    escritor.writeEndDocument();
    return xml;
}

} // namespace

bool atende(const std::string &metodo, std::string_view alvo)
{
    // "/ws/" alone is already claimed and ends as a 400 in responder; "/ws" is not claimed.
    return metodo == "GET" && caminho(alvo).substr(0, prefixo.size()) == prefixo;
}

RespostaHttp responder(std::string_view alvo)
{
    const std::string_view cep = digitos(alvo);
    if (cep.empty())
        return {400, "text/plain; charset=utf-8", std::make_shared<const QByteArray>("CEP inválido."), {}, false};
    // Bound as text, so that leading zeros take part in the comparison.
    QSqlQuery q = BancoDados::instancia().executar(
        QStringLiteral("SELECT TCEP, TLOGRADOURO, TBAIRRO, TLOCALIDADE, TUF, TIBGE FROM TSERVICO_CEP WHERE TCEP = :CEP"),
        {{QStringLiteral("CEP"), QString::fromLatin1(cep.data(), qsizetype(cep.size()))}});
    // next() puts the query on its row before documento reads it; a null pointer is what selects
    // the error mark.
    return {200, "application/xml; charset=utf-8", std::make_shared<const QByteArray>(documento(q.next() ? &q : nullptr)),
            {}, false};
}

} // namespace ServicoCep
