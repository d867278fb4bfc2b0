#include "areacatalogo.h"

// The e-mail accounts, as far as the settings form offers them as senders:
// a name per account. The registrations module declares the accounts in
// full; this stands in until then.

using namespace Declarar;

namespace {

AreaCatalogo declararContasEmailMinimo()
{
    AreaCatalogo a;
    a.tabelas = {tabela("TCONTAS_EMAIL", {texto("TDESCRICAO", 100)},
                        DireitosTabela::formulario("TPERMISSOES_CADASTROS", "LCONTAS_EMAIL"))};
    a.classes = {{QStringLiteral("TBD_ContasEMail"), QStringLiteral("TCONTAS_EMAIL")}};
    a.consultas = {consulta("TBD_ContasEMail.SQLListaContasEmail", "TCONTAS_EMAIL",
                            QStringLiteral("SELECT CHAVE, TDESCRICAO FROM TCONTAS_EMAIL ORDER BY TDESCRICAO, CHAVE"),
                            Direito::daTabela(Operacao::Ver)
                                | Direito::permissao("TPERMISSOES_CONFIG", "LCONFIG_ACESSAR"))};
    return a;
}

const AreaCatalogo::Registro registro("contasemail_minimo", declararContasEmailMinimo);

} // namespace
