/*
 * Recognises the city and state in a typed destination and lists the alternative routes of a
 * directions answer. The destination is cut twice, at commas and at blanks, and its pieces are
 * compared with the cities and states given at construction. Listing fills three parallel lists,
 * so one line number gives the text, fare distance and original route index. The lists must change
 * together, as the index lookups depend on their shared order.
 */
#include "controlerota.h"

#include "formatfloat.h"
#include "untmetodosglobais.h"

#include <algorithm>
#include <numeric>

namespace {

QString comparavel(const QString &texto)
{
    return RemoveAcentos(texto).toUpper().trimmed();
}

} // namespace

QStringList ControleRota::Pedacos(const QString &destino, bool emVirgulas)
{
    QString texto = destino.trimmed();
    texto.replace(u'-', u',');
    // One pass can leave pairs behind: ",,,," becomes ",," and only then ",". Pieces keep their
    // outer blanks, so "Santos - SP" gives "Santos " and " SP".
    while (texto.contains(QStringLiteral(",,")))
        texto.replace(QStringLiteral(",,"), QStringLiteral(","));
    if (emVirgulas)
        return texto.split(u',');
    // Commas stay attached here: "Santos, SP" gives "Santos," and "SP".
    return texto.split(u' ');
}

const CidadeRota *ControleRota::LocalizarCidade(const QString &pedaco) const
{
    const QString nome = comparavel(pedaco);
    const QString codigo = pedaco.toUpper().trimmed();
    // Without this, an empty piece would match a city that has no IBGE code.
    if (nome.isEmpty())
        return nullptr;
    for (const CidadeRota &c : m_cidades) {
        // The pointer returned leads into m_cidades, so it must not outlive this object.
        if (comparavel(c.descricao) == nome || c.codigoIBGE.toUpper().trimmed() == codigo)
            return &c;
    }
    return nullptr;
}

bool ControleRota::LocalizarUF(const QString &pedaco) const
{
    // Compares the piece with its blanks, so " SP" does not match "SP"; PedagioCidade trims each
    // piece before calling.
    const QString nome = RemoveAcentos(pedaco).toUpper();
    const QString sigla = pedaco.toUpper();
    if (nome.trimmed().isEmpty())
        return false;
    return std::any_of(m_estados.cbegin(), m_estados.cend(), [&](const EstadoRota &e) {
        return RemoveAcentos(e.descricao).toUpper() == nome || e.sigla.toUpper() == sigla;
    });
}

QString ControleRota::CidadeApenasValorFixo(const QString &destino) const
{
    for (const bool virgulas : {true, false}) {
        for (const QString &pedaco : Pedacos(destino, virgulas)) {
            const CidadeRota *c = LocalizarCidade(pedaco);
            // A city found without the restriction does not end the search; later pieces and the
            // blank split are still tried.
            if (c && c->apenasValorFixo)
                return c->descricao;
        }
    }
    return {};
}

// The state is looked up whatever the settings say: the receipt needs it
// recognised, and only the warning depends on the setting.
RegrasCidade ControleRota::PedagioCidade(const QString &destino, bool sempreCobrarPedagio) const
{
    RegrasCidade r;
    for (const bool virgulas : {true, false}) {
        // The blank split is tried only while the toll is 0. A city found there replaces all the
        // rules taken from the comma split; if none is found, the earlier rules stay.
        if (r.pedagio != 0)
            break;
        for (const QString &pedaco : Pedacos(destino, virgulas)) {
            const CidadeRota *c = LocalizarCidade(pedaco);
            if (!c)
                continue;
            r.cidadeEncontrada = true;
            // The condition groups as (sempreCobrarPedagio || consideraPedagio), and the toll is 0
            // when both are false.
            r.pedagio = sempreCobrarPedagio || c->consideraPedagio ? c->pedagio : 0;
            r.aceitaBandeiraI = c->aceitaBandeiraI;
            r.naoPermitirDesconto = c->impedirDesconto;
            r.minimoDesconto = c->minimoDesconto;
            break;
        }
    }
    for (const bool virgulas : {true, false}) {
        const QStringList pedacos = Pedacos(destino, virgulas);
        // Once true it stays true. "Santos SP" is no state when cut at commas, but the blank split
        // yields "SP".
        r.ufEncontrada = r.ufEncontrada
                         || std::any_of(pedacos.cbegin(), pedacos.cend(),
                                        [this](const QString &p) { return LocalizarUF(p.trimmed()); });
    }
    return r;
}

QString ControleRota::TextoDuracao(qint64 segundos)
{
    // Leftover seconds are dropped and minutes are not padded: 5100 gives "1h25m" and 3660 gives
    // "1h1m".
    return QStringLiteral("%1h%2m").arg(segundos / 3600).arg((segundos % 3600) / 60);
}

void ControleRota::LimparLista()
{
    Linhas.clear();
    FDistancias.clear();
    FIndicesOrdenados.clear();
}

void ControleRota::Listar(const ResultadoDirecoes &resultado, double distanciaFixa, bool menorDistancia)
{
    LimparLista();
    struct Linha
    {
        QString texto;
        double distancia;
        int indice;
    };
    QList<Linha> linhas;
    for (int r = 0; r < resultado.rotas.size(); ++r) {
        const RotaDirecoes &rota = resultado.rotas[r];
        qint64 segundos = 0;
        qint64 metrosTarifa = 0;
        qint64 metrosTotal = 0;
        int pedagios = 0;
        for (int t = 0; t < rota.trechos.size(); ++t) {
            const TrechoRota &trecho = rota.trechos[t];
            segundos += trecho.segundos;
            metrosTotal += trecho.metros;
            // The first leg still counts in the distance shown, but a fixed distance takes its
            // place in the fare.
            if (!(t == 0 && distanciaFixa > 0))
                metrosTarifa += trecho.metros;
            // Counts legs that mention a toll, not tolls: two such instructions in one leg add one
            // mark to the text.
            if (std::any_of(trecho.instrucoes.cbegin(), trecho.instrucoes.cend(),
                            [](const QString &i) { return i.contains(QStringLiteral("pedágio")); }))
                ++pedagios;
        }
        QString texto = rota.resumo + QStringLiteral(" = ") + FormatFloat(QStringLiteral("0.## km"), metrosTotal / 1000.0)
                        + QStringLiteral(" em ") + TextoDuracao(segundos);
        for (int i = 0; i < pedagios; ++i)
            texto += QStringLiteral(" (tem pedágio)");
        // With legs of 4000 and 6000 m and a fixed 12 km, the text shows 10 km while the fare
        // distance is 6 + 12 = 18. The index r is kept so that sorting does not lose the route.
        linhas.append({texto, metrosTarifa / 1000.0 + std::max(distanciaFixa, 0.0), r});
    }
    // Sorts by fare distance, which may differ from the one shown; equal distances keep the
    // answer's order.
    if (menorDistancia)
        std::stable_sort(linhas.begin(), linhas.end(),
                         [](const Linha &a, const Linha &b) { return a.distancia < b.distancia; });
    for (const Linha &l : linhas) {
        Linhas.append(l.texto);
        FDistancias.append(l.distancia);
        FIndicesOrdenados.append(l.indice);
    }
}

int ControleRota::IndiceRota(int linha) const
{
    return linha >= 0 && linha < FIndicesOrdenados.size() ? FIndicesOrdenados[linha] : -1;
}

double ControleRota::Distancia(int linha) const
{
    return linha >= 0 && linha < FDistancias.size() ? FDistancias[linha] : 0;
}
