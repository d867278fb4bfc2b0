#include "areacatalogo.h"
#include "sqlrelatorios.h"

// The fixed-value destinations of the fleet: a place trips to which are
// priced by stored values, with its distance and the route drawn on the map
// when the user changed it.

using namespace Declarar;
using namespace SqlRelatorios;

namespace {

Direito permissao(const char *coluna)
{
    return Direito::permissao("TPERMISSOES_FROTA", coluna);
}

// The value a trip to the destination costs by its kind: band I for both
// bands (the day fare), band II, the fixed value; nothing for a calculated
// fare, which the taximeter gives.
const QString valorDoTipo = QStringLiteral(
    "CASE COALESCE(NTIPO_VALOR, 0) WHEN 0 THEN NVALOR_BANDEIRAI WHEN 1 THEN NVALOR_BANDEIRAII "
    "WHEN 2 THEN NVALOR_FIXO ELSE 0 END");

AreaCatalogo declararDestinosFixos()
{
    AreaCatalogo a;
    // The registry's tile and its own key open it; the map and the
    // schedulings pick destinations through its search.
    const Direito ver = permissao("LDESTINO_ACESSAR") | permissao("LDESTINOS_FIXOS_CADASTRO")
                        | permissao("LAGEND_PASSAGEIRO_ACESSAR") | permissao("LMAPA");
    const Direito gravar = permissao("LDESTINO_CADASTRAR_ALTERAR");
    a.tabelas = {
        tabela("TDESTINOS_VALOR_FIXO",
               {texto("TDESCRICAO", 100), texto("TENDERECO_MAPA", 200), inteiro("NTIPO_VALOR"),
                dinheiro("NVALOR_BANDEIRAI"), dinheiro("NVALOR_BANDEIRAII"), dinheiro("NVALOR_FIXO"), real("NDISTANCIA"),
                logico("LCONSIDERAR_VALOR_TABELADO"), memo("MROTA_PERSONALIZADA")},
               {ver, gravar, gravar, permissao("LDESTINO_EXCLUIR")}),
    };
    a.classes = {{QStringLiteral("TBD_DestinosValorFixo"), QStringLiteral("TDESTINOS_VALOR_FIXO")}};
    Consulta pesquisa = comColunas(
        consulta("TBD_DestinosValorFixo.SQLPesquisa", "TDESTINOS_VALOR_FIXO",
                 QStringLiteral("SELECT CHAVE, TDESCRICAO, NDISTANCIA, NVALOR_BANDEIRAI, %1 AS NVALOR "
                                "FROM TDESTINOS_VALOR_FIXO WHERE {PESQUISA} ORDER BY TDESCRICAO, CHAVE")
                     .arg(valorDoTipo),
                 Direito::daTabela(Operacao::Ver), QStringLiteral("CHAVE, TDESCRICAO, NDISTANCIA, NVALOR_BANDEIRAI, NVALOR")),
        {dinheiro("NVALOR")});
    for (ExpressaoPesquisa &e : pesquisa.pesquisa) {
        if (e.cliente == u"NVALOR")
            e.sql = valorDoTipo;
    }
    a.consultas = {cadastro("TBD_DestinosValorFixo", "TDESTINOS_VALOR_FIXO"), pesquisa};
    return a;
}

const AreaCatalogo::Registro registro("destinosfixos", declararDestinosFixos);

} // namespace
