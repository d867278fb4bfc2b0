#pragma once

// Small free routines every deliverable carries: conditional values, key
// filters, text and list conversions, validation, parameter builders,
// accent handling, Base64 and a few platform look-ups. None keeps state.

#include "unttipos.h"
#include "unttiposcadastro.h"
#include "uobjparametros.h"

#include <QByteArray>
#include <QChar>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QTime>

#include <cstddef>

inline QString iif(bool condicao, const QString &valorif, const QString &valorelse) { return condicao ? valorif : valorelse; }

// The text of an ordinal in a table of names (DescricaoTipoSexo...); empty
// outside the table.
template <std::size_t N>
QString DescricaoDoOrdinal(qint64 ordinal, const char *const (&descricoes)[N])
{
    return ordinal >= 0 && ordinal < qint64(N) ? QString::fromUtf8(descricoes[ordinal]) : QString();
}

// Every name of a table, in ordinal order.
template <std::size_t N>
QStringList DescricoesDosOrdinais(const char *const (&descricoes)[N])
{
    QStringList r;
    for (const char *d : descricoes)
        r.append(QString::fromUtf8(d));
    return r;
}
inline int iif(bool condicao, int valorif, int valorelse) { return condicao ? valorif : valorelse; }
inline double iif(bool condicao, double valorif, double valorelse) { return condicao ? valorif : valorelse; }

// Key filters: a cancelled key is set to the character 0.
void SoNumeroInteiro(QChar &Key);
void SoNumeros(const QString &texto, QChar &Key, bool AceitaNegativo);

QString Numeros(const QString &texto);
TMatrizTexto strToMatrizTexto(const QString &texto, const QString &delimitador);
// Throws EConvertError on a piece that is not an integer.
TMatrizInteiro strToMatrizInteiro(const QString &texto, const QString &delimitador);
QString MatrizTextoToStr(const TMatrizTexto &matriz, const QString &delimitador);
QString MatrizInteiroToStr(const TMatrizInteiro &matriz, const QString &delimitador, const QString &ASeVazio);
QJsonArray MatrizToJSON(const TMatrizInteiro &AMatriz);
QString TrocarLetrasAcentuadas(const QString &aTexto);
QString RemoveAcentos(const QString &Texto);
TTipoLogradouro TipoLogradouro(const QString &ALogradouro);
QString SiglaMoedaPadrao();

bool DataValida(const QString &data);
bool RealValido(const QString &numeroReal);
QTime HorasSemSegundos(const QDateTime &aHora);

// A quantity of time given in days as hours: "HH:MM" (at least two digits
// of hours, more when needed) or "HH:MM:SS"; "-" in front of a negative one
// that does not show as zero. Without seconds the minutes are the whole
// hundredths of a minute rounded half to even (59.996 minutes show 01:00,
// 59.994 show 00:59); with seconds, the seconds rounded. Never "HH:60".
QString ObterQtdHoras(bool AExibirSegundos, double AQtdHoras);

// Dates across a library boundary and in JSON: days since 1899-12-30, the
// time of day as the fraction.
double DataParaSerial(const QDateTime &aDataHora);
double DataParaSerial(const QDate &aData);
QDateTime SerialParaDataHora(double aSerial);

TParam AddParamStr(const QString &aNome, const QString &aValor);
TParam AddParamStr(const QString &aValor);
TParam AddParamInt(const QString &aNome, int aValor);
TParam AddParamInt(int aValor);
TParam AddParamBln(const QString &aNome, bool aValor);
TParam AddParamBln(bool aValor);
TParam AddParamDt(const QString &aNome, const QDateTime &aValor);
TParam AddParamDt(const QDateTime &aValor);
TParam AddParamDt(const QString &aNome, const QDate &aValor);
TParam AddParamDt(const QDate &aValor);
TParam AddParamDtH(const QDateTime &aValor);
TParam AddParamExt(const QString &aNome, double aValor);
TParam AddParamExt(double aValor);
// The value as it is (a null one included), typed after its Qt type.
TParam AddParamVar(const QVariant &aValor);
TParam AddParamJSon(const QJsonArray &aValor);
TParam AddParamJSon(const QJsonObject &aValor);
// JSON text sent as it is written (a dataset keeps its fields' order).
TParam AddParamJSon(const QByteArray &aJson);

QString ObterNomeEstacao();
// The user's temporary folder, ending with a path separator.
QString GetPastaTemporaria();
// Throws EConvertError on text that is not Base64.
QByteArray DecodeBase64(const QString &ADecodificar);
