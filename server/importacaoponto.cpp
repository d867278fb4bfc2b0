/*
 * Reads the clock marks out of a time-clock file's text and inserts those that belong to a known
 * employee. The text is parsed first; then, in one transaction, each mark is matched to an
 * employee by PIS and skipped if it falls outside the dates, is already stored or lies in a closed
 * period. Skipped marks raise no error, and the count of inserted ones is returned. One audit
 * entry covers the whole import.
 */
#include "importacaoponto.h"

#include "auditoria.h"
#include "bancodados.h"
#include "errorequisicao.h"
#include "folhaponto.h"
#include "gravacao.h"

#include <QHash>
#include <QSqlQuery>

namespace ImportacaoPonto {

namespace {

// A PIS compared by its number: the file writes 12 digits, people are
// registered with 11 and often with dots and a dash.
QString numeroPis(const QString &texto)
{
    // Both the file's PIS and the registered one pass through here, so they meet in one form:
    // "012345678901" and "123.45678.90-1" both give "12345678901".
    QString digitos;
    for (const QChar c : texto) {
        if (c.isDigit())
            digitos.append(c);
    }
    // Stops before the last digit, so "000" gives "0". With no digits the bound is -1, which works
    // because qsizetype is signed, and the result is empty.
    qsizetype zeros = 0;
    while (zeros < digitos.size() - 1 && digitos.at(zeros) == u'0')
        ++zeros;
    return digitos.mid(zeros);
}

// Accepts ASCII digits only, while QChar::isDigit also takes those of other scripts. An empty text
// is refused.
bool soDigitos(QStringView texto)
{
    for (const QChar c : texto) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return !texto.isEmpty();
}

// The employees by the number of their PIS.
QHash<QString, qint64> funcionariosPorPis()
{
    // The descending order settles a shared PIS: insert replaces the earlier entry, so of keys 9
    // and 4 the employee with key 4 remains.
    QSqlQuery q = BancoDados::instancia().executar(
        QStringLiteral("SELECT E.CHAVE, E.TNUMERO_PIS FROM TENTIDADES E WHERE COALESCE(E.TNUMERO_PIS, '') <> '' "
                       "AND EXISTS (SELECT 1 FROM TRELACOESENTIDADES R WHERE R.NCHENTIDADE = E.CHAVE "
                       "AND R.NTIPOENTIDADE = 3) ORDER BY E.CHAVE DESC"));
    QHash<QString, qint64> porPis;
    while (q.next())
        porPis.insert(numeroPis(q.value(1).toString()), q.value(0).toLongLong());
    return porPis;
}

// The NSR alone does not identify a mark: the employee and the instant must match too. This lets
// the same file be imported again without doubling its marks.
bool jaImportada(qint64 empresa, qint64 funcionario, const RegistroMarcacao &r)
{
    QSqlQuery q = BancoDados::instancia().executar(
        QStringLiteral("SELECT NCHFUNCIONARIO, DDATAHORAPONTO FROM TPONTOS_FUNCIONARIOS "
                       "WHERE NCHEMPRESA = :EMPRESA AND NNSR = :NSR"),
        {{QStringLiteral("EMPRESA"), empresa}, {QStringLiteral("NSR"), r.nsr}});
    while (q.next()) {
        // Converted before comparing, so that two date-times are compared and not the database's
        // form of one.
        const QDateTime instante = BancoDados::doBanco(q.value(1), TipoColuna::DataHora).toDateTime();
        if (q.value(0).toLongLong() == funcionario && instante == r.instante)
            return true;
    }
    return false;
}

// Only the file's own name: a path the client sent is never used.
QString rotulo(const QString &nomeArquivo)
{
    // Handles both kinds of separator. Without one, lastIndexOf gives -1 and the cut starts at 0,
    // keeping the whole name.
    const qsizetype barra = std::max(nomeArquivo.lastIndexOf(u'/'), nomeArquivo.lastIndexOf(u'\\'));
    return nomeArquivo.mid(barra + 1).left(255);
}

} // namespace

// Counting from 0, a mark has its NSR in characters 0 to 8, the type in 9, the date in 10 to 17,
// the time in 18 to 21 and the PIS in 22 to 33. Other lines are passed over.
QList<RegistroMarcacao> lerMarcacoes(const QString &texto)
{
    QList<RegistroMarcacao> registros;
    for (QStringView linha : QStringView(texto).split(u'\n')) {
        linha = linha.trimmed();
        // The length is tested first, since at(9) and first(34) need that many characters. Longer
        // lines are accepted and the rest ignored.
        if (linha.size() < 34 || linha.at(9) != u'3' || !soDigitos(linha.first(34)))
            continue;
        const QDate dia = QDate::fromString(linha.mid(10, 8).toString(), u"ddMMyyyy");
        const QTime hora = QTime::fromString(linha.mid(18, 4).toString(), u"HHmm");
        // Digits alone do not make a time: "2460" is dropped here.
        if (!dia.isValid() || !hora.isValid())
            continue;
        registros.append({linha.first(9).toLongLong(), QDateTime(dia, hora), numeroPis(linha.mid(22, 12).toString())});
    }
    return registros;
}

int importar(const Sessao &sessao, qint64 empresa, const QDate &inicio, const QDate &fim, const QString &nomeArquivo,
             const QString &texto)
{
    const QList<RegistroMarcacao> registros = lerMarcacoes(texto);
    if (registros.isEmpty())
        throw ErroRequisicao(400, QStringLiteral("O arquivo não contém marcações de ponto (registros do tipo 3 "
                                                 "do layout da Portaria 1510)."));
    // Loaded once for the whole file, not queried for each mark.
    const QHash<QString, qint64> porPis = funcionariosPorPis();
    const Tabela &pontos = Esquema::instancia().tabelaExigida(u"TPONTOS_FUNCIONARIOS");
    BancoDados::Transacao transacao;
    int importadas = 0;
    for (const RegistroMarcacao &r : registros) {
        const QDate dia = r.instante.date();
        const qint64 funcionario = porPis.value(r.pis, 0);
        // Both dates are inclusive. The tests that need no query come first, so the database is
        // asked only about marks of known employees within the dates. A mark repeated in the file
        // is found by jaImportada once its first copy is inserted.
        if (dia < inicio || dia > fim || funcionario == 0 || jaImportada(empresa, funcionario, r)
            || FolhaPonto::periodoFechado(empresa, funcionario, dia, dia))
            continue;
        // inserirLinha writes no audit entry, which is why the import records its own below.
        Gravacao::inserirLinha(pontos, {{QStringLiteral("NCHUSUARIO"), sessao.usuario},
                                        {QStringLiteral("NCHFUNCIONARIO"), funcionario},
                                        {QStringLiteral("DDATAHORAPONTO"), r.instante},
                                        {QStringLiteral("LDESCONSIDERADO"), 0},
                                        {QStringLiteral("NTIPO_REGISTRO"), QStringLiteral("O")},
                                        {QStringLiteral("DDATA_EFETIVA"), dia},
                                        {QStringLiteral("NCHEMPRESA"), empresa},
                                        {QStringLiteral("NNSR"), r.nsr}});
        ++importadas;
    }
    // Key 0, because the entry stands for many rows. It is written even when no mark was inserted,
    // and before the confirmation, so that it is kept together with the rows.
    Auditoria::registrar(sessao, {laInsercao, sessao.endereco, pontos.nome, 0,
                                  QStringLiteral("Importação do arquivo de ponto %1").arg(rotulo(nomeArquivo)),
                                  {},
                                  {{QStringLiteral("DDATA_INICIAL"), inicio.toString(u"dd/MM/yyyy")},
                                   {QStringLiteral("DDATA_FINAL"), fim.toString(u"dd/MM/yyyy")},
                                   {QStringLiteral("MARCACOES_IMPORTADAS"), QString::number(importadas)}}});
    transacao.confirmar();
    return importadas;
}

} // namespace ImportacaoPonto
