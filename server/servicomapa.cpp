/*
 * Serves directions requests by turning the query string into a RotasMapa::Pedido and handing it
 * over with the gazetteer and a toll lookup. The route rule itself lives in RotasMapa; this code
 * supplies only its data from the database and wraps the answer. The gazetteer is read anew for
 * each request, so changed rows count from the next one on.
 */
#include "servicomapa.h"

#include "bancodados.h"

#include <QSqlQuery>
#include <QUrlQuery>

#include <memory>

namespace ServicoMapa {

namespace {

constexpr std::string_view prefixo = "/maps/api/directions/xml";

std::string_view caminho(std::string_view alvo)
{
    return alvo.substr(0, alvo.find('?'));
}

// A city whose entry costs a toll: its registry row says so.
bool cobraPedagio(const QString &cidade)
{
    if (cidade.isEmpty())
        return false;
    // Names are compared here and not in SQL, because both sides must go through normalizar. Each
    // call runs the query again, and a NULL toll counts as zero.
    QSqlQuery q = BancoDados::instancia().executar(
        QStringLiteral("SELECT TDESCRICAO FROM TCIDADES WHERE COALESCE(NVALOR_PEDAGIO, 0) > 0"));
    const QString procurada = RotasMapa::normalizar(cidade);
    while (q.next()) {
        if (RotasMapa::normalizar(q.value(0).toString()) == procurada)
            return true;
    }
    return false;
}

} // namespace

bool atende(const std::string &metodo, std::string_view alvo)
{
    // The whole path must match: a trailing slash is enough for the request not to be claimed.
    return metodo == "GET" && caminho(alvo) == prefixo;
}

QList<RotasMapa::Lugar> lugares()
{
    QList<RotasMapa::Lugar> r;
    // The fixed order gives the route rule the same list each time, whatever order the database
    // would choose.
    QSqlQuery q = BancoDados::instancia().executar(
        QStringLiteral("SELECT TDESCRICAO, TCIDADE, NLATITUDE, NLONGITUDE FROM TMAPA_LUGARES ORDER BY TDESCRICAO, TCIDADE"));
    while (q.next())
        r.append({q.value(0).toString(), q.value(1).toString(), {q.value(2).toDouble(), q.value(3).toDouble()}});
    return r;
}

RespostaHttp responder(std::string_view alvo)
{
    // "+" becomes a blank before percent-decoding, so an encoded plus survives: "Rua+A%2BB" is
    // read as "Rua A+B". Without "?" the query is empty and so are all the values.
    const size_t interrogacao = alvo.find('?');
    const QUrlQuery consulta(interrogacao == std::string_view::npos
                                 ? QString()
                                 : QString::fromUtf8(alvo.substr(interrogacao + 1).data(),
                                                     qsizetype(alvo.size() - interrogacao - 1))
                                       .replace(u'+', u' '));
    const auto valor = [&](const char *nome) {
        return consulta.queryItemValue(QLatin1String(nome), QUrl::FullyDecoded);
    };
    RotasMapa::Pedido pedido;
    pedido.origem = valor("origin");
    pedido.destino = valor("destination");
    const QString paradas = valor("waypoints");
    // Splitting an empty text would give a list with one empty stop, hence the test.
    if (!paradas.isEmpty())
        pedido.paradas = paradas.split(u'|');
    // Here the same split does no harm: the single empty item equals neither word.
    // "tolls|highways" sets both flags, in either order.
    const QStringList evitar = valor("avoid").split(u'|');
    pedido.evitarRodovias = evitar.contains(QStringLiteral("highways"));
    pedido.evitarPedagios = evitar.contains(QStringLiteral("tolls"));
    return {200, "application/xml; charset=utf-8",
            std::make_shared<const QByteArray>(RotasMapa::responder(pedido, lugares(), cobraPedagio)), {}, false};
}

} // namespace ServicoMapa
