#include "areacatalogo.h"
#include "sqlrelatorios.h"

#include "apuracaoponto.h"
#include "auditoria.h"
#include "bancodados.h"
#include "errorequisicao.h"
#include "folhaponto.h"

#include "escritorconjuntodados.h"
#include "valortipado.h"

// The work schedules the time sheet is computed against: a schedule with
// its tolerance, its cycles (exactly one of them current) and each cycle's
// working stretches from a weekday and time to another.

using namespace Declarar;
using SqlRelatorios::comColunas;

namespace {

const char *const funcionarios = "TPERMISSOES_FUNCIONARIOS";

// TBD_CiclosHorarios.SQLUpdateCicloAtual(CICLO, HORARIO), a command: the
// cycle becomes the schedule's only current one, in one statement; a cycle
// of another schedule changes nothing.
const QString sqlCicloAtual = QStringLiteral(
    "UPDATE TCICLOS_HORARIOS SET LATUAL = CASE WHEN CHAVE = :CICLO THEN 1 ELSE 0 END WHERE NCHHORARIOS = :HORARIO");

void tornarCicloAtual(const Sessao &sessao, const QVariantMap &valores)
{
    BancoDados &banco = BancoDados::instancia();
    const QVariantMap vinculados{{QStringLiteral("CICLO"), valores.value(QStringLiteral("CICLO"))},
                                 {QStringLiteral("HORARIO"), valores.value(QStringLiteral("HORARIO"))}};
    BancoDados::Transacao transacao;
    if (!banco.executar(QStringLiteral("SELECT 1 FROM TCICLOS_HORARIOS WHERE CHAVE = :CICLO AND NCHHORARIOS = :HORARIO"),
                        vinculados)
             .next())
        throw ErroRequisicao(404, QStringLiteral("O ciclo %1 não pertence ao horário de trabalho %2.")
                                      .arg(vinculados.value(QStringLiteral("CICLO")).toLongLong())
                                      .arg(vinculados.value(QStringLiteral("HORARIO")).toLongLong()));
    banco.executar(sqlCicloAtual, vinculados);
    Auditoria::registrar(sessao, {laAlteracao, sessao.endereco, QStringLiteral("TCICLOS_HORARIOS"),
                                  vinculados.value(QStringLiteral("CICLO")).toLongLong(),
                                  Auditoria::descricaoTipo(laAlteracao) + QStringLiteral(" TCICLOS_HORARIOS"),
                                  {},
                                  {{QStringLiteral("LATUAL"), QStringLiteral("1")}}});
    transacao.confirmar();
}

Consulta cicloAtual()
{
    Consulta c = consulta("TBD_CiclosHorarios.SQLUpdateCicloAtual", "TCICLOS_HORARIOS", sqlCicloAtual,
                          Direito::daTabela(Operacao::Alterar));
    c.comando = tornarCicloAtual;
    return c;
}

// TBD_HorariosTrabalho.SQLObterCargaHoraria(HORARIO, DIA_SEMANA): the hours
// the current cycle expects on the weekday (1 Sunday to 7 Saturday), as the
// time sheet counts them.
QByteArray cargaHoraria(const Sessao &, const QList<ValorTipado> &parametros)
{
    qint64 horario = 0;
    int dia = 0;
    for (const ValorTipado &p : parametros) {
        if (p.nome.compare(u"HORARIO", Qt::CaseInsensitive) == 0)
            horario = p.valor.toLongLong();
        else if (p.nome.compare(u"DIA_SEMANA", Qt::CaseInsensitive) == 0)
            dia = p.valor.toInt();
    }
    EscritorConjuntoDados e;
    e.adicionarCampo(QStringLiteral("NCARGA_HORARIA"), tdpExtended, 0);
    e.novaLinha();
    e.adicionarReal(double(ApuracaoPonto::cargaDoDia(FolhaPonto::trechosDoCicloAtual(horario), dia)) / 3600.0);
    return e.finalizar();
}

AreaCatalogo declararHorarios()
{
    AreaCatalogo a;
    const DireitosTabela horarios = DireitosTabela::unico(funcionarios, "LHORARIOSTRABALHO_ACESSAR");
    a.tabelas = {
        // The people registry names an employee's schedule.
        tabela("THORARIOS_TRABALHO", {texto("TDESCRICAO", 100), inteiro("NMINUTOS_TOLERANCIA")}, horarios),
        tabela("TCICLOS_HORARIOS",
               {dependente("NCHHORARIOS", "THORARIOS_TRABALHO"), texto("TDESCRICAO", 250), logico("LATUAL")}, horarios),
        // Times of day as fractions of a day; weekdays 1 Sunday to 7 Saturday.
        tabela("TEVENTOS_CICLOS_HORARIOS",
               {dependente("NCHCICLOS_HORARIOS", "TCICLOS_HORARIOS"), inteiro("NSEQUENCIA"),
                inteiro("NDIASEMANA_INICIO"), real("NHORARIO_INICIO"), inteiro("NDIASEMANA_TERMINO"),
                real("NHORARIO_TERMINO")},
               horarios),
    };
    a.classes = {{QStringLiteral("TBD_HorariosTrabalho"), QStringLiteral("THORARIOS_TRABALHO")},
                 {QStringLiteral("TBD_CiclosHorarios"), QStringLiteral("TCICLOS_HORARIOS")},
                 {QStringLiteral("TBD_EventosCiclosHorarios"), QStringLiteral("TEVENTOS_CICLOS_HORARIOS")}};
    const Direito ver = Direito::daTabela(Operacao::Ver);
    // The time sheet reads an employee's schedule.
    const Direito verOuPonto = ver | Direito::permissao(funcionarios, "LFUNC_ACESSAR");
    Consulta carga = comColunas(consulta("TBD_HorariosTrabalho.SQLObterCargaHoraria", "THORARIOS_TRABALHO", QString(),
                                         verOuPonto),
                                {real("NCARGA_HORARIA")});
    carga.responder = cargaHoraria;
    a.consultas = {
        cadastro("TBD_HorariosTrabalho", "THORARIOS_TRABALHO"),
        carga,
        consulta("TBD_HorariosTrabalho.SQLHorarioTrabalhoFuncionario", "TENTIDADES",
                 QStringLiteral("SELECT NCHHORARIO_TRABALHO FROM TENTIDADES WHERE CHAVE = :FUNCIONARIO"), verOuPonto),
        consulta("TBD_CiclosHorarios.SQLListaCiclosHorarios", "TCICLOS_HORARIOS",
                 QStringLiteral("SELECT {COLUNAS} FROM TCICLOS_HORARIOS WHERE NCHHORARIOS = :HORARIO ORDER BY CHAVE"),
                 ver),
        cicloAtual(),
        consulta("TBD_EventosCiclosHorarios.SQLListaEventosCiclosHorarios", "TEVENTOS_CICLOS_HORARIOS",
                 QStringLiteral("SELECT {COLUNAS} FROM TEVENTOS_CICLOS_HORARIOS WHERE NCHCICLOS_HORARIOS = :CICLO "
                                "ORDER BY NSEQUENCIA, CHAVE"),
                 ver),
        // The neighbour to swap with: the one before when SUBIR, else the
        // one after. The direction is read from SUBIR alone; the client's
        // OPERADOR is never part of the statement.
        consulta("TBD_EventosCiclosHorarios.SQLTrocarSequencia", "TEVENTOS_CICLOS_HORARIOS",
                 QStringLiteral("SELECT {COLUNAS} FROM TEVENTOS_CICLOS_HORARIOS WHERE NCHCICLOS_HORARIOS = :CICLO_HORARIO "
                                "AND ((COALESCE(:SUBIR, 0) = 1 AND NSEQUENCIA < :SEQUENCIA) "
                                "OR (COALESCE(:SUBIR, 0) = 0 AND NSEQUENCIA > :SEQUENCIA)) "
                                "ORDER BY CASE WHEN COALESCE(:SUBIR, 0) = 1 THEN -NSEQUENCIA ELSE NSEQUENCIA END, CHAVE "
                                "LIMIT 1"),
                 ver),
        consulta("TBD_EventosCiclosHorarios.SQLUltimoDiaSemanaCiclo", "TEVENTOS_CICLOS_HORARIOS",
                 QStringLiteral("SELECT NDIASEMANA_INICIO FROM TEVENTOS_CICLOS_HORARIOS WHERE NCHCICLOS_HORARIOS = :CICLO "
                                "ORDER BY NSEQUENCIA DESC, CHAVE DESC LIMIT 1"),
                 ver),
        comColunas(consulta("TBD_EventosCiclosHorarios.SQLultimaSequenciaEventoCiclo", "TEVENTOS_CICLOS_HORARIOS",
                            QStringLiteral("SELECT COALESCE(MAX(NSEQUENCIA), 0) AS NSEQUENCIA "
                                           "FROM TEVENTOS_CICLOS_HORARIOS WHERE NCHCICLOS_HORARIOS = :CICLO"),
                            ver),
                   {inteiro("NSEQUENCIA")}),
    };
    return a;
}

const AreaCatalogo::Registro registro("horarios", declararHorarios);

} // namespace
