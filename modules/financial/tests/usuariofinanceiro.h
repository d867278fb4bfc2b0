#pragma once

#include "usuariosteste.h"

#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"
#include "uorvikclientdataset.h"

#include <QStringList>

// A permission group holding these financial keys only, and a user in it
// whose password is "senha-" and the login.
inline void usuarioFinanceiro(const QString &login, const QStringList &chaves)
{
    const int grupo = CriarGrupo(login, {});
    const auto linha = MetodoConsulta(QStringLiteral("TBD_PermissoesFinanceiro.SQLObterPermissoesGrupo"),
                                      {AddParamInt(QStringLiteral("GRUPO"), grupo)});
    TOrvikClientDataSet *cds = linha->CDS();
    cds->Edit();
    for (const QString &chave : chaves)
        cds->FieldByName(chave)->SetAsBoolean(true);
    cds->Post();
    CriarUsuario(login, QStringLiteral("senha-") + login, grupo);
}
