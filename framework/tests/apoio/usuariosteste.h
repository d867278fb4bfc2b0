#pragma once

// Users and groups of the GUI tests, made through the session, and a login
// check that does not touch the session.

#include "conexaocompartilhada.h"
#include "thttpcliente.h"
#include "uobjpermissoes.h"
#include "uobjusuario.h"
#include "uorvikclientdataset.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"

#include <QDateTime>
#include <QStringList>

// A group holding these permissions of one area (the suffix of its
// "TBD_Permissoes..." class, registrations by default), and nothing else:
// its rows of every area made as the group form makes them.
inline int CriarGrupo(const QString &nome, const QStringList &permissoes,
                      const QString &area = QStringLiteral("Cadastros"))
{
    TGruposPermissoes grupo(0);
    grupo.setDescricao(nome);
    grupo.setControleTotal(false);
    grupo.Gravar();
    TGruposPermissoes::CriarRegistrosPermissoes(grupo.chave());
    const auto linha = MetodoConsulta(QStringLiteral("TBD_Permissoes%1.SQLObterPermissoesGrupo").arg(area),
                                      {AddParamInt(QStringLiteral("GRUPO"), grupo.chave())});
    TOrvikClientDataSet *cds = linha->CDS();
    cds->Edit();
    for (const QString &p : permissoes)
        cds->FieldByName(p)->SetAsBoolean(true);
    cds->Post();
    return grupo.chave();
}

// A user with a password (set on creation, as the server's own seeding does).
inline int CriarUsuario(const QString &login, const QString &senha, int grupo)
{
    TUsuario usuario(0);
    usuario.setDescricao(login);
    usuario.setChaveAcesso(senha);
    usuario.setAtivo(true);
    usuario.setDataHoraCadastro(QDateTime::currentDateTime());
    usuario.setGrupoPermissoes(grupo);
    usuario.Gravar();
    return usuario.chave();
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

// The customers-only salesperson of the tests: a group that may open,
// register and change customers and nothing else.
inline const QStringList PermissoesSomenteClientes{QStringLiteral("LCLIENTES_ACESSAR"),
                                                   QStringLiteral("LCLIENTES_CADASTRAR"),
                                                   QStringLiteral("LCLIENTES_ALTERAR")};
