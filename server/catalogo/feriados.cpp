#include "areacatalogo.h"

// The holidays registry. Whether a date is a holiday is asked by business
// rules of any area, so that question is open to every session.

using namespace Declarar;

namespace {

AreaCatalogo declararFeriados()
{
    AreaCatalogo a;
    a.tabelas = {tabela("TFERIADOS",
                        {texto("TDESCRICAO", 100), inteiro("NTIPO_FERIADO"), inteiro("NDIAFERIADO"),
                         inteiro("NMESFERIADO"), inteiro("NANOFERIADO"), logico("LFIXO")},
                        DireitosTabela::unico("TPERMISSOES_CADASTROS", "LFERIADOS_CADASTRO"))};
    a.classes = {{QStringLiteral("TBD_Feriados"), QStringLiteral("TFERIADOS")}};
    const Direito ver = Direito::daTabela(Operacao::Ver);
    a.consultas = {
        // The registry lists every holiday; the holiday record object reads
        // one by its key.
        consulta("TBD_Feriados.SQLCadastro", "TFERIADOS",
                 QStringLiteral("SELECT {COLUNAS} FROM TFERIADOS WHERE CHAVE = COALESCE(:CHAVE, CHAVE) ORDER BY CHAVE"),
                 ver),
        consulta("TBD_Feriados.SQLDataEFeriado", "TFERIADOS",
                 QStringLiteral("SELECT TDESCRICAO FROM TFERIADOS WHERE NDIAFERIADO = :DATA_DIA AND "
                                "NMESFERIADO = :DATA_MES AND (COALESCE(LFIXO, 0) = 1 OR NANOFERIADO = :DATA_ANO)"),
                 Direito::sessao()),
        consulta("TBD_Feriados.SQLPesquisa", "TFERIADOS",
                 QStringLiteral("SELECT CHAVE, TDESCRICAO, NDIAFERIADO || '/' || NMESFERIADO AS TDATA FROM TFERIADOS "
                                "WHERE {PESQUISA} ORDER BY NMESFERIADO, NDIAFERIADO"),
                 ver, QStringLiteral("CHAVE, TDESCRICAO, NDIAFERIADO || '/' || NMESFERIADO")),
    };
    return a;
}

const AreaCatalogo::Registro registro("feriados", declararFeriados);

} // namespace
