/*
 * Declares the company table as one catalog area: its columns and rights, the class names bound to
 * it and the queries answered under those names. The declaring function fills the area and returns
 * it by value, and the static object at the end registers that function under the area's name.
 */
#include "areacatalogo.h"
#include "sqlrelatorios.h"

// The companies. Every session loads the default company, so any session
// reads them; the companies registry writes them. The certificate's PIN is
// sealed and never answered.

using namespace Declarar;
using SqlRelatorios::comColunas;

namespace {

AreaCatalogo declararEmpresas()
{
    AreaCatalogo a;
    // Guards writing to the table and also the registry's search below, which is narrower than the
    // table's free reading.
    const Direito registro = Direito::permissao("TPERMISSOES_CADASTROS", "LEMPRESAS_ACESSAR");
    a.tabelas = {tabela(
        "TEMPRESAS",
        {texto("TENDERECO_GOOGLE_MAPS", 255), texto("TDESCRICAO", 100), texto("TNOMEFANTASIA", 100), logico("LPADRAO"),
         texto("TCNPJ", 18), texto("TIE", 20), inteiro("NTIPOENDERECO"), texto("TLOGRADOURO", 100),
         texto("TNUMERO", 10), texto("TCOMPLEMENTO", 60), referencia("NCHBAIRRO", "TBAIRROS"),
         referencia("NCHCIDADE", "TCIDADES"), referencia("NCHESTADO", "TESTADOS"), referencia("NCHPAIS", "TPAISES"),
         texto("TTELEFONE", 20), blob("MLOGO"), texto("TCEP", 9), texto("TSITE", 100), texto("TIM", 20),
         inteiro("NREGIME"), texto("TIEST", 20), real("NALIQUOTA_PIS"), real("NALIQUOTA_COFINS"),
         texto("TNUMERO_SERIE_CERTIFICADO", 60), textoSelado("TSENHA_CERTIFICADO", 100)},
        DireitosTabela::leituraLivre(registro))};
    // Two class names share one table, and the query names below begin with one or the other.
    a.classes = {{QStringLiteral("TBD_Empresa"), QStringLiteral("TEMPRESAS")},
                 {QStringLiteral("TBD_Empresas"), QStringLiteral("TEMPRESAS")}};
    // The CRT list reads no table, so its columns are declared by hand; the longest description
    // has 56 characters and fits the 60. If several companies are marked default, the lowest CHAVE
    // wins: with 3 and 7 marked, 3 is answered. With none marked, no row comes back.
    a.consultas = {
        cadastro("TBD_Empresa", "TEMPRESAS"),
        // The tax regime codes (CRT) of the electronic invoice.
        comColunas(consulta("TBD_Empresa.SQLListaCRT", "TEMPRESAS",
                            QStringLiteral("SELECT 1 AS IINDICE_ITEM, 'Simples Nacional' AS TDESCRICAO UNION ALL "
                                           "SELECT 2, 'Simples Nacional - excesso de sublimite de receita bruta' "
                                           "UNION ALL SELECT 3, 'Regime Normal' ORDER BY 1"),
                            Direito::sessao()),
                   {inteiro("IINDICE_ITEM"), texto("TDESCRICAO", 60)}),
        consulta("TBD_Empresa.SQLEmpresaPadrao", "TEMPRESAS",
                 QStringLiteral("SELECT CHAVE FROM TEMPRESAS WHERE LPADRAO = 1 ORDER BY CHAVE LIMIT 1"),
                 Direito::daTabela(Operacao::Ver)),
        consulta("TBD_Empresas.SQLPesquisa", "TEMPRESAS",
                 QStringLiteral("SELECT CHAVE, TCNPJ, TNOMEFANTASIA, TTELEFONE FROM TEMPRESAS WHERE {PESQUISA} "
                                "ORDER BY CHAVE"),
                 registro, QStringLiteral("CHAVE, TCNPJ, TNOMEFANTASIA, TTELEFONE")),
    };
    return a;
}

const AreaCatalogo::Registro registro("empresas", declararEmpresas);

} // namespace
