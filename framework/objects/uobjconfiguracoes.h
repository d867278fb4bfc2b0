#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariant>

// The settings of one area of the default company. Each setting is asked
// from the server once by name and kept for the session.
class TConfiguracoes final
{
public:
    explicit TConfiguracoes(QString AClasseServidor) : m_classeServidor(std::move(AClasseServidor)) {}

    bool AsBoolean(const QString &nome);
    int AsInteger(const QString &nome);
    double AsExtended(const QString &nome);
    QString AsString(const QString &nome);
    QDateTime AsDateTime(const QString &nome);

    const QString &ClasseServidor() const { return m_classeServidor; }

private:
    template <typename Ler>
    QVariant lerOuBuscar(const QString &nome, Ler &&buscar);

    QString m_classeServidor;
    // Names compared exactly, case included.
    QHash<QString, QVariant> m_cacheConfiguracao;
};
