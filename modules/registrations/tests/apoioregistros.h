#pragma once

// Fixtures of the registrations tests, written through the stand-in as the
// forms write them: rows of any registry (the tests' support library's),
// and users whose group holds only some permission keys.

#include "conexaoteste.h"
#include "registrosteste.h"
#include "untmetodosglobais.h"
#include "uobjconexaobanco.h"
#include "uorvikclientdataset.h"
#include "usuariosteste.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace ApoioRegistros {

using RegistrosTeste::Campos;
using RegistrosTeste::inserir;
using RegistrosTeste::novaPessoa;

// Creates the user `login` (password "senha-" + login) in a new group that
// holds only the registrations keys given; the caller logs in with it.
inline void criarUsuario(const QString &login, const QStringList &chavesCadastros)
{
    CriarUsuario(login, QStringLiteral("senha-") + login, CriarGrupo(login, chavesCadastros));
}

} // namespace ApoioRegistros
