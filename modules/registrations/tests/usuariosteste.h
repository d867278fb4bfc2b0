#pragma once

// The registrations tests' users and groups, made through the session, and
// a login check that does not touch the session.

#include "conexaocompartilhada.h"
#include "gruposteste.h"
#include "thttpcliente.h"

#include <QStringList>

// A group holding these registrations permissions, and nothing else.
inline int CriarGrupo(const QString &nome, const QStringList &permissoesCadastros)
{
    return CriarGrupoComPermissoes(nome, QStringLiteral("Cadastros"), permissoesCadastros);
}

// Whether the server takes the pair, asked on a client of its own.
inline bool Entra(const QString &login, const QString &senha)
{
    THTTPCliente cliente;
    cliente.CopiarAutenticacao(ClienteHTTPDaSessao());
    cliente.BasicAuthentication = true;
    cliente.Username = login;
    cliente.Password = senha;
    try {
        cliente.Get(UrlBaseRest() + QStringLiteral("TServerMethods/GetIdUsuarioAutenticado"));
        return true;
    } catch (const EIdHTTPProtocolException &) {
        return false;
    }
}
