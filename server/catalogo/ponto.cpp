/*
 * Declares the time clock's tables, classes, queries and server methods as one catalogue area and
 * implements those methods. A request reaches its function through the method table built at the
 * end; the function reads its arguments by position, then hands the computing to FolhaPonto, the
 * uploaded text to ImportacaoPonto or the rows to Gravacao. Rows written here in a loop share one
 * transaction that is confirmed as the last step, so an exception on the way keeps none of them.
 * The check on the marks and the closing method both ask FolhaPonto::periodoFechado, so they agree
 * on what a closed day is.
 */
#include "areacatalogo.h"
#include "sqlrelatorios.h"

#include "auditoria.h"
#include "autorizacao.h"
#include "bancodados.h"
#include "errorequisicao.h"
#include "folhaponto.h"
#include "gravacao.h"
#include "importacaoponto.h"

#include "conjuntodados.h"
#include "deltajson.h"
#include "untmetodosglobais.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <cmath>

// The employees' time clock: the marks, the closings of a period, the time
// clock's files that were uploaded, and the server methods of the time
// sheet. Whoever opens the employees keeps their time sheets; a mark of a
// closed period is never written again, and only the server closes one.

using namespace Declarar;
using SqlRelatorios::comColunas;

namespace {

const char *const funcionarios = "TPERMISSOES_FUNCIONARIOS";
const QString tabelaPontos = QStringLiteral("TPONTOS_FUNCIONARIOS");
// The longest period a sheet or the report is computed for.
constexpr qint64 diasMaximosPeriodo = 400;

// Every column passed here must be one of TPERMISSOES_FUNCIONARIOS; a right kept in another table
// needs Direito::permissao itself.
Direito permissao(const char *coluna)
{
    return Direito::permissao(funcionarios, coluna);
}

// Dates reach the checks as a QDate or as text, depending on where they come from. Of a text the
// first ten characters count, so "2024-03-05T08:00:00" gives 5 March 2024. A null or unreadable
// value gives an invalid QDate.
QDate dataIso(const QVariant &valor)
{
    return valor.typeId() == QMetaType::QDate ? valor.toDate() : QDate::fromString(valor.toString().left(10), Qt::ISODate);
}

// A mark's closing is the server's to write; the original marks come only
// from the time clock's files; no mark of a closed period is changed, and
// none is written or moved into one.
void conferirMarcacao(qint64 chave, const QVariantMap &valores)
{
    const QString fechamento = QStringLiteral("NCHFECHAMENTO_PONTO");
    // A write that leaves the column out, or sends it as null, passes here, because value() gives
    // a null QVariant for a missing name. A mark already tied to a closing is caught further down,
    // from its stored row.
    if (!valores.value(fechamento).isNull())
        throw ErroRequisicao(403, QStringLiteral("O fechamento do período de uma marcação é registrado pelo servidor."));
    // The comparison ignores blanks and case, so " o" is refused like "O". A write that does not
    // carry the type passes.
    if (valores.value(QStringLiteral("NTIPO_REGISTRO")).toString().trimmed().toUpper() == u"O")
        throw ErroRequisicao(403, QStringLiteral("Marcações originais vêm apenas do arquivo do relógio de ponto."));
    // Company, employee and day decide which closed period a mark falls in. A change may carry
    // just some of them, so the missing ones are filled in from the stored row before the last
    // check.
    QVariant empresa = valores.value(QStringLiteral("NCHEMPRESA"));
    QVariant funcionario = valores.value(QStringLiteral("NCHFUNCIONARIO"));
    QVariant dia = valores.value(QStringLiteral("DDATA_EFETIVA"));
    const ErroRequisicao fechado(409, QStringLiteral("Esta data corresponde a um período já fechado anteriormente "
                                                     "para este funcionário."));
    // A key of zero has no stored row to read, and then the values sent are all there is to judge.
    if (chave != 0) {
        QSqlQuery q = BancoDados::instancia().executar(
            QStringLiteral("SELECT NCHEMPRESA, NCHFUNCIONARIO, DDATA_EFETIVA, NCHFECHAMENTO_PONTO "
                           "FROM TPONTOS_FUNCIONARIOS WHERE CHAVE = :CHAVE"),
            {{QStringLiteral("CHAVE"), chave}});
        if (q.next()) {
            // The mark as stored is judged first, whatever the new values say. The closing key
            // alone is not enough: a mark can lie on a closed day without being tied to the
            // closing, and the second test finds it by its date.
            if (!q.value(3).isNull()
                || FolhaPonto::periodoFechado(q.value(0).toLongLong(), q.value(1).toLongLong(), dataIso(q.value(2)),
                                              dataIso(q.value(2))))
                throw fechado;
            // The test is contains() and not isNull(): a column sent as null is a change to null
            // and must not be replaced by the stored value.
            if (!valores.contains(QStringLiteral("NCHEMPRESA")))
                empresa = q.value(0);
            if (!valores.contains(QStringLiteral("NCHFUNCIONARIO")))
                funcionario = q.value(1);
            if (!valores.contains(QStringLiteral("DDATA_EFETIVA")))
                dia = q.value(2);
        }
    }
    // This judges the place the mark would have after the write. A mark of an open 3 March moved
    // to a closed 28 February passes the test of its stored row and is refused here.
    const QDate data = dataIso(dia);
    if (data.isValid() && FolhaPonto::periodoFechado(empresa.toLongLong(), funcionario.toLongLong(), data, data))
        throw fechado;
}

// The period of arguments `i` and `i` + 1.
QPair<QDate, QDate> periodo(const Chamada &c, int i)
{
    // Both dates are part of the period, so equal dates make a period of one day. The limit is on
    // the distance between them: 1 January 2024 to 4 February 2025 is 400 days and passes, one day
    // more is refused with a 400.
    const QDate inicio = c.data(i);
    const QDate fim = c.data(i + 1);
    if (fim < inicio || inicio.daysTo(fim) > diasMaximosPeriodo)
        throw ErroRequisicao(400, QStringLiteral("O período de %1 a %2 não é válido.")
                                      .arg(inicio.toString(u"dd/MM/yyyy"), fim.toString(u"dd/MM/yyyy")));
    return {inicio, fim};
}

// TdmServerFuncionarios/GetRegistrosPonto(employee, schedule, company,
// start, end): the days of the period and their totals.
QByteArray getRegistrosPonto(const Chamada &c)
{
    // The method is declared for whoever has a session, so the right to see the marks has to be
    // checked here.
    Autorizacao::exigir(c.sessao(), Esquema::instancia().tabelaExigida(tabelaPontos), Operacao::Ver);
    const auto [inicio, fim] = periodo(c, 3);
    // FolhaPonto::Periodo takes company, employee, schedule, while the request brings employee,
    // schedule, company. The three are keys of the same type, so the compiler would not notice a
    // swap.
    return FolhaPonto::registrosPonto({c.chave(2), c.chave(0), c.chave(1), inicio, fim});
}

// TdmServerFuncionarios/FecharPontoFuncionario(company, employee, start,
// end, overtime, missing time): closes the period with the hours the
// server computes (the client's figures are only what it showed), and ties
// the period's marks to the closing. False when a day of it is closed
// already.
QByteArray fecharPontoFuncionario(const Chamada &c)
{
    // Closing asks for the right to change marks, because clients hold no right to insert into
    // TFECHAMENTOS_PONTO.
    Autorizacao::exigir(c.sessao(), Esquema::instancia().tabelaExigida(tabelaPontos), Operacao::Alterar);
    const qint64 empresa = c.chave(0);
    const qint64 funcionario = c.chave(1);
    const auto [inicio, fim] = periodo(c, 2);
    // Both figures are read and dropped; the hours stored below come from FolhaPonto::apurar.
    c.real(4);
    c.real(5);
    BancoDados &banco = BancoDados::instancia();
    // The transaction has to be open before the lock below, since a row locked with FOR UPDATE is
    // held until the transaction ends. SQLite has no such clause, which is why it is left out
    // there.
    BancoDados::Transacao transacao;
    // Two closings of one employee wait for each other.
    if (!banco.ehSqlite())
        banco.executar(QStringLiteral("SELECT CHAVE FROM TENTIDADES WHERE CHAVE = :CHAVE FOR UPDATE"),
                       {{QStringLiteral("CHAVE"), funcionario}});
    // This test must come after the lock: a second request for the same employee gets here once
    // the first has ended. Returning false leaves nothing to confirm, as no row has been written
    // yet.
    if (FolhaPonto::periodoFechado(empresa, funcionario, inicio, fim))
        return MetodosServidor::resposta(false);
    // The schedule is looked up by the server from the employee, whereas GetRegistrosPonto
    // computes with the one the request names.
    const FolhaPonto::Periodo p{empresa, funcionario, FolhaPonto::horarioDoFuncionario(funcionario), inicio, fim};
    const ApuracaoPonto::Horas totais = FolhaPonto::apurar(p).totais;
    // The hour columns hold fractions of a day: 2 h 15 min is 8100 seconds, and 8100 / 86400 is
    // stored as 0.09375.
    const auto fracao = [](qint64 segundos) { return double(segundos) / 86400.0; };
    // The row must exist before the marks are updated, because its new key is what they are tied
    // to. Overtime worked in the break is added to the other overtime in one column.
    const qint64 fechamento = Gravacao::inserirLinha(
        Esquema::instancia().tabelaExigida(u"TFECHAMENTOS_PONTO"),
        {{QStringLiteral("NCHEMPRESA"), empresa},
         {QStringLiteral("NCHFUNCIONARIO"), funcionario},
         {QStringLiteral("DDATA_INICIO"), inicio},
         {QStringLiteral("DDATA_FIM"), fim},
         {QStringLiteral("DDATA_HORA_FECHAMENTO"), QDateTime::currentDateTime()},
         {QStringLiteral("NCHUSUARIO"), c.sessao().usuario},
         {QStringLiteral("NHORAS_EXTRAS"), fracao(totais.extras + totais.extrasIntervalo)},
         {QStringLiteral("NHORAS_FALTANTES"), fracao(totais.faltantes)},
         {QStringLiteral("NHORAS_BANCO"), fracao(totais.banco)}});
    // A mark without a company counts as one of the company being closed; a mark of another
    // company stays open. With company 3, a null becomes 3 and matches, while 5 does not. The
    // statement goes straight to the database, since conferirMarcacao refuses any write that
    // brings a closing key.
    banco.executar(QStringLiteral("UPDATE TPONTOS_FUNCIONARIOS SET NCHFECHAMENTO_PONTO = :FECHAMENTO "
                                  "WHERE NCHFUNCIONARIO = :FUNCIONARIO AND DDATA_EFETIVA >= :INICIO "
                                  "AND DDATA_EFETIVA <= :FIM AND COALESCE(NCHEMPRESA, :EMPRESA) = :EMPRESA"),
                   {{QStringLiteral("FECHAMENTO"), fechamento},
                    {QStringLiteral("FUNCIONARIO"), funcionario},
                    {QStringLiteral("EMPRESA"), empresa},
                    {QStringLiteral("INICIO"), inicio.toString(Qt::ISODate)},
                    {QStringLiteral("FIM"), fim.toString(Qt::ISODate)}});
    // inserirLinha is given no session, so the audit entry naming who closed the period is written
    // here. The bank of hours goes in as the text ObterQtdHoras makes of it.
    Auditoria::registrar(c.sessao(), {laInsercao, c.sessao().endereco, QStringLiteral("TFECHAMENTOS_PONTO"), fechamento,
                                      QStringLiteral("Fechamento do ponto de %1 a %2")
                                          .arg(inicio.toString(u"dd/MM/yyyy"), fim.toString(u"dd/MM/yyyy")),
                                      {},
                                      {{QStringLiteral("NCHFUNCIONARIO"), QString::number(funcionario)},
                                       {QStringLiteral("NHORAS_BANCO"), ObterQtdHoras(false, fracao(totais.banco))}}});
    transacao.confirmar();
    return MetodosServidor::resposta(true);
}

// The days of a JSON array of date serials (whole days since 1899-12-30).
QList<QDate> diasDeSeriais(const QString &texto)
{
    // Text that is not JSON gives a null document, which is not an array either, so both cases end
    // in the same 400. An empty array is accepted and gives an empty list.
    const QJsonDocument documento = QJsonDocument::fromJson(texto.toUtf8());
    const ErroRequisicao invalida(400, QStringLiteral("As datas das faltas devem ser uma lista de números de dias."));
    if (!documento.isArray())
        throw invalida;
    QList<QDate> dias;
    for (const QJsonValue &v : documento.array()) {
        // 45292 is 1 January 2024; 45292.5 is refused for its fraction, and "45292" in quotes
        // because it is not a number.
        const double serial = v.toDouble(-1);
        // From 1900 to 2199.
        if (!v.isDouble() || serial < 2 || serial > 109574 || serial != std::floor(serial))
            throw invalida;
        // A day sent twice is kept once, otherwise the employee would get two absences for it.
        const QDate dia = SerialParaDataHora(serial).date();
        if (!dias.contains(dia))
            dias.append(dia);
    }
    return dias;
}

// TdmServerFuncionarios/LancarFaltaFuncionario(company, employee, reason,
// [date serials]): one absence of the reason for each day, in one
// transaction. False when no day came.
QByteArray lancarFaltaFuncionario(const Chamada &c)
{
    const qint64 empresa = c.chave(0);
    const qint64 funcionario = c.chave(1);
    const qint64 motivo = c.chave(2);
    // The list is checked as a whole before the transaction opens, so one bad serial refuses the
    // request before anything is written.
    const QList<QDate> dias = diasDeSeriais(c.texto(3));
    if (dias.isEmpty())
        return MetodosServidor::resposta(false);
    BancoDados::Transacao transacao;
    for (const QDate &dia : dias) {
        const QVariant d(dia);
        // First and last day are the same date, so three days in a row become three absences of
        // one day each, not one absence of three days.
        Gravacao::inserirNaTransacao(c.sessao(),
                                     Delta{QStringLiteral("TBD_FaltasFuncionarios"),
                                           {{QStringLiteral("NCHFUNCIONARIO"), tdpInteger, 0, qlonglong(funcionario), false},
                                            {QStringLiteral("NCHMOTIVO_FALTA"), tdpInteger, 0, qlonglong(motivo), false},
                                            {QStringLiteral("NCHEMPRESA"), tdpInteger, 0, qlonglong(empresa), false},
                                            {QStringLiteral("DDATAFALTA_INICIAL"), tdpDate, 0, d, false},
                                            {QStringLiteral("DDATAFALTA_FINAL"), tdpDate, 0, d, false}}});
    }
    transacao.confirmar();
    return MetodosServidor::resposta(true);
}

// TdmServerFuncionarios/InserirRegistrosPonto(JSON dataset of marks): every
// row a new mark, all or none.
QByteArray inserirRegistrosPonto(const Chamada &c)
{
    QString erro;
    const std::optional<ConjuntoDados> conjunto = ConjuntoDados::ler(c.json(0), &erro);
    if (!conjunto)
        throw ErroRequisicao(400, erro);
    // A dataset that can be read but has no rows answers false; one that cannot be read is a 400
    // with the reader's own message.
    if (conjunto->linhas.isEmpty())
        return MetodosServidor::resposta(false);
    BancoDados::Transacao transacao;
    for (const QVariantList &linha : conjunto->linhas) {
        Delta delta{QStringLiteral("TBD_RegistroPonto"), {}};
        // Nulls are left out of the delta, so those columns are not written at all. A row shorter
        // than the field list is treated the same way, as value() gives a null past its end.
        for (int i = 0; i < conjunto->campos.size(); ++i) {
            const CampoConjuntoDados &campo = conjunto->campos[i];
            // A new mark takes a new key.
            if (campo.nome != u"CHAVE" && !linha.value(i).isNull())
                delta.campos.append({campo.nome, campo.tipo, campo.tamanho, linha.value(i), false});
        }
        // The class leads to TPONTOS_FUNCIONARIOS, whose writes conferirMarcacao checks. A row it
        // refuses throws before the transaction is confirmed, and the rows before it are dropped
        // too.
        Gravacao::inserirNaTransacao(c.sessao(), delta);
    }
    transacao.confirmar();
    return MetodosServidor::resposta(true);
}

// TdmServerFuncionarios/ImportarArquivoPortaria1510(company, start, end,
// file name, {"ARQUIVO": text}).
QByteArray importarArquivoPortaria1510(const Chamada &c)
{
    const auto [inicio, fim] = periodo(c, 1);
    const QJsonDocument documento = QJsonDocument::fromJson(c.texto(4).toUtf8());
    // For broken JSON object() is empty and the member undefined, so nothing fails before the test
    // below answers with a 400.
    const QJsonValue arquivo = documento.object().value(QStringLiteral("ARQUIVO"));
    if (!documento.isObject() || !arquivo.isString())
        throw ErroRequisicao(400, QStringLiteral("O texto do arquivo não foi enviado."));
    ImportacaoPonto::importar(c.sessao(), c.chave(0), inicio, fim, c.texto(3), arquivo.toString());
    return MetodosServidor::resposta(true);
}

// TdmServerFuncionarios/RelatorioTotaisHorasTrabalhadas(company, start,
// end): a JSON dataset, one row per employee.
QByteArray relatorioTotaisHorasTrabalhadas(const Chamada &c)
{
    const auto [inicio, fim] = periodo(c, 1);
    return FolhaPonto::totaisHorasTrabalhadas(c.chave(0), inicio, fim);
}

AreaCatalogo declararPonto()
{
    AreaCatalogo a;
    const Direito ponto = permissao("LFUNC_ACESSAR");
    const Direito ninguem = Direito::ninguem();
    // The four rights are, in order, to see, insert, change and delete. Marks therefore cannot be
    // deleted by anyone through the catalogue.
    Tabela marcacoes = tabela("TPONTOS_FUNCIONARIOS",
                              {referencia("NCHUSUARIO", "TUSUARIOS"), referencia("NCHFUNCIONARIO", "TENTIDADES"),
                               dataHora("DDATAHORAPONTO"), referencia("NCHFECHAMENTO_PONTO", "TFECHAMENTOS_PONTO"),
                               logico("LDESCONSIDERADO"), foraDoPadrao(texto("NTIPO_REGISTRO", 1)),
                               data("DDATA_EFETIVA"), texto("TMOTIVO", 100), referencia("NCHEMPRESA", "TEMPRESAS"),
                               // The sequence number (NSR) of a mark read from a time clock's file.
                               inteiro("NNSR")},
                              {ponto, ponto, ponto, ninguem});
    // Without this hook the rules on closings, original marks and closed periods would not apply
    // to writes of the table.
    marcacoes.conferirGravacao = conferirMarcacao;
    // The first index matches how the closing finds its marks, by employee and range of days.
    marcacoes.indices = {QStringLiteral("NCHFUNCIONARIO, DDATA_EFETIVA"), QStringLiteral("NCHEMPRESA, DDATA_EFETIVA"),
                         QStringLiteral("NCHEMPRESA, NNSR")};
    // Clients may just read closings; rows come from FecharPontoFuncionario, which inserts them
    // without asking for these rights.
    Tabela fechamentos = tabela("TFECHAMENTOS_PONTO",
                                {referencia("NCHEMPRESA", "TEMPRESAS"), referencia("NCHFUNCIONARIO", "TENTIDADES"),
                                 data("DDATA_INICIO"), data("DDATA_FIM"), dataHora("DDATA_HORA_FECHAMENTO"),
                                 referencia("NCHUSUARIO", "TUSUARIOS"),
                                 // Fractions of a day.
                                 real("NHORAS_EXTRAS"), real("NHORAS_FALTANTES"), real("NHORAS_BANCO")},
                                {ponto, ninguem, ninguem, ninguem});
    fechamentos.indices = {QStringLiteral("NCHFUNCIONARIO, DDATA_FIM")};
    a.tabelas = {
        fechamentos,
        marcacoes,
        tabela("TARQUIVOS_PORTARIA1510",
               {texto("TDESCRICAO", 255), memo("MARQUIVO"), data("DDATA_INICIAL"), data("DDATA_FINAL"),
                dataHora("DDATA_HORA_IMPORTACAO"), referencia("NCHUSUARIO_IMPORTACAO", "TUSUARIOS")},
               {permissao("LIMPORT_PONTO_ACESSAR"), permissao("LIMPORT_PONTO_CADASTRAR"), ninguem,
                permissao("LIMPORT_PONTO_EXCLUIR")}),
    };
    a.classes = {{QStringLiteral("TBD_RegistroPonto"), tabelaPontos},
                 {QStringLiteral("TBD_FechamentosPonto"), QStringLiteral("TFECHAMENTOS_PONTO")},
                 {QStringLiteral("TBD_ArquivosPortaria1510"), QStringLiteral("TARQUIVOS_PORTARIA1510")}};
    // NQUANTIDADE is declared by hand because it is a result of the query and not a column of the
    // table. In the trip sheet query a null trip period sorts as 3, and the key breaks the last
    // tie, so the single row returned is the same each time.
    a.consultas = {
        comColunas(consulta("TBD_RegistroPonto.SQlPeriodoFechado", "TFECHAMENTOS_PONTO", FolhaPonto::sqlPeriodoFechado,
                            ponto),
                   {inteiro("NQUANTIDADE")}),
        cadastro("TBD_ArquivosPortaria1510", "TARQUIVOS_PORTARIA1510"),
        // The driver's times on the trip sheets of the day: the first
        // shift's row when the employee drove in more than one, of the
        // company EMPRESA when it arrives.
        consulta("TBD_VeiculosMotoristasPlanilhaViagem.SQLGetMarcacoesPontoPlanilha",
                 "TVEICULOS_MOTORISTAS_PLANILHA_VIAGEM",
                 QStringLiteral("SELECT V.NHORA_ENTRADA_REAL, V.NHORA_SAIDA_INTERVALO, V.NHORA_VOLTA_INTERVALO, "
                                "V.NHORA_SAIDA_REAL FROM TVEICULOS_MOTORISTAS_PLANILHA_VIAGEM V "
                                "JOIN TPLANILHAS_VIAGENS P ON P.CHAVE = V.NCHPLANILHA_VIAGEM "
                                "WHERE V.NCHFUNCIONARIO = :FUNCIONARIO AND P.DDATA_PLANILHA = :DATA "
                                "AND P.NCHEMPRESA = COALESCE(:EMPRESA, P.NCHEMPRESA) "
                                "ORDER BY COALESCE(P.NTIPO_PERIODO_VIAGEM, 3), V.NHORA_ENTRADA_REAL, V.CHAVE LIMIT 1"),
                 ponto),
    };
    // A session is enough to call four of the methods. The sheet and the closing then check the
    // marks table's right in their bodies, and the two that insert pass the session on with each
    // row. The other two methods check no right in their bodies and depend on the one declared
    // here.
    const Direito sessao = Direito::sessao();
    const char *const classe = "TdmServerFuncionarios";
    using MetodosServidor::Get;
    using MetodosServidor::Post;
    a.metodos = {
        metodo(classe, "GetRegistrosPonto", Get, getRegistrosPonto, sessao),
        metodo(classe, "FecharPontoFuncionario", Get | Post, fecharPontoFuncionario, sessao),
        metodo(classe, "LancarFaltaFuncionario", Post, lancarFaltaFuncionario, sessao),
        metodo(classe, "InserirRegistrosPonto", Post, inserirRegistrosPonto, sessao),
        metodo(classe, "ImportarArquivoPortaria1510", Post, importarArquivoPortaria1510,
               permissao("LIMPORT_PONTO_CADASTRAR")),
        metodo(classe, "RelatorioTotaisHorasTrabalhadas", Get, relatorioTotaisHorasTrabalhadas,
               permissao("LREL_HORAS_TRABALHADAS")),
    };
    return a;
}

// Building this static object registers the area, so nothing has to call declararPonto by name.
const AreaCatalogo::Registro registro("ponto", declararPonto);

} // namespace
