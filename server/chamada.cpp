#include "chamada.h"

#include "errorequisicao.h"

#include "jsonbruto.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <limits>

QString Chamada::descreverParametro(int i) const
{
    return QStringLiteral("O parâmetro %1 do método %2").arg(i + 1).arg(m_metodo);
}

QString Chamada::texto(int i) const
{
    if (i >= m_argumentos.size())
        throw ErroRequisicao(400, descreverParametro(i) + QStringLiteral(" não foi informado."));
    const QJsonValue v = m_argumentos[i];
    if (v.isString()) {
        const QString t = v.toString();
        if (t.contains(QChar(0)))
            throw ErroRequisicao(400, descreverParametro(i) + QStringLiteral(" contém um caractere nulo."));
        return t;
    }
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', 17);
    if (v.isBool())
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (v.isArray())
        return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    if (v.isObject())
        return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    return {};
}

qint64 Chamada::inteiro(int i) const
{
    if (i < m_argumentos.size() && m_argumentos[i].isDouble()) {
        const double d = m_argumentos[i].toDouble();
        if (d >= std::numeric_limits<qint32>::min() && d <= std::numeric_limits<qint32>::max() && d == double(qint64(d)))
            return qint64(d);
    }
    const QString t = texto(i).trimmed();
    bool ok = false;
    const qint32 n = t.toInt(&ok);
    if (!ok)
        throw ErroRequisicao(400, descreverParametro(i)
                                      + QStringLiteral(" deve ser um número inteiro de %1 a %2 (recebido \"%3\").")
                                            .arg(std::numeric_limits<qint32>::min())
                                            .arg(std::numeric_limits<qint32>::max())
                                            .arg(t.left(40)));
    return n;
}

qint64 Chamada::chave(int i) const
{
    const qint64 n = inteiro(i);
    if (n < 0)
        throw ErroRequisicao(400, descreverParametro(i) + QStringLiteral(" é uma chave e não pode ser negativo."));
    return n;
}

qint64 Chamada::chave(int i, qint64 padrao) const
{
    return i < m_argumentos.size() ? chave(i) : padrao;
}

QVariantMap Chamada::nomeados(const QStringList &nomes) const
{
    QVariantMap mapa;
    for (int i = 0; i < nomes.size() && i < m_argumentos.size(); ++i)
        mapa.insert(nomes[i], m_argumentos[i].toVariant());
    return mapa;
}

bool Chamada::logico(int i) const
{
    if (i < m_argumentos.size() && m_argumentos[i].isBool())
        return m_argumentos[i].toBool();
    const QString t = texto(i).trimmed().toUpper();
    if (t == u"TRUE" || t == u"1" || t == u"T" || t == u"S")
        return true;
    if (t == u"FALSE" || t == u"0" || t == u"F" || t == u"N")
        return false;
    throw ErroRequisicao(400, descreverParametro(i) + QStringLiteral(" deve ser True ou False (recebido \"%1\").").arg(t.left(40)));
}

qint64 Chamada::inteiro(int i, qint64 padrao) const
{
    return i < m_argumentos.size() ? inteiro(i) : padrao;
}

bool Chamada::logico(int i, bool padrao) const
{
    return i < m_argumentos.size() ? logico(i) : padrao;
}

QDate Chamada::data(int i) const
{
    const QString t = texto(i).trimmed();
    const QDate d = QDate::fromString(t.left(10), u"yyyy-MM-dd");
    if (!d.isValid() || (t.size() > 10 && t[10] != u' ' && t[10] != u'T'))
        throw ErroRequisicao(400, descreverParametro(i) + QStringLiteral(" deve ser uma data aaaa-mm-dd (recebido \"%1\").")
                                      .arg(t.left(40)));
    return d;
}

QDateTime Chamada::dataHora(int i) const
{
    const QString t = texto(i).trimmed();
    QDateTime dh = QDateTime::fromString(t.left(19), u"yyyy-MM-dd HH:mm:ss");
    if (!dh.isValid())
        dh = QDateTime::fromString(t.left(19), u"yyyy-MM-dd'T'HH:mm:ss");
    if (!dh.isValid() || t.size() > 23)
        throw ErroRequisicao(400, descreverParametro(i)
                                      + QStringLiteral(" deve ser uma data e hora aaaa-mm-dd hh:mm:ss (recebido \"%1\").")
                                            .arg(t.left(40)));
    return dh;
}

double Chamada::real(int i) const
{
    if (i < m_argumentos.size() && m_argumentos[i].isDouble())
        return m_argumentos[i].toDouble();
    const QString t = texto(i).trimmed();
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        throw ErroRequisicao(400, descreverParametro(i) + QStringLiteral(" deve ser um número (recebido \"%1\").").arg(t.left(40)));
    return d;
}

QByteArray Chamada::json(int i) const
{
    const QString t = texto(i);
    if (!m_argumentos[i].isArray() && !m_argumentos[i].isObject())
        return t.toUtf8();
    // The arguments of a POST are the elements of its "_parameters".
    const QList<QByteArrayView> elementos = JsonBruto::elementos(JsonBruto::membro(m_corpo, QStringLiteral("_parameters")));
    return i < elementos.size() ? elementos[i].toByteArray() : t.toUtf8();
}

QList<qint64> Chamada::listaDeChaves(int i, const QString &invalida) const
{
    const QJsonDocument documento = QJsonDocument::fromJson(texto(i).toUtf8());
    if (!documento.isArray())
        throw ErroRequisicao(400, invalida);
    QList<qint64> chaves;
    for (const QJsonValue &v : documento.array()) {
        const double d = v.toDouble(-1);
        if (!v.isDouble() || d < 1 || d > std::numeric_limits<qint32>::max() || d != std::floor(d))
            throw ErroRequisicao(400, invalida);
        if (!chaves.contains(qint64(d)))
            chaves.append(qint64(d));
    }
    return chaves;
}
