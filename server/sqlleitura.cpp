#include "sqlleiturainterno.h"

#include "bancodados.h"
#include "dinheirobanco.h"
#include "errorequisicao.h"

#include "escritorconjuntodados.h"

#include <QDate>
#include <QDateTime>
#include <QSet>
#include <QTime>

#include <cmath>
#include <limits>

namespace SqlLeitura {

namespace {

Configuracao g_configuracao;

// Names the client can tell apart: upper-cased, as its datasets hold them,
// and a repeated name (two tables' TDESCRICAO) gets "_2", "_3"...
QStringList nomesUnicos(const QStringList &nomes)
{
    QStringList unicos;
    QSet<QString> vistos;
    for (const QString &nome : nomes) {
        const QString base = nome.toUpper();
        QString candidato = base;
        for (int n = 2; vistos.contains(candidato); ++n)
            candidato = base + u'_' + QString::number(n);
        vistos.insert(candidato);
        unicos.append(candidato);
    }
    return unicos;
}

bool inteiroBruto(const QVariant &v)
{
    return v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int;
}

// The raw value as a value of the type, or false when it is not one.
bool converter(const QVariant &bruto, TipoColuna tipo, QVariant &saida)
{
    saida = QVariant();
    if (bruto.isNull() || !bruto.isValid())
        return true;
    const bool texto = bruto.typeId() == QMetaType::QString;
    switch (tipo) {
    case TipoColuna::Chave:
    case TipoColuna::Inteiro:
    case TipoColuna::Referencia: {
        bool ok = inteiroBruto(bruto);
        const qint64 n = texto ? bruto.toString().trimmed().toLongLong(&ok) : bruto.toLongLong();
        // The client's integers have 32 bits.
        if (!ok || n > std::numeric_limits<qint32>::max() || n < std::numeric_limits<qint32>::min())
            return false;
        saida = qlonglong(n);
        return true;
    }
    case TipoColuna::Logico: {
        const QString t = bruto.toString().trimmed().toLower();
        if (t == u"1" || t == u"t" || t == u"true")
            saida = 1;
        else if (t == u"0" || t == u"f" || t == u"false")
            saida = 0;
        return saida.isValid();
    }
    case TipoColuna::Real: {
        bool ok = inteiroBruto(bruto) || bruto.typeId() == QMetaType::Double;
        const double d = texto ? bruto.toString().trimmed().toDouble(&ok) : bruto.toDouble();
        if (!ok || !std::isfinite(d))
            return false;
        saida = d;
        return true;
    }
    case TipoColuna::Dinheiro: {
        const auto d = DinheiroBanco::doBanco(bruto, BancoDados::instancia().ehSqlite());
        if (!d)
            return false;
        saida = d->paraDouble();
        return true;
    }
    case TipoColuna::Texto:
    case TipoColuna::Memo:
        saida = bruto.typeId() == QMetaType::QByteArray ? QString::fromUtf8(bruto.toByteArray()) : bruto.toString();
        return true;
    case TipoColuna::Data:
    case TipoColuna::DataHora:
    case TipoColuna::Hora: {
        if (!texto)
            return false;
        saida = BancoDados::doBanco(bruto, tipo);
        const bool valido = tipo == TipoColuna::Data       ? saida.toDate().isValid()
                            : tipo == TipoColuna::DataHora ? saida.toDateTime().isValid()
                                                           : saida.toTime().isValid();
        return valido;
    }
    case TipoColuna::Blob:
        if (bruto.typeId() == QMetaType::QByteArray) {
            saida = bruto;
            return true;
        }
        // PostgreSQL's text form of bytes.
        if (texto && bruto.toString().startsWith(u"\\x")) {
            saida = QByteArray::fromHex(bruto.toString().mid(2).toLatin1());
            return true;
        }
        return false;
    }
    return false;
}

// The type the values of an untyped column (an expression) suggest.
TipoColuna tipoPelosValores(const QList<QVariantList> &linhas, int coluna)
{
    bool algum = false;
    bool inteiros = true;
    bool numeros = true;
    bool bytes = true;
    for (const QVariantList &linha : linhas) {
        const QVariant &v = linha[coluna];
        if (v.isNull() || !v.isValid())
            continue;
        algum = true;
        inteiros = inteiros && inteiroBruto(v);
        numeros = numeros && (inteiroBruto(v) || v.typeId() == QMetaType::Double);
        bytes = bytes && v.typeId() == QMetaType::QByteArray;
    }
    if (!algum)
        return TipoColuna::Texto;
    if (inteiros)
        return TipoColuna::Inteiro;
    if (numeros)
        return TipoColuna::Real;
    return bytes ? TipoColuna::Blob : TipoColuna::Texto;
}

// Converts one column in place with the first type every value fits.
TipoColuna tiparColuna(const Interno::ColunaBruta &coluna, int indice, QList<QVariantList> &linhas,
                       const QDeadlineTimer &prazo)
{
    QList<TipoColuna> candidatos;
    if (coluna.tipo)
        candidatos.append(*coluna.tipo);
    candidatos += {tipoPelosValores(linhas, indice), TipoColuna::Real, TipoColuna::Texto};
    for (TipoColuna tipo : std::as_const(candidatos)) {
        QVariantList convertidos;
        convertidos.reserve(linhas.size());
        bool cabe = true;
        for (const QVariantList &linha : std::as_const(linhas)) {
            Interno::conferirPrazo(prazo);
            QVariant v;
            if (!converter(linha[indice], tipo, v)) {
                cabe = false;
                break;
            }
            convertidos.append(v);
        }
        if (!cabe)
            continue;
        for (qsizetype i = 0; i < linhas.size(); ++i)
            linhas[i][indice] = convertidos[i];
        return tipo;
    }
    return TipoColuna::Texto;
}

} // namespace

void configurar(const Configuracao &configuracao)
{
    g_configuracao = configuracao;
}

void concederLeitura()
{
    if (!BancoDados::instancia().ehSqlite())
        Interno::concederPostgres();
}

Descricao descrever(const QString &sql)
{
    Descricao d = BancoDados::instancia().ehSqlite() ? Interno::descreverSqlite(sql) : Interno::descreverPostgres(sql);
    d.colunas = nomesUnicos(d.colunas);
    return d;
}

Resultado executar(const QString &sql, const QVariantMap &valores)
{
    return BancoDados::instancia().ehSqlite() ? Interno::executarSqlite(sql, valores)
                                              : Interno::executarPostgres(sql, valores);
}

QByteArray conjuntoJson(const Resultado &resultado)
{
    EscritorConjuntoDados escritor;
    for (const CampoConjuntoDados &c : resultado.campos)
        escritor.adicionarCampo(c.nome, c.tipo, c.tamanho);
    for (const QVariantList &linha : resultado.linhas) {
        Interno::conferirPrazo(resultado.prazo);
        escritor.novaLinha();
        for (const QVariant &v : linha)
            escritor.adicionarValor(v);
    }
    QByteArray json = escritor.finalizar();
    if (resultado.corte == Resultado::Corte::Linhas) {
        json.chop(1);
        json += ",{\"LIMITE_LINHAS\":" + QByteArray::number(g_configuracao.linhas) + "}]";
    } else if (resultado.corte == Resultado::Corte::Bytes) {
        json.chop(1);
        json += ",{\"LIMITE_BYTES\":" + QByteArray::number(g_configuracao.bytes) + "}]";
    }
    return json;
}

namespace Interno {

const Configuracao &configuracao()
{
    return g_configuracao;
}

const Tabela *tabelaLegivel(QStringView tabela)
{
    for (const Tabela &t : Esquema::instancia().tabelas()) {
        if (t.nome.compare(tabela, Qt::CaseInsensitive) == 0)
            return t.interna ? nullptr : &t;
    }
    return nullptr;
}

qint64 tamanhoTexto(const char *utf8, qsizetype bytes)
{
    qint64 escapes = 0;
    for (qsizetype i = 0; i < bytes; ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x20)
            escapes += 5;
        else if (c == '"' || c == '\\')
            escapes += 1;
    }
    return bytes + escapes + tamanhoSeparador + 2;
}

qint64 tamanhoBytes(qsizetype bytes)
{
    // ["1, 255, 3",3]: up to five characters a byte, and the count.
    return bytes * 5 + 24 + tamanhoSeparador;
}

void conferirPrazo(const QDeadlineTimer &prazo)
{
    if (prazo.hasExpired())
        tempoEsgotado();
}

bool colunaSecreta(QStringView tabela, QStringView coluna)
{
    for (const Tabela &t : Esquema::instancia().tabelas()) {
        if (t.nome.compare(tabela, Qt::CaseInsensitive) != 0)
            continue;
        for (const Coluna &c : t.colunas) {
            if (c.secreta && c.nome.compare(coluna, Qt::CaseInsensitive) == 0)
                return true;
        }
    }
    return false;
}

void recusarVazio()
{
    throw ErroRequisicao(400, QStringLiteral("O texto não contém nenhuma consulta SQL."));
}

void recusarVarias()
{
    throw ErroRequisicao(400, QStringLiteral("O texto deve conter uma única instrução SQL."));
}

void recusarEscrita()
{
    throw ErroRequisicao(400, QStringLiteral("Somente consultas de leitura (SELECT) são aceitas: a instrução altera "
                                             "dados ou a estrutura do banco de dados."));
}

void recusarRecurso()
{
    throw ErroRequisicao(400, QStringLiteral("A instrução usa um recurso do banco de dados (configurações, transações "
                                             "ou outros arquivos) que scripts e a consulta SQL não podem usar."));
}

void recusarSemColunas()
{
    throw ErroRequisicao(400, QStringLiteral("A instrução não devolve colunas: somente consultas de leitura (SELECT) "
                                             "são aceitas."));
}

void recusarParametro(const QString &escrito)
{
    throw ErroRequisicao(400, QStringLiteral("Os parâmetros devem ser escritos como :NOME (encontrado \"%1\").")
                                  .arg(escrito));
}

void recusarTabela(const QString &tabela)
{
    throw ErroRequisicao(403, QStringLiteral("A tabela %1 não pode ser lida por scripts nem pela consulta SQL.")
                                  .arg(tabela));
}

void recusarColunaSecreta(const QString &tabela, const QString &coluna)
{
    throw ErroRequisicao(403, QStringLiteral("A coluna %1.%2 é protegida e não pode ser lida por scripts nem pela "
                                             "consulta SQL.")
                                  .arg(tabela.toUpper(), coluna.toUpper()));
}

void recusarProtegida()
{
    throw ErroRequisicao(403, QStringLiteral("A consulta lê uma coluna protegida ou uma tabela que scripts e a consulta "
                                             "SQL não podem ler."));
}

void recusarFuncao(const QString &funcao)
{
    throw ErroRequisicao(400, QStringLiteral("A função %1 não pode ser usada em scripts nem na consulta SQL.").arg(funcao));
}

void faltaParametro(const QString &nome)
{
    throw ErroRequisicao(400, QStringLiteral("O valor do parâmetro %1 não foi informado.").arg(nome));
}

void recusarInvalido(const QString &detalhe)
{
    throw ErroRequisicao(400, QStringLiteral("O banco de dados não aceitou a consulta.\nDetalhe: %1").arg(detalhe.trimmed()));
}

void falhaExecucao(const QString &detalhe)
{
    throw ErroRequisicao(422, QStringLiteral("O banco de dados não conseguiu executar a consulta.\nDetalhe: %1")
                                  .arg(detalhe.trimmed()));
}

void tempoEsgotado()
{
    throw ErroRequisicao(422, QStringLiteral("A consulta excedeu o tempo limite de %1 segundos e foi interrompida.")
                                  .arg(g_configuracao.segundos));
}

Resultado montar(const QList<ColunaBruta> &colunas, QList<QVariantList> linhas, Resultado::Corte corte,
                 const QDeadlineTimer &prazo)
{
    QStringList nomes;
    for (const ColunaBruta &c : colunas)
        nomes.append(c.nome);
    nomes = nomesUnicos(nomes);
    Resultado r;
    for (int i = 0; i < colunas.size(); ++i) {
        Coluna tipada;
        tipada.nome = nomes[i];
        tipada.tipo = tiparColuna(colunas[i], i, linhas, prazo);
        int tamanho = 0;
        if (tipada.tipo == TipoColuna::Texto) {
            tamanho = std::max(colunas[i].tamanho, 1);
            for (const QVariantList &linha : std::as_const(linhas))
                tamanho = std::max(tamanho, int(linha[i].toString().size()));
        }
        r.campos.append({tipada.nome, tipada.tipoWire(), tamanho});
    }
    r.linhas = std::move(linhas);
    r.corte = corte;
    r.prazo = prazo;
    return r;
}

} // namespace Interno

} // namespace SqlLeitura
