/*
 * Turns a directions request into a URL, fetches it and hands the body to LeitorDirecoes. Endereco
 * takes the service's base address from the connection settings and builds the query in two
 * passes, first collecting the items and then encoding each value. Failure is reported as a result
 * without routes, not as an exception.
 */
#include "servicodirecoeshttp.h"

#include "arquivoini.h"
#include "dmbelvane.h"
#include "leitordirecoes.h"
#include "requisicaoweb.h"

#include <QUrl>
#include <QUrlQuery>

namespace {

const QString secaoConexao = QStringLiteral("CONEXAO");

} // namespace

QString PontoPassagem::texto() const
{
    // A coordinate takes precedence over the address. QString::number uses "." whatever the
    // locale, so a via point at -23.55 and -46.6333 becomes "via:-23.550000,-46.633300".
    const QString lugar = coordenada ? QStringLiteral("%1,%2")
                                           .arg(QString::number(coordenada->latitude, 'f', 6),
                                                QString::number(coordenada->longitude, 'f', 6))
                                     : endereco;
    return via ? QStringLiteral("via:") + lugar : lugar;
}

QString ServicoDirecoesHttp::Endereco(const PedidoDirecoes &pedido)
{
    TArquivoIni ini;
    ini.Ler(Tdm::CaminhoArquivoConexao());
    // Without the data module there is no active server to ask, so the local machine is used.
    const QString servidor = dm ? dm->GetServidorAtivo() : QStringLiteral("127.0.0.1");
    const QString porta = ini.LerTexto(secaoConexao, QStringLiteral("porta http"), QStringLiteral("8080"));
    // A configured "servico mapa" replaces the whole address, and server and port then have no
    // effect.
    QUrl url(ini.LerTexto(secaoConexao, QStringLiteral("servico mapa"),
                          QStringLiteral("http://%1:%2/maps/api/directions/xml").arg(servidor, porta)));
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("origin"), pedido.origem);
    q.addQueryItem(QStringLiteral("destination"), pedido.destino);
    QStringList pontos;
    for (const PontoPassagem &p : pedido.pontos)
        pontos.append(p.texto());
    if (!pontos.isEmpty())
        q.addQueryItem(QStringLiteral("waypoints"), pontos.join(u'|'));
    QStringList evitar;
    if (pedido.evitarRodovias)
        evitar.append(QStringLiteral("highways"));
    if (pedido.evitarPedagios)
        evitar.append(QStringLiteral("tolls"));
    if (!evitar.isEmpty())
        q.addQueryItem(QStringLiteral("avoid"), evitar.join(u'|'));
    q.addQueryItem(QStringLiteral("alternatives"), QStringLiteral("true"));
    q.addQueryItem(QStringLiteral("language"), QStringLiteral("pt-BR"));
    q.addQueryItem(QStringLiteral("region"), QStringLiteral("br"));
    // "+" and "&" inside an address must reach the service as they are.
    QString consulta;
    // Each value is encoded on its own, so "Rua A & B" travels as "Rua%20A%20%26%20B" and its "&"
    // does not start another parameter. "+" becomes "%2B", since it could otherwise be read as a
    // space.
    for (const auto &[nome, valor] : q.queryItems(QUrl::FullyDecoded)) {
        if (!consulta.isEmpty())
            consulta += u'&';
        consulta += nome + u'=' + QString::fromLatin1(QUrl::toPercentEncoding(valor));
    }
    // The text is already percent-encoded, and strict mode takes it as it stands instead of trying
    // to correct it.
    url.setQuery(consulta, QUrl::StrictMode);
    return url.toString(QUrl::FullyEncoded);
}

ResultadoDirecoes ServicoDirecoesHttp::Executar(const PedidoDirecoes &pedido)
{
    TRequisicaoWeb requisicao;
    requisicao.TempoConexaoMs = 2000;
    requisicao.TempoTotalMs = 5000;
    QString erro;
    const auto resposta = requisicao.Get(Endereco(pedido), &erro);
    if (!resposta) {
        // The cause goes only to the log; the caller sees an empty status.
        qWarning("Mapa: %s", qUtf8Printable(erro));
        return {};
    }
    return LeitorDirecoes::Ler(*resposta);
}
