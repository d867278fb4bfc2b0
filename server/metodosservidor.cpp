/*
 * Answers the client's remote methods. A method reads its arguments by position from the Chamada,
 * checks them, hands the work to modules such as Leitura, Gravacao or Catalogo and wraps the one
 * result in a JSON array; getDados is the exception and returns Leitura's bytes as they are. Input
 * refused here leaves as an ErroRequisicao 400. The database version and the installer are
 * process-wide values that configurar() sets, so it has to run before requests are served.
 */
#include "metodosservidor.h"

#include "auditoria.h"
#include "autorizacao.h"
#include "bancodados.h"
#include "catalogo.h"
#include "chaves.h"
#include "errorequisicao.h"
#include "gravacao.h"
#include "instalador.h"
#include "leitura.h"

#include "deltajson.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace MetodosServidor {

namespace {

int g_versaoBanco = 3424;
// Not owned. While it is null, baixarInstalador() answers an empty text and
// informacoesInstalador() asks a default Instalador.
const Instalador *g_instalador = nullptr;

Delta lerDelta(const Chamada &c)
{
    QString erro;
    auto delta = Delta::ler(c.corpo(), &erro);
    if (!delta)
        throw ErroRequisicao(400, erro);
    if (delta->classeServidor.isEmpty())
        throw ErroRequisicao(400, QStringLiteral("Os dados enviados não informam a classe do servidor (ClasseServidor)."));
    return *delta;
}

// A column that a request names, checked against the table first.
const Coluna &colunaExigida(const Tabela &tabela, const QString &nome)
{
    // A secret column gets the same answer as one that does not exist. Callers put the name from
    // the returned Coluna, not the request's text, into their SQL.
    const Coluna *c = tabela.coluna(nome);
    if (!c || c->secreta)
        throw ErroRequisicao(400, QStringLiteral("A coluna \"%1\" não existe na tabela %2.").arg(nome, tabela.nome));
    return *c;
}

} // namespace

// The result travels as the only element of an array: true becomes [true], the number 7 becomes
// [7].
QByteArray resposta(const QJsonValue &resultado)
{
    return QJsonDocument(QJsonArray{resultado}).toJson(QJsonDocument::Compact);
}

QByteArray getIdUsuarioAutenticado(const Chamada &c)
{
    return resposta(c.sessao().usuario);
}

QByteArray atualizandoBancoDados(const Chamada &)
{
    return resposta(false);
}

// The server's local time, sent without a zone.
QByteArray dataHoraServidor(const Chamada &)
{
    return resposta(QDateTime::currentDateTime().toString(u"yyyy-MM-dd HH:mm:ss"));
}

QByteArray versaoBancoDados(const Chamada &)
{
    return resposta(g_versaoBanco);
}

QByteArray getDados(const Chamada &c)
{
    const qint64 quantidade = c.inteiro(3, 0);
    // Zero means no limit. A negative number would mean the same to Leitura::getDados(), which
    // adds its LIMIT only above zero, so it is refused here instead of answering all rows.
    if (quantidade < 0)
        throw ErroRequisicao(400, QStringLiteral("A quantidade de linhas pedida não pode ser negativa (%1).").arg(quantidade));
    // The order differs between the two sides: the client sends execute as argument 2 and reverse
    // as argument 4, while Leitura takes reverse first. Both are booleans, so a swap would compile
    // and could run a data-changing command unasked.
    return Leitura::getDados(c.sessao(), c.texto(0), c.texto(1).toUtf8(), quantidade, c.logico(4, false),
                             c.logico(2, false));
}

QByteArray inserirDados(const Chamada &c)
{
    return resposta(Gravacao::inserir(c.sessao(), lerDelta(c)));
}

QByteArray atualizarDados(const Chamada &c)
{
    Gravacao::atualizar(c.sessao(), c.chave(0), lerDelta(c));
    return resposta(true);
}

QByteArray excluirDados(const Chamada &c)
{
    Gravacao::excluir(c.sessao(), Catalogo::instancia().tabelaDaClasse(c.texto(0)), c.chave(1));
    return resposta(true);
}

QByteArray gravarAuditoria(const Chamada &c)
{
    // The client reports only what the server cannot see: a session
    // beginning or ending. Writes, postings and the rest are audited by the
    // server as it does them, so a client cannot claim one.
    const qint64 tipo = c.inteiro(1);
    if (tipo != laAcessoSistema && tipo != laLogoffSistema)
        throw ErroRequisicao(400, QStringLiteral("O tipo de auditoria %1 não pode ser gravado pelo cliente.").arg(tipo));
    // The details are the client's own words: kept as the entry's value,
    // never as its description, and bounded.
    constexpr qsizetype maximoDetalhes = 64 * 1024;
    const QString detalhes = c.quantidade() > 3 ? c.texto(3) : QString();
    // Measured in UTF-8 bytes, not characters: 40000 times ç is 80000 bytes and goes over the
    // limit of 65536.
    const qsizetype bytes = detalhes.toUtf8().size();
    if (bytes > maximoDetalhes)
        throw ErroRequisicao(400, QStringLiteral("Os detalhes da auditoria têm %1 bytes; o máximo é de %2 bytes (64 KiB).")
                                      .arg(bytes)
                                      .arg(maximoDetalhes));
    // The first argument names the workstation as the client sees itself;
    // the entry records the address the request came from.
    const TLogAuditoria log = static_cast<TLogAuditoria>(tipo);
    BancoDados::Transacao transacao;
    Auditoria::registrar(c.sessao(), {log, c.sessao().endereco, QString(), c.chave(2), Auditoria::descricaoTipo(log),
                                      detalhes, {}});
    transacao.confirmar();
    return resposta(true);
}

QByteArray obterChave(const Chamada &c)
{
    const Tabela &tabela = Esquema::instancia().tabelaExigida(c.texto(0));
    // A new key is only ever wanted for a new record.
    Autorizacao::exigir(c.sessao(), tabela, Operacao::Inserir);
    BancoDados::Transacao transacao;
    const qint64 chave = Chaves::proxima(tabela);
    // Confirmed before the key is answered, so the client is not handed a number whose transaction
    // then fails.
    transacao.confirmar();
    return resposta(chave);
}

QByteArray obterNomeTabelaClasse(const Chamada &c)
{
    return resposta(Catalogo::instancia().tabelaDaClasse(c.texto(0)).nome);
}

QByteArray permissoes(const Chamada &c)
{
    const Tabela &tabela = Esquema::instancia().tabelaExigida(c.texto(0));
    if (!tabela.nome.startsWith(u"TPERMISSOES_"))
        throw ErroRequisicao(400, QStringLiteral("A tabela %1 não é uma tabela de permissões.").arg(tabela.nome));
    const Coluna &coluna = colunaExigida(tabela, c.texto(1));
    if (coluna.tipo != TipoColuna::Logico)
        throw ErroRequisicao(400, QStringLiteral("A coluna %1 não é uma permissão.").arg(coluna.nome));
    const Autorizacao::Perfil perfil = Autorizacao::perfilDe(c.chave(2));
    // Comes before the master test, so an inactive user has no permission even with master or
    // controleTotal set.
    if (!perfil.ativo)
        return resposta(false);
    if (perfil.master || perfil.controleTotal)
        return resposta(true);
    return resposta(Autorizacao::grupoPossui(perfil.grupo, tabela.nome, coluna.nome));
}

QByteArray validarDescricaoRepetida(const Chamada &c)
{
    const Tabela &tabela = Esquema::instancia().tabelaExigida(c.texto(0));
    Autorizacao::exigir(c.sessao(), tabela, Operacao::Ver);
    const Coluna &coluna = colunaExigida(tabela, c.texto(3));
    if (coluna.tipo != TipoColuna::Texto)
        throw ErroRequisicao(400, QStringLiteral("A coluna %1 não é de texto.").arg(coluna.nome));
    // Table and column names cannot be bound, so they come from the schema, while the values are
    // bound. The record's own key is left out, or saving a record unchanged would count as a
    // repetition.
    QSqlQuery q = BancoDados::instancia().executar(
        QStringLiteral("SELECT 1 FROM %1 WHERE UPPER(%2) = UPPER(:DESCRICAO) AND CHAVE <> :CHAVE")
            .arg(tabela.nome, coluna.nome),
        {{QStringLiteral("DESCRICAO"), c.texto(2).trimmed()}, {QStringLiteral("CHAVE"), c.chave(1)}});
    // True means the description is free: for key 5 with the text Centro, a row 9 holding CENTRO
    // makes it false.
    return resposta(!q.next());
}

QByteArray controlarExclusao(const Chamada &c)
{
    const Tabela &tabela = Esquema::instancia().tabelaExigida(c.texto(0));
    return resposta(Gravacao::controlarExclusao(c.sessao(), tabela, c.chave(1), c.logico(2), c.chave(3, 0)));
}

QByteArray getConfiguracao(const Chamada &c)
{
    const Tabela &tabela = Catalogo::instancia().tabelaDaClasse(c.texto(1));
    if (!tabela.nome.startsWith(u"TCONFIGURACOES_"))
        throw ErroRequisicao(400, QStringLiteral("A classe %1 não é de configurações.").arg(c.texto(1)));
    const Coluna &coluna = colunaExigida(tabela, c.texto(2));
    // Should a company have several rows, the one with the lowest key counts, as only the first is
    // read.
    QSqlQuery q = BancoDados::instancia().executar(
        QStringLiteral("SELECT %1 FROM %2 WHERE NCHEMPRESA = :EMPRESA ORDER BY CHAVE").arg(coluna.nome, tabela.nome),
        {{QStringLiteral("EMPRESA"), c.chave(0)}});
    const QVariant valor = q.next() ? BancoDados::doBanco(q.value(0), coluna.tipo) : QVariant();
    // Never null: a setting that was never saved reads as its type's empty
    // value, which every converter of the client accepts.
    switch (coluna.tipo) {
    case TipoColuna::Logico:
    case TipoColuna::Chave:
    case TipoColuna::Inteiro:
    case TipoColuna::Referencia:
        // A boolean setting goes out as a number, [1] or [0], not as true or false.
        return resposta(valor.isNull() ? 0 : valor.toLongLong());
    case TipoColuna::Real:
    case TipoColuna::Dinheiro:
        return resposta(valor.isNull() ? 0.0 : valor.toDouble());
    case TipoColuna::Data:
    case TipoColuna::DataHora: {
        // A missing date goes out as 1899-12-30 00:00:00, the zero date-time that Leitura turns
        // into null in a parameter; a plain date is widened to the start of its day.
        const QDateTime dh = valor.isNull() ? QDateTime(QDate(1899, 12, 30), QTime(0, 0))
                                            : (valor.typeId() == QMetaType::QDate ? valor.toDate().startOfDay()
                                                                                  : valor.toDateTime());
        return resposta(dh.toString(u"yyyy-MM-dd HH:mm:ss"));
    }
    case TipoColuna::Hora:
        return resposta(valor.isNull() ? QStringLiteral("00:00:00") : valor.toTime().toString(u"HH:mm:ss"));
    case TipoColuna::Blob:
        // JSON cannot hold raw bytes, hence Base64; a null blob becomes an empty text.
        return resposta(QString::fromLatin1(valor.toByteArray().toBase64()));
    case TipoColuna::Texto:
    case TipoColuna::Memo:
        break;
    }
    return resposta(valor.toString());
}

QByteArray baixarInstalador(const Chamada &c)
{
    const qint64 numero = c.inteiro(0);
    // Pieces count from 1. The check also has to precede the cast to int below, which could cut a
    // huge number down to a valid one.
    if (numero < 1 || numero > Instalador::QuantidadePedacos)
        throw ErroRequisicao(400, QStringLiteral("O pedaço %1 do instalador não existe (1 a %2).")
                                      .arg(numero)
                                      .arg(Instalador::QuantidadePedacos));
    return resposta(g_instalador ? g_instalador->pedaco(int(numero)) : QString());
}

QByteArray informacoesInstalador(const Chamada &)
{
    return resposta(g_instalador ? g_instalador->informacoes() : Instalador().informacoes());
}

void configurar(int versaoBanco, const Instalador *instalador)
{
    // Plain globals without a lock: main() calls this before it starts serving, and the Instalador
    // must live until serving ends.
    g_versaoBanco = versaoBanco;
    g_instalador = instalador;
}

} // namespace MetodosServidor
