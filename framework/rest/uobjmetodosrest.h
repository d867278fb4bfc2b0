#pragma once

#include "unttipos.h"
#include "uobjparametros.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

class TOrvikClientDataSet;
struct TDataPacket;

// Calls a named server method ("TServerMethods/ObterChave") with positional
// parameters on the active server, with the session's credentials, and
// converts element 0 of the JSON array it answers. GET writes each parameter
// as one path segment; POST sends {"_parameters": [...]}.
//
// Without an answer (an empty or non-JSON body, or one that is not an array)
// each converter gives its default. Connection failures and HTTP error
// statuses raise EIdSocketError or EIdHTTPProtocolException; element 0 of an
// empty array raises EListError; an element that does not convert raises
// EConvertError.
class TMetodosRest final
{
public:
    using TParametrosChamada = QList<TParam>;

    // AQtdParametrosPost: how many of the parameters a POST sends (all when negative).
    static void ExecRest(const QString &AClasseMetodoRest, const TParametrosChamada &AParametros = {});
    static bool RestToBln(const QString &AClasseMetodoRest, const TParametrosChamada &AParametros = {},
                          bool APost = false, int AQtdParametrosPost = -1);
    static int RestToInt(const QString &AClasseMetodoRest, const TParametrosChamada &AParametros = {},
                         bool APost = false, int AQtdParametrosPost = -1);
    static double RestToExt(const QString &AClasseMetodoRest, const TParametrosChamada &AParametros = {},
                            bool APost = false, int AQtdParametrosPost = -1);
    static QString RestToStr(const QString &AClasseMetodoRest, const TParametrosChamada &AParametros = {},
                             bool APost = false, int AQtdParametrosPost = -1);
    static QVariant RestToVar(const QString &AClasseMetodoRest, const TParametrosChamada &AParametros = {},
                              bool APost = false, int AQtdParametrosPost = -1);
    static QDate RestToDat(const QString &AClasseMetodoRest, const TParametrosChamada &AParametros = {},
                           bool APost = false, int AQtdParametrosPost = -1);
    static QDateTime RestToDtH(const QString &AClasseMetodoRest, const TParametrosChamada &AParametros = {},
                               bool APost = false, int AQtdParametrosPost = -1);
    // The parsed answer itself (Undefined / empty array when there is none).
    static QJsonValue RestToJSON(const QString &AClasseMetodoRest, const TParametrosChamada &AParametros = {},
                                 bool APost = false, int AQtdParametrosPost = -1);
    static QJsonArray RestToJSONArray(const QString &AClasseMetodoRest, const TParametrosChamada &AParametros = {},
                                      bool APost = false, int AQtdParametrosPost = -1);
    static QStringList RestToListaStr(const QString &AClasseMetodoRest, const TParametrosChamada &AParametros = {},
                                      bool APost = false, int AQtdParametrosPost = -1);
    static TMatrizInteiro RestToMatrizInt(const QString &AClasseMetodoRest, const TParametrosChamada &AParametros = {},
                                          bool APost = false, int AQtdParametrosPost = -1);
    static TMatrizTexto RestToMatrizStr(const QString &AClasseMetodoRest, const TParametrosChamada &AParametros = {},
                                        bool APost = false, int AQtdParametrosPost = -1);

    // The answer's text as the server sent it: where member order matters
    // (a JSON dataset's fields), it is read from this.
    static QByteArray RestToTexto(const QString &AClasseMetodoRest, const TParametrosChamada &AParametros = {},
                                  bool APost = false, int AQtdParametrosPost = -1);

    // GET only; the answer's datasets (the JSON dataset format). RestToCds
    // answers a dataset opened on the method's URL, null for a blank name.
    static std::unique_ptr<TOrvikClientDataSet> RestToCds(const QString &AClasseMetodoRest,
                                                          const TParametrosChamada &AParametros = {});
    static TDataPacket RestToDadosCds(const QString &AClasseMetodoRest, const TParametrosChamada &AParametros = {});
    // One dataset per element of the answer array.
    static std::vector<std::unique_ptr<TOrvikClientDataSet>> RestToListaCds(const QString &AClasseMetodoRest,
                                                                            const TParametrosChamada &AParametros = {});
    static QList<TDataPacket> RestToListaDadosCds(const QString &AClasseMetodoRest,
                                                  const TParametrosChamada &AParametros = {});

    // The request line and body of a call, as sent.
    static QString MontarUrl(const QString &AClasseMetodoRest, const TParametrosChamada &AParametros, bool APost);
    static QByteArray MontarCorpoPost(const TParametrosChamada &AParametros, int AQtdParametrosPost = -1);
    // One GET path segment for a parameter.
    static QString SegmentoGet(const TParam &p);
    // The text of an answer element: a string without quotes, a number or a
    // literal as its JSON text.
    static QString TextoElemento(const QJsonValue &v);

private:
    // The parsed answer array, or nullopt when the body is not a JSON array.
    static std::optional<QJsonArray> chamar(const QString &AClasseMetodoRest, const TParametrosChamada &AParametros,
                                            bool APost, int AQtdParametrosPost);
    static QJsonValue elementoZero(const std::optional<QJsonArray> &resposta);
};
