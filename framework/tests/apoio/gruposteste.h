#pragma once

// Permission groups and users of the tests, made through the session as
// the group and user forms make them.

#include "uobjpermissoes.h"
#include "uobjusuario.h"
#include "uorvikclientdataset.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"

#include <QDateTime>
#include <QStringList>

// A group holding these permissions of one area ("Cadastros", "Frota": the
// suffix of its permission class), and nothing else: its rows of every
// area made as the group form makes them.
inline int CriarGrupoComPermissoes(const QString &nome, const QString &area, const QStringList &permissoes)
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
