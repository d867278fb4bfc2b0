/*
 * Copies a packet of cities into memory and finds tolls in it for free text. The constructor folds
 * each name once, so a lookup folds only the typed text. Both passes of pedagio go through
 * primeiroPedagio and localizar, which leave the list as it was built.
 */
#include "pedagiodestino.h"

#include "tclientdataset.h"
#include "untmetodosglobais.h"
#include "uobjenderecos.h"

namespace {
QString simples(const QString &texto)
{
    return TrocarLetrasAcentuadas(texto).toUpper();
}
} // namespace

PedagioDestino::PedagioDestino(const TDataPacket &cidades)
{
    TClientDataSet dados;
    dados.SetData(cidades);
    for (dados.First(); !dados.Eof(); dados.Next()) {
        const QString nome = dados.FieldByName(QStringLiteral("TDESCRICAO"))->AsString();
        m_cidades.append({nome, simples(nome), dados.FieldByName(QStringLiteral("TCODIGOIBGE"))->AsString(),
                          dados.FieldByName(QStringLiteral("NVALOR_PEDAGIO"))->AsDinheiro()});
    }
}

PedagioDestino PedagioDestino::DoServidor()
{
    return PedagioDestino(TCidades::CriarListaCidadeTemp());
}

const PedagioDestino::Cidade *PedagioDestino::localizar(const QString &texto) const
{
    const QString textoSimples = simples(texto);
    const QString maiusculo = texto.toUpper();
    // The first match in packet order wins. Without the isEmpty test an empty part would match a
    // city that has no code.
    for (const Cidade &c : m_cidades) {
        if (c.nomeSimples == textoSimples || c.nome == texto || (!c.ibge.isEmpty() && c.ibge == maiusculo))
            return &c;
    }
    return nullptr;
}

bool PedagioDestino::primeiroPedagio(const QStringList &partes, Dinheiro &pedagio) const
{
    for (const QString &parte : partes) {
        if (const Cidade *c = localizar(parte)) {
            pedagio = c->pedagio;
            return true;
        }
    }
    return false;
}

Dinheiro PedagioDestino::pedagio(const QString &destino) const
{
    Dinheiro valor;
    if (primeiroPedagio(strToMatrizTexto(destino, QStringLiteral(",")), valor) && valor != Dinheiro())
        return valor;
    // "Hotel Campinas" has no comma part that names a city, so the words are tried; "São Paulo"
    // can match only as a whole part. No match leaves zero.
    valor = Dinheiro();
    primeiroPedagio(destino.split(u' ', Qt::SkipEmptyParts), valor);
    return valor;
}
