#include "chamada.h"

#include "errorequisicao.h"

#include <QJsonDocument>
#include <QJsonObject>

QString Chamada::descreverParametro(int i) const
{
    return QStringLiteral("O parâmetro %1 do método %2").arg(i + 1).arg(m_metodo);
}

QString Chamada::texto(int i) const
{
    if (i >= m_argumentos.size())
        throw ErroRequisicao(400, descreverParametro(i) + QStringLiteral(" não foi informado."));
    const QJsonValue v = m_argumentos[i];
    if (v.isString())
        return v.toString();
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
        if (d == double(qint64(d)))
            return qint64(d);
    }
    const QString t = texto(i).trimmed();
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    if (!ok)
        throw ErroRequisicao(400, descreverParametro(i) + QStringLiteral(" deve ser um número inteiro (recebido \"%1\").").arg(t));
    return n;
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
    throw ErroRequisicao(400, descreverParametro(i) + QStringLiteral(" deve ser True ou False (recebido \"%1\").").arg(t));
}

qint64 Chamada::inteiro(int i, qint64 padrao) const
{
    return i < m_argumentos.size() ? inteiro(i) : padrao;
}

bool Chamada::logico(int i, bool padrao) const
{
    return i < m_argumentos.size() ? logico(i) : padrao;
}
