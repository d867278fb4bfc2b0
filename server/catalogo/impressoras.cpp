#include "areacatalogo.h"

// Receipt (non-fiscal) printer profiles and the lists of brands, models and
// speeds the client knows. Any module prints with a profile, so any session
// reads them; the printer registry writes the profiles. The lists mirror the
// client's enumerations (their ordinals in NMARCA and NMODELO): the server
// seeds them and nobody writes them.

using namespace Declarar;

namespace {

AreaCatalogo declararImpressoras()
{
    AreaCatalogo a;
    const Direito registro = Direito::permissao("TPERMISSOES_CONFIG", "LCONFIG_IMP_TEXTO_ACESSAR");
    const DireitosTabela lista{Direito::sessao(), Direito::ninguem(), Direito::ninguem(), Direito::ninguem()};
    a.tabelas = {
        tabela("TIMPRESSORASNF",
               {texto("TDESCRICAO", 60), inteiro("NMARCA"), inteiro("NMODELO"), texto("TPORTA", 100),
                inteiro("NVELOCIDADE"), logico("LUSAR_GUILHOTINA"), logico("LUSAR_GAVETA"), logico("LATIVAR_LOG"),
                texto("TCAMINHO_LOG", 255), memo("MLAYOUT")},
               DireitosTabela::leituraLivre(registro)),
        tabela("TMARCASIMPRESSORASNF", {inteiro("NMARCA"), texto("TDESCRICAO", 30)}, lista),
        tabela("TMODELOSIMPRESSORASNF", {inteiro("NMARCA"), inteiro("NMODELO"), texto("TDESCRICAO", 30)}, lista),
        tabela("TVELOCIDADESIMPRESSORASNF", {inteiro("NMARCA"), inteiro("NVELOCIDADE")}, lista),
    };
    a.classes = {{QStringLiteral("TBD_ImpressorasNF"), QStringLiteral("TIMPRESSORASNF")}};
    const Direito ver = Direito::daTabela(Operacao::Ver);
    a.consultas = {
        // The registry lists every profile; the profile object reads one by its key.
        consulta("TBD_ImpressorasNF.SQLCadastro", "TIMPRESSORASNF",
                 QStringLiteral("SELECT {COLUNAS} FROM TIMPRESSORASNF WHERE CHAVE = COALESCE(:CHAVE, CHAVE) "
                                "ORDER BY CHAVE"),
                 ver),
        consulta("TBD_ConfiguracoesImpressoras.SQLListaImpressorasNF", "TIMPRESSORASNF",
                 QStringLiteral("SELECT CHAVE, TDESCRICAO FROM TIMPRESSORASNF ORDER BY TDESCRICAO, CHAVE"), ver),
        consulta("TBD_ConfiguracoesImpressoras.SQLListaMarcasImpressorasNF", "TMARCASIMPRESSORASNF",
                 QStringLiteral("SELECT NMARCA AS CHAVE, TDESCRICAO AS MARCA FROM TMARCASIMPRESSORASNF ORDER BY NMARCA"), ver),
        consulta("TBD_ConfiguracoesImpressoras.SQLListaModelosImpressorasNF", "TMODELOSIMPRESSORASNF",
                 QStringLiteral("SELECT NMODELO AS CHAVE, TDESCRICAO AS MODELO FROM TMODELOSIMPRESSORASNF "
                                "WHERE NMARCA = :MARCA ORDER BY NMODELO"),
                 ver),
        consulta("TBD_ConfiguracoesImpressoras.SQLListaVelocidadeImpressorasNF", "TVELOCIDADESIMPRESSORASNF",
                 QStringLiteral("SELECT NVELOCIDADE AS VELOCIDADE FROM TVELOCIDADESIMPRESSORASNF "
                                "WHERE NMARCA = :MARCA ORDER BY NVELOCIDADE DESC"),
                 ver),
    };
    return a;
}

const AreaCatalogo::Registro registro("impressoras", declararImpressoras);

} // namespace
