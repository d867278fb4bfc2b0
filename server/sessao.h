#pragma once

#include <QString>

// Who sent a request: the authenticated user, where from, and what the user's
// permission group grants as a whole.
struct Sessao
{
    qint64 usuario = 0;
    QString login;
    // The peer address, recorded as the workstation of audit entries that
    // the client does not name.
    QString endereco;
    // The user's permission group (0 for none), read for every request.
    qint64 grupo = 0;
    // The master user and the users of a full-control group hold every
    // right the protocol grants.
    bool master = false;
    bool controleTotal = false;
};
