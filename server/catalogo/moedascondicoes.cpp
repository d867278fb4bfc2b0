#include "areacatalogo.h"
#include "pessoas.h"

// Currencies and payment conditions, as far as the settings form offers
// them as defaults. The financial module widens these tables with the rest
// of their columns.

using namespace Declarar;

namespace {

const char *const financeiro = "TPERMISSOES_FINANCEIRO";

AreaCatalogo declararMoedasCondicoes()
{
    AreaCatalogo a;
    a.tabelas = {
        tabela("TMOEDAS", {texto("TDESCRICAO", 60), texto("TSIMBOLO", 10), logico("LATIVA")},
               DireitosTabela::formulario(financeiro, "LMOEDAS")),
        // NTIPO_CONDICAO: 1 receivables, 2 payables.
        tabela("TCONDICOES_PAGAMENTO", {texto("TDESCRICAO", 100), inteiro("NTIPO_CONDICAO"), logico("LAVISTA")},
               DireitosTabela::formulario(financeiro, "LCOND_PGTO")),
    };
    a.classes = {{QStringLiteral("TBD_Moedas"), QStringLiteral("TMOEDAS")},
                 {QStringLiteral("TBD_CondicoesPagamento"), QStringLiteral("TCONDICOES_PAGAMENTO")}};
    const Direito verOuConfigurar =
        Direito::daTabela(Operacao::Ver) | Direito::permissao("TPERMISSOES_CONFIG", "LCONFIG_ACESSAR");
    a.consultas = {
        consulta("TBD_Moedas.SQLListaMoedas", "TMOEDAS",
                 QStringLiteral("SELECT CHAVE, TDESCRICAO, TSIMBOLO FROM TMOEDAS ORDER BY TDESCRICAO, CHAVE"),
                 verOuConfigurar),
        consulta("TBD_CondicoesPagamento.SQLListaCondicoesPagamento", "TCONDICOES_PAGAMENTO",
                 QStringLiteral("SELECT CHAVE, TDESCRICAO, LAVISTA FROM TCONDICOES_PAGAMENTO "
                                "WHERE NTIPO_CONDICAO = :TIPO ORDER BY TDESCRICAO, CHAVE"),
                 verOuConfigurar | DireitosPessoas::verPessoas()),
    };
    return a;
}

const AreaCatalogo::Registro registro("moedascondicoes", declararMoedasCondicoes);

} // namespace
