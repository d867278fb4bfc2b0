#include "areacatalogo.h"

// The audit trail. Only the server writes it, as requests are served; no
// request may insert, change or delete an entry, Master included. The record
// audit viewer of any registry reads the entries of a record whose table the
// user may view; the general audit reads them all.

using namespace Declarar;

namespace {

AreaCatalogo declararAuditoria()
{
    AreaCatalogo a;
    const Direito consultarAuditoria = Direito::permissao("TPERMISSOES_CONFIG", "LCONSULTAAUDITORIA_ACESSAR");
    const DireitosTabela trilha{consultarAuditoria, Direito::ninguem(), Direito::ninguem(), Direito::ninguem()};
    a.tabelas = {
        // Audit rows keep the user's key as a plain number: history must not
        // block or follow the deletion of a user.
        // A record's trail, and the general audit of a period.
        comIndices(tabela("TAUDITORIA",
                          {inteiro("NCHUSUARIO"), dataHora("DDATAHORA"), texto("TESTACAO", 100), inteiro("NTIPOLOG"),
                           inteiro("NCHAVETABELA"), texto("TTABELA", 60), texto("TDESCRICAO", 255), memo("MVALOR")},
                          trilha),
                   {QStringLiteral("TTABELA, NCHAVETABELA, DDATAHORA, CHAVE"), QStringLiteral("DDATAHORA, CHAVE")}),
        tabela("TDETALHESAUDITORIA",
               {dependente("NCHAUDITORIA", "TAUDITORIA"), texto("TDESCRICAO", 60), memo("MVALOR")}, trilha),
    };
    a.classes = {{QStringLiteral("TBD_Auditoria"), QStringLiteral("TAUDITORIA")},
                 {QStringLiteral("TBD_DetalhesAuditoria"), QStringLiteral("TDETALHESAUDITORIA")}};
    // The general audit: one row per field an entry wrote (one for an entry
    // without fields); 0, -1 and an empty text stand for any.
    Consulta pesquisa = consulta(
        "TBD_Auditoria.SQLPesquisa", "TAUDITORIA",
        QStringLiteral("SELECT A.CHAVE AS NCHAUDITORIA, U.TDESCRICAO AS USUARIO, A.DDATAHORA, A.TESTACAO, "
                       "A.TDESCRICAO, A.NCHAVETABELA, A.TTABELA, D.TDESCRICAO AS TCAMPO, "
                       "CASE WHEN D.CHAVE IS NULL THEN A.MVALOR ELSE D.MVALOR END AS MVALOR "
                       "FROM TAUDITORIA A LEFT JOIN TUSUARIOS U ON U.CHAVE = A.NCHUSUARIO "
                       "LEFT JOIN TDETALHESAUDITORIA D ON D.NCHAUDITORIA = A.CHAVE "
                       "WHERE (COALESCE(:USUARIO, 0) = 0 OR A.NCHUSUARIO = :USUARIO) "
                       "AND A.DDATAHORA >= :DATA_INI AND A.DDATAHORA <= :DATA_FIN "
                       "AND (COALESCE(:TIPOLOG, -1) = -1 OR A.NTIPOLOG = :TIPOLOG) "
                       "AND (COALESCE(:TABELA, '') = '' OR A.TTABELA = :TABELA) "
                       "AND (COALESCE(:CAMPO, '') = '' OR D.TDESCRICAO = :CAMPO) "
                       "AND (COALESCE(:CHAVE_TABELA, 0) = 0 OR A.NCHAVETABELA = :CHAVE_TABELA) "
                       "ORDER BY A.DDATAHORA, A.CHAVE, D.CHAVE"),
        consultarAuditoria);
    pesquisa.colunas = {inteiro("NCHAUDITORIA"), texto("USUARIO", 60), texto("TCAMPO", 60)};
    a.consultas = {
        pesquisa,
        consulta("TBD_Auditoria.SQLListaTabelasAuditoria", "TAUDITORIA",
                 QStringLiteral("SELECT DISTINCT TTABELA FROM TAUDITORIA WHERE COALESCE(TTABELA, '') <> '' "
                                "AND (COALESCE(:TIPO_LOG, -1) = -1 OR NTIPOLOG = :TIPO_LOG) ORDER BY TTABELA"),
                 consultarAuditoria),
        consulta("TBD_Auditoria.SQLListaCamposTabelaAuditoria", "TAUDITORIA",
                 QStringLiteral("SELECT DISTINCT D.TDESCRICAO AS TCAMPO FROM TDETALHESAUDITORIA D "
                                "JOIN TAUDITORIA A ON A.CHAVE = D.NCHAUDITORIA WHERE A.TTABELA = :TABELA "
                                "ORDER BY D.TDESCRICAO"),
                 consultarAuditoria),
        consulta("TBD_Auditoria.SQLAuditoriaRegistro", "TAUDITORIA",
                 QStringLiteral("SELECT A.CHAVE, A.DDATAHORA, U.TDESCRICAO AS USUARIO, A.TDESCRICAO FROM TAUDITORIA A "
                                "LEFT JOIN TUSUARIOS U ON U.CHAVE = A.NCHUSUARIO WHERE A.TTABELA = :TABELA "
                                "AND A.NCHAVETABELA = :CHAVE_REGISTRO AND A.DDATAHORA >= :DATA_INI "
                                "AND A.DDATAHORA < :DATA_FIM_SEGUINTE ORDER BY A.DDATAHORA, A.CHAVE"),
                 consultarAuditoria | Direito::verTabelaIndicada("TABELA")),
        consulta("TBD_DetalhesAuditoria.SQLDetalheAuditoriaRegistro", "TDETALHESAUDITORIA",
                 QStringLiteral("SELECT CHAVE, TDESCRICAO, MVALOR FROM TDETALHESAUDITORIA "
                                "WHERE NCHAUDITORIA = :CHAVE_AUDITORIA ORDER BY CHAVE"),
                 consultarAuditoria
                     | Direito::verTabelaIndicada("CHAVE_AUDITORIA",
                                                  "SELECT TTABELA FROM TAUDITORIA WHERE CHAVE = :CHAVE_AUDITORIA")),
    };
    return a;
}

const AreaCatalogo::Registro registro("auditoria", declararAuditoria);

} // namespace
