#pragma once

#include "chamada.h"

#include <QByteArray>

// The password of a user, set on the server alone: TServerMethods/
// DefinirSenha(user key, current password, new password), POST only so that
// no password travels in an address. The current password is checked as a
// login checks it, and only the server's own hash of the new one is stored.
// A user who has no password yet (just created) gets one without a current
// password, from whoever may create users; otherwise the user itself or
// whoever may change users, knowing the current password. Master's password
// is Master's alone. The new password must not be blank and must have 6 to
// 8 characters. Answers false when the current password does not match;
// refusals are ErroRequisicao with the Portuguese text the form shows.
namespace SenhasUsuarios {

QByteArray definirSenha(const Chamada &c);

} // namespace SenhasUsuarios
