#include "chamada.h"

#include "errorequisicao.h"

#include "jsonbruto.h"

#include <QJsonDocument>
#include <QJsonObject>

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

QByteArray Chamada::jsonBruto(int i) const
{
    if (i >= m_argumentos.size())
        throw ErroRequisicao(400, descreverParametro(i) + QStringLiteral(" não foi informado."));
    if (m_argumentos[i].isString())
        return m_argumentos[i].toString().toUtf8();
    for (const auto &[nome, valor] : JsonBruto::membros(m_corpo)) {
        if (nome == u"_parameters")
            return JsonBruto::elementos(valor).value(i).toByteArray();
    }
    return texto(i).toUtf8();
}
