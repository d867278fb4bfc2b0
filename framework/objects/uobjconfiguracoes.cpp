/*
 * Reads named settings for one server class and keeps the answers in a cache held by the object.
 * The typed readers differ in the REST conversion they hand to lerOuBuscar, which answers from the
 * cache or else fetches and stores. The cache goes by name alone, so the first reader to ask for a
 * name fixes the kind of value that later readers convert.
 */
#include "uobjconfiguracoes.h"

#include "dmbelvane.h"
#include "uobjinstancia.h"
#include "uobjmetodosrest.h"
#include "untmetodosglobais.h"

namespace {
const QString metodoConfiguracao = QStringLiteral("TdmServerConfiguracoes/GetConfiguracao");

TMetodosRest::TParametrosChamada parametros(const QString &classe, const QString &nome)
{
    const int empresa = dm && dm->Instancia() ? dm->Instancia()->InformacoesEmpresa.Codigo : 0;
    // These parameters carry no names, so their order matters: company, class, setting.
    return {AddParamInt(empresa), AddParamStr(classe), AddParamStr(nome)};
}
}

template <typename Ler>
QVariant TConfiguracoes::lerOuBuscar(const QString &nome, Ler &&buscar)
{
    auto it = m_cacheConfiguracao.constFind(nome);
    // A stored 0 or empty text is an answer too and is not fetched again.
    if (it != m_cacheConfiguracao.constEnd())
        return it.value();
    // If the call throws, nothing is stored and the next read asks the server again.
    const QVariant valor = buscar(parametros(m_classeServidor, nome));
    m_cacheConfiguracao.insert(nome, valor);
    return valor;
}

bool TConfiguracoes::AsBoolean(const QString &nome)
{
    // Kept as 1 or 0, so a later integer read of the same name agrees.
    return lerOuBuscar(nome, [](const auto &p) {
               return QVariant(TMetodosRest::RestToBln(metodoConfiguracao, p) ? 1 : 0);
           }).toInt() == 1;
}

int TConfiguracoes::AsInteger(const QString &nome)
{
    return lerOuBuscar(nome, [](const auto &p) { return QVariant(TMetodosRest::RestToInt(metodoConfiguracao, p)); }).toInt();
}

double TConfiguracoes::AsExtended(const QString &nome)
{
    return lerOuBuscar(nome, [](const auto &p) { return QVariant(TMetodosRest::RestToExt(metodoConfiguracao, p)); }).toDouble();
}

QString TConfiguracoes::AsString(const QString &nome)
{
    return lerOuBuscar(nome, [](const auto &p) { return QVariant(TMetodosRest::RestToStr(metodoConfiguracao, p)); }).toString();
}

QDateTime TConfiguracoes::AsDateTime(const QString &nome)
{
    return lerOuBuscar(nome, [](const auto &p) { return QVariant(TMetodosRest::RestToDtH(metodoConfiguracao, p)); }).toDateTime();
}
