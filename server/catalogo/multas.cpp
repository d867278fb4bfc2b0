/*
 * Declares the fines and fine types tables with their rights, searches and queries, and guards the
 * mark that says a fine was posted to the payables. Two checks are attached to TMULTAS: one reads
 * the stored row and refuses to touch a posted fine, the other looks at the incoming values and
 * refuses a client that sets the mark. SincronizarMultasLancadas derives the mark again from the
 * payables with its own UPDATE, and has to run after they change, or the lock would follow an
 * outdated state.
 */
#include "multas.h"

#include "areacatalogo.h"
#include "bancodados.h"
#include "errorequisicao.h"
#include "sqlrelatorios.h"

// Traffic fines of employees and the catalogue of fine types with their
// suggested points and value. A fine posted to the payables is locked: it
// cannot be changed or deleted until the posting is undone, and only the
// server sets or clears that mark.

using namespace Declarar;
using namespace SqlRelatorios;

namespace {

const char *const cadastros = "TPERMISSOES_CADASTROS";
// The key under which the mark is looked up in the incoming values; the SQL texts write the column
// name themselves.
const QString lancada = QStringLiteral("LLANCADA_FINANCEIRO");

// Payables of a fine (origin 17) that name the fine of the outer row.
const QString contaDaMulta = QStringLiteral(
    "(CASE WHEN EXISTS (SELECT 1 FROM TCONTASPAGAR C WHERE C.NTIPODOCORIGEM = 17 AND C.NDOCORIGEM = TMULTAS.CHAVE) "
    "THEN 1 ELSE 0 END)");

// The operation is ignored because a posted fine is refused alike for a change and a deletion.
void conferirMultaLancada(Operacao, qint64 chave)
{
    // Reads the mark from the database, not from the request, so the answer does not depend on
    // what the client sent. NULL counts as not posted.
    QSqlQuery q = BancoDados::instancia().executar(
        QStringLiteral("SELECT COALESCE(LLANCADA_FINANCEIRO, 0) FROM TMULTAS WHERE CHAVE = :CHAVE"),
        {{QStringLiteral("CHAVE"), chave}});
    // A key with no row passes without an error; this check only speaks for fines that exist and
    // are posted.
    if (q.next() && q.value(0).toInt() == 1)
        throw ErroRequisicao(409, QStringLiteral("A multa %1 foi lançada no financeiro e não pode ser alterada nem "
                                                 "excluída. Desfaça o lançamento no financeiro antes.")
                                      .arg(chave));
}

// Looks only at the values sent, so it needs no query and also covers a fine that has no row yet.
void conferirValoresMulta(const QVariantMap &valores)
{
    // A missing column gives a null QVariant, so absent, NULL and 0 all pass, and a form may send
    // the whole row back with the mark at 0. A value of 1 is refused with 403.
    const QVariant marca = valores.value(lancada);
    if (!marca.isNull() && marca.toInt() != 0)
        throw ErroRequisicao(403, QStringLiteral("O lançamento de uma multa no financeiro é registrado pelo servidor."));
}

// The search of the fines of one person. The catalogue's search writes the
// posted column with DECODE, which the databases read as a CASE.
Consulta pesquisaMultas()
{
    // The LEFT JOIN keeps fines that have no type in the results. The last list holds the
    // expressions a search may name, in the client's own spelling, DECODE included.
    Consulta c = comColunas(
        consulta("TBD_Multas.SQLPesquisa", "TMULTAS",
                 QStringLiteral("SELECT M.CHAVE, M.TDESCRICAO, TM.TDESCRICAO AS TDESCRICAO_TIPO_MULTA, M.TNUMERO_MULTA, "
                                "M.DDATA_MULTA, M.NPONTUACAO_MULTA, M.NVALOR_MULTA, %1 AS LANCADA FROM TMULTAS M "
                                "LEFT JOIN TTIPOS_MULTA TM ON TM.CHAVE = M.NCHTIPO_MULTA "
                                "WHERE M.NCHENTIDADE = :CHAVE_ENTIDADE AND {PESQUISA} ORDER BY M.CHAVE")
                     .arg(simNao(QStringLiteral("M.LLANCADA_FINANCEIRO"))),
                 Direito::daTabela(Operacao::Ver),
                 QStringLiteral("M.CHAVE, M.TDESCRICAO, TM.TDESCRICAO, M.TNUMERO_MULTA, M.DDATA_MULTA, "
                                "M.NPONTUACAO_MULTA, M.NVALOR_MULTA, "
                                "DECODE(COALESCE(M.LLANCADA_FINANCEIRO, 0), 1, 'Sim', 'Não')")),
        {texto("TDESCRICAO_TIPO_MULTA", 100), texto("LANCADA", 3)});
    // Only the SQL side of the DECODE entry is replaced; `cliente` keeps the client's spelling so
    // that the entry is still recognised. The loop needs a reference, since a copy would lose the
    // change.
    for (ExpressaoPesquisa &e : c.pesquisa) {
        if (e.cliente.startsWith(u"DECODE"))
            e.sql = simNao(QStringLiteral("M.LLANCADA_FINANCEIRO"));
    }
    // Lets a search name plain CHAVE as well. It is mapped to M.CHAVE because both joined tables
    // have that column and the bare name would be ambiguous.
    c.pesquisa.append({QStringLiteral("CHAVE"), QStringLiteral("M.CHAVE")});
    return c;
}

Consulta pesquisaTipos()
{
    // The search expressions carry the TM prefix, so the SELECT has to keep that alias even with a
    // single table.
    Consulta c = consulta("TBD_TiposMulta.SQLPesquisa", "TTIPOS_MULTA",
                          QStringLiteral("SELECT TM.CHAVE, TM.TDESCRICAO FROM TTIPOS_MULTA TM WHERE {PESQUISA} "
                                         "ORDER BY TM.TDESCRICAO"),
                          Direito::daTabela(Operacao::Ver), QStringLiteral("TM.CHAVE, TM.TDESCRICAO"));
    c.pesquisa.append({QStringLiteral("CHAVE"), QStringLiteral("TM.CHAVE")});
    return c;
}

AreaCatalogo declararMultas()
{
    AreaCatalogo a;
    const Direito tipos = Direito::permissao(cadastros, "LTIPOS_MULTA_CADASTRO");
    // Needed to write fines, and also enough to read the fine types.
    const Direito multas = Direito::permissao(cadastros, "LMULTAS_CADASTRO");
    // The people registry lists the fines of its employees and self-employed.
    const Direito verMultas = multas | Direito::permissao("TPERMISSOES_FUNCIONARIOS", "LFUNC_ACESSAR")
                              | Direito::permissao(cadastros, "LAUTONOMO_ACESSAR");
    // Reading is wider than writing: the people registry's rights open the list of fines, while
    // the other three rights need LMULTAS_CADASTRO.
    Tabela multa = tabela("TMULTAS",
                          {texto("TDESCRICAO", 100), referencia("NCHENTIDADE", "TENTIDADES"),
                           referencia("NCHTIPO_MULTA", "TTIPOS_MULTA"), data("DDATA_MULTA"),
                           texto("TNUMERO_MULTA", 30), inteiro("NPONTUACAO_MULTA"), referencia("NCHVEICULO", "TFROTA"),
                           real("NVALOR_MULTA"), logico("LLANCADA_FINANCEIRO")},
                          {verMultas, multas, multas, multas});
    // Both checks must be set before `multa` goes into a.tabelas below, because the list takes a
    // copy and later changes to the variable would not reach it.
    multa.conferirRegistro = conferirMultaLancada;
    multa.conferirValores = conferirValoresMulta;
    a.tabelas = {
        // The fine form picks a type to suggest points and value.
        tabela("TTIPOS_MULTA", {texto("TDESCRICAO", 100), inteiro("NPONTUACAO"), real("NVALOR")},
               {tipos | multas, tipos, tipos, tipos}),
        multa,
    };
    a.classes = {{QStringLiteral("TBD_TiposMulta"), QStringLiteral("TTIPOS_MULTA")},
                 {QStringLiteral("TBD_Multas"), QStringLiteral("TMULTAS")}};
    // The queries follow the viewing right of their own table, so widening verMultas also widens
    // the queries over TMULTAS.
    const Direito ver = Direito::daTabela(Operacao::Ver);
    // CHAVE = COALESCE(:CHAVE, CHAVE) makes the key optional: 7 returns only row 7, and NULL
    // compares each row with itself and returns them all. In TBD_Multas.SQLCadastro the employee
    // still limits the rows.
    a.consultas = {
        consulta("TBD_TiposMulta.SQLCadastro", "TTIPOS_MULTA",
                 QStringLiteral("SELECT {COLUNAS} FROM TTIPOS_MULTA WHERE CHAVE = COALESCE(:CHAVE, CHAVE) ORDER BY CHAVE"),
                 ver),
        consulta("TBD_TiposMulta.SQLListaTiposMulta", "TTIPOS_MULTA",
                 QStringLiteral("SELECT CHAVE, TDESCRICAO, NPONTUACAO, NVALOR FROM TTIPOS_MULTA ORDER BY TDESCRICAO, CHAVE"),
                 ver),
        pesquisaTipos(),
        // The fines of one employee.
        consulta("TBD_Multas.SQLCadastro", "TMULTAS",
                 QStringLiteral("SELECT {COLUNAS} FROM TMULTAS WHERE NCHENTIDADE = :FUNCIONARIO "
                                "AND CHAVE = COALESCE(:CHAVE, CHAVE) ORDER BY CHAVE"),
                 ver),
        // The fines panel of the people registry.
        comColunas(consulta("TBD_Multas.SQLMultasEntidade", "TMULTAS",
                            QStringLiteral("SELECT M.CHAVE, M.TDESCRICAO, TM.TDESCRICAO AS DESCRICAO_TIPO_MULTA, "
                                           "M.TNUMERO_MULTA, M.DDATA_MULTA, M.NPONTUACAO_MULTA, M.NVALOR_MULTA, "
                                           "%1 AS LANCADA FROM TMULTAS M "
                                           "LEFT JOIN TTIPOS_MULTA TM ON TM.CHAVE = M.NCHTIPO_MULTA "
                                           "WHERE M.NCHENTIDADE = :CHAVE_ENTIDADE ORDER BY M.DDATA_MULTA, M.CHAVE")
                                .arg(simNao(QStringLiteral("M.LLANCADA_FINANCEIRO"))),
                            ver),
                   {texto("DESCRICAO_TIPO_MULTA", 100), texto("LANCADA", 3)}),
        pesquisaMultas(),
    };
    return a;
}

const AreaCatalogo::Registro registro("multas", declararMultas);

} // namespace

void SincronizarMultasLancadas()
{
    // The same expression is both the new value and the filter, so only fines whose mark is out of
    // step are written. A fine marked 1 whose payable was deleted goes back to 0 and is unlocked;
    // one with a new payable goes from 0 or NULL to 1. The expression refers to TMULTAS by name,
    // so the UPDATE must not give the table an alias.
    BancoDados::instancia().executar(
        QStringLiteral("UPDATE TMULTAS SET LLANCADA_FINANCEIRO = %1 WHERE COALESCE(LLANCADA_FINANCEIRO, 0) <> %1")
            .arg(contaDaMulta));
}
