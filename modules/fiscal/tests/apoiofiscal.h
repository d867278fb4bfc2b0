#pragma once

// What the fiscal tests share: a user holding only some fiscal keys, logged
// in in place of Master, and the way back to Master.

#include "conexaoteste.h"
#include "sessaoteste.h"
#include "usuariosteste.h"

#include <QStringList>

// Logs in as a new user whose group holds these fiscal keys only.
inline bool EntrarComChavesFiscais(const QString &login, const QStringList &chaves)
{
    const QString senha = QStringLiteral("Fisc#123");
    CriarUsuario(login, senha, CriarGrupo(QStringLiteral("Grupo ") + login, chaves, QStringLiteral("Fiscal")));
    return EntrarComo(login, senha);
}

inline bool VoltarAoMaster(SessaoTeste &sessao)
{
    return EntrarComo(sessao.servidor().usuario(), sessao.servidor().senha());
}
