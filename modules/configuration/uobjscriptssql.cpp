/*
 * Gives the client its access to stored SQL scripts: record classes for a script's parameters and
 * columns, each naming its table and fields to TTransacaoBanco, and calls that ask the server to
 * describe a script or find a column's key. It also words the notice for a truncated result and
 * supplies captions whose position is their numeric value.
 */
#include "uobjscriptssql.h"

#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"
#include "uobjmetodosrest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

TParametrosScriptSQL::TParametrosScriptSQL(int AChave) : TTransacaoBanco(QStringLiteral("TPARAMETROS_SCRIPTSQL"), AChave)
{
    ObterCampos(QStringLiteral("0=CHAVE, 1=NCHSCRIPTSQL, 2=TDESCRICAO, 3=TPARAMETRO, 4=NTIPODADO"));
}

TCamposScriptSQL::TCamposScriptSQL(int AChave) : TTransacaoBanco(QStringLiteral("TCAMPOS_SCRIPTSQL"), AChave)
{
    ObterCampos(QStringLiteral("0=CHAVE, 1=NCHSCRIPTSQL, 2=TDESCRICAO, 3=TCAMPO, 4=LATIVO, 5=NTIPOTOTALIZACAO"));
}

int TCamposScriptSQL::ObterChaveCampoScript(int AChaveScript, const QString &ACampo)
{
    return MetodoToInt(QStringLiteral("TBD_CamposScriptSQL.SQLChaveCampoScript"),
                       {AddParamInt(QStringLiteral("CHAVE_SCRIPT"), AChaveScript), AddParamStr(QStringLiteral("CAMPO"), ACampo)});
}

DescricaoScript DescreverScript(int AChaveScript)
{
    // The description is the first element of the answer. A missing COLUNAS or PARAMETROS reads as
    // an empty array, so its list is simply empty.
    const QJsonObject resposta =
        TMetodosRest::RestToJSONArray(QStringLiteral("TdmServerScripts/DescreverScript"), {AddParamInt(AChaveScript)})
            .at(0)
            .toObject();
    DescricaoScript d;
    for (const QJsonValue &v : resposta.value(QStringLiteral("COLUNAS")).toArray())
        d.colunas.append(v.toString());
    for (const QJsonValue &v : resposta.value(QStringLiteral("PARAMETROS")).toArray())
        d.parametros.append(v.toString());
    return d;
}

QString MensagemLimiteLinhas(const QByteArray &complementoResposta)
{
    // Empty or unreadable JSON becomes an empty object, which matches neither limit and gives an
    // empty string: no notice.
    const QJsonObject complemento = QJsonDocument::fromJson(complementoResposta).object();
    const QString linhas = QStringLiteral("LIMITE_LINHAS");
    const QString bytes = QStringLiteral("LIMITE_BYTES");
    // The row limit is tested first, so it is the one told when both are present.
    if (complemento.contains(linhas))
        return QStringLiteral("O resultado tem mais linhas do que o servidor permite trazer: somente as primeiras %1 "
                              "linhas foram carregadas.")
            .arg(complemento.value(linhas).toInt());
    // Bytes are shown in units of 1024 * 1024 with one decimal and a comma: 1572864 becomes "1,5
    // MB".
    if (complemento.contains(bytes))
        return QStringLiteral("O resultado é maior do que o servidor permite trazer (%1 MB): somente as primeiras "
                              "linhas foram carregadas.")
            .arg(QLocale(QLocale::Portuguese, QLocale::Brazil)
                     .toString(complemento.value(bytes).toDouble() / (1024 * 1024), 'f', 1));
    return {};
}

QStringList LegendasTipoDado()
{
    // The order must match the NTIPODADO table in tipoDoParametro: "Número" is 0, "Data e hora" 4,
    // "Hora" 8.
    return {QStringLiteral("Número"), QStringLiteral("Texto"), QStringLiteral("Real"),
            QStringLiteral("Data"),   QStringLiteral("Data e hora"), QStringLiteral("Memo"),
            QStringLiteral("Blob"),   QStringLiteral("Lógico"),      QStringLiteral("Hora")};
}

QStringList LegendasTotalizacao()
{
    return {QStringLiteral("Nenhum"), QStringLiteral("Média"),  QStringLiteral("Contador"),
            QStringLiteral("Máximo"), QStringLiteral("Mínimo"), QStringLiteral("Soma")};
}

QStringList ValoresDasLegendas(const QStringList &legendas)
{
    QStringList valores;
    // Values are the positions as text: three captions give "0", "1" and "2", and an empty list
    // gives none.
    for (qsizetype i = 0; i < legendas.size(); ++i)
        valores.append(QString::number(i));
    return valores;
}
