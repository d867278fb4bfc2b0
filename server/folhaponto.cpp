/*
 * Builds an employee's time sheet: it reads the marks, the absences, the stretches of the work
 * schedule and the rules from the database, has ApuracaoPonto::apurar work out the hours, and
 * writes the result as datasets. FolhaPonto::apurar is the centre of it: registrosPonto calls it
 * for one employee, totaisHorasTrabalhadas once for each employee listed. Worked hours are counted
 * in seconds; stored times and balances, and the numeric totals sent, are fractions of a day, so
 * values are converted on the way in and out.
 */
#include "folhaponto.h"

#include "bancodados.h"

#include "escritorconjuntodados.h"
#include "untmetodosglobais.h"
#include "unttiposfuncionario.h"

#include <QSqlQuery>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace FolhaPonto {

namespace {

using namespace ApuracaoPonto;

constexpr double segundosDia = 86400.0;

QString iso(const QDate &data)
{
    return data.toString(Qt::ISODate);
}

// The names must match the placeholders of the queries in marcacoes, faltas and
// saldoBancoAnterior, which share this map.
QVariantMap valoresPeriodo(const Periodo &p)
{
    return {{QStringLiteral("EMPRESA"), p.empresa},
            {QStringLiteral("FUNCIONARIO"), p.funcionario},
            {QStringLiteral("INICIO"), iso(p.inicio)},
            {QStringLiteral("FIM"), iso(p.fim)}};
}

QList<Marcacao> marcacoes(const Periodo &p)
{
    // Marks are chosen by their effective day, not by their instant, so a mark after midnight can
    // belong to the shift of the day before. A mark without a company counts for the company asked
    // about. The query sets no order, so nothing may rely on the order of the list.
    QSqlQuery q = BancoDados::instancia().executar(
        QStringLiteral("SELECT CHAVE, DDATAHORAPONTO, DDATA_EFETIVA, NTIPO_REGISTRO, LDESCONSIDERADO "
                       "FROM TPONTOS_FUNCIONARIOS WHERE NCHFUNCIONARIO = :FUNCIONARIO "
                       "AND DDATA_EFETIVA >= :INICIO AND DDATA_EFETIVA <= :FIM "
                       "AND COALESCE(NCHEMPRESA, :EMPRESA) = :EMPRESA"),
        valoresPeriodo(p));
    QList<Marcacao> lista;
    while (q.next()) {
        const QDateTime lido = BancoDados::doBanco(q.value(1), TipoColuna::DataHora).toDateTime();
        // A mark whose time cannot be read is left out, as no hours can be counted from it.
        if (!lido.isValid())
            continue;
        Marcacao m;
        m.chave = q.value(0).toLongLong();
        // The clock reading is labelled UTC, not converted to it. Differences between marks then
        // ignore daylight-saving changes: 22:00 to 06:00 is always eight hours.
        m.instante = QDateTime(lido.date(), lido.time(), Qt::UTC);
        m.dia = BancoDados::doBanco(q.value(2), TipoColuna::Data).toDate();
        const QString tipo = q.value(3).toString().trimmed();
        // A mark without a kind counts as 'O'; otherwise its first letter decides, in upper case.
        m.tipo = tipo.isEmpty() ? QLatin1Char('O') : tipo.at(0).toUpper();
        // Ignored marks stay in the list with this flag, because the sheet still shows them,
        // marked D.
        m.desconsiderada = q.value(4).toInt() != 0;
        lista.append(m);
    }
    return lista;
}

// Turns a time stored as a fraction of a day into its minute. Rounding matters: 08:30 kept as
// 0.3541666 gives 509.9999, which must become 510 and not 509.
int minutoDoDia(const QVariant &fracao)
{
    return int(std::lround(fracao.toDouble() * 1440));
}

// The latest launched absence of a day comes first.
QList<Falta> faltas(const Periodo &p)
{
    // Takes every absence that overlaps the period, not only those that begin in it: one from 28
    // January to 3 February counts in both months. The LEFT JOIN keeps an absence that has no
    // reason record, and the general description stands in when the one for the time sheet is
    // empty.
    QSqlQuery q = BancoDados::instancia().executar(
        QStringLiteral("SELECT F.DDATAFALTA_INICIAL, F.DDATAFALTA_FINAL, "
                       "COALESCE(NULLIF(M.TDESCRICAO_PONTO, ''), M.TDESCRICAO), M.NTIPOFALTA, M.LFOLGA "
                       "FROM TFALTAS_FUNCIONARIOS F LEFT JOIN TMOTIVOS_FALTA M ON M.CHAVE = F.NCHMOTIVO_FALTA "
                       "WHERE F.NCHFUNCIONARIO = :FUNCIONARIO AND COALESCE(F.NCHEMPRESA, :EMPRESA) = :EMPRESA "
                       "AND F.DDATAFALTA_INICIAL <= :FIM AND COALESCE(F.DDATAFALTA_FINAL, F.DDATAFALTA_INICIAL) >= :INICIO "
                       "ORDER BY F.CHAVE DESC"),
        valoresPeriodo(p));
    QList<Falta> lista;
    while (q.next()) {
        Falta f;
        f.inicio = BancoDados::doBanco(q.value(0), TipoColuna::Data).toDate();
        // Without a final date the absence lasts its first day only, as the COALESCE of the query
        // also takes it.
        f.fim = q.value(1).isNull() ? f.inicio : BancoDados::doBanco(q.value(1), TipoColuna::Data).toDate();
        f.texto = q.value(2).toString();
        f.justificada = q.value(3).toInt() == ttfJustificada;
        f.folga = q.value(4).toInt() != 0;
        lista.append(f);
    }
    return lista;
}

Regras regras(const Periodo &p)
{
    BancoDados &banco = BancoDados::instancia();
    Regras r;
    QSqlQuery h = banco.executar(QStringLiteral("SELECT COALESCE(NMINUTOS_TOLERANCIA, 0) FROM THORARIOS_TRABALHO "
                                                "WHERE CHAVE = :HORARIO"),
                                 {{QStringLiteral("HORARIO"), p.horario}});
    // Without a schedule record the tolerance keeps the default of Regras, and a negative one
    // counts as zero. The settings below keep their defaults likewise when the company has no row.
    if (h.next())
        r.toleranciaMinutos = std::max(0, h.value(0).toInt());
    QSqlQuery c = banco.executar(QStringLiteral("SELECT COALESCE(NHORA_NOTURNA_EQUIVALENTE, 0), "
                                                "COALESCE(LCONTROLAR_HORAEXTRA_INTERVALO, 0) "
                                                "FROM TCONFIGURACOES_FUNCIONARIOS WHERE NCHEMPRESA = :EMPRESA"),
                                 {{QStringLiteral("EMPRESA"), p.empresa}});
    if (c.next()) {
        r.minutosHoraNoturna = c.value(0).toInt();
        r.controlarExtraIntervalo = c.value(1).toInt() != 0;
    }
    r.hoje = QDate::currentDate();
    return r;
}

// Eight hours, 28800 seconds, become 0.3333 of a day.
double fracao(qint64 segundos)
{
    return double(segundos) / segundosDia;
}

QString horas(qint64 segundos)
{
    return ObterQtdHoras(false, fracao(segundos));
}

QString textoMarcacao(const Marcacao &m, const QDate &dia)
{
    // A mark of another calendar day (a shift across midnight) says so.
    const QString formato = m.instante.date() == dia ? QStringLiteral("HH:mm") : QStringLiteral("dd/MM HH:mm");
    // Gives "08:00 (O)", or "02/03 00:15 (O)" for a mark of another calendar day. D takes the
    // place of the kind when the mark is ignored.
    return QStringLiteral("%1 (%2)").arg(m.instante.toString(formato), m.desconsiderada ? QChar('D') : m.tipo);
}

// Lists d.marcacoes, whereas the pair columns in dias are filled from d.validas, so the two need
// not show the same marks.
QString textoMarcacoes(const Dia &d)
{
    QStringList partes;
    for (const Marcacao &m : d.marcacoes)
        partes.append(textoMarcacao(m, d.data));
    if (!d.motivoFalta.trimmed().isEmpty())
        partes.append(d.motivoFalta);
    return partes.join(u' ');
}

QString textoDia(const QDate &data)
{
    return data.toString(QStringLiteral("dd/MM/yyyy")) + u' '
           + QString::fromUtf8(DescricaoDiaSemana[diaSemana(data)]).toLower();
}

// Writes one row a day. Values are matched to fields by position alone, so each change to the
// fields needs the same change, in the same place, to the values below.
QByteArray dias(const Folha &folha)
{
    EscritorConjuntoDados e;
    e.adicionarCampo(QStringLiteral("TDIASEMANA"), tdpString, 30);
    e.adicionarCampo(QStringLiteral("TMARCACOES"), tdpString, 1000);
    // The number of columns depends on the sheet: with maximoPares 2 there are E1, S1, E2 and S2,
    // each a time followed by the key of its mark, eight columns in all.
    for (int n = 1; n <= folha.maximoPares; ++n) {
        for (const char *tipo : {"E", "S"}) {
            e.adicionarCampo(QStringLiteral("DDATAHORAPONTO_%1%2").arg(QLatin1String(tipo)).arg(n), tdpDateTime, 0);
            e.adicionarCampo(QStringLiteral("CHAVE_MARCACAO_%1%2").arg(QLatin1String(tipo)).arg(n), tdpInteger, 0);
        }
    }
    for (const char *campo : {"THORAS_NORMAIS", "THORAS_FALTAS", "THORAS_EXTRAS", "THORAS_EXTRAS_INTERVALO",
                              "THORAS_NOTURNAS", "THORAS_TOTAL", "THORAS_BANCO"})
        e.adicionarCampo(QLatin1String(campo), tdpString, 10);
    e.adicionarCampo(QStringLiteral("DDATA_EFETIVA"), tdpDate, 0);
    e.adicionarCampo(QStringLiteral("TMOTIVO_FALTA"), tdpString, 100);

    for (const Dia &d : folha.dias) {
        e.novaLinha();
        e.adicionarValor(textoDia(d.data));
        e.adicionarValor(textoMarcacoes(d));
        // Valid marks fill the columns alternately: the first goes to E1, the second to S1, the
        // third to E2. A day with three marks under two pairs leaves S2 null, both time and key,
        // so that the later fields keep their place.
        for (int i = 0; i < folha.maximoPares * 2; ++i) {
            if (i < d.validas.size()) {
                const Marcacao &m = d.validas[i];
                // Drops the UTC label given in marcacoes and passes on the same clock reading.
                e.adicionarValor(QDateTime(m.instante.date(), m.instante.time()));
                e.adicionarInteiro(m.chave);
            } else {
                e.adicionarNulo();
                e.adicionarNulo();
            }
        }
        const Horas &h = d.horas;
        for (qint64 valor : {h.normais, h.faltantes, h.extras, h.extrasIntervalo, h.noturnas, h.trabalhadas, h.banco})
            e.adicionarValor(horas(valor));
        e.adicionarValor(d.data);
        e.adicionarValor(d.motivoFalta);
    }
    return e.finalizar();
}

// Writes a single row with the totals as numbers, fractions of a day, where dias writes them as
// text. The order of the values follows that of nomes, with the earlier balance as
// SALDOBANCOHORAS.
QByteArray totais(const Folha &folha, qint64 saldoAnterior)
{
    EscritorConjuntoDados e;
    e.adicionarCampo(QStringLiteral("QTDMAXIMACICLOS"), tdpInteger, 0);
    const char *const nomes[] = {"QTDHORASNORMAIS",     "QTDHORASFALTANTES",          "QTDHORASEXTRAS",
                                 "QTDHORASEXTRASINTERVALO", "QTDHORASNOTURNAS",      "QTDHORASNOTURNASADICIONAIS",
                                 "QTDHORASTRABALHADAS", "QTDHORASBANCO",              "SALDOBANCOHORAS",
                                 "CARGAHORARIATOTAL"};
    for (const char *nome : nomes)
        e.adicionarCampo(QLatin1String(nome), tdpExtended, 0);
    const Horas &t = folha.totais;
    e.novaLinha();
    e.adicionarInteiro(folha.maximoPares);
    for (qint64 valor : {t.normais, t.faltantes, t.extras, t.extrasIntervalo, t.noturnas, t.noturnasAdicionais,
                         t.trabalhadas, t.banco, saldoAnterior, t.carga})
        e.adicionarReal(fracao(valor));
    return e.finalizar();
}

} // namespace

// Reads the stretches of the schedule's current cycle only; without one the list is empty. CHAVE
// settles the order of equal sequence numbers.
QList<Trecho> trechosDoCicloAtual(qint64 horario)
{
    QSqlQuery q = BancoDados::instancia().executar(
        QStringLiteral("SELECT E.NDIASEMANA_INICIO, E.NHORARIO_INICIO, E.NDIASEMANA_TERMINO, E.NHORARIO_TERMINO "
                       "FROM TEVENTOS_CICLOS_HORARIOS E JOIN TCICLOS_HORARIOS C ON C.CHAVE = E.NCHCICLOS_HORARIOS "
                       "WHERE C.NCHHORARIOS = :HORARIO AND C.LATUAL = 1 ORDER BY E.NSEQUENCIA, E.CHAVE"),
        {{QStringLiteral("HORARIO"), horario}});
    QList<Trecho> trechos;
    while (q.next())
        trechos.append({q.value(0).toInt(), minutoDoDia(q.value(1)), q.value(2).toInt(), minutoDoDia(q.value(3))});
    return trechos;
}

// Answers 0 both for an unknown employee and for one without a schedule.
qint64 horarioDoFuncionario(qint64 funcionario)
{
    QSqlQuery q = BancoDados::instancia().executar(
        QStringLiteral("SELECT COALESCE(NCHHORARIO_TRABALHO, 0) FROM TENTIDADES WHERE CHAVE = :FUNCIONARIO"),
        {{QStringLiteral("FUNCIONARIO"), funcionario}});
    return q.next() ? q.value(0).toLongLong() : 0;
}

// Counts the closings that overlap a range, with both ends included: one of 1 to 31 March meets a
// range that starts on 31 March. Its placeholders are DATA_INICIO and DATA_FIM, not the names
// valoresPeriodo gives.
const QString sqlPeriodoFechado = QStringLiteral(
    "SELECT COUNT(*) AS NQUANTIDADE FROM TFECHAMENTOS_PONTO WHERE NCHFUNCIONARIO = :FUNCIONARIO "
    "AND NCHEMPRESA = :EMPRESA AND DDATA_INICIO <= :DATA_FIM AND DDATA_FIM >= :DATA_INICIO");

bool periodoFechado(qint64 empresa, qint64 funcionario, const QDate &inicio, const QDate &fim)
{
    QSqlQuery q = BancoDados::instancia().executar(sqlPeriodoFechado, {{QStringLiteral("FUNCIONARIO"), funcionario},
                                                                        {QStringLiteral("EMPRESA"), empresa},
                                                                        {QStringLiteral("DATA_INICIO"), iso(inicio)},
                                                                        {QStringLiteral("DATA_FIM"), iso(fim)}});
    return q.next() && q.value(0).toLongLong() > 0;
}

// Runs five queries on each call and keeps nothing between calls. The caller sets periodo.horario,
// which decides both the stretches and the tolerance.
Folha apurar(const Periodo &periodo)
{
    return ApuracaoPonto::apurar(periodo.inicio, periodo.fim, marcacoes(periodo), trechosDoCicloAtual(periodo.horario),
                                 faltas(periodo), regras(periodo));
}

// Adds up the hour bank of the closings that ended before the period starts; one that reaches into
// it is left out. The sum is a fraction of a day, rounded to whole seconds: 0.0625 gives 5400.
// Without closings it is 0.
qint64 saldoBancoAnterior(const Periodo &periodo)
{
    QSqlQuery q = BancoDados::instancia().executar(
        QStringLiteral("SELECT COALESCE(SUM(NHORAS_BANCO), 0) FROM TFECHAMENTOS_PONTO "
                       "WHERE NCHFUNCIONARIO = :FUNCIONARIO AND NCHEMPRESA = :EMPRESA AND DDATA_FIM < :INICIO"),
        valoresPeriodo(periodo));
    return q.next() ? std::llround(q.value(0).toDouble() * segundosDia) : 0;
}

QByteArray registrosPonto(const Periodo &periodo)
{
    // Both datasets come from one calculation, so the days and the totals agree. The answer is an
    // array with the days first.
    const Folha folha = apurar(periodo);
    return '[' + dias(folha) + ',' + totais(folha, saldoBancoAnterior(periodo)) + ']';
}

QByteArray totaisHorasTrabalhadas(qint64 empresa, const QDate &inicio, const QDate &fim)
{
    // Lists the employees with at least one mark of this company in the period that is not
    // ignored; one who has only absences does not appear.
    QSqlQuery q = BancoDados::instancia().executar(
        QStringLiteral("SELECT E.CHAVE, E.TDESCRICAO, COALESCE(E.NCHHORARIO_TRABALHO, 0) FROM TENTIDADES E "
                       "WHERE EXISTS (SELECT 1 FROM TPONTOS_FUNCIONARIOS P WHERE P.NCHEMPRESA = :EMPRESA "
                       "AND P.DDATA_EFETIVA >= :INICIO AND P.DDATA_EFETIVA <= :FIM AND P.NCHFUNCIONARIO = E.CHAVE "
                       "AND COALESCE(P.LDESCONSIDERADO, 0) = 0) ORDER BY E.TDESCRICAO, E.CHAVE"),
        {{QStringLiteral("EMPRESA"), empresa}, {QStringLiteral("INICIO"), iso(inicio)}, {QStringLiteral("FIM"), iso(fim)}});
    EscritorConjuntoDados e;
    e.adicionarCampo(QStringLiteral("COD_FUNCIONARIO"), tdpInteger, 0);
    e.adicionarCampo(QStringLiteral("FUNCIONARIO"), tdpString, 100);
    for (const char *campo : {"HORAS_NORMAIS", "HORAS_FALTANTES", "HORAS_EXTRAS", "HORAS_NOTURNAS", "TOTAL_HORAS",
                              "HORAS_EXTRAS_INTERVALO", "HORAS_BANCO"})
        e.adicionarCampo(QLatin1String(campo), tdpString, 10);
    struct Funcionario
    {
        qint64 chave;
        QString nome;
        qint64 horario;
    };
    QList<Funcionario> funcionarios;
    // The list is read to its end first, so this query is not still being stepped through while
    // apurar runs its own for each employee.
    while (q.next())
        funcionarios.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toLongLong()});
    for (const Funcionario &f : std::as_const(funcionarios)) {
        const Horas t = apurar({empresa, f.chave, f.horario, inicio, fim}).totais;
        e.novaLinha();
        e.adicionarInteiro(f.chave);
        e.adicionarValor(f.nome);
        // The order is that of the fields above and differs from dias: the worked total comes
        // before the extra hours of the interval.
        for (qint64 valor : {t.normais, t.faltantes, t.extras, t.noturnas, t.trabalhadas, t.extrasIntervalo, t.banco})
            e.adicionarValor(horas(valor));
    }
    return e.finalizar();
}

} // namespace FolhaPonto
