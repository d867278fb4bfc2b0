#include "leitura.h"

#include "autorizacao.h"
#include "bancodados.h"
#include "catalogo.h"
#include "dinheirobanco.h"
#include "errorequisicao.h"
#include "filtropesquisa.h"

#include "escritorconjuntodados.h"
#include "parametrosjson.h"
#include "valorjson.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QTime>

#include <cstring>
#include <limits>

namespace Leitura {

namespace {

// A list parameter names at most this many keys.
constexpr qsizetype MaximoChavesLista = 1000;

// The number written with `quantidade` digits at `inicio`, or -1.
int digitos(QByteArrayView texto, qsizetype inicio, qsizetype quantidade)
{
    int n = 0;
    for (qsizetype i = inicio; i < inicio + quantidade; ++i) {
        const char c = texto[i];
        if (c < '0' || c > '9')
            return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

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
// client's 32 bits, a key that is negative or not a whole number.
void conferirValor(const QString &nome, const QVariant &valor)
{
    if (valor.typeId() == QMetaType::QString && valor.toString().contains(QChar(0)))
        throw ErroRequisicao(400, QStringLiteral("O parâmetro %1 contém um caractere nulo.").arg(nome));
    qint64 n = 0;
    if (valor.typeId() == QMetaType::LongLong || valor.typeId() == QMetaType::Int) {
        n = valor.toLongLong();
    } else if (valor.typeId() == QMetaType::Double && ehChave(nome)) {
        const auto exato = ValorJson::inteiroExato(valor.toDouble());
        if (!exato)
            throw ErroRequisicao(400, QStringLiteral("O parâmetro %1 deve ser um número inteiro.").arg(nome));
        n = *exato;
    } else {
        return;
    }
    if (n > std::numeric_limits<qint32>::max() || n < std::numeric_limits<qint32>::min() || (n < 0 && ehChave(nome)))
        throw ErroRequisicao(400, QStringLiteral("O valor %1 do parâmetro %2 está fora do intervalo aceito.").arg(n).arg(nome));
}

// The platform's zero date-time, which the client sends for "no date".
bool dataZero(const QVariant &valor)
{
    const int tipo = valor.typeId();
    return (tipo == QMetaType::QDate || tipo == QMetaType::QDateTime) && valor.toDate() == QDate(1899, 12, 30)
           && (tipo == QMetaType::QDate || valor.toDateTime().time() == QTime(0, 0));
}

// The parameters a query may use: the client's, with the parts of each date.
QVariantMap valoresDosParametros(const QList<ValorTipado> &parametros)
{
    QVariantMap valores;
    for (const ValorTipado &p : parametros) {
        const QString nome = p.nome.toUpper();
        conferirValor(nome, p.valor);
        if (dataZero(p.valor)) {
            valores.insert(nome, QVariant());
            continue;
        }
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

// The keys of a list parameter ("1,2,3", "2, 3"); none for null or an empty
// text. Anything but keys is refused, so a list never reaches SQL as text.
QList<qint64> lerChaves(const QString &nome, const QVariant &valor)
{
    QList<qint64> chaves;
    if (valor.isNull())
        return chaves;
    if (valor.typeId() == QMetaType::LongLong || valor.typeId() == QMetaType::Int) {
        chaves.append(valor.toLongLong());
    } else {
        for (const QString &parte : valor.toString().split(u',')) {
            if (parte.trimmed().isEmpty() && valor.toString().trimmed().isEmpty())
                continue;
            bool ok = false;
            const qint64 chave = parte.trimmed().toLongLong(&ok);
            if (!ok || parte.trimmed().startsWith(u'+'))
                throw ErroRequisicao(400, QStringLiteral("O parâmetro %1 deve ser uma lista de códigos separados por "
                                                         "vírgula.")
                                              .arg(nome));
            chaves.append(chave);
        }
    }
    for (qint64 chave : std::as_const(chaves)) {
        if (chave < 0 || chave > std::numeric_limits<qint32>::max())
            throw ErroRequisicao(400, QStringLiteral("O valor %1 do parâmetro %2 está fora do intervalo aceito.")
                                          .arg(chave)
                                          .arg(nome));
    }
    if (chaves.size() > MaximoChavesLista)
        throw ErroRequisicao(400, QStringLiteral("O parâmetro %1 tem mais de %2 códigos.").arg(nome).arg(MaximoChavesLista));
    return chaves;
}

// Each "{CHAVES:NOME IN COLUNA}" (or NOT IN) of the statement becomes that
// condition with one bound placeholder per key of NOME, or "1 = 1" when the
// list is empty; written out so, a list of keys is looked up by the index of
// its column.
void expandirListas(QString &sql, QVariantMap &vinculados)
{
    if (!sql.contains(u"{CHAVES:"))
        return;
    static const QRegularExpression marcador(
        QStringLiteral("\\{CHAVES:([A-Z_][A-Z0-9_]*) (IN|NOT IN) ([^{}]+)\\}"));
    QHash<QString, QStringList> marcadoresPorNome;
    QString expandido;
    qsizetype depois = 0;
    for (auto it = marcador.globalMatch(sql); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString nome = m.captured(1);
        if (!marcadoresPorNome.contains(nome)) {
            const QList<qint64> chaves = lerChaves(nome, vinculados.take(nome));
            QStringList marcadores;
            for (qsizetype i = 0; i < chaves.size(); ++i) {
                const QString n = QStringLiteral("%1_%2").arg(nome).arg(i + 1);
                vinculados.insert(n, chaves[i]);
                marcadores.append(u':' + n);
            }
            marcadoresPorNome.insert(nome, marcadores);
        }
        const QStringList &marcadores = marcadoresPorNome[nome];
        expandido += QStringView(sql).mid(depois, m.capturedStart() - depois);
        expandido += marcadores.isEmpty() ? QStringLiteral("1 = 1")
                                          : QStringLiteral("(%1 %2 (%3))").arg(m.captured(3), m.captured(2),
                                                                             marcadores.join(QStringLiteral(", ")));
        depois = m.capturedEnd();
    }
    expandido += QStringView(sql).mid(depois);
    sql = expandido;
}

// The type of an answer column: what the query declares for it, its table,
// any table, then the name's prefix (an alias without a prefix is text).
Coluna colunaDaResposta(const QString &nome, const Consulta &consulta)
{
    for (const Coluna &c : consulta.colunas) {
        if (c.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return c;
    }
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

// SQLite keeps money as ten-thousandths: a column read straight from a table
// is money exactly when the table declares it so, whatever its name makes
// the catalogue think (a real NVALOR of a fine's kind is not the money NVALOR
// of the accounts).
Coluna conferirDinheiro(Coluna coluna, const QString &declaracao)
{
    if (declaracao.isEmpty())
        return coluna;
    if (DinheiroBanco::declaracaoSqlite(declaracao))
        coluna.tipo = TipoColuna::Dinheiro;
    else if (coluna.tipo == TipoColuna::Dinheiro)
        coluna.tipo = TipoColuna::Real;
    return coluna;
}

// "yyyy-MM-dd" at the start of a text as "dd/MM/yyyy" in `saida`; false when
// it is not a valid date written so.
bool dataBrasileira(QByteArrayView iso, char *saida)
{
    if (iso.size() < 10 || iso[4] != '-' || iso[7] != '-')
        return false;
    const int ano = digitos(iso, 0, 4), mes = digitos(iso, 5, 2), dia = digitos(iso, 8, 2);
    if (!QDate::isValid(ano, mes, dia))
        return false;
    const char data[10] = {iso[8], iso[9], '/', iso[5], iso[6], '/', iso[0], iso[1], iso[2], iso[3]};
    std::memcpy(saida, data, sizeof data);
    return true;
}

// "HH:mm:ss" at `inicio`; false when it is not a valid time written so.
bool horaValida(QByteArrayView texto, qsizetype inicio)
{
    if (texto.size() < inicio + 8 || texto[inicio + 2] != ':' || texto[inicio + 5] != ':')
        return false;
    return QTime::isValid(digitos(texto, inicio, 2), digitos(texto, inicio + 3, 2), digitos(texto, inicio + 6, 2));
}

// Dates and times as SQLite keeps them become the Brazilian texts of the
// wire by moving their digits; anything else answers false.
bool escreverDataHora(EscritorConjuntoDados &escritor, QByteArrayView texto, TipoColuna tipo)
{
    char saida[19];
    switch (tipo) {
    case TipoColuna::Data:
        if (!dataBrasileira(texto, saida))
            return false;
        escritor.adicionarTextoUtf8(QByteArrayView(saida, 10));
        return true;
    case TipoColuna::DataHora:
        // A date alone is midnight.
        if (!dataBrasileira(texto, saida) || (texto.size() >= 19 && !horaValida(texto, 11)))
            return false;
        std::memcpy(saida + 10, texto.size() >= 19 ? texto.data() + 10 : " 00:00:00", 9);
        saida[10] = ' ';
        escritor.adicionarTextoUtf8(QByteArrayView(saida, 19));
        return true;
    case TipoColuna::Hora:
        if (!horaValida(texto, 0))
            return false;
        escritor.adicionarTextoUtf8(texto.first(8));
        return true;
    default:
        return false;
    }
}

// One value of the answer: the common kinds straight from the database's
// own form, the rest through the driver's value as before.
void escreverValor(EscritorConjuntoDados &escritor, LeitorLinhas &linhas, int i, const Coluna &coluna)
{
    using Tipo = LeitorLinhas::Tipo;
    const Tipo tipo = linhas.tipo(i);
    if (coluna.secreta || tipo == Tipo::Nulo) {
        escritor.adicionarNulo();
        return;
    }
    switch (coluna.tipo) {
    case TipoColuna::Chave:
    case TipoColuna::Inteiro:
    case TipoColuna::Referencia:
        if (tipo == Tipo::Inteiro) {
            escritor.adicionarInteiro(linhas.inteiro(i));
            return;
        }
        break;
    case TipoColuna::Logico:
        if (tipo == Tipo::Inteiro) {
            escritor.adicionarLogico(linhas.inteiro(i) != 0);
            return;
        }
        break;
    case TipoColuna::Real:
        if (tipo == Tipo::Inteiro || tipo == Tipo::Real) {
            escritor.adicionarReal(linhas.real(i));
            return;
        }
        break;
    case TipoColuna::Dinheiro:
        if (const auto d = DinheiroBanco::doBanco(linhas.valor(i), BancoDados::instancia().ehSqlite())) {
            escritor.adicionarDinheiro(*d);
            return;
        }
        break;
    case TipoColuna::Texto:
    case TipoColuna::Memo:
        if (tipo == Tipo::Texto) {
            const QByteArrayView texto = linhas.texto(i);
            if (texto.isValidUtf8()) {
                escritor.adicionarTextoUtf8(texto);
                return;
            }
        }
        break;
    case TipoColuna::Data:
    case TipoColuna::DataHora:
    case TipoColuna::Hora:
        if ((tipo == Tipo::Texto || tipo == Tipo::DataHora) && escreverDataHora(escritor, linhas.texto(i), coluna.tipo))
            return;
        break;
    case TipoColuna::Blob:
        break;
    }
    escritor.adicionarValor(BancoDados::doBanco(linhas.valor(i), coluna.tipo));
}

} // namespace

void escreverLinhas(EscritorConjuntoDados &escritor, LeitorLinhas &linhas, const Consulta &consulta)
{
    QList<Coluna> colunas;
    for (int i = 0; i < linhas.colunas(); ++i) {
        const Coluna c = conferirDinheiro(colunaDaResposta(linhas.nome(i).toUpper(), consulta), linhas.declaracao(i));
        escritor.adicionarCampo(c.nome, c.tipoWire(), c.tipo == TipoColuna::Texto ? c.tamanho : 0);
        colunas.append(c);
    }
    while (linhas.proxima()) {
        escritor.novaLinha();
        for (int i = 0; i < colunas.size(); ++i)
            escreverValor(escritor, linhas, i, colunas[i]);
    }
}

Instrucao instrucaoDaConsulta(const Consulta &consulta, QVariantMap valores)
{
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
    expandirListas(sql, vinculados);
    return {sql, vinculados};
}

QByteArray getDados(const Sessao &sessao, const QString &nomeConsulta, const QByteArray &parametrosJson,
                    qint64 quantidade, bool inverter, bool executar)
{
    const Consulta &consulta = Catalogo::instancia().consulta(nomeConsulta);
    QString erro;
    const auto parametros = ParametrosJson::ler(parametrosJson, &erro);
    if (!parametros)
        throw ErroRequisicao(400, erro);
    QVariantMap valores = valoresDosParametros(*parametros);
    if (consulta.comando && !executar)
        throw ErroRequisicao(400, QStringLiteral("A consulta %1 altera dados e só pode ser executada.").arg(consulta.nome));
    Autorizacao::exigir(sessao, consulta, valores);
    if (consulta.validar)
        consulta.validar(valores);
    if (consulta.responder)
        return consulta.responder(sessao, *parametros);
    if (consulta.comando) {
        consulta.comando(sessao, valores);
        return EscritorConjuntoDados().finalizar();
    }

    Instrucao instrucao = instrucaoDaConsulta(consulta, valores);
    QString &sql = instrucao.sql;
    QVariantMap &vinculados = instrucao.valores;
    if (valores.value(QStringLiteral("START_PESQUISA")).toLongLong() == 1)
        sql = QStringLiteral("SELECT * FROM (%1) Q WHERE 1 = 0").arg(sql);
    else if (quantidade > 0) {
        sql = QStringLiteral("SELECT * FROM (%1) Q LIMIT :_LIMITE").arg(sql);
        vinculados.insert(QStringLiteral("_LIMITE"), quantidade);
    }

    EscritorConjuntoDados escritor;
    if (inverter)
        escritor.inverterLinhas();
    BancoDados::instancia().ler(sql, vinculados,
                                [&](LeitorLinhas &linhas) { escreverLinhas(escritor, linhas, consulta); });
    return escritor.finalizar();
}

} // namespace Leitura
