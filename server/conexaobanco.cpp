#include "conexaobanco.h"

#include <QUrl>

bool DestinoPostgres(const QString &destino)
{
    return destino.startsWith(u"postgresql://") || destino.startsWith(u"postgres://");
}

QSqlDatabase AdicionarConexaoBanco(const QString &destino, const QString &nome)
{
    const bool sqlite = !DestinoPostgres(destino);
    QSqlDatabase db = QSqlDatabase::addDatabase(sqlite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL"), nome);
    if (sqlite) {
        db.setDatabaseName(destino);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=30000"));
    } else {
        const QUrl url(destino);
        db.setHostName(url.host());
        db.setPort(url.port(5432));
        db.setUserName(url.userName());
        db.setPassword(url.password());
        db.setDatabaseName(url.path().mid(1));
    }
    return db;
}
