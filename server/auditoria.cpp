/*
 * Writes one audit entry as a header row and one row per field, numbering both through Chaves. It
 * opens no transaction, so undoing a failure between the inserts is up to the caller's.
 */
#include "auditoria.h"

#include "bancodados.h"
#include "chaves.h"

#include "descricaoauditoria.h"

#include <QDateTime>

namespace Auditoria {

QString descricaoTipo(TLogAuditoria tipo)
{
    return DescricaoLogAuditoria(tipo);
}

void registrar(const Sessao &sessao, const Entrada &entrada)
{
    const Esquema &esquema = Esquema::instancia();
    const Tabela &auditoria = *esquema.tabela(u"TAUDITORIA");
    const Tabela &detalhes = *esquema.tabela(u"TDETALHESAUDITORIA");
    BancoDados &banco = BancoDados::instancia();
    // Drawn before the first insert because each detail row points back to it through
    // NCHAUDITORIA: an entry with two fields writes one header and two details that carry this
    // number.
    const qint64 chave = Chaves::proxima(auditoria);
    // The date is the server's local time as text, in a form that sorts by time. left() cuts
    // station, table and description to a maximum length and leaves shorter ones whole; the value
    // is passed uncut.
    banco.executar(QStringLiteral("INSERT INTO TAUDITORIA (CHAVE, NCHUSUARIO, DDATAHORA, TESTACAO, NTIPOLOG, "
                                  "NCHAVETABELA, TTABELA, TDESCRICAO, MVALOR) VALUES (:CHAVE, :USUARIO, :DATAHORA, "
                                  ":ESTACAO, :TIPO, :CHAVETABELA, :TABELA, :DESCRICAO, :VALOR)"),
                   {{QStringLiteral("CHAVE"), chave},
                    {QStringLiteral("USUARIO"), sessao.usuario},
                    {QStringLiteral("DATAHORA"), QDateTime::currentDateTime().toString(u"yyyy-MM-dd HH:mm:ss")},
                    {QStringLiteral("ESTACAO"), entrada.estacao.left(100)},
                    {QStringLiteral("TIPO"), int(entrada.tipo)},
                    {QStringLiteral("CHAVETABELA"), entrada.chaveRegistro},
                    {QStringLiteral("TABELA"), entrada.tabela.left(60)},
                    {QStringLiteral("DESCRICAO"), entrada.descricao.left(255)},
                    {QStringLiteral("VALOR"), entrada.valor}});
    for (const auto &[campo, valor] : entrada.detalhes) {
        banco.executar(QStringLiteral("INSERT INTO TDETALHESAUDITORIA (CHAVE, NCHAUDITORIA, TDESCRICAO, MVALOR) "
                                      "VALUES (:CHAVE, :AUDITORIA, :CAMPO, :VALOR)"),
                       {{QStringLiteral("CHAVE"), Chaves::proxima(detalhes)},
                        {QStringLiteral("AUDITORIA"), chave},
                        {QStringLiteral("CAMPO"), campo.left(60)},
                        {QStringLiteral("VALOR"), valor}});
    }
}

} // namespace Auditoria
