// The dataset converters of TMetodosRest: they live with the dataset, which
// the plain REST calls do not depend on.

#include "uobjmetodosrest.h"

#include "conexaocompartilhada.h"
#include "jsonbruto.h"
#include "uorvikclientdataset.h"

#include <QJsonDocument>

std::unique_ptr<TOrvikClientDataSet> TMetodosRest::RestToCds(const QString &AClasseMetodoRest,
                                                             const TParametrosChamada &AParametros)
{
    // A blank method name sends no request and gives a null pointer, which callers must test for.
    if (AClasseMetodoRest.trimmed().isEmpty())
        return nullptr;
    auto ds = std::make_unique<TOrvikClientDataSet>();
    ds->SetIdHTTP(&ClienteHTTPCompartilhado());
    // Setting a URL marks the dataset as externally addressed, which is what makes Open fetch from
    // it.
    ds->SetURL(MontarUrl(AClasseMetodoRest, AParametros, false));
    ds->Open();
    return ds;
}

TDataPacket TMetodosRest::RestToDadosCds(const QString &AClasseMetodoRest, const TParametrosChamada &AParametros)
{
    const auto ds = RestToCds(AClasseMetodoRest, AParametros);
    // The null pointer of a blank method name becomes an empty packet here.
    return ds ? ds->Data() : TDataPacket();
}

std::vector<std::unique_ptr<TOrvikClientDataSet>> TMetodosRest::RestToListaCds(const QString &AClasseMetodoRest,
                                                                               const TParametrosChamada &AParametros)
{
    const QByteArray resposta = RestToTexto(AClasseMetodoRest, AParametros);
    std::vector<std::unique_ptr<TOrvikClientDataSet>> lista;
    // The parse only tests the shape: an answer that is malformed or not an array gives an empty
    // list, not an error.
    if (!QJsonDocument::fromJson(resposta).isArray())
        return lista;
    // Each element is read from its own text: the field order is the text's.
    for (QByteArrayView elemento : JsonBruto::elementos(resposta))
        lista.push_back(TOrvikClientDataSet::JSonToOrvikClientDataSet(elemento));
    return lista;
}

QList<TDataPacket> TMetodosRest::RestToListaDadosCds(const QString &AClasseMetodoRest,
                                                     const TParametrosChamada &AParametros)
{
    QList<TDataPacket> pacotes;
    // The temporary list keeps its datasets alive until the loop ends, and its entries are not
    // null, since the converter that makes them returns an object even when it could read no data.
    for (const auto &ds : RestToListaCds(AClasseMetodoRest, AParametros))
        pacotes.append(ds->Data());
    return pacotes;
}
