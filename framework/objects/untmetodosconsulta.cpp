#include "untmetodosconsulta.h"

#include "uorvikclientdataset.h"

namespace {
// The first field of the current row, or an invalid value when there is none.
QVariant primeiroValor(const QString &aClasse_Metodo, const QList<TParam> &aParametros)
{
    const auto consulta = MetodoConsulta(aClasse_Metodo, aParametros);
    TOrvikClientDataSet *ds = consulta->CDS();
    if (ds->IsEmpty() || ds->FieldCount() == 0)
        return QVariant();
    return ds->Fields(0)->Value();
}

QString primeiroTexto(const QString &aClasse_Metodo, const QList<TParam> &aParametros)
{
    const auto consulta = MetodoConsulta(aClasse_Metodo, aParametros);
    TOrvikClientDataSet *ds = consulta->CDS();
    if (ds->IsEmpty() || ds->FieldCount() == 0)
        return QString();
    return ds->Fields(0)->AsString();
}
}

std::unique_ptr<TConsulta> MetodoConsulta(const QString &aClasse_Metodo, const QList<TParam> &aParametros)
{
    auto consulta = std::make_unique<TConsulta>();
    consulta->ConectarTabela(aClasse_Metodo, aParametros);
    return consulta;
}

QString MetodoToStr(const QString &aClasse_Metodo, const QList<TParam> &aParametros)
{
    return primeiroTexto(aClasse_Metodo, aParametros);
}

int MetodoToInt(const QString &aClasse_Metodo, const QList<TParam> &aParametros)
{
    const QVariant v = primeiroValor(aClasse_Metodo, aParametros);
    return v.isValid() ? v.toInt() : 0;
}

double MetodoToExt(const QString &aClasse_Metodo, const QList<TParam> &aParametros)
{
    const QVariant v = primeiroValor(aClasse_Metodo, aParametros);
    return v.isValid() ? v.toDouble() : 0;
}

QDate MetodoToDat(const QString &aClasse_Metodo, const QList<TParam> &aParametros)
{
    const QVariant v = primeiroValor(aClasse_Metodo, aParametros);
    return v.toDateTime().date().isValid() ? v.toDateTime().date() : v.toDate();
}

bool MetodoToBol(const QString &aClasse_Metodo, const QList<TParam> &aParametros)
{
    const QString texto = primeiroTexto(aClasse_Metodo, aParametros);
    return !texto.isEmpty() && texto != QLatin1String("0");
}
