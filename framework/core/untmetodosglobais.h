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
#include <QTime>

inline QString iif(bool condicao, const QString &valorif, const QString &valorelse) { return condicao ? valorif : valorelse; }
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
TParam AddParamJSon(const QJsonArray &aValor);
TParam AddParamJSon(const QJsonObject &aValor);

QString ObterNomeEstacao();
// The user's temporary folder, ending with a path separator.
QString GetPastaTemporaria();
// Throws EConvertError on text that is not Base64.
QByteArray DecodeBase64(const QString &ADecodificar);
