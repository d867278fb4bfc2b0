#pragma once

#include "conexaobanco.h"

#include <QDebug>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <initializer_list>

// The test server's own database opened beside it (a SQLite file or a
// PostgreSQL URL), to look at or set what no request may: stored keys and
// secrets. The connection is dropped with the object.
class BancoDireto final
{
public:
    explicit BancoDireto(const QString &banco, QString nome = QStringLiteral("direto")) : m_nome(std::move(nome))
    {
        QSqlDatabase db = AdicionarConexaoBanco(banco, m_nome);
        if (!db.open())
            qWarning() << db.lastError().text();
    }
    ~BancoDireto() { QSqlDatabase::removeDatabase(m_nome); }
    BancoDireto(const BancoDireto &) = delete;
    BancoDireto &operator=(const BancoDireto &) = delete;

    QSqlQuery executar(const QString &sql, const QVariantMap &valores = {}) const
    {
        QSqlQuery q(QSqlDatabase::database(m_nome));
        q.prepare(sql);
        for (auto it = valores.constBegin(); it != valores.constEnd(); ++it)
            q.bindValue(u':' + it.key(), it.value());
        if (!q.exec())
            qWarning() << q.lastError().text() << sql;
        return q;
    }

    // The first column of the first row, or an invalid value.
    QVariant valor(const QString &sql, const QVariantMap &valores = {}) const
    {
        QSqlQuery q = executar(sql, valores);
        return q.next() ? q.value(0) : QVariant();
    }

    // Every row of each statement as one text, its values joined by "|":
    // what a refused request must leave as it was.
    QStringList linhas(std::initializer_list<const char *> sqls) const
    {
        QStringList partes;
        for (const char *sql : sqls) {
            QSqlQuery q = executar(QString::fromLatin1(sql));
            while (q.next()) {
                QStringList valores;
                for (int i = 0; i < q.record().count(); ++i)
                    valores.append(q.value(i).toString());
                partes.append(valores.join(u'|'));
            }
        }
        return partes;
    }

private:
    QString m_nome;
};
