#include "areacatalogo.h"
#include "bancodados.h"
#include "errorequisicao.h"
#include "origensdocumento.h"
#include "sqlrelatorios.h"

// The items of the fleet's maintenances (the parts and services done), the
// maintenance record with its total, and the maintenance as origin 8 of the
// financial postings. The maintenance and parts tables are in frota.cpp.

using namespace Declarar;
using namespace SqlRelatorios;

namespace {

Direito manutencoes()
{
    return Direito::permissao("TPERMISSOES_FROTA", "LMANUTENCAO_FROTA_ACESSAR");
}

const QString totalDosItens = QStringLiteral(
    "(SELECT COALESCE(SUM(I.NVALOR_TOTAL), 0) FROM TITENS_MANUTENCAO_FROTA I WHERE I.NCHMANUTENCAO_FROTA = %1)");

// A maintenance's stored total is the sum of its items, for the searches
// and reports that read it; kept after every write of the items.
void sincronizarTotais()
{
    BancoDados::instancia().executar(
        QStringLiteral("UPDATE TMANUTENCOES_FROTA SET NVALOR_MANUTENCAO = %1 "
                       "WHERE NVALOR_MANUTENCAO IS NULL OR NVALOR_MANUTENCAO <> %1")
            .arg(totalDosItens.arg(QStringLiteral("TMANUTENCOES_FROTA.CHAVE"))));
}

// The parts and services of a posted maintenance are its posting's
// document: they change only after the posting is undone.
void conferirManutencaoAberta(qint64 manutencao)
{
    QSqlQuery q = BancoDados::instancia().executar(
        QStringLiteral("SELECT COALESCE(LLANCADO_FINANCEIRO, 0) FROM TMANUTENCOES_FROTA WHERE CHAVE = :CHAVE"),
        {{QStringLiteral("CHAVE"), manutencao}});
    if (q.next() && q.value(0).toInt() == 1)
        throw ErroRequisicao(409, QStringLiteral("A manutenção %1 já foi lançada no financeiro: desfaça o lançamento "
                                                 "antes de alterar as suas peças e serviços.")
                                      .arg(manutencao));
}

void conferirItemDeManutencaoAberta(Operacao, qint64 item)
{
    QSqlQuery q = BancoDados::instancia().executar(
        QStringLiteral("SELECT NCHMANUTENCAO_FROTA FROM TITENS_MANUTENCAO_FROTA WHERE CHAVE = :CHAVE"),
        {{QStringLiteral("CHAVE"), item}});
    if (q.next())
        conferirManutencaoAberta(q.value(0).toLongLong());
}

void conferirValoresItem(const QVariantMap &valores)
{
    const QVariant manutencao = valores.value(QStringLiteral("NCHMANUTENCAO_FROTA"));
    if (!manutencao.isNull())
        conferirManutencaoAberta(manutencao.toLongLong());
}

Tabela itens()
{
    Tabela t = tabela("TITENS_MANUTENCAO_FROTA",
                      {dependente("NCHMANUTENCAO_FROTA", "TMANUTENCOES_FROTA"),
                       referencia("NCHPECA_SERVICO_FROTA", "TPECAS_SERVICOS_FROTA"), texto("TDESCRICAO", 100),
                       dinheiro("NVALOR"), real("NQUANTIDADE"), dinheiro("NVALOR_TOTAL"),
                       inteiro("NKM_PROXIMA_MANUTENCAO"), inteiro("NTIPO_PERIODO_PROXIMA_MANUT"),
                       inteiro("NPERIODO_PROXIMA_MANUTENCAO"), inteiro("NTIPO_GARANTIA"), inteiro("NGARANTIA"),
                       memo("MOBSERVACOES")},
                      DireitosTabela::unico("TPERMISSOES_FROTA", "LMANUTENCAO_FROTA_ACESSAR"));
    t.conferirValores = conferirValoresItem;
    t.conferirRegistro = conferirItemDeManutencaoAberta;
    t.aposGravar = sincronizarTotais;
    return t;
}

AreaCatalogo declararManutencoesFrota()
{
    AreaCatalogo a;
    a.tabelas = {itens()};
    a.classes = {{QStringLiteral("TBD_ItensManutencao"), QStringLiteral("TITENS_MANUTENCAO_FROTA")}};
    const Direito ver = Direito::daTabela(Operacao::Ver);
    a.consultas = {
        // The total is the server's sum of the items, whatever the row holds.
        comColunas(consulta("TBD_ManutencoesFrota.SQLCadastro", "TMANUTENCOES_FROTA",
                            QStringLiteral(
                                "SELECT M.CHAVE, M.NCHEMPRESA, M.NCHFORNECEDOR, M.NCHVEICULO, M.NTIPO_MANUTENCAO, "
                                "M.DDATA_MANUTENCAO, M.NKM_MANUTENCAO, %1 AS NVALOR_MANUTENCAO, M.TDESCRICAO, "
                                "M.MOBSERVACOES, M.LLANCADO_FINANCEIRO FROM TMANUTENCOES_FROTA M "
                                "WHERE %2 ORDER BY M.CHAVE")
                                .arg(totalDosItens.arg(QStringLiteral("M.CHAVE")),
                                     chaveOuTodas("CHAVE", QStringLiteral("M.CHAVE"))),
                            ver),
                   {dinheiro("NVALOR_MANUTENCAO")}),
        consulta("TBD_ItensManutencao.SQLListaItensManutencao", "TITENS_MANUTENCAO_FROTA",
                 QStringLiteral("SELECT CHAVE, NCHPECA_SERVICO_FROTA, TDESCRICAO, NVALOR, NQUANTIDADE, NVALOR_TOTAL "
                                "FROM TITENS_MANUTENCAO_FROTA WHERE NCHMANUTENCAO_FROTA = :MANUTENCAO ORDER BY CHAVE"),
                 ver),
        consulta("TBD_ItensManutencao.SQLCadastro", "TITENS_MANUTENCAO_FROTA",
                 QStringLiteral("SELECT {COLUNAS} FROM TITENS_MANUTENCAO_FROTA WHERE (COALESCE(:CHAVE, 0) <> 0 "
                                "AND CHAVE = :CHAVE) OR (COALESCE(:CHAVE, 0) = 0 "
                                "AND NCHMANUTENCAO_FROTA = :MANUTENCAO) ORDER BY CHAVE"),
                 ver),
        // The last unit price paid for the part: its latest item in a
        // maintenance dated up to this one's date (this one included), the
        // latest written first on the same day; 0 when it was never bought.
        comColunas(consulta("TBD_ItensManutencao.SQLUltimoPrecoPraticado", "TITENS_MANUTENCAO_FROTA",
                            QStringLiteral(
                                "SELECT COALESCE((SELECT I.NVALOR FROM TITENS_MANUTENCAO_FROTA I "
                                "JOIN TMANUTENCOES_FROTA M ON M.CHAVE = I.NCHMANUTENCAO_FROTA "
                                "WHERE I.NCHPECA_SERVICO_FROTA = :PECA_SERVICO AND I.NVALOR IS NOT NULL "
                                "AND (M.DDATA_MANUTENCAO IS NULL OR NOT EXISTS (SELECT 1 FROM TMANUTENCOES_FROTA A "
                                "WHERE A.CHAVE = :MANUTENCAO AND A.DDATA_MANUTENCAO < M.DDATA_MANUTENCAO)) "
                                "ORDER BY CASE WHEN M.DDATA_MANUTENCAO IS NULL THEN 1 ELSE 0 END, M.DDATA_MANUTENCAO DESC, "
                                "I.CHAVE DESC LIMIT 1), 0) AS NVALOR"),
                            ver),
                   {dinheiro("NVALOR")}),
    };
    return a;
}

const AreaCatalogo::Registro registro("manutencoesfrota", declararManutencoesFrota);

// A maintenance is posted as a payable of its supplier; it is marked as
// posted with it and editable again once the posting is undone.
const OrigensDocumento::Registro origemManutencaoFrota(8, {"TMANUTENCOES_FROTA", "LLANCADO_FINANCEIRO", manutencoes});

} // namespace
