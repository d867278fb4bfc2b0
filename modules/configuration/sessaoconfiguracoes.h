#pragma once

#include "untdll.h"

// The session entries of the configuration library: the login that every
// module goes through, the session values the other libraries copy, the
// audit entry and the version check.
namespace SessaoConfiguracoes {

TTexto GetSenhaDigitada();
TTexto GetUsuarioLogado();
std::int32_t GetCodigoUsuario();
std::int32_t GetIndiceServidorAtivo();
std::int32_t AutenticarUsuario(TTexto usuario, TTexto senha);
void GravarAuditoria(std::int32_t tipo, std::int32_t chave, TTexto detalhes);
bool AcessoSistema(TTexto usuario, TTexto senha);
void CadastrarUsuarioMaster();
TTexto NomeUsuario();
std::int32_t ConsistirVersao();
std::int32_t CodigoUsuario();
std::int32_t GrupoPermissoesUsuario();
bool ControleTotalUsuario();

// The client's version, compared with the server's database version.
inline constexpr int VersaoSistema = 3424;

} // namespace SessaoConfiguracoes
