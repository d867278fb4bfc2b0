#pragma once

#include "sessao.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// One call of a server method: who asked, the positional arguments (the
// decoded GET path segments or the POST "_parameters") and the raw body.
class Chamada final
{
public:
    Chamada(Sessao sessao, QString metodo, QJsonArray argumentos, QByteArray corpo)
        : m_sessao(std::move(sessao)), m_metodo(std::move(metodo)), m_argumentos(std::move(argumentos)),
          m_corpo(std::move(corpo)) {}

    const Sessao &sessao() const { return m_sessao; }
    const QByteArray &corpo() const { return m_corpo; }
    qsizetype quantidade() const { return m_argumentos.size(); }

    // Typed argument i; ErroRequisicao 400 when it is missing or does not
    // convert (a GET segment is text, a POST element may be a number). Texts
    // never hold a NUL character; integers fit the client's 32 bits; a key is
    // an integer that is not negative.
    QString texto(int i) const;
    qint64 inteiro(int i) const;
    qint64 chave(int i) const;
    bool logico(int i) const;
    // The JSON text of an argument that is an array or an object, as the
    // request wrote it: the members of its objects keep their order (a JSON
    // dataset's fields), which texto() would sort.
    QByteArray json(int i) const;
    // A JSON array of record keys (whole numbers from 1 to the client's 32
    // bits), each once, in order; ErroRequisicao 400 with `invalida` for
    // anything else.
    QList<qint64> listaDeChaves(int i, const QString &invalida) const;
    // A date as the client writes it, "yyyy-MM-dd" (a time after it is
    // ignored); a finite number written with a decimal point.
    QDate data(int i) const;
    // A date and time, "yyyy-MM-dd HH:mm:ss" (milliseconds after it are
    // ignored).
    QDateTime dataHora(int i) const;
    double real(int i) const;
    // The same, with a default for a missing argument.
    qint64 inteiro(int i, qint64 padrao) const;
    qint64 chave(int i, qint64 padrao) const;
    bool logico(int i, bool padrao) const;

    // The arguments by the names the method gives them, for its right.
    QVariantMap nomeados(const QStringList &nomes) const;

private:
    QString descreverParametro(int i) const;

    Sessao m_sessao;
    QString m_metodo;
    QJsonArray m_argumentos;
    QByteArray m_corpo;
};
