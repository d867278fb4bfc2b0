#include "leitura.h"

#include "autorizacao.h"
#include "bancodados.h"
#include "catalogo.h"
#include "errorequisicao.h"
#include "filtropesquisa.h"

#include "escritorconjuntodados.h"
#include "parametrosjson.h"

#include <QDate>
#include <QDateTime>
#include <QSqlRecord>
#include <QTime>

#include <limits>

namespace Leitura {

namespace {

// What a bound parameter stores: dates as the ISO texts the tables hold.
QVariant paraVinculo(const QVariant &valor)
{
    switch (valor.typeId()) {
    case QMetaType::QDate:
        return valor.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
        return valor.toDateTime().toString(u"yyyy-MM-dd HH:mm:ss");
    case QMetaType::QTime:
        return valor.toTime().toString(u"HH:mm:ss");
    default:
        return valor;
    }
}

// A key is a CHAVE parameter or one named CHAVE_...: never negative.
bool ehChave(const QString &nome)
{
    return nome == u"CHAVE" || nome.startsWith(u"CHAVE_");
}

// What no parameter may hold: a NUL character, an integer beyond the
// client's 32 bits, a negative key.
void conferirValor(const QString &nome, const QVariant &valor)
{
    if (valor.typeId() == QMetaType::QString && valor.toString().contains(QChar(0)))
        throw ErroRequisicao(400, QStringLiteral("O parâmetro %1 contém um caractere nulo.").arg(nome));
    if (valor.typeId() != QMetaType::LongLong && valor.typeId() != QMetaType::Int)
        return;
    const qint64 n = valor.toLongLong();
    if (n > std::numeric_limits<qint32>::max() || n < std::numeric_limits<qint32>::min() || (n < 0 && ehChave(nome)))
        throw ErroRequisicao(400, QStringLiteral("O valor %1 do parâmetro %2 está fora do intervalo aceito.").arg(n).arg(nome));
}

// The parameters a query may use: the client's, with the parts of each date.
QVariantMap valoresDosParametros(const QList<ValorTipado> &parametros)
{
    QVariantMap valores;
    for (const ValorTipado &p : parametros) {
        const QString nome = p.nome.toUpper();
        conferirValor(nome, p.valor);
        valores.insert(nome, paraVinculo(p.valor));
        if (p.valor.typeId() == QMetaType::QDate || p.valor.typeId() == QMetaType::QDateTime) {
            const QDate data = p.valor.toDate();
            valores.insert(nome + QStringLiteral("_DIA"), data.day());
            valores.insert(nome + QStringLiteral("_MES"), data.month());
            valores.insert(nome + QStringLiteral("_ANO"), data.year());
            valores.insert(nome + QStringLiteral("_SEGUINTE"), data.addDays(1).toString(Qt::ISODate));
        }
    }
    return valores;
}

// The type of an answer column: the query's table first, then any table,
// then the name's prefix (an alias without a prefix is text).
Coluna colunaDaResposta(const QString &nome, const Consulta &consulta)
{
    if (const Tabela *t = Esquema::instancia().tabela(consulta.tabela)) {
        if (const Coluna *c = t->coluna(nome))
            return *c;
    }
    if (const Coluna *c = Esquema::instancia().colunaQualquer(nome))
        return *c;
    Coluna c{nome, TipoColuna::Texto, 255};
    if (nome.startsWith(u"NCH"))
        c.tipo = TipoColuna::Inteiro;
    else if (nome.startsWith(u'N'))
        c.tipo = TipoColuna::Real;
    else if (nome.startsWith(u'L'))
        c.tipo = TipoColuna::Logico;
    else if (nome.startsWith(u'D'))
        c.tipo = TipoColuna::DataHora;
    else if (nome.startsWith(u'H'))
        c.tipo = TipoColuna::Hora;
    else if (nome.startsWith(u'M'))
        c.tipo = TipoColuna::Memo;
    return c;
}

} // namespace

QByteArray getDados(const Sessao &sessao, const QString &nomeConsulta, const QByteArray &parametrosJson,
                    qint64 quantidade, bool inverter)
{
    const Consulta &consulta = Catalogo::instancia().consulta(nomeConsulta);
    QString erro;
    const auto parametros = ParametrosJson::ler(parametrosJson, &erro);
    if (!parametros)
        throw ErroRequisicao(400, erro);
    QVariantMap valores = valoresDosParametros(*parametros);
    Autorizacao::exigir(sessao, consulta, valores);
    if (consulta.responder)
        return consulta.responder(sessao, *parametros);

    QString sql = consulta.sql;
    const QString textoPesquisa = valores.value(QStringLiteral("PESQUISA")).toString();
    if (sql.contains(u"{PESQUISA}")) {
        const FiltroPesquisa filtro = FiltroPesquisa::interpretar(textoPesquisa, consulta);
        sql.replace(QStringLiteral("{PESQUISA}"), filtro.sql);
        valores.insert(filtro.valores);
    } else if (!textoPesquisa.trimmed().isEmpty()) {
        throw ErroRequisicao(400, QStringLiteral("A consulta %1 não aceita filtro de pesquisa.").arg(consulta.nome));
    }
    // Only the placeholders the statement names are bound; a missing one is
    // null.
    QVariantMap vinculados;
    for (auto it = valores.constBegin(); it != valores.constEnd(); ++it) {
        if (consulta.parametros.contains(it.key()) || it.key().startsWith(u"_PESQUISA"))
            vinculados.insert(it.key(), it.value());
    }
    for (const QString &p : consulta.parametros) {
        if (!vinculados.contains(p))
            vinculados.insert(p, QVariant());
    }
    if (valores.value(QStringLiteral("START_PESQUISA")).toLongLong() == 1)
        sql = QStringLiteral("SELECT * FROM (%1) Q WHERE 1 = 0").arg(sql);
    else if (quantidade > 0) {
        sql = QStringLiteral("SELECT * FROM (%1) Q LIMIT :_LIMITE").arg(sql);
        vinculados.insert(QStringLiteral("_LIMITE"), quantidade);
    }

    QSqlQuery q = BancoDados::instancia().executar(sql, vinculados);
    const QSqlRecord registro = q.record();
    EscritorConjuntoDados escritor;
    QList<TipoColuna> tipos;
    QList<bool> secretas;
    for (int i = 0; i < registro.count(); ++i) {
        const Coluna c = colunaDaResposta(registro.fieldName(i).toUpper(), consulta);
        escritor.adicionarCampo(c.nome, c.tipoWire(), c.tipo == TipoColuna::Texto ? c.tamanho : 0);
        tipos.append(c.tipo);
        secretas.append(c.secreta);
    }
    const int colunas = int(tipos.size());
    QList<QVariantList> guardadas;
    auto valor = [&](int i) { return secretas[i] ? QVariant() : BancoDados::doBanco(q.value(i), tipos[i]); };
    while (q.next()) {
        if (inverter) {
            QVariantList linha;
            linha.reserve(colunas);
            for (int i = 0; i < colunas; ++i)
                linha.append(valor(i));
            guardadas.append(std::move(linha));
            continue;
        }
        escritor.novaLinha();
        for (int i = 0; i < colunas; ++i)
            escritor.adicionarValor(valor(i));
    }
    for (auto it = guardadas.crbegin(); it != guardadas.crend(); ++it) {
        escritor.novaLinha();
        for (const QVariant &v : *it)
            escritor.adicionarValor(v);
    }
    return escritor.finalizar();
}

} // namespace Leitura
