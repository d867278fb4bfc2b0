/*
 * Runs a named server query and reduces its answer to one value of the wanted type. The typed
 * functions each pass a default and a small reader to lerPrimeiroCampo, which opens the query
 * through MetodoConsulta and applies the reader to the first field.
 */
#include "untmetodosconsulta.h"

#include "uorvikclientdataset.h"

namespace {
// Reads the first field of the first row of a query, or answers `semLinha`.
template <typename R, typename Ler>
R lerPrimeiroCampo(const QString &aClasse_Metodo, const QList<TParam> &aParametros, R semLinha, Ler ler)
{
    // Owns the dataset that ds points into, so the value has to be taken out before this object
    // goes away on return.
    const auto consulta = MetodoConsulta(aClasse_Metodo, aParametros);
    const TOrvikClientDataSet *ds = consulta->CDS();
    if (ds->IsEmpty() || ds->FieldCount() == 0)
        return semLinha;
    return ler(*ds->Fields(0));
}
}

std::unique_ptr<TConsulta> MetodoConsulta(const QString &aClasse_Metodo, const QList<TParam> &aParametros)
{
    auto consulta = std::make_unique<TConsulta>();
    // No dataset is passed, so the new object creates and owns one.
    consulta->ConectarTabela(aClasse_Metodo, aParametros);
    return consulta;
}

QString MetodoToStr(const QString &aClasse_Metodo, const QList<TParam> &aParametros)
{
    return lerPrimeiroCampo(aClasse_Metodo, aParametros, QString(), [](const TField &f) { return f.AsString(); });
}

int MetodoToInt(const QString &aClasse_Metodo, const QList<TParam> &aParametros)
{
    return lerPrimeiroCampo(aClasse_Metodo, aParametros, 0, [](const TField &f) { return f.Value().toInt(); });
}

double MetodoToExt(const QString &aClasse_Metodo, const QList<TParam> &aParametros)
{
    return lerPrimeiroCampo(aClasse_Metodo, aParametros, 0.0, [](const TField &f) { return f.Value().toDouble(); });
}

QDate MetodoToDat(const QString &aClasse_Metodo, const QList<TParam> &aParametros)
{
    return lerPrimeiroCampo(aClasse_Metodo, aParametros, QDate(), [](const TField &f) {
        const QVariant v = f.Value();
        // The date-time reading is tried first; when it gives no valid date, toDate decides, and
        // its failure gives an invalid QDate.
        return v.toDateTime().date().isValid() ? v.toDateTime().date() : v.toDate();
    });
}

bool MetodoToBol(const QString &aClasse_Metodo, const QList<TParam> &aParametros)
{
    return lerPrimeiroCampo(aClasse_Metodo, aParametros, false, [](const TField &f) {
        const QString texto = f.AsString();
        return !texto.isEmpty() && texto != QLatin1String("0");
    });
}
