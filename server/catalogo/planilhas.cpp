#include "frota.h"

#include "areacatalogo.h"
#include "auditoria.h"
#include "bancodados.h"
#include "errorequisicao.h"
#include "gravacao.h"
#include "sqlrelatorios.h"

#include "deltajson.h"

#include <QHash>

#include <optional>

// The trip sheets: the dispatch desk's daily cash sheet with its cars and
// drivers, auxiliaries, periods without car and trips, the assessment types
// of trips, the drivers' queue (the rule is in docs/filamotoristas.md), and
// the sheet's server methods: copying last week's cars and drivers, closing
// the cash and undoing it, moving a driver in a queue kept by hand.
//
// Only these methods mark a cash closed or open. While it is closed the
// sheet, its cars and drivers, auxiliaries and periods without car stay as
// they are; its trips are still checked and posted.

using namespace Declarar;
using namespace SqlRelatorios;

namespace {

const char *const frota = "TPERMISSOES_FROTA";
const QString tabelaPlanilhas = QStringLiteral("TPLANILHAS_VIAGENS");
const QString tabelaVeiculos = QStringLiteral("TVEICULOS_MOTORISTAS_PLANILHA_VIAGEM");
const QString classeVeiculos = QStringLiteral("TBD_VeiculosMotoristasPlanilhaViagem");
const QString campoPlanilha = QStringLiteral("NCHPLANILHA_VIAGEM");
const QString campoFechado = QStringLiteral("LCAIXA_FECHADO");
// The trips list merges trips and periods without car: one key counter
// keeps their keys apart.
const QStringList chavesViagensEPeriodos{QStringLiteral("TVIAGENS_PLANILHA_VIAGEM"),
                                         QStringLiteral("TPERIODO_SEM_CARRO")};

Direito permissao(const char *coluna)
{
    return Direito::permissao(frota, coluna);
}

// The sheet's cash: closed or not; nothing when there is no such sheet.
std::optional<bool> caixaFechado(qint64 planilha)
{
    QSqlQuery q = BancoDados::instancia().executar(
        QStringLiteral("SELECT COALESCE(LCAIXA_FECHADO, 0) FROM TPLANILHAS_VIAGENS WHERE CHAVE = :PLANILHA"),
        {{QStringLiteral("PLANILHA"), planilha}});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toInt() != 0;
}

void exigirCaixaAberto(qint64 planilha)
{
    if (caixaFechado(planilha).value_or(false))
        throw ErroRequisicao(409, QStringLiteral("O caixa da planilha %1 está fechado. Desfaça o fechamento do caixa "
                                                 "antes de alterar a planilha.")
                                      .arg(planilha));
}

// A row of a sheet (car and driver, auxiliary, period without car) is
// written only while its sheet's cash is open: the one it is written to and
// the one it is in.
void conferirLinhaDePlanilha(Tabela &tabela)
{
    const QString nome = tabela.nome;
    tabela.conferirValores = [](const QVariantMap &valores) {
        const QVariant planilha = valores.value(campoPlanilha);
        if (!planilha.isNull())
            exigirCaixaAberto(planilha.toLongLong());
    };
    tabela.conferirRegistro = [nome](Operacao, qint64 chave) {
        QSqlQuery q = BancoDados::instancia().executar(
            QStringLiteral("SELECT NCHPLANILHA_VIAGEM FROM %1 WHERE CHAVE = :CHAVE").arg(nome),
            {{QStringLiteral("CHAVE"), chave}});
        if (q.next() && !q.value(0).isNull())
            exigirCaixaAberto(q.value(0).toLongLong());
    };
}

Tabela planilhas(const DireitosTabela &direitos)
{
    Tabela t = tabela("TPLANILHAS_VIAGENS",
                      {texto("TDESCRICAO", 60), data("DDATA_PLANILHA"), inteiro("NTIPO_PERIODO_VIAGEM"),
                       referencia("NCHEMPRESA", "TEMPRESAS"), dinheiro("NVALOR_CAIXA_INICIAL"),
                       referencia("NCHFUNCIONARIO_CONF_INICIAL", "TENTIDADES"), dinheiro("NVALOR_CAIXA_FINAL"),
                       referencia("NCHFUNCIONARIO_CONF_FINAL", "TENTIDADES"), logico("LCAIXA_FECHADO")},
                      direitos);
    t.conferirValores = [](const QVariantMap &valores) {
        const QVariant fechado = valores.value(campoFechado);
        if (!fechado.isNull() && fechado.toInt() != 0)
            throw ErroRequisicao(403, QStringLiteral("O caixa de uma planilha é fechado pelo botão Fechar Caixa."));
    };
    t.conferirRegistro = [](Operacao, qint64 chave) { exigirCaixaAberto(chave); };
    // A day's sheets and the search's order.
    t.indices = {QStringLiteral("DDATA_PLANILHA, CHAVE")};
    return t;
}

Tabela veiculosMotoristas(const DireitosTabela &direitos)
{
    QList<Coluna> colunas{dependente("NCHPLANILHA_VIAGEM", "TPLANILHAS_VIAGENS"),
                          referencia("NCHFUNCIONARIO", "TENTIDADES"),
                          texto("TDESCRICAO", 100),
                          referencia("NCHVEICULO", "TFROTA"),
                          real("NHORA_ENTRADA_TABELA"),
                          real("NHORA_ENTRADA_REAL"),
                          real("NHORA_SAIDA_INTERVALO"),
                          real("NHORA_VOLTA_INTERVALO"),
                          real("NHORA_SAIDA_TABELA"),
                          real("NHORA_SAIDA_REAL"),
                          real("NHORA_DUCHA_INICIO"),
                          real("NHORA_DUCHA_FIM"),
                          texto("TMAQUINA_CARTAO", 60),
                          // The place a queue kept by hand gives the driver.
                          inteiro("NPOSICAO_FILA")};
    colunas += logicos("LENTRADA LSAIU_INTERVALO LRETORNOU_INTERVALO LINTERVALO_FORA LSAIDA LDUCHA LDUCHA_RETORNO "
                       "LDEVOLVEU_RECIBO LDEVOLVEU_RADIO LDEVOLVEU_TROCO LDEVOLVEU_CHAVE LDEVOLVEU_MAQ_CARTAO");
    Tabela t = tabela("TVEICULOS_MOTORISTAS_PLANILHA_VIAGEM", colunas, direitos);
    conferirLinhaDePlanilha(t);
    return t;
}

Tabela auxiliares(const DireitosTabela &direitos)
{
    Tabela t = tabela("TAUXILIARES_PLANILHA_VIAGEM",
                      {dependente("NCHPLANILHA_VIAGEM", "TPLANILHAS_VIAGENS"), referencia("NCHFUNCIONARIO", "TENTIDADES"),
                       texto("TDESCRICAO", 100), real("NHORA_ENTRADA"), real("NHORA_SAIDA_INTERVALO"),
                       real("NHORA_RETORNO_INTERVALO"), real("NHORA_SAIDA"),
                       referencia("NCHFUNCIONARIO_INTERVALO", "TENTIDADES")},
                      direitos);
    conferirLinhaDePlanilha(t);
    return t;
}

Tabela periodosSemCarro(const DireitosTabela &direitos)
{
    Tabela t = tabela("TPERIODO_SEM_CARRO",
                      {dependente("NCHPLANILHA_VIAGEM", "TPLANILHAS_VIAGENS"), texto("TDESCRICAO", 100),
                       real("NHORA_INICIO"), real("NHORA_FIM")},
                      direitos);
    t.chavesComuns = chavesViagensEPeriodos;
    conferirLinhaDePlanilha(t);
    return t;
}

// The trips of a sheet; the trip form and the checking of trips write them.
// Only the checking marks a trip checked and links its fleet entry; a
// checked trip is neither changed nor deleted until its posting is undone.
Tabela viagens(const DireitosTabela &direitos)
{
    Tabela t = tabela("TVIAGENS_PLANILHA_VIAGEM",
                      {dependente("NCHPLANILHA_VIAGEM", "TPLANILHAS_VIAGENS"), real("NHORA_INICIAL"), real("NHORA_FINAL"),
                       logico("LTERMINOU_VIAGEM"), referencia("NCHFUNCIONARIO", "TENTIDADES"),
                       referencia("NCHVEICULO", "TFROTA"), inteiro("NKM_INICIAL"), inteiro("NKM_FINAL"),
                       texto("TDESTINO", 100), referencia("NCHESTADO_DESTINO", "TESTADOS"),
                       referencia("NCHCIDADE_DESTINO", "TCIDADES"), dinheiro("NVALOR_PEDAGIO"),
                       dinheiro("NVALOR"), referencia("NCHTIPO_APURACAO_VIAGEM", "TTIPOS_APURACAO_VIAGEM"),
                       referencia("NCHFUNCIONARIO_CAPTACAO", "TENTIDADES"), logico("LCAPTACAO_EXTERNA"),
                       logico("LPOSSUI_COMPROVANTE"), logico("LVIAGEM_PERDIDA"), memo("MOBSERVACOES"),
                       logico("LCONFERIDA"), referencia("NCHLANCAMENTO_FROTA", "TLANCAMENTO_FROTA")},
                      direitos);
    t.chavesComuns = chavesViagensEPeriodos;
    t.conferirValores = [](const QVariantMap &valores) {
        for (const char *campo : {"LCONFERIDA", "NCHLANCAMENTO_FROTA"}) {
            const QVariant v = valores.value(QLatin1String(campo));
            if (!v.isNull() && v.toLongLong() != 0)
                throw ErroRequisicao(403, QStringLiteral("A viagem é conferida e lançada pelo botão Conferido. Lançar!"));
        }
    };
    t.conferirRegistro = [](Operacao operacao, qint64 chave) {
        BancoDados &banco = BancoDados::instancia();
        const QVariantMap registro{{QStringLiteral("CHAVE"), chave}};
        QSqlQuery q = banco.executar(QStringLiteral("SELECT COALESCE(LCONFERIDA, 0), COALESCE(NCHLANCAMENTO_FROTA, 0) "
                                                    "FROM TVIAGENS_PLANILHA_VIAGEM WHERE CHAVE = :CHAVE"),
                                     registro);
        if (!q.next())
            return;
        if (q.value(0).toInt() != 0)
            throw ErroRequisicao(409, QStringLiteral("A viagem %1 já foi conferida e lançada. Desfaça o lançamento da "
                                                     "viagem antes de alterá-la ou excluí-la.")
                                          .arg(chave));
        // An unchecked trip keeps the fleet entry of an undone check for the
        // next check; deleted with the trip (in its transaction), it would
        // be left behind with nothing pointing at it.
        const qint64 entrada = q.value(1).toLongLong();
        if (operacao != Operacao::Excluir || entrada == 0)
            return;
        banco.executar(QStringLiteral("UPDATE TVIAGENS_PLANILHA_VIAGEM SET NCHLANCAMENTO_FROTA = NULL WHERE CHAVE = :CHAVE"),
                       registro);
        banco.executar(QStringLiteral("DELETE FROM TLANCAMENTO_FROTA WHERE CHAVE = :CHAVE "
                                      "AND COALESCE(LLANCADO_FINANCEIRO, 0) = 0"),
                       {{QStringLiteral("CHAVE"), entrada}});
    };
    return t;
}

// The drivers' queue of :PLANILHA in its order (docs/filamotoristas.md):
// the rows that entered and did not leave, each with the time it last came
// back to the queue (entry, return from the break, end of a finished trip
// that was not lost), on a break or on a trip.
QString fila()
{
    const QString viagensDoMotorista = QStringLiteral(
        "FROM TVIAGENS_PLANILHA_VIAGEM T WHERE T.NCHPLANILHA_VIAGEM = V.NCHPLANILHA_VIAGEM "
        "AND T.NCHFUNCIONARIO = V.NCHFUNCIONARIO AND COALESCE(T.LVIAGEM_PERDIDA, 0) = 0");
    const QString linhas =
        QStringLiteral(
            "SELECT V.CHAVE, V.NCHFUNCIONARIO, V.NCHVEICULO, V.NHORA_SAIDA_INTERVALO, "
            "COALESCE(E.TDESCRICAO, V.TDESCRICAO) AS FUNCIONARIO, %1 AS VEICULO, "
            "CASE WHEN COALESCE(V.LSAIU_INTERVALO, 0) = 1 AND COALESCE(V.LRETORNOU_INTERVALO, 0) = 0 THEN 1 ELSE 0 END "
            "AS EM_INTERVALO, "
            "CASE WHEN EXISTS (SELECT 1 %2 AND COALESCE(T.LTERMINOU_VIAGEM, 0) = 0) THEN 1 ELSE 0 END AS EM_VIAGEM, "
            "CASE WHEN COALESCE(CF.LFILA_PLANILHA_MANUAL, 0) = 1 AND V.NPOSICAO_FILA IS NOT NULL THEN 0 ELSE 1 END "
            "AS SEM_POSICAO, "
            "CASE WHEN COALESCE(CF.LFILA_PLANILHA_MANUAL, 0) = 1 THEN V.NPOSICAO_FILA ELSE 0 END AS POSICAO_GUARDADA, "
            "COALESCE(V.NHORA_ENTRADA_REAL, 0) AS HORA_ENTRADA, "
            "CASE WHEN COALESCE(V.LRETORNOU_INTERVALO, 0) = 1 THEN COALESCE(V.NHORA_VOLTA_INTERVALO, 0) ELSE 0 END "
            "AS HORA_VOLTA, "
            "COALESCE((SELECT MAX(T.NHORA_FINAL) %2 AND COALESCE(T.LTERMINOU_VIAGEM, 0) = 1), 0) AS HORA_CHEGADA "
            "FROM TVEICULOS_MOTORISTAS_PLANILHA_VIAGEM V JOIN TPLANILHAS_VIAGENS P ON P.CHAVE = V.NCHPLANILHA_VIAGEM "
            "LEFT JOIN TCONFIGURACOES_FROTA CF ON CF.NCHEMPRESA = P.NCHEMPRESA "
            "LEFT JOIN TENTIDADES E ON E.CHAVE = V.NCHFUNCIONARIO LEFT JOIN TFROTA F ON F.CHAVE = V.NCHVEICULO "
            "WHERE V.NCHPLANILHA_VIAGEM = :PLANILHA AND COALESCE(V.LENTRADA, 0) = 1 AND COALESCE(V.LSAIDA, 0) = 0")
            .arg(Frota::veiculo(QStringLiteral("F")), viagensDoMotorista);
    const QString comRetorno = QStringLiteral(
        "SELECT L.*, CASE WHEN L.HORA_ENTRADA >= L.HORA_VOLTA AND L.HORA_ENTRADA >= L.HORA_CHEGADA THEN L.HORA_ENTRADA "
        "WHEN L.HORA_VOLTA >= L.HORA_CHEGADA THEN L.HORA_VOLTA ELSE L.HORA_CHEGADA END AS ULTIMO_RETORNO "
        "FROM (%1) L")
                                   .arg(linhas);
    return QStringLiteral(
               "SELECT Q.CHAVE, ROW_NUMBER() OVER (ORDER BY Q.SEM_POSICAO, Q.POSICAO_GUARDADA, Q.ULTIMO_RETORNO, "
               "Q.CHAVE) AS POSICAO, Q.FUNCIONARIO, Q.VEICULO, "
               "CASE WHEN Q.EM_VIAGEM = 1 THEN 'Em viagem' WHEN Q.EM_INTERVALO = 1 THEN 'Em intervalo desde ' || %1 "
               "ELSE 'Na fila desde ' || %2 END AS OBSERVACOES, Q.NCHFUNCIONARIO, Q.NCHVEICULO, Q.EM_INTERVALO, "
               "Q.EM_VIAGEM FROM (%3) Q ORDER BY POSICAO")
        .arg(horaFracao(QStringLiteral("COALESCE(Q.NHORA_SAIDA_INTERVALO, 0)")),
             horaFracao(QStringLiteral("Q.ULTIMO_RETORNO")), comRetorno);
}

void auditarCaixa(const Sessao &sessao, qint64 planilha, bool fechado)
{
    Auditoria::registrar(sessao, {laAlteracao, sessao.endereco, tabelaPlanilhas, planilha,
                                  fechado ? QStringLiteral("Fechamento do caixa da planilha")
                                          : QStringLiteral("Fechamento do caixa da planilha desfeito"),
                                  {}, {{campoFechado, fechado ? QStringLiteral("1") : QStringLiteral("0")}}});
}

// FecharCaixaPLanilha / DesfazerFechamentoCaixaPLanilha (sheet): true when
// the cash changed to that state, false when it already was so.
QByteArray marcarCaixa(const Chamada &c, bool fechar)
{
    const qint64 planilha = c.chave(0);
    BancoDados::Transacao transacao;
    const std::optional<bool> fechado = caixaFechado(planilha);
    if (!fechado)
        throw ErroRequisicao(404, QStringLiteral("A planilha %1 não existe.").arg(planilha));
    if (*fechado == fechar)
        return MetodosServidor::resposta(false);
    BancoDados::instancia().executar(
        QStringLiteral("UPDATE TPLANILHAS_VIAGENS SET LCAIXA_FECHADO = :FECHADO WHERE CHAVE = :PLANILHA"),
        {{QStringLiteral("FECHADO"), fechar ? 1 : 0}, {QStringLiteral("PLANILHA"), planilha}});
    auditarCaixa(c.sessao(), planilha, fechar);
    transacao.confirmar();
    return MetodosServidor::resposta(true);
}

// InserirVeiculosMotoristasSemanaPassada (sheet): the cars and drivers of
// the company's sheet of the same shift seven days before, with their
// scheduled times, join the sheet, all or none; a driver already on it is
// not added again. True also when there is nothing to copy.
QByteArray inserirSemanaPassada(const Chamada &c)
{
    const qint64 planilha = c.chave(0);
    BancoDados &banco = BancoDados::instancia();
    BancoDados::Transacao transacao;
    QSqlQuery nova = banco.executar(
        QStringLiteral("SELECT DDATA_PLANILHA, NCHEMPRESA, COALESCE(NTIPO_PERIODO_VIAGEM, 3), "
                       "COALESCE(LCAIXA_FECHADO, 0) FROM TPLANILHAS_VIAGENS WHERE CHAVE = :PLANILHA"),
        {{QStringLiteral("PLANILHA"), planilha}});
    if (!nova.next())
        throw ErroRequisicao(404, QStringLiteral("A planilha %1 não existe.").arg(planilha));
    exigirCaixaAberto(planilha);
    const QDate dataNova = BancoDados::doBanco(nova.value(0), TipoColuna::Data).toDate();
    QSqlQuery anterior = banco.executar(
        QStringLiteral("SELECT CHAVE FROM TPLANILHAS_VIAGENS WHERE NCHEMPRESA = :EMPRESA AND DDATA_PLANILHA = :DATA "
                       "AND COALESCE(NTIPO_PERIODO_VIAGEM, 3) = :PERIODO AND CHAVE <> :PLANILHA ORDER BY CHAVE DESC"),
        {{QStringLiteral("EMPRESA"), nova.value(1)},
         {QStringLiteral("DATA"), dataNova.addDays(-7).toString(Qt::ISODate)},
         {QStringLiteral("PERIODO"), nova.value(2)},
         {QStringLiteral("PLANILHA"), planilha}});
    if (!anterior.next())
        return MetodosServidor::resposta(true);
    const qint64 origem = anterior.value(0).toLongLong();

    const Tabela &tabela = Esquema::instancia().tabelaExigida(tabelaVeiculos);
    const QStringList copiadas{QStringLiteral("NCHFUNCIONARIO"), QStringLiteral("TDESCRICAO"),
                               QStringLiteral("NCHVEICULO"), QStringLiteral("NHORA_ENTRADA_TABELA"),
                               QStringLiteral("NHORA_SAIDA_TABELA")};
    QSqlQuery linhas = banco.executar(
        QStringLiteral("SELECT %1 FROM TVEICULOS_MOTORISTAS_PLANILHA_VIAGEM O WHERE O.NCHPLANILHA_VIAGEM = :ORIGEM "
                       "AND NOT EXISTS (SELECT 1 FROM TVEICULOS_MOTORISTAS_PLANILHA_VIAGEM N "
                       "WHERE N.NCHPLANILHA_VIAGEM = :PLANILHA AND N.NCHFUNCIONARIO = O.NCHFUNCIONARIO) ORDER BY O.CHAVE")
            .arg(QStringLiteral("O.") + copiadas.join(QStringLiteral(", O."))),
        {{QStringLiteral("ORIGEM"), origem}, {QStringLiteral("PLANILHA"), planilha}});
    QList<Delta> copias;
    while (linhas.next()) {
        Delta d{classeVeiculos, {{campoPlanilha, tdpInteger, 0, planilha}}};
        for (int i = 0; i < copiadas.size(); ++i) {
            const Coluna *coluna = tabela.coluna(copiadas[i]);
            d.campos.append({coluna->nome, coluna->tipoWire(), 0, BancoDados::doBanco(linhas.value(i), coluna->tipo)});
        }
        copias.append(d);
    }
    for (const Delta &d : copias)
        Gravacao::inserirNaTransacao(c.sessao(), d);
    transacao.confirmar();
    return MetodosServidor::resposta(true);
}

// AlterarPosicaoFilaPlanilha (queue row, up): swaps the driver with the one
// before (up) or after it in a queue kept by hand, storing the places of
// the queue as it is then shown; false when the queue is not kept by hand,
// the cash is closed, the row is not in the queue or has no neighbour there.
QByteArray alterarPosicaoFila(const Chamada &c)
{
    const qint64 linha = c.chave(0);
    const bool subir = c.logico(1);
    BancoDados &banco = BancoDados::instancia();
    BancoDados::Transacao transacao;
    QSqlQuery q = banco.executar(
        QStringLiteral("SELECT V.NCHPLANILHA_VIAGEM, COALESCE(CF.LFILA_PLANILHA_MANUAL, 0), COALESCE(P.LCAIXA_FECHADO, 0) "
                       "FROM TVEICULOS_MOTORISTAS_PLANILHA_VIAGEM V JOIN TPLANILHAS_VIAGENS P "
                       "ON P.CHAVE = V.NCHPLANILHA_VIAGEM LEFT JOIN TCONFIGURACOES_FROTA CF "
                       "ON CF.NCHEMPRESA = P.NCHEMPRESA WHERE V.CHAVE = :LINHA"),
        {{QStringLiteral("LINHA"), linha}});
    if (!q.next())
        throw ErroRequisicao(404, QStringLiteral("O motorista %1 não está em nenhuma planilha.").arg(linha));
    if (q.value(1).toInt() == 0 || q.value(2).toInt() != 0)
        return MetodosServidor::resposta(false);
    QSqlQuery ordem = banco.executar(
        QStringLiteral("SELECT F.CHAVE, V.NPOSICAO_FILA FROM (%1) F JOIN TVEICULOS_MOTORISTAS_PLANILHA_VIAGEM V "
                       "ON V.CHAVE = F.CHAVE ORDER BY F.POSICAO")
            .arg(fila()),
        {{QStringLiteral("PLANILHA"), q.value(0)}});
    QList<qint64> chaves;
    QHash<qint64, QVariant> guardadas;
    while (ordem.next()) {
        chaves.append(ordem.value(0).toLongLong());
        guardadas.insert(chaves.constLast(), ordem.value(1));
    }
    const qsizetype i = chaves.indexOf(linha);
    const qsizetype vizinho = subir ? i - 1 : i + 1;
    if (i < 0 || vizinho < 0 || vizinho >= chaves.size())
        return MetodosServidor::resposta(false);
    chaves.swapItemsAt(i, vizinho);
    for (qsizetype k = 0; k < chaves.size(); ++k) {
        const qlonglong posicao = k + 1;
        const QVariant guardada = guardadas.value(chaves[k]);
        if (!guardada.isNull() && guardada.toLongLong() == posicao)
            continue;
        Gravacao::atualizarNaTransacao(
            c.sessao(), chaves[k], Delta{classeVeiculos, {{QStringLiteral("NPOSICAO_FILA"), tdpInteger, 0, posicao}}});
    }
    transacao.confirmar();
    return MetodosServidor::resposta(true);
}

// "Aberto" or "Fechado".
QString situacaoCaixa(const QString &alias)
{
    return QStringLiteral("(CASE WHEN COALESCE(%1.LCAIXA_FECHADO, 0) = 1 THEN 'Fechado' ELSE 'Aberto' END)").arg(alias);
}

QList<Consulta> consultas()
{
    const Direito ver = Direito::daTabela(Operacao::Ver);
    Consulta pesquisa = comColunas(
        consulta("TBD_PlanilhasViagens.SQLPesquisa", "TPLANILHAS_VIAGENS",
                 QStringLiteral("SELECT P.CHAVE, P.TDESCRICAO, P.DDATA_PLANILHA, %1 AS SITUACAO FROM TPLANILHAS_VIAGENS P "
                                "WHERE (COALESCE(:ABERTO, 0) = 0 OR COALESCE(P.LCAIXA_FECHADO, 0) = 0) AND {PESQUISA} "
                                "ORDER BY P.DDATA_PLANILHA, P.CHAVE")
                     .arg(situacaoCaixa(QStringLiteral("P"))),
                 ver, QStringLiteral("P.CHAVE, P.TDESCRICAO, P.DDATA_PLANILHA, SITUACAO")),
        {texto("SITUACAO", 7)});
    for (ExpressaoPesquisa &e : pesquisa.pesquisa) {
        if (e.cliente == u"SITUACAO")
            e.sql = situacaoCaixa(QStringLiteral("P"));
    }
    // The rows of one sheet, or the one of CHAVE.
    const auto daPlanilha = [&](const char *nome, const char *tabela, const char *ordem) {
        return consulta(nome, tabela,
                        QStringLiteral("SELECT {COLUNAS} FROM %1 WHERE (COALESCE(:CHAVE, 0) <> 0 AND CHAVE = :CHAVE) "
                                       "OR (COALESCE(:CHAVE, 0) = 0 AND NCHPLANILHA_VIAGEM = :PLANILHA) ORDER BY %2")
                            .arg(QLatin1String(tabela), QLatin1String(ordem)),
                        ver);
    };
    return {
        consulta("TBD_PlanilhasViagens.SQLCadastro", "TPLANILHAS_VIAGENS",
                 QStringLiteral("SELECT {COLUNAS} FROM TPLANILHAS_VIAGENS WHERE %1 "
                                "ORDER BY DDATA_PLANILHA, NTIPO_PERIODO_VIAGEM, CHAVE")
                     .arg(chaveOuTodas("CHAVE", QStringLiteral("CHAVE"))),
                 ver),
        pesquisa,
        daPlanilha("TBD_VeiculosMotoristasPlanilhaViagem.SQLCadastro", "TVEICULOS_MOTORISTAS_PLANILHA_VIAGEM", "CHAVE"),
        daPlanilha("TBD_AuxiliaresPlanilhaViagem.SQLCadastro", "TAUXILIARES_PLANILHA_VIAGEM", "CHAVE"),
        daPlanilha("TBD_PeriodoSemCarro.SQLCadastro", "TPERIODO_SEM_CARRO", "NHORA_INICIO, CHAVE"),
        consulta("TBD_PeriodoSemCarro.SQLGetListaPeriodoSemCarro", "TPERIODO_SEM_CARRO",
                 QStringLiteral("SELECT CHAVE, NHORA_INICIO, NHORA_FIM, TDESCRICAO FROM TPERIODO_SEM_CARRO "
                                "WHERE NCHPLANILHA_VIAGEM = :PLANILHA ORDER BY NHORA_INICIO, CHAVE"),
                 ver),
        cadastro("TBD_TiposApuracaoViagem", "TTIPOS_APURACAO_VIAGEM"),
        consulta("TBD_TiposApuracaoViagem.SQLListaTiposApuracaoViagem", "TTIPOS_APURACAO_VIAGEM",
                 QStringLiteral("SELECT CHAVE, TSIGLA, TDESCRICAO FROM TTIPOS_APURACAO_VIAGEM ORDER BY TSIGLA, CHAVE"),
                 ver),
        comColunas(consulta("TBD_ViagensPlanilhaViagem.SQLGetFila", "TVEICULOS_MOTORISTAS_PLANILHA_VIAGEM", fila(),
                            ver),
                   {inteiro("POSICAO"), texto("FUNCIONARIO", 100), texto("VEICULO", 120), texto("OBSERVACOES", 40),
                    logico("EM_INTERVALO"), logico("EM_VIAGEM")}),
    };
}

AreaCatalogo declararPlanilhas()
{
    AreaCatalogo a;
    const Direito ver = permissao("LPLANILHA_ACESSAR");
    const Direito alterar = permissao("LPLANILHA_CADASTRAR_ALTERAR");
    const DireitosTabela direitos{ver, alterar, alterar, permissao("LPLANILHA_EXCLUIR")};
    const Direito tiposApuracao = permissao("LTIPOS_APURACAO_VIAGEM_CAD");
    a.tabelas = {
        planilhas(direitos),
        veiculosMotoristas(direitos),
        auxiliares(direitos),
        periodosSemCarro(direitos),
        // The trip form lists the types; their registry writes them.
        tabela("TTIPOS_APURACAO_VIAGEM", {texto("TDESCRICAO", 100), texto("TSIGLA", 10)},
               {tiposApuracao | ver, tiposApuracao, tiposApuracao, tiposApuracao}),
        // Trips are written under the key the trip form asks for (kept as
        // the stored permission groups have it) and checked by the server.
        viagens({ver | tiposApuracao | permissao("LCONFERIR_VIAGEM_LANCAR"), tiposApuracao, tiposApuracao,
                 tiposApuracao}),
    };
    a.classes = {{QStringLiteral("TBD_PlanilhasViagens"), tabelaPlanilhas},
                 {classeVeiculos, tabelaVeiculos},
                 {QStringLiteral("TBD_AuxiliaresPlanilhaViagem"), QStringLiteral("TAUXILIARES_PLANILHA_VIAGEM")},
                 {QStringLiteral("TBD_PeriodoSemCarro"), QStringLiteral("TPERIODO_SEM_CARRO")},
                 {QStringLiteral("TBD_TiposApuracaoViagem"), QStringLiteral("TTIPOS_APURACAO_VIAGEM")},
                 {QStringLiteral("TBD_ViagensPlanilhaViagem"), QStringLiteral("TVIAGENS_PLANILHA_VIAGEM")}};
    a.consultas = consultas();
    using MetodosServidor::Get;
    using MetodosServidor::Post;
    a.metodos = {
        metodo("TdmServerFrota", "InserirVeiculosMotoristasSemanaPassada", Post, inserirSemanaPassada, alterar,
               "PLANILHA"),
        metodo("TdmServerFrota", "FecharCaixaPLanilha", Get, [](const Chamada &c) { return marcarCaixa(c, true); },
               alterar, "PLANILHA"),
        metodo("TdmServerFrota", "DesfazerFechamentoCaixaPLanilha", Get,
               [](const Chamada &c) { return marcarCaixa(c, false); }, permissao("LDESFAZER_FECHAMENTO_CAIXA"),
               "PLANILHA"),
        metodo("TdmServerFrota", "AlterarPosicaoFilaPlanilha", Get, alterarPosicaoFila, alterar, "LINHA SUBIR"),
    };
    return a;
}

const AreaCatalogo::Registro registro("planilhas", declararPlanilhas);

} // namespace
