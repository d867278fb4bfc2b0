#pragma once

#include "uobjconexaobanco.h"

#include <QDate>
#include <QString>

#include <memory>

// A business object on any server query, for one-off reads.
class TConsulta final : public TConexaoBanco
{
public:
    QString ClassName() const override { return QStringLiteral("TConsulta"); }
};

// Opens the server query with the parameters in a new object (the caller owns it).
std::unique_ptr<TConsulta> MetodoConsulta(const QString &aClasse_Metodo, const QList<TParam> &aParametros = {});

// The first column of the first row of a server query.
QString MetodoToStr(const QString &aClasse_Metodo, const QList<TParam> &aParametros = {});
// 0 when the query answers no row.
int MetodoToInt(const QString &aClasse_Metodo, const QList<TParam> &aParametros = {});
double MetodoToExt(const QString &aClasse_Metodo, const QList<TParam> &aParametros = {});
QDate MetodoToDat(const QString &aClasse_Metodo, const QList<TParam> &aParametros = {});
// True for "T" and for any non-empty value other than "0".
bool MetodoToBol(const QString &aClasse_Metodo, const QList<TParam> &aParametros = {});
