#include "areacatalogo.h"
#include "emailservidor.h"

// The outgoing mail accounts with which the server sends the company's
// e-mail. The registry reads and writes them; any session lists their names
// (the settings pick one). The password is sealed and never answered.

using namespace Declarar;

namespace {

AreaCatalogo declararEmail()
{
    AreaCatalogo a;
    const char *const cadastros = "TPERMISSOES_CADASTROS";
    a.tabelas = {tabela("TCONTAS_EMAIL",
                        {texto("TDESCRICAO", 100), texto("TEMAIL", 100), texto("TSERVIDOR_SMTP", 100),
                         inteiro("NPORTA"), texto("TNOME_USUARIO", 100), textoSelado("TSENHA_USUARIO", 100),
                         logico("LEXIGIR_LOGON_SPA"), logico("LSSL"), inteiro("NTIPO_TLS")},
                        DireitosTabela::formulario(cadastros, "LCONTAS_EMAIL"))};
    a.classes = {{QStringLiteral("TBD_ContasEMail"), QStringLiteral("TCONTAS_EMAIL")}};
    a.consultas = {
        cadastro("TBD_ContasEMail", "TCONTAS_EMAIL"),
        consulta("TBD_ContasEMail.SQLListaContasEmail", "TCONTAS_EMAIL",
                 QStringLiteral("SELECT CHAVE, TDESCRICAO FROM TCONTAS_EMAIL ORDER BY TDESCRICAO, CHAVE"),
                 Direito::sessao()),
    };
    a.metodos = {metodo("TdmServerEmail", "TestarEmail", MetodosServidor::Get | MetodosServidor::Post,
                        EmailServidor::testarEmail,
                        Direito::permissao(cadastros, "LCONTAS_EMAIL_ACESSAR")
                            | Direito::permissao(cadastros, "LCONTAS_EMAIL_CADASTRAR")
                            | Direito::permissao(cadastros, "LCONTAS_EMAIL_ALTERAR"))};
    return a;
}

const AreaCatalogo::Registro registro("email", declararEmail);

} // namespace
