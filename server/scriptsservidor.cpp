/*
 * Runs and describes SQL scripts stored in TSCRIPTSQL, runs the console's free text, and checks a
 * script's text before it is saved. Stored scripts are fetched by key through textoDoScript, and
 * the actual reading and parsing is left to SqlLeitura. Running a script first looks up the
 * declared type of each parameter, converts the received values to it and binds them by name. The
 * console path instead takes its text from the call and writes an audit entry for a run or a
 * refusal before it answers or throws.
 */
#include "scriptsservidor.h"

#include "auditoria.h"
#include "autorizacao.h"
#include "bancodados.h"
#include "errorequisicao.h"
#include "sqlleitura.h"

#include "valorjson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace ScriptsServidor {

namespace {

const QString campoQuery = QStringLiteral("MQUERY");

// The stored text of a script; ErroRequisicao 404 when there is none (or,
// with `soAtivo`, when it is not active).
QString textoDoScript(qint64 chave, bool soAtivo)
{
    QSqlQuery q = BancoDados::instancia().executar(QStringLiteral("SELECT MQUERY, LATIVO FROM TSCRIPTSQL WHERE CHAVE = :CHAVE"),
                                                   {{QStringLiteral("CHAVE"), chave}});
    if (!q.next() || (soAtivo && q.value(1).toInt() != 1))
        throw ErroRequisicao(404, soAtivo ? QStringLiteral("O script %1 não existe ou não está ativo.").arg(chave)
                                          : QStringLiteral("O script %1 não existe.").arg(chave));
    return q.value(0).toString();
}

// A value as the type stored for its parameter.
QVariant comoDeclarado(const ValorTipado &p, int tipoDeclarado)
{
    // These values go through as received: null ones, those already of the declared type, and
    // those whose declared type lies outside tdpInteger..tdpTime or is memo, blob or boolean. The
    // range test also protects the cast to TTipoDadosParametros below, because the number comes
    // from a table row.
    if (p.valor.isNull() || !p.valor.isValid() || tipoDeclarado == p.tipo || tipoDeclarado < tdpInteger
        || tipoDeclarado > tdpTime || tipoDeclarado == tdpMemo || tipoDeclarado == tdpBlob || tipoDeclarado == tdpBoolean)
        return p.valor;
    QString erro;
    // Converts by way of text: the value is written out as its received type and read back as the
    // declared one. A text that does not read as that type ends in a 400 naming the parameter.
    const auto lido = ValorJson::ler(QJsonValue(ValorJson::texto(p.valor, p.tipo)),
                                     static_cast<TTipoDadosParametros>(tipoDeclarado), &erro);
    if (!lido)
        throw ErroRequisicao(400, QStringLiteral("Parâmetro %1: %2").arg(p.nome.toUpper(), erro));
    return *lido;
}

// Uses a transaction of its own and confirms it before returning. The callers that refuse a
// statement throw right afterwards, so the entry is already stored by then.
void auditarConsulta(const Sessao &sessao, const QString &sql, bool executada, const QString &resultado)
{
    BancoDados::Transacao transacao;
    Auditoria::registrar(sessao, {laNenhum, sessao.endereco, QString(), 0,
                                  executada ? QStringLiteral("Consulta SQL executada")
                                            : QStringLiteral("Consulta SQL recusada"),
                                  sql, {{QStringLiteral("SQL"), sql}, {QStringLiteral("RESULTADO"), resultado}}});
    transacao.confirmar();
}

} // namespace

QByteArray descreverScript(const Chamada &c)
{
    // An inactive script can be described too, whereas executarScript demands an active one.
    const SqlLeitura::Descricao d = SqlLeitura::descrever(textoDoScript(c.chave(0), false));
    const QJsonObject descricao{{QStringLiteral("COLUNAS"), QJsonArray::fromStringList(d.colunas)},
                                {QStringLiteral("PARAMETROS"), QJsonArray::fromStringList(d.parametros)}};
    return QJsonDocument(QJsonArray{descricao}).toJson(QJsonDocument::Compact);
}

QByteArray consultarSql(const Chamada &c)
{
    const QString sql = c.texto(0);
    const Sessao &sessao = c.sessao();
    // The right is checked here and not by the catalogue, so that a refused
    // statement is audited as well.
    if (!sessao.master) {
        const QString motivo = QStringLiteral("Somente o usuário Master pode executar consultas SQL.");
        auditarConsulta(sessao, sql, false, motivo);
        throw ErroRequisicao(403, motivo);
    }
    SqlLeitura::Resultado resultado;
    try {
        // The console binds no values, hence the empty parameter map.
        resultado = SqlLeitura::executar(sql, {});
    } catch (const ErroRequisicao &e) {
        auditarConsulta(sessao, sql, false, e.mensagem());
        throw;
    }
    const QByteArray json = SqlLeitura::conjuntoJson(resultado);
    // RESULTADO holds the row count and, if the result was cut, which limit did it: 500 rows
    // stopped by the row cap give "500 linha(s), cortada(s) no limite de linhas".
    auditarConsulta(sessao, sql, true,
                    QStringLiteral("%1 linha(s)%2")
                        .arg(resultado.linhas.size())
                        .arg(resultado.corte == SqlLeitura::Resultado::Corte::Linhas ? QStringLiteral(", cortada(s) no limite de linhas")
                             : resultado.corte == SqlLeitura::Resultado::Corte::Bytes ? QStringLiteral(", cortada(s) no limite de bytes")
                                                                                       : QString()));
    // conjuntoJson yields one dataset; the brackets make it the one-element array the console's
    // caller expects.
    return '[' + json + ']';
}

QByteArray executarScript(const Sessao &, const QList<ValorTipado> &parametros)
{
    const auto script = std::find_if(parametros.cbegin(), parametros.cend(), [](const ValorTipado &p) {
        return p.nome.compare(u"SCRIPT", Qt::CaseInsensitive) == 0;
    });
    // A SCRIPT that is absent and one that is null get the same 400, before its type is looked at.
    if (script == parametros.cend() || script->valor.isNull() || !script->valor.isValid())
        throw ErroRequisicao(400, QStringLiteral("Informe a chave do script a executar (parâmetro SCRIPT)."));
    // Only a key: text in its place is never run.
    if (script->json || (script->valor.typeId() != QMetaType::LongLong && script->valor.typeId() != QMetaType::Int)
        || script->valor.toLongLong() < 0)
        throw ErroRequisicao(400, QStringLiteral("O parâmetro SCRIPT aceita somente a chave de um script salvo."));
    // Only a non-negative Int or LongLong gets this far, so the conversion loses nothing.
    const qint64 chave = script->valor.toLongLong();
    const QString sql = textoDoScript(chave, true);

    QHash<QString, int> tipos;
    QSqlQuery q = BancoDados::instancia().executar(
        QStringLiteral("SELECT TPARAMETRO, NTIPODADO FROM TPARAMETROS_SCRIPTSQL WHERE NCHSCRIPTSQL = :CHAVE"),
        {{QStringLiteral("CHAVE"), chave}});
    // Names are upper-cased here and again for the received parameters, so the lookup below
    // ignores case.
    while (q.next())
        tipos.insert(q.value(0).toString().toUpper(), q.value(1).toInt());
    // A parameter without a declared type is bound as it came. If a name arrives twice, in
    // whatever case, the later value replaces the earlier one.
    QVariantMap valores;
    for (const ValorTipado &p : parametros) {
        const QString nome = p.nome.toUpper();
        valores.insert(nome, tipos.contains(nome) ? comoDeclarado(p, tipos.value(nome)) : p.valor);
    }
    // Set after the loop, so :SCRIPT is bound to the very key whose text was loaded, even if the
    // list held a second SCRIPT.
    valores.insert(QStringLiteral("SCRIPT"), chave);
    return SqlLeitura::conjuntoJson(SqlLeitura::executar(sql, valores));
}

void conferirScript(const Sessao &sessao, const QVariantMap &valores)
{
    // Values without MQUERY leave the text as it is, so there is nothing to check.
    if (!valores.contains(campoQuery))
        return;
    // Whoever runs the script reads what it reads: its author must be
    // allowed to read it.
    for (const QString &nome : SqlLeitura::descrever(valores.value(campoQuery).toString()).tabelas) {
        if (const Tabela *tabela = Esquema::instancia().tabela(nome))
            Autorizacao::exigir(sessao, *tabela, Operacao::Ver);
    }
}

} // namespace ScriptsServidor
