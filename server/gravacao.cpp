/*
 * Turns a delta into an INSERT, UPDATE or DELETE on a schema table, with its checks, hooks and
 * audit entry. A write first asks for the table's right, then resolves the fields into bindable
 * values, runs the user rules and the table's hooks, and only then touches the database. Owners
 * are checked against the stored row, so an insert or update is checked again after its statement.
 * The plain calls open a transaction and confirm it last, so an exception or a refusal leaves
 * before the confirmation.
 */
#include "gravacao.h"

#include "auditoria.h"
#include "autenticacao.h"
#include "autorizacao.h"
#include "bancodados.h"
#include "catalogo.h"
#include "chaves.h"
#include "errorequisicao.h"
#include "leitorlinhas.h"
#include "regrasusuarios.h"
#include "segredos.h"
#include "valorjson.h"

#include <QSet>

namespace Gravacao {

namespace {

// Goes into the audit trail in place of what a sealed or secret column received, so neither the
// typed text nor its hash is recorded there.
const QString textoProtegido = QStringLiteral("(valor protegido)");

// The delta's fields resolved against the table: column and value to bind.
struct CampoResolvido
{
    // Borrowed from the table's own column list, so the table must outlive this; resolver refuses
    // unknown names before setting it.
    const Coluna *coluna = nullptr;
    // Already in the database's form, and sealed or hashed where the column asks for it.
    QVariant valor;
    QString textoAuditoria;
};

// Throws 400 for an unknown or repeated field. The result can be shorter than the input: a sealed
// field left blank is dropped, so an update built from it does not touch that column.
QList<CampoResolvido> resolver(const Tabela &tabela, const QList<ValorTipado> &campos)
{
    const BancoDados &banco = BancoDados::instancia();
    QList<CampoResolvido> resolvidos;
    QSet<QString> vistos;
    for (const ValorTipado &campo : campos) {
        const Coluna *coluna = tabela.coluna(campo.nome);
        if (!coluna)
            throw ErroRequisicao(400, QStringLiteral("O campo \"%1\" não existe na tabela %2.").arg(campo.nome, tabela.nome));
        // Compared by the schema's name and not the request's, so two spellings that resolve to
        // one column count as a repeat. Otherwise the column would be named twice in the
        // statement.
        if (vistos.contains(coluna->nome))
            throw ErroRequisicao(400, QStringLiteral("O campo %1 foi enviado mais de uma vez.").arg(coluna->nome));
        vistos.insert(coluna->nome);
        CampoResolvido r{coluna, banco.paraBanco(campo.valor, *coluna), {}};
        // Tested before the secret flag, so a column with both is sealed and not hashed. A dropped
        // field has already been noted in `vistos`, so sending it again is still refused.
        if (coluna->selada) {
            // Write-only: nothing typed keeps the stored secret.
            if (r.valor.isNull() || r.valor.toString().isEmpty())
                continue;
            r.valor = Segredos::selar(r.valor.toString());
            r.textoAuditoria = textoProtegido;
        } else if (coluna->secreta) {
            // The client sends the typed password; only its slow hash is
            // stored.
            if (!r.valor.isNull())
                r.valor = Autenticacao::hashDaSenha(r.valor.toString());
            r.textoAuditoria = textoProtegido;
        } else if (coluna->tipo == TipoColuna::Blob) {
            // Only the size reaches the trail: 2048 bytes of content are recorded as "(2048
            // bytes)".
            r.textoAuditoria = r.valor.isNull() ? QString() : QStringLiteral("(%1 bytes)").arg(r.valor.toByteArray().size());
        } else {
            // Formats the value as the client sent it, not the converted one in `r.valor`, because
            // the text follows the wire type.
            r.textoAuditoria = campo.valor.isNull() ? QString() : ValorJson::texto(campo.valor, coluna->tipoWire());
        }
        resolvidos.append(r);
    }
    return resolvidos;
}

// The columns written, for the rules on users and groups.
QVariantMap valoresDe(const QList<CampoResolvido> &campos)
{
    // The hooks that receive this map see what will be stored: for a password column that is the
    // hash, and a dropped sealed field is missing.
    QVariantMap valores;
    for (const CampoResolvido &c : campos)
        valores.insert(c.coluna->nome, c.valor);
    return valores;
}

// The columns through which a row of `tabela` belongs to a record whose
// categories have rights of their own (a person's address, kind, contact).
QList<const Coluna *> colunasDeDono(const Tabela &tabela)
{
    QList<const Coluna *> colunas;
    for (const Coluna &c : tabela.colunas) {
        // Only a dependent link makes the row part of another record; a plain reference gives its
        // target no say over the row.
        if (c.tipo != TipoColuna::Referencia || c.vinculo != Vinculo::Dependente)
            continue;
        const Tabela *dono = Esquema::instancia().tabela(c.tabelaReferida);
        if (dono && dono->porCategoria.declarado())
            colunas.append(&c);
    }
    return colunas;
}

// A row that belongs to a record with categories is part of that record:
// writing the row needs the rights of the record's categories, as the row
// stands now (before a change or a delete, and again after an insert or a
// change, which may have moved it or added a category).
void conferirDonos(const Sessao &sessao, const Tabela &tabela, qint64 chave)
{
    const QList<const Coluna *> colunas = colunasDeDono(tabela);
    if (colunas.isEmpty())
        return;
    // Selected in the order of `colunas`, so that position i of the result belongs to column i
    // below.
    QStringList nomes;
    for (const Coluna *c : colunas)
        nomes.append(c->nome);
    QList<qint64> donos;
    BancoDados::instancia().ler(QStringLiteral("SELECT %1 FROM %2 WHERE CHAVE = :CHAVE")
                                    .arg(nomes.join(QStringLiteral(", ")), tabela.nome),
                                {{QStringLiteral("CHAVE"), chave}}, [&](LeitorLinhas &linha) {
                                    if (!linha.proxima())
                                        return;
                                    // A null owner is kept as 0 to hold its position; skipping it
                                    // would pair later keys with the wrong column. If the row is
                                    // gone, the list stays empty and nothing is checked.
                                    for (int i = 0; i < colunas.size(); ++i)
                                        donos.append(linha.valor(i).isNull() ? 0 : linha.valor(i).toLongLong());
                                });
    for (int i = 0; i < donos.size(); ++i) {
        if (donos[i] != 0)
            Autorizacao::exigirLinhaPertencente(sessao, *Esquema::instancia().tabela(colunas[i]->tabelaReferida),
                                                donos[i]);
    }
}

// The delete of one record that the request asked for, or that follows from
// it without belonging to it (a related record).
void conferirExclusao(const Sessao &sessao, const Tabela &tabela, qint64 chave)
{
    // Has to run while the row still exists, since conferirDonos finds the owners by selecting it.
    Autorizacao::exigir(sessao, tabela, Operacao::Excluir);
    RegrasUsuarios::conferirExclusao(sessao, tabela, chave);
    if (tabela.conferirRegistro)
        tabela.conferirRegistro(Operacao::Excluir, chave);
    Autorizacao::exigirCategorias(sessao, tabela, chave, Operacao::Excluir);
    conferirDonos(sessao, tabela, chave);
}

// The checks of a change to the stored record `chave` that the record itself
// decides, beside its table's right.
void conferirAlteracao(const Sessao &sessao, const Tabela &tabela, qint64 chave, const QVariantMap &escritos)
{
    // Run before the UPDATE, so the owners checked are those the row has now. Only the user rules
    // receive the new values; the other checks go by the key.
    RegrasUsuarios::conferirAlteracao(sessao, tabela, chave, escritos);
    if (tabela.conferirRegistro)
        tabela.conferirRegistro(Operacao::Alterar, chave);
    Autorizacao::exigirCategorias(sessao, tabela, chave, Operacao::Alterar);
    conferirDonos(sessao, tabela, chave);
}

bool existe(const Tabela &tabela, qint64 chave)
{
    return BancoDados::instancia().existe(tabela.nome, chave);
}

// To be called after each statement that changes a table's rows. Any write to TUSUARIOS makes
// Autenticacao forget its verified entries, so that they are not used against a changed or deleted
// user.
void aposGravar(const Tabela &tabela)
{
    if (tabela.nome == u"TUSUARIOS")
        Autenticacao::esquecerVerificados();
    if (tabela.aposGravar)
        tabela.aposGravar();
}

// The rows that come with a new record of `tabela` (a company's settings of
// every area), with their columns' defaults.
void criarLinhasQueAcompanham(const Tabela &tabela, qint64 chave);

// The insert shared by client requests and the server's own rows. It checks no rights and writes
// no audit entry; those are left to the caller, as is the transaction.
qint64 inserirResolvidos(const Tabela &tabela, QList<CampoResolvido> &campos)
{
    qint64 chave = 0;
    // A key that is missing, null or 0 leaves `chave` at 0, which asks for a new one.
    for (const CampoResolvido &c : campos) {
        if (c.coluna->tipo == TipoColuna::Chave)
            chave = c.valor.toLongLong();
    }
    if (chave == 0) {
        chave = Chaves::proxima(tabela);
    } else {
        // A key chosen by the caller did not come from the counter, so it is refused if taken and
        // otherwise reported to the counter before the row is inserted.
        if (existe(tabela, chave))
            throw ErroRequisicao(409, QStringLiteral("Já existe um registro com a chave %1 na tabela %2.")
                                          .arg(chave)
                                          .arg(tabela.nome));
        Chaves::registrarUsada(tabela, chave);
    }
    // The key is placed here under its fixed name, which is why the loop skips the key column.
    // With one more field the statement reads INSERT INTO T (CHAVE, NNSR) VALUES (:CHAVE, :NNSR).
    QStringList nomes{QStringLiteral("CHAVE")};
    QStringList marcadores{QStringLiteral(":CHAVE")};
    QVariantMap valores{{QStringLiteral("CHAVE"), chave}};
    for (const CampoResolvido &c : campos) {
        // A null leaves the column's default (logical columns start as 0).
        if (c.coluna->tipo == TipoColuna::Chave || c.valor.isNull())
            continue;
        nomes.append(c.coluna->nome);
        marcadores.append(u':' + c.coluna->nome);
        valores.insert(c.coluna->nome, c.valor);
    }
    BancoDados::instancia().executar(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                         .arg(tabela.nome, nomes.join(QStringLiteral(", ")),
                                              marcadores.join(QStringLiteral(", "))),
                                     valores);
    // Needs the row in place, because the hook receives only its key.
    if (tabela.derivar)
        tabela.derivar(chave);
    // Goes back through inserirLinha to this function, so an accompanying row brings its own
    // accompanying rows. The tables created with one another must therefore not form a cycle, or
    // this would not end.
    criarLinhasQueAcompanham(tabela, chave);
    return chave;
}

// Refuses a second row for the value of the table's one-row column, as a
// request writes it (inserting, or moving a row to another value).
void conferirLinhaUnica(const Tabela &tabela, const QVariantMap &valores, qint64 chave)
{
    // An update that does not carry the column cannot create a duplicate, so it needs no query.
    if (tabela.umaLinhaPor.isEmpty() || !valores.contains(tabela.umaLinhaPor))
        return;
    const QVariant valor = valores.value(tabela.umaLinhaPor);
    // Null is no value to be unique about: several rows may leave the column empty.
    if (valor.isNull())
        return;
    // The record's own row is left out, so saving record 7 with its value unchanged passes. An
    // insert passes 0, which excludes no stored record.
    QSqlQuery q = BancoDados::instancia().executar(
        QStringLiteral("SELECT 1 FROM %1 WHERE %2 = :VALOR AND CHAVE <> :CHAVE").arg(tabela.nome, tabela.umaLinhaPor),
        {{QStringLiteral("VALOR"), valor}, {QStringLiteral("CHAVE"), chave}});
    if (q.next())
        throw ErroRequisicao(409, QStringLiteral("A tabela %1 já tem um registro para %2 = %3.")
                                      .arg(tabela.nome, tabela.umaLinhaPor, valor.toString()));
}

// Records which row went, without its column values.
Auditoria::Entrada entradaExclusao(const Sessao &sessao, const Tabela &tabela, qint64 chave)
{
    return {laExclusao, sessao.endereco, tabela.nome, chave,
            Auditoria::descricaoTipo(laExclusao) + u' ' + tabela.nome, {}, {}};
}

// The rows of one table that point at a record through one column. A table with two such columns
// gives two of these.
struct Referente
{
    const Tabela *tabela = nullptr;
    const Coluna *coluna = nullptr;
    QList<qint64> chaves;
};

// Reads the keys of the rows linked to the record by the given kind of link, before the caller
// deletes or moves any of them.
QList<Referente> referentes(const Tabela &tabela, qint64 chave, Vinculo vinculo)
{
    QList<Referente> lista;
    for (const ReferenciaEntrante &r : Esquema::instancia().referenciasPara(tabela.nome)) {
        if (r.coluna->vinculo != vinculo)
            continue;
        QSqlQuery q = BancoDados::instancia().executar(
            QStringLiteral("SELECT CHAVE FROM %1 WHERE %2 = :CHAVE ORDER BY CHAVE").arg(r.tabela->nome, r.coluna->nome),
            {{QStringLiteral("CHAVE"), chave}});
        Referente referente{r.tabela, r.coluna, {}};
        while (q.next())
            referente.chaves.append(q.value(0).toLongLong());
        // Columns without rows are left out, so an empty list means that nothing refers to the
        // record.
        if (!referente.chaves.isEmpty())
            lista.append(referente);
    }
    return lista;
}

// Deletes a record with the rows that belong to it, and, when asked, the
// rows that refer to it; refuses (answers false) when rows refer to it and
// `excluirRelacionados` is false. `visitados` stops reference cycles. The
// record and every related record need the right to delete them; the rows
// that belong to a record go with it.
bool excluirComDependentes(const Sessao &sessao, const Tabela &tabela, qint64 chave, bool excluirRelacionados,
                           QSet<QString> &visitados, bool pertence = false)
{
    // The table name is part of the mark because keys repeat between tables: record 12 of two
    // tables gives two different marks.
    const QString id = tabela.nome + u'#' + QString::number(chave);
    // A record already gone or already being deleted counts as done. With A referring to B and B
    // to A, the second arrival at A returns here and the outer call deletes it.
    if (visitados.contains(id) || !existe(tabela, chave))
        return true;
    // A dependent row was covered by the check on the record it belongs to; a related row passes
    // the full check on its own.
    if (!pertence)
        conferirExclusao(sessao, tabela, chave);
    visitados.insert(id);
    const QList<Referente> referencias = referentes(tabela, chave, Vinculo::Referencia);
    // Holds for dependent rows too. If a record has two of them and something refers to the
    // second, the first has already been deleted when false comes back, so a caller must not
    // confirm the transaction after false.
    if (!referencias.isEmpty() && !excluirRelacionados)
        return false;
    // Referring rows go first, then the dependent ones, and the record last. The dependent rows
    // are looked up only on the second pass, after the related deletes, which may have removed
    // some of them.
    for (const Vinculo v : {Vinculo::Referencia, Vinculo::Dependente}) {
        for (const Referente &r : (v == Vinculo::Referencia ? referencias : referentes(tabela, chave, v))) {
            for (qint64 k : r.chaves) {
                if (!excluirComDependentes(sessao, *r.tabela, k, excluirRelacionados, visitados,
                                           v == Vinculo::Dependente))
                    return false;
            }
        }
    }
    BancoDados::instancia().executar(QStringLiteral("DELETE FROM %1 WHERE CHAVE = :CHAVE").arg(tabela.nome),
                                     {{QStringLiteral("CHAVE"), chave}});
    // The audit trail itself is not audited.
    if (tabela.nome != u"TAUDITORIA" && tabela.nome != u"TDETALHESAUDITORIA")
        Auditoria::registrar(sessao, entradaExclusao(sessao, tabela, chave));
    aposGravar(tabela);
    return true;
}

// The delta's fields as the table lets the writer send them.
QList<ValorTipado> enviados(const Sessao &sessao, const Tabela &tabela, qint64 chave, const Delta &delta)
{
    // Works on a copy, since the delta is constant. What the hook adds or changes passes through
    // resolver and the later checks like any sent field.
    QList<ValorTipado> campos = delta.campos;
    if (tabela.completarDoAutor)
        tabela.completarDoAutor(sessao, chave, campos);
    return campos;
}

void criarLinhasQueAcompanham(const Tabela &tabela, qint64 chave)
{
    // Only the linking column is given; the others keep their defaults.
    for (const Tabela *t : Esquema::instancia().criadasCom(tabela.nome))
        inserirLinha(*t, {{t->umaLinhaPor, chave}});
}

} // namespace

void completarLinhasQueAcompanham()
{
    for (const Tabela &t : Esquema::instancia().tabelas()) {
        if (!t.criadaComReferido)
            continue;
        // Relies on the schema: a table marked criadaComReferido must name in umaLinhaPor an
        // existing column that refers to another table.
        const QString referida = t.coluna(t.umaLinhaPor)->tabelaReferida;
        QSqlQuery q = BancoDados::instancia().executar(
            QStringLiteral("SELECT R.CHAVE FROM %1 R WHERE NOT EXISTS (SELECT 1 FROM %2 X WHERE X.%3 = R.CHAVE) "
                           "ORDER BY R.CHAVE")
                .arg(referida, t.nome, t.umaLinhaPor));
        // The keys are gathered before the first insert, because the inserts write to the table
        // the query tests. A second run finds only records that still lack their row.
        QList<qint64> faltantes;
        while (q.next())
            faltantes.append(q.value(0).toLongLong());
        for (qint64 chave : faltantes)
            inserirLinha(t, {{t.umaLinhaPor, chave}});
    }
}

// Values pass through the same resolver, so a password or sealed value must be given in plain
// text; one already hashed would be hashed again. The checks on rights, values and single rows are
// not run here, so the caller must keep those rules.
qint64 inserirLinha(const Tabela &tabela, QVariantMap valores)
{
    QList<ValorTipado> campos;
    for (auto it = valores.constBegin(); it != valores.constEnd(); ++it) {
        const Coluna *coluna = tabela.coluna(it.key());
        // The string type for an unknown name only lets the field be built; resolver then refuses
        // it with 400.
        campos.append({it.key(), coluna ? coluna->tipoWire() : tdpString, 0, it.value()});
    }
    QList<CampoResolvido> resolvidos = resolver(tabela, campos);
    const qint64 chave = inserirResolvidos(tabela, resolvidos);
    aposGravar(tabela);
    return chave;
}

// Rights come first, then the rules on the values, the insert, the owners and the audit entry. An
// exception can come after the row is inserted, so the caller must let it pass without confirming.
qint64 inserirNaTransacao(const Sessao &sessao, const Delta &delta)
{
    const Tabela &tabela = Catalogo::instancia().tabelaDaClasse(delta.classeServidor);
    Autorizacao::exigir(sessao, tabela, Operacao::Inserir);
    // Key 0 tells the hook that the record does not exist yet; conferirGravacao gets the same 0
    // below.
    QList<CampoResolvido> campos = resolver(tabela, enviados(sessao, tabela, 0, delta));
    const QVariantMap escritos = valoresDe(campos);
    RegrasUsuarios::conferirInsercao(sessao, tabela, escritos);
    if (tabela.conferirValores)
        tabela.conferirValores(escritos);
    if (tabela.conferirGravacao)
        tabela.conferirGravacao(0, escritos);
    if (tabela.conferirValoresDoAutor)
        tabela.conferirValoresDoAutor(sessao, escritos);
    conferirLinhaUnica(tabela, escritos, 0);
    const qint64 chave = inserirResolvidos(tabela, campos);
    // Possible only now, since the owners are read from the stored row. A refusal here counts on
    // the transaction to take the insert back.
    conferirDonos(sessao, tabela, chave);
    Auditoria::Entrada entrada{laInsercao, sessao.endereco, tabela.nome, chave,
                               Auditoria::descricaoTipo(laInsercao) + u' ' + tabela.nome, {}, {}};
    // The key is already in the entry, and null fields were not part of the INSERT, so neither is
    // listed.
    for (const CampoResolvido &c : campos) {
        if (c.coluna->tipo != TipoColuna::Chave && !c.valor.isNull())
            entrada.detalhes.append({c.coluna->nome, c.textoAuditoria});
    }
    Auditoria::registrar(sessao, entrada);
    aposGravar(tabela);
    return chave;
}

qint64 inserir(const Sessao &sessao, const Delta &delta)
{
    BancoDados::Transacao transacao;
    const qint64 chave = inserirNaTransacao(sessao, delta);
    transacao.confirmar();
    return chave;
}

// Fields missing from the delta keep their stored values. The right is asked before the record is
// looked up, so a user without it does not learn whether the key exists.
void atualizarNaTransacao(const Sessao &sessao, qint64 chave, const Delta &delta)
{
    const Tabela &tabela = Catalogo::instancia().tabelaDaClasse(delta.classeServidor);
    Autorizacao::exigir(sessao, tabela, Operacao::Alterar);
    if (!existe(tabela, chave))
        throw ErroRequisicao(404, QStringLiteral("O registro %1 da tabela %2 não existe.").arg(chave).arg(tabela.nome));
    const QList<CampoResolvido> campos = resolver(tabela, enviados(sessao, tabela, chave, delta));
    const QVariantMap escritos = valoresDe(campos);
    conferirAlteracao(sessao, tabela, chave, escritos);
    if (tabela.conferirValores)
        tabela.conferirValores(escritos);
    if (tabela.conferirGravacao)
        tabela.conferirGravacao(chave, escritos);
    if (tabela.conferirValoresDoAutor)
        tabela.conferirValoresDoAutor(sessao, escritos);
    conferirLinhaUnica(tabela, escritos, chave);
    QStringList atribuicoes;
    // Named apart from the other placeholders, which take the name of their column.
    QVariantMap valores{{QStringLiteral("CHAVE_REGISTRO"), chave}};
    Auditoria::Entrada entrada{laAlteracao, sessao.endereco, tabela.nome, chave,
                               Auditoria::descricaoTipo(laAlteracao) + u' ' + tabela.nome, {}, {}};
    for (const CampoResolvido &c : campos) {
        // A client may send the key back with the record: for record 7, a CHAVE of 7 is skipped,
        // while 8 or a null, which reads as 0, is refused.
        if (c.coluna->tipo == TipoColuna::Chave) {
            if (c.valor.toLongLong() != chave)
                throw ErroRequisicao(400, QStringLiteral("A chave de um registro não pode ser alterada."));
            continue;
        }
        // Unlike in an insert, a null is written here: it clears the column.
        atribuicoes.append(QStringLiteral("%1 = :%1").arg(c.coluna->nome));
        valores.insert(c.coluna->nome, c.valor);
        entrada.detalhes.append({c.coluna->nome, c.textoAuditoria});
    }
    // A delta with only the key or blank sealed fields leaves nothing to assign. The checks have
    // run, but there is no statement, audit entry or hook.
    if (!atribuicoes.isEmpty()) {
        BancoDados::instancia().executar(QStringLiteral("UPDATE %1 SET %2 WHERE CHAVE = :CHAVE_REGISTRO")
                                             .arg(tabela.nome, atribuicoes.join(QStringLiteral(", "))),
                                         valores);
        if (tabela.derivar)
            tabela.derivar(chave);
        // Second check, on the row as it now stands: moving it from one owner to another takes the
        // rights over both, the first having been checked in conferirAlteracao.
        conferirDonos(sessao, tabela, chave);
        Auditoria::registrar(sessao, entrada);
        aposGravar(tabela);
    }
}

void atualizar(const Sessao &sessao, qint64 chave, const Delta &delta)
{
    BancoDados::Transacao transacao;
    atualizarNaTransacao(sessao, chave, delta);
    transacao.confirmar();
}

void excluirNaTransacao(const Sessao &sessao, const Tabela &tabela, qint64 chave)
{
    // Asked here as well because excluirComDependentes answers true for a missing record before
    // checking any right.
    Autorizacao::exigir(sessao, tabela, Operacao::Excluir);
    QSet<QString> visitados;
    // Throwing also keeps a partial delete of dependent rows from being confirmed.
    if (!excluirComDependentes(sessao, tabela, chave, false, visitados))
        throw ErroRequisicao(409, QStringLiteral("Não foi possível excluir o registro porque o mesmo está "
                                                 "relacionado a outro registro."));
}

void excluir(const Sessao &sessao, const Tabela &tabela, qint64 chave)
{
    BancoDados::Transacao transacao;
    excluirNaTransacao(sessao, tabela, chave);
    transacao.confirmar();
}

bool controlarExclusao(const Sessao &sessao, const Tabela &tabela, qint64 chave, bool excluirRelacionados,
                       qint64 receptor)
{
    Autorizacao::exigir(sessao, tabela, Operacao::Excluir);
    BancoDados::Transacao transacao;
    // Deleting the related rows takes precedence over moving them. When the record is already
    // gone, the receiver is not even examined.
    if (!excluirRelacionados && receptor != 0 && existe(tabela, chave)) {
        // The record cannot receive its own referrers: they would still point at it when it is
        // deleted.
        if (receptor == chave || !existe(tabela, receptor))
            throw ErroRequisicao(400, QStringLiteral("O registro %1 que receberia os registros relacionados não existe "
                                                     "na tabela %2.")
                                          .arg(receptor)
                                          .arg(tabela.nome));
        // Only plain references move to the receiver; rows that belong to the record are deleted
        // with it.
        for (const Referente &r : referentes(tabela, chave, Vinculo::Referencia)) {
            Autorizacao::exigir(sessao, *r.tabela, Operacao::Alterar);
            // The rows are checked one by one before the single UPDATE moves them, each as if a
            // client had written the receiver's key in that column.
            for (qint64 k : r.chaves)
                conferirAlteracao(sessao, *r.tabela, k, {{r.coluna->nome, receptor}});
            BancoDados::instancia().executar(
                QStringLiteral("UPDATE %1 SET %2 = :RECEPTOR WHERE %2 = :CHAVE").arg(r.tabela->nome, r.coluna->nome),
                {{QStringLiteral("RECEPTOR"), receptor}, {QStringLiteral("CHAVE"), chave}});
            // One entry per moved row, so that the history of each shows its new reference.
            for (qint64 k : r.chaves) {
                Auditoria::registrar(sessao, {laAlteracao, sessao.endereco, r.tabela->nome, k,
                                              Auditoria::descricaoTipo(laAlteracao) + u' ' + r.tabela->nome, {},
                                              {{r.coluna->nome, QString::number(receptor)}}});
            }
            aposGravar(*r.tabela);
        }
    }
    // After a move the record itself has no referrers left, but its dependent rows may have some.
    // The answer is then false and the moves above stay unconfirmed too.
    QSet<QString> visitados;
    if (!excluirComDependentes(sessao, tabela, chave, excluirRelacionados, visitados))
        return false;
    transacao.confirmar();
    return true;
}

} // namespace Gravacao
