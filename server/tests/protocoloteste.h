#pragma once

#include "clientehttp.h"
#include "servidorteste.h"

#include "conjuntodados.h"
#include "deltajson.h"
#include "escritorconjuntodados.h"
#include "parametrosjson.h"
#include "valortipado.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// Requests of the server tests, written as the client writes them.

// GET GetDados of a query with its parameters.
inline QString alvoGetDados(const QString &consulta, const QList<ValorTipado> &parametros, int quantidade = 0,
                            bool inverter = false)
{
    return ClienteHttp::alvo(QStringLiteral("TServerMethods/GetDados"),
                             {consulta, QString::fromUtf8(ParametrosJson::escrever(parametros)), QStringLiteral("False"),
                              QString::number(quantidade), inverter ? QStringLiteral("True") : QStringLiteral("False")});
}

inline ValorTipado inteiro(const char *nome, qint64 valor)
{
    return {QString::fromLatin1(nome), tdpInteger, 0, qlonglong(valor)};
}

inline ValorTipado texto(const char *nome, const QString &valor)
{
    return {QString::fromLatin1(nome), tdpString, 0, valor};
}

inline ValorTipado logico(const char *nome, bool valor)
{
    return {QString::fromLatin1(nome), tdpBoolean, 0, valor ? 1 : 0};
}

inline ValorTipado numero(const char *nome, double valor)
{
    return {QString::fromLatin1(nome), tdpExtended, 0, valor};
}

// A key as a method's argument.
inline QString n(qint64 valor)
{
    return QString::number(valor);
}

// An amount of the wire in cents.
inline qint64 centavos(const QVariant &v)
{
    return qRound64(v.toDouble() * 100);
}

// A dataset delta of the server class with these fields.
inline QByteArray delta(const char *classe, const QList<ValorTipado> &campos)
{
    return Delta{QString::fromLatin1(classe), campos}.escrever();
}

// A method of TServerMethods with its arguments as path segments.
inline QString alvo(const char *metodo, const QStringList &argumentos = {})
{
    return ClienteHttp::alvo(QStringLiteral("TServerMethods/") + QLatin1String(metodo), argumentos);
}

// The body of a POST call: {"_parameters": [...]}.
inline QByteArray parametrosPost(const QJsonArray &argumentos)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("_parameters"), argumentos}}).toJson(QJsonDocument::Compact);
}

// POST TServerMethods/DefinirSenha(user, current password, new password).
inline ClienteHttp::Resposta definirSenha(ClienteHttp &cliente, qint64 usuario, const QString &atual,
                                          const QString &nova)
{
    return cliente.post(ClienteHttp::alvo(QStringLiteral("TServerMethods/DefinirSenha")),
                        parametrosPost({usuario, atual, nova}));
}

// The rows a query answers that client; none (and a warning) when refused.
inline ConjuntoDados lerConsulta(ClienteHttp &cliente, const QString &consulta, const QList<ValorTipado> &parametros)
{
    const auto r = cliente.get(alvoGetDados(consulta, parametros));
    const auto conjunto = ConjuntoDados::ler(r.corpo, nullptr);
    if (r.status != 200 || !conjunto)
        qWarning() << consulta << r.status << r.corpo;
    return conjunto.value_or(ConjuntoDados{});
}

// The key of the record the delta inserts; 0 (and a warning) when refused.
inline qint64 inserirRegistro(ClienteHttp &cliente, const QByteArray &corpo)
{
    const auto r = cliente.put(alvo("InserirDados"), corpo);
    if (r.status != 200)
        qWarning() << r.status << r.corpo;
    return r.resultado().toInteger();
}

// The value of field `nome` in row `linha`; invalid when there is none.
inline QVariant valorCampo(const ConjuntoDados &d, int linha, const QString &nome)
{
    for (int i = 0; i < d.campos.size(); ++i) {
        if (d.campos[i].nome == nome)
            return d.linhas.value(linha).value(i);
    }
    return {};
}

// The message of a refused request ({"erro": ...}).
inline QString mensagemErro(const ClienteHttp::Resposta &r)
{
    return QJsonDocument::fromJson(r.corpo).object().value(QStringLiteral("erro")).toString();
}

// How a document is paid, as the payment entry records it
// (LancarCondicaoPagtoDocPre): a receivable condition with one installment
// per value, a month apart, each with its voucher number.
inline QByteArray pagamentoEmParcelas(qint64 tipoPagamento, const QList<double> &valores, const QString &voucher = {})
{
    EscritorConjuntoDados c;
    c.adicionarCampo(QStringLiteral("NCHCONDICAO_PAGAMENTO"), tdpInteger, 0);
    c.adicionarCampo(QStringLiteral("NTIPO_CONDICAO"), tdpInteger, 0);
    c.adicionarCampo(QStringLiteral("NQTD_PARCELAS"), tdpInteger, 0);
    c.novaLinha();
    c.adicionarNulo();
    c.adicionarInteiro(1);
    c.adicionarInteiro(valores.size());
    EscritorConjuntoDados p;
    p.adicionarCampo(QStringLiteral("NPARCELA"), tdpInteger, 0);
    p.adicionarCampo(QStringLiteral("NVALOR"), tdpExtended, 0);
    p.adicionarCampo(QStringLiteral("DDATA_VENCIMENTO"), tdpDate, 0);
    p.adicionarCampo(QStringLiteral("TNUMERO_VOUCHER"), tdpString, 60);
    p.adicionarCampo(QStringLiteral("NCHTIPO_PAGAMENTO"), tdpInteger, 0);
    QStringList nulos;
    for (int i = 0; i < valores.size(); ++i) {
        p.novaLinha();
        p.adicionarInteiro(i + 1);
        p.adicionarReal(valores[i]);
        p.adicionarValor(QDate(2031, 9, 1).addMonths(i));
        if (voucher.isEmpty())
            p.adicionarNulo();
        else
            p.adicionarValor(voucher);
        p.adicionarInteiro(tipoPagamento);
        nulos.append(QStringLiteral("null"));
    }
    const QByteArray semDados = "[" + nulos.join(u',').toUtf8() + "]";
    return "{\"CONDICAO\":" + c.finalizar() + ",\"PARCELA\":" + p.finalizar() + ",\"CARTOES\":" + semDados
           + ",\"CHEQUES\":" + semDados + "}";
}

// A client signed in as the stand-in's master user, and the master's inserts
// (a record of a class, or a whole InserirDados body; the new key) and reads,
// for tests that set up their data as the administrator would.
inline ClienteHttp master(const ServidorTeste &servidor)
{
    return ClienteHttp(servidor.host(), servidor.porta(), servidor.usuario(), servidor.senha());
}

inline qint64 inserir(const ServidorTeste &servidor, const QByteArray &corpo)
{
    ClienteHttp cliente = master(servidor);
    return inserirRegistro(cliente, corpo);
}

inline qint64 inserir(const ServidorTeste &servidor, const char *classe, const QList<ValorTipado> &campos)
{
    return inserir(servidor, delta(classe, campos));
}

inline ConjuntoDados ler(const ServidorTeste &servidor, const QString &consulta,
                         const QList<ValorTipado> &parametros = {})
{
    ClienteHttp cliente = master(servidor);
    return lerConsulta(cliente, consulta, parametros);
}
