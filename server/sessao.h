#pragma once

#include <QString>

// Who sent a request: the authenticated user and where from.
struct Sessao
{
    qint64 usuario = 0;
    QString login;
    // The peer address, recorded as the workstation of audit entries that
    // the client does not name.
    QString endereco;
};
