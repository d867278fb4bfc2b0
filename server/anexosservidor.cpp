/*
 * Checks, stores, deletes and returns files attached to rows of the registry tables, answering
 * each request with a one-element JSON array. Storing and deleting run in a transaction and test
 * the session's right to the owning record, whose table tabelaDoLocal derives from the place code
 * kept with the attachment. Fetching turns the stored package back into Base64. The size limit is
 * shared state: configurar replaces it and anexar reads it on each call.
 */
#include "anexosservidor.h"

#include "auditoria.h"
#include "autorizacao.h"
#include "bancodados.h"
#include "errorequisicao.h"
#include "gravacao.h"

#include "pacoteanexo.h"
#include "untmetodosglobais.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <atomic>

namespace AnexosServidor {

namespace {

// Atomic, so configurar can replace it while another thread reads it. It stands at 8 MiB until
// configurar is called.
std::atomic<qint64> g_limite{8 * 1024 * 1024};
// Shell icons are small pictures; anything larger is not one.
constexpr qint64 limiteIcone = 1024 * 1024;
// Compared with QString::size(), which counts UTF-16 units: a character outside the basic plane
// counts as two.
constexpr qsizetype maximoNome = 255;

// The root of a QJsonDocument is an object or an array, so a single value goes out in an array:
// true becomes [true].
QByteArray resposta(const QJsonValue &valor)
{
    return QJsonDocument(QJsonArray{valor}).toJson(QJsonDocument::Compact);
}

// The table of the records of an attachment place (TLocalAnexo).
QString tabelaDoLocal(qint64 local)
{
    // The table name given to the queries comes only from these constants; any other place code
    // ends the request with a 400 before the database is touched.
    switch (local) {
    case laCadastroEntidades:
        return QStringLiteral("TENTIDADES");
    case laCadastroFrota:
        return QStringLiteral("TFROTA");
    case laCadastroMultas:
        return QStringLiteral("TMULTAS");
    default:
        throw ErroRequisicao(400, QStringLiteral("O local do anexo (%1) não é válido.").arg(local));
    }
}

// The Base64 text of the member `nome` of the JSON object argument `i`.
QByteArray membroBase64(const Chamada &c, int i, const char *nome)
{
    const QJsonDocument documento = QJsonDocument::fromJson(c.texto(i).toUtf8());
    const QJsonValue valor = documento.object().value(QLatin1String(nome));
    // An absent member is let through and decoded as empty text, while null, a number or another
    // non-string is refused. Malformed JSON gives a null document, which isObject rejects as well.
    if (!documento.isObject() || !(valor.isString() || valor.isUndefined()))
        throw ErroRequisicao(400, QStringLiteral("O parâmetro %1 deve ser um objeto com \"%2\".").arg(i + 1).arg(nome));
    try {
        return DecodeBase64(valor.toString());
    } catch (const EConvertError &) {
        throw ErroRequisicao(400, QStringLiteral("O conteúdo de \"%1\" não está em Base64.").arg(nome));
    }
}

} // namespace

void configurar(qint64 limiteArquivo)
{
    g_limite = limiteArquivo;
}

qint64 limite()
{
    return g_limite;
}

QByteArray anexar(const Chamada &c)
{
    // Trimmed before the length test, so a name made only of blanks is refused as empty.
    const QString nome = c.texto(0).trimmed();
    if (nome.isEmpty() || nome.size() > maximoNome)
        throw ErroRequisicao(400, QStringLiteral("O nome do arquivo deve ter de 1 a %1 caracteres.").arg(maximoNome));
    const qint64 local = c.inteiro(1);
    const QString tabela = tabelaDoLocal(local);
    const qint64 registro = c.chave(2);
    const QByteArray pacote = membroBase64(c, 3, "arquivo");
    // One copy for the whole call: the check and the figure in the error message agree even if
    // configurar changes the limit in between.
    const qint64 limite = g_limite;
    try {
        // Called only for its checks: the result is dropped and the package is stored as it was
        // received. An oversized file becomes a 413, other package errors a 400 with their own
        // text.
        PacoteAnexo::ler(pacote, limite);
    } catch (const PacoteAnexo::ETamanhoAnexo &) {
        throw ErroRequisicao(413, QStringLiteral("O arquivo \"%1\" excede o tamanho máximo de um anexo (%2 bytes).")
                                      .arg(nome)
                                      .arg(limite));
    } catch (const PacoteAnexo::EPacoteAnexo &e) {
        throw ErroRequisicao(400, e.Message());
    }
    const QByteArray icone = membroBase64(c, 4, "icone");
    if (icone.size() > limiteIcone)
        throw ErroRequisicao(413, QStringLiteral("O ícone do anexo excede %1 bytes.").arg(limiteIcone));

    // Opened before the existence check so that the check, the insert and the audit entry belong
    // to one transaction; an exception on the way leaves without reaching confirmar.
    BancoDados::Transacao transacao;
    if (!BancoDados::instancia().existe(tabela, registro))
        throw ErroRequisicao(404, QStringLiteral("O registro %1 de %2 não existe.").arg(registro).arg(tabela));
    // An attachment belongs to its record as an address belongs to a person.
    Autorizacao::exigirLinhaPertencente(c.sessao(), Esquema::instancia().tabelaExigida(tabela), registro);
    // The package is stored as raw bytes but the icon as Base64 text, and a missing icon becomes a
    // database null.
    const QVariantMap valores{{QStringLiteral("TDESCRICAO"), nome},
                              {QStringLiteral("NLOCAL"), local},
                              {QStringLiteral("NREGISTRO"), registro},
                              {QStringLiteral("MICONE"), icone.isEmpty() ? QVariant() : QVariant(QString::fromLatin1(icone.toBase64()))},
                              {QStringLiteral("MARQUIVO"), pacote}};
    const qint64 chave = Gravacao::inserirLinha(Esquema::instancia().tabelaExigida(u"TANEXOS"), valores);
    // The audit entry records the package's size in place of its content.
    Auditoria::registrar(c.sessao(), {laInsercao, c.sessao().endereco, QStringLiteral("TANEXOS"), chave,
                                      Auditoria::descricaoTipo(laInsercao) + QStringLiteral(" TANEXOS"), {},
                                      {{QStringLiteral("TDESCRICAO"), nome},
                                       {QStringLiteral("NLOCAL"), QString::number(local)},
                                       {QStringLiteral("NREGISTRO"), QString::number(registro)},
                                       {QStringLiteral("MARQUIVO"), QStringLiteral("(%1 bytes)").arg(pacote.size())}}});
    transacao.confirmar();
    return resposta(true);
}

QByteArray excluir(const Chamada &c)
{
    const qint64 chave = c.chave(0);
    BancoDados::Transacao transacao;
    // The attachment's row names its owner, so it has to be read before the delete for the
    // permission test. With no such row there is no owner to test, and the delete finds nothing.
    QSqlQuery anexo = BancoDados::instancia().executar(
        QStringLiteral("SELECT NLOCAL, NREGISTRO FROM TANEXOS WHERE CHAVE = :CHAVE"), {{QStringLiteral("CHAVE"), chave}});
    if (anexo.next()) {
        const qint64 local = anexo.value(0).toLongLong(), registro = anexo.value(1).toLongLong();
        // Frees the result set before further statements run; the values must be copied out first,
        // since finish() makes them unreachable.
        anexo.finish();
        Autorizacao::exigirLinhaPertencente(c.sessao(), Esquema::instancia().tabelaExigida(tabelaDoLocal(local)),
                                            registro);
    }
    QSqlQuery q = BancoDados::instancia().executar(QStringLiteral("DELETE FROM TANEXOS WHERE CHAVE = :CHAVE"),
                                                   {{QStringLiteral("CHAVE"), chave}});
    const bool excluido = q.numRowsAffected() > 0;
    // A key that matched nothing leaves no audit entry and answers [false].
    if (excluido)
        Auditoria::registrar(c.sessao(), {laExclusao, c.sessao().endereco, QStringLiteral("TANEXOS"), chave,
                                          Auditoria::descricaoTipo(laExclusao) + QStringLiteral(" TANEXOS"), {}, {}});
    transacao.confirmar();
    return resposta(excluido);
}

QByteArray obter(const Chamada &c)
{
    QSqlQuery q = BancoDados::instancia().executar(QStringLiteral("SELECT MARQUIVO FROM TANEXOS WHERE CHAVE = :CHAVE"),
                                                   {{QStringLiteral("CHAVE"), c.chave(0)}});
    return resposta(q.next() ? PacoteAnexo::base64(q.value(0).toByteArray()) : QString());
}

} // namespace AnexosServidor
