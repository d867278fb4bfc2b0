#include "areacatalogo.h"

// Countries, states, cities and districts. Every address of the system
// names them, so any session reads them; each registry writes its own.

using namespace Declarar;

namespace {

DireitosTabela lugar(const char *coluna)
{
    const Direito escrever = Direito::permissao("TPERMISSOES_CADASTROS", coluna);
    return {Direito::sessao(), escrever, escrever, escrever};
}

AreaCatalogo declararLugares()
{
    AreaCatalogo a;
    a.tabelas = {
        tabela("TPAISES", {texto("TDESCRICAO", 60), texto("TSIGLA", 3), texto("TCODIGOBACEN", 10)},
               lugar("LPAISES_CADASTRO")),
        tabela("TESTADOS",
               {texto("TDESCRICAO", 60), texto("TSIGLA", 2), texto("TCODIGOIBGE", 10), referencia("NCHPAIS", "TPAISES")},
               lugar("LESTADOS_CADASTRO")),
        tabela("TCIDADES",
               {texto("TDESCRICAO", 60), texto("TCODIGOIBGE", 10), referencia("NCHESTADO", "TESTADOS"),
                real("NVALOR_PEDAGIO"), logico("LVIAGENS_APENAS_VALOR_FIXO"), logico("LVIAGENS_CONS_VALOR_PEDAGIO"),
                logico("LTAXI_ACEITA_BANDEIRAI"), logico("LVIAGENS_IMPEDIR_DESCONTO"),
                real("NVALOR_MINIMO_CONCESSAO_DESC")},
               lugar("LCIDADES_CADASTRO")),
        tabela("TBAIRROS", {texto("TDESCRICAO", 60), referencia("NCHCIDADE", "TCIDADES")}, lugar("LBAIRROS_CADASTRO")),
    };
    a.classes = {{QStringLiteral("TBD_Paises"), QStringLiteral("TPAISES")},
                 {QStringLiteral("TBD_Estados"), QStringLiteral("TESTADOS")},
                 {QStringLiteral("TBD_Cidades"), QStringLiteral("TCIDADES")},
                 {QStringLiteral("TBD_Bairros"), QStringLiteral("TBAIRROS")}};
    const Direito ver = Direito::daTabela(Operacao::Ver);
    a.consultas = {
        consulta("TBD_Bairros.SQLDescricaoBairro", "TBAIRROS",
                 QStringLiteral("SELECT TDESCRICAO FROM TBAIRROS WHERE CHAVE = :CHAVE"), ver),
        consulta("TBD_Bairros.SQLPesquisa", "TBAIRROS",
                 QStringLiteral("SELECT CHAVE, TDESCRICAO FROM TBAIRROS WHERE {PESQUISA} ORDER BY TDESCRICAO"), ver,
                 QStringLiteral("CHAVE, TDESCRICAO")),
        consulta("TBD_Estados.SQLSiglaUF", "TESTADOS",
                 QStringLiteral("SELECT TSIGLA FROM TESTADOS WHERE CHAVE = :CHAVE"), ver),
    };
    return a;
}

const AreaCatalogo::Registro registro("lugares", declararLugares);

} // namespace
