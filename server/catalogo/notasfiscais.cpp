#include "areacatalogo.h"
#include "auditoria.h"
#include "autoridadefiscal.h"
#include "bancodados.h"
#include "chaves.h"
#include "emailservidor.h"
#include "errorequisicao.h"
#include "gravacao.h"
#include "numeracaonotas.h"
#include "sqlrelatorios.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cstdio>
#include <optional>

// What only the server does with an invoice (TdmServerNotaFiscal): its next
// number, signing and transmitting it, cancelling it and its correction
// letters (CC-e), all decided by the simulated authority
// (autoridadefiscal.h); the XML texts the authority answered, kept per
// invoice; mailing them; and a period's XML texts for the export. The
// letters and the XML texts are written by these methods alone, each action
// in one transaction.

using namespace Declarar;
using SqlRelatorios::comColunas;

namespace {

const char *const fiscal = "TPERMISSOES_FISCAL";
const QString tabelaNotas = QStringLiteral("TNOTAS_FISCAIS");
const QString tabelaCartas = QStringLiteral("TCARTAS_CORRECAO_NFE");
const QString tabelaXmls = QStringLiteral("TXMLS_NOTAS_FISCAIS");

// What each stored XML text is.
enum TipoXml { xmlNFe = 0, xmlCartaCorrecao = 1, xmlCancelamento = 2 };

// The layout's bounds of a correction and of a cancellation's reason, and
// of the letters of one invoice.
constexpr int minimoTexto = 15;
constexpr int maximoCorrecao = 1000;
constexpr int maximoJustificativa = 255;
constexpr int maximoCartas = 20;

BancoDados &banco()
{
    return BancoDados::instancia();
}

const Tabela &tabelaDe(const QString &nome)
{
    return Esquema::instancia().tabelaExigida(nome);
}

// One row of a query as a map of the names given, in the columns' order.
std::optional<QVariantMap> linha(const QString &sql, const QVariantMap &parametros, const QStringList &nomes)
{
    QSqlQuery q = banco().executar(sql, parametros);
    if (!q.next())
        return std::nullopt;
    QVariantMap m;
    for (int i = 0; i < nomes.size(); ++i)
        m.insert(nomes[i], q.value(i));
    return m;
}

// The columns of a table as "<alias>.<column>", and their names; money in
// reais (SQLite keeps ten-thousandths).
QStringList colunas(const QString &tabela, const QString &alias, QStringList *nomes)
{
    QStringList sql;
    for (const Coluna &c : tabelaDe(tabela).colunas) {
        const QString coluna = alias + u'.' + c.nome;
        sql.append(c.tipo == TipoColuna::Dinheiro ? QStringLiteral("REAIS(%1)").arg(coluna) : coluna);
        nomes->append(c.nome);
    }
    return sql;
}

// A code typed on the invoice, or the place's own when none was typed.
QString codigoOuDoLugar(const QString &digitado, const QString &doLugar)
{
    return QStringLiteral("CASE WHEN COALESCE(%1, '') = '' THEN %2 ELSE %1 END").arg(digitado, doLugar);
}

// The address of one side of the invoice ("EMIT" or "DEST") with the names
// of its places.
QString enderecoLado(const QString &lado, const QString &b, const QString &c, const QString &e, const QString &p,
                     QStringList *nomes)
{
    const QString t = QStringLiteral("N.T") + lado;
    const QStringList sql{SqlRelatorios::logradouro(QStringLiteral("N.N%1_TIPO_LOGRADOURO").arg(lado), t + QStringLiteral("_LOGRADOURO")),
                          t + QStringLiteral("_NUMERO"),
                          t + QStringLiteral("_COMPLEMENTO"),
                          b + QStringLiteral(".TDESCRICAO"),
                          codigoOuDoLugar(t + QStringLiteral("_CODIGO_MUNICIPIO"), c + QStringLiteral(".TCODIGOIBGE")),
                          c + QStringLiteral(".TDESCRICAO"),
                          e + QStringLiteral(".TSIGLA"),
                          t + QStringLiteral("_CEP"),
                          codigoOuDoLugar(t + QStringLiteral("_CODIGO_PAIS"), p + QStringLiteral(".TCODIGOBACEN")),
                          p + QStringLiteral(".TDESCRICAO"),
                          t + QStringLiteral("_TELEFONE")};
    for (const char *sufixo : {"_XLGR", "_NUMERO", "_COMPLEMENTO", "_XBAIRRO", "_CODIGO_MUNICIPIO", "_XMUN", "_UF",
                               "_CEP", "_CODIGO_PAIS", "_XPAIS", "_TELEFONE"})
        nomes->append(lado + QLatin1String(sufixo));
    return sql.join(QStringLiteral(", "));
}

// The invoice as the authority reads it; ErroRequisicao 404 when there is
// no such invoice.
AutoridadeFiscal::Documento documento(qint64 nota)
{
    QStringList nomes;
    QStringList sql = colunas(tabelaNotas, QStringLiteral("N"), &nomes);
    sql.append(QStringLiteral("UF.TSIGLA"));
    nomes.append(QStringLiteral("UF"));
    sql.append(enderecoLado(QStringLiteral("EMIT"), QStringLiteral("BE"), QStringLiteral("CE"), QStringLiteral("EE"),
                            QStringLiteral("PE"), &nomes));
    sql.append(enderecoLado(QStringLiteral("DEST"), QStringLiteral("BD"), QStringLiteral("CD"), QStringLiteral("ED"),
                            QStringLiteral("PD"), &nomes));
    const auto nota_ = linha(
        QStringLiteral("SELECT %1 FROM TNOTAS_FISCAIS N LEFT JOIN TESTADOS UF ON UF.CHAVE = N.NCHESTADO "
                       "LEFT JOIN TBAIRROS BE ON BE.CHAVE = N.NCHBAIRRO_EMIT LEFT JOIN TCIDADES CE ON CE.CHAVE = N.NCHCIDADE_EMIT "
                       "LEFT JOIN TESTADOS EE ON EE.CHAVE = N.NCHESTADO_EMIT LEFT JOIN TPAISES PE ON PE.CHAVE = N.NCHPAIS_EMIT "
                       "LEFT JOIN TBAIRROS BD ON BD.CHAVE = N.NCHBAIRRO_DEST LEFT JOIN TCIDADES CD ON CD.CHAVE = N.NCHCIDADE_DEST "
                       "LEFT JOIN TESTADOS ED ON ED.CHAVE = N.NCHESTADO_DEST LEFT JOIN TPAISES PD ON PD.CHAVE = N.NCHPAIS_DEST "
                       "WHERE N.CHAVE = :NOTA")
            .arg(sql.join(QStringLiteral(", "))),
        {{QStringLiteral("NOTA"), nota}}, nomes);
    if (!nota_)
        throw ErroRequisicao(404, QStringLiteral("A nota fiscal %1 não existe.").arg(nota));
    AutoridadeFiscal::Documento d{*nota_, {}};
    QStringList nomesItem;
    QStringList sqlItem = colunas(QStringLiteral("TITENS_NOTA_FISCAL"), QStringLiteral("I"), &nomesItem);
    sqlItem += {QStringLiteral("NC.TNCM"), QStringLiteral("CF.TCFOP"), QStringLiteral("U.TUNIDADE")};
    nomesItem += {QStringLiteral("NCM"), QStringLiteral("CFOP"), QStringLiteral("UNIDADE")};
    QSqlQuery itens = banco().executar(
        QStringLiteral("SELECT %1 FROM TITENS_NOTA_FISCAL I LEFT JOIN TNCM NC ON NC.CHAVE = I.NCHNCM "
                       "LEFT JOIN TCFOP CF ON CF.CHAVE = I.NCHCFOP LEFT JOIN TUNIDADES_MEDIDA U ON U.CHAVE = I.NCHUNIDADE_MEDIDA "
                       "WHERE I.NCHNOTA_FISCAL = :NOTA ORDER BY I.NITEM, I.CHAVE")
            .arg(sqlItem.join(QStringLiteral(", "))),
        {{QStringLiteral("NOTA"), nota}});
    while (itens.next()) {
        QVariantMap item;
        for (int i = 0; i < nomesItem.size(); ++i)
            item.insert(nomesItem[i], itens.value(i));
        d.itens.append(item);
    }
    return d;
}

bool marcada(const QVariantMap &nota, const char *coluna)
{
    return nota.value(QLatin1String(coluna)).toInt() == 1;
}

// Refusals of the authority are answered false and logged, as the real one
// answers a rejection code: nothing changes.
QByteArray recusada(const char *metodo, qint64 chave, const QString &motivo)
{
    std::fprintf(stderr, "TdmServerNotaFiscal/%s: %lld recusada: %s\n", metodo, static_cast<long long>(chave),
                 motivo.toUtf8().constData());
    return MetodosServidor::resposta(false);
}

// The current moment to the second, in the server's own offset from UTC.
QDateTime agora()
{
    const QDateTime t = QDateTime::currentDateTime();
    return t.addMSecs(-t.time().msec());
}

QVariant paraColuna(const QString &tabela, const char *coluna, const QVariant &valor)
{
    return banco().paraBanco(valor, *tabelaDe(tabela).coluna(QString::fromLatin1(coluna)));
}

// Stores an XML text the authority answered; answers its protocol.
QString guardarXml(qint64 nota, qint64 carta, TipoXml tipo, int codigoUF, const QDateTime &momento,
                   const std::function<QString(const QString &protocolo)> &montar)
{
    const Tabela &xmls = tabelaDe(tabelaXmls);
    const qint64 chave = Chaves::proxima(xmls);
    const QString protocolo = AutoridadeFiscal::protocolo(codigoUF, momento.date(), chave);
    QVariantMap valores{{QStringLiteral("CHAVE"), chave},
                        {QStringLiteral("NCHNOTA_FISCAL"), nota},
                        {QStringLiteral("NTIPO_XML"), int(tipo)},
                        {QStringLiteral("DDATA_HORA"), momento},
                        {QStringLiteral("TPROTOCOLO"), protocolo},
                        {QStringLiteral("MXML"), montar(protocolo)}};
    if (carta != 0)
        valores.insert(QStringLiteral("NCHCARTA_CORRECAO"), carta);
    Gravacao::inserirLinha(xmls, valores);
    return protocolo;
}

// The stored XML of the invoice and its protocol, by kind (the first of
// that kind; of a letter, its own).
std::optional<std::pair<QString, QString>> xmlGuardado(qint64 nota, TipoXml tipo, qint64 carta = 0)
{
    QSqlQuery q = banco().executar(
        QStringLiteral("SELECT MXML, TPROTOCOLO FROM TXMLS_NOTAS_FISCAIS WHERE NCHNOTA_FISCAL = :NOTA AND NTIPO_XML = :TIPO "
                       "AND (:CARTA = 0 OR NCHCARTA_CORRECAO = :CARTA) ORDER BY CHAVE"),
        {{QStringLiteral("NOTA"), nota}, {QStringLiteral("TIPO"), int(tipo)}, {QStringLiteral("CARTA"), carta}});
    if (!q.next())
        return std::nullopt;
    return std::pair{q.value(0).toString(), q.value(1).toString()};
}

void auditar(const Sessao &sessao, const QString &tabela, qint64 chave, const QString &descricao,
             const QList<QPair<QString, QString>> &detalhes)
{
    Auditoria::registrar(sessao, {laAlteracao, sessao.endereco, tabela, chave, descricao, {}, detalhes});
}

// ProximoNumeroNFe(company, model, series): one past the highest number of
// that company's invoices of that model and series. Only offered to a new
// invoice: its save refuses a number another save took meanwhile.
QByteArray proximoNumero(const Chamada &c)
{
    return MetodosServidor::resposta(NumeracaoNotas::proximo(c.chave(0), c.inteiro(1), c.inteiro(2)));
}

// XMLNFe(invoice) / XMLCCe(letter): the stored text, empty when there is none.
QByteArray xmlDaNota(const Chamada &c)
{
    const auto xml = xmlGuardado(c.chave(0), xmlNFe);
    return MetodosServidor::resposta(xml ? xml->first : QString());
}

QByteArray xmlDaCarta(const Chamada &c)
{
    QSqlQuery q = banco().executar(QStringLiteral("SELECT MXML FROM TXMLS_NOTAS_FISCAIS WHERE NCHCARTA_CORRECAO = :CARTA "
                                                  "AND NTIPO_XML = :TIPO ORDER BY CHAVE"),
                                   {{QStringLiteral("CARTA"), c.chave(0)}, {QStringLiteral("TIPO"), int(xmlCartaCorrecao)}});
    return MetodosServidor::resposta(q.next() ? q.value(0).toString() : QString());
}

// Holds the invoice's row until the transaction ends. SQLite has one writer
// at a time already; on PostgreSQL two actions on one invoice (two letters
// sent at once, a cancel during a transmit) would otherwise each read the
// state, or the highest letter sequence, the other has not yet written.
void travarNota(qint64 nota)
{
    banco().executar(QStringLiteral("UPDATE TNOTAS_FISCAIS SET LTRANSMITIDA = LTRANSMITIDA WHERE CHAVE = :NOTA"),
                     {{QStringLiteral("NOTA"), nota}});
}

// Another transmitted invoice of the company with the same model, series
// and number.
bool numeroAutorizado(const QVariantMap &n)
{
    return banco()
        .executar(QStringLiteral("SELECT 1 FROM TNOTAS_FISCAIS WHERE NCHEMPRESA = :EMPRESA AND NMODELO = :MODELO "
                                 "AND NSERIE = :SERIE AND NNUMERO = :NUMERO AND CHAVE <> :NOTA AND LTRANSMITIDA = 1"),
                  {{QStringLiteral("EMPRESA"), n.value(QStringLiteral("NCHEMPRESA"))},
                   {QStringLiteral("MODELO"), n.value(QStringLiteral("NMODELO"))},
                   {QStringLiteral("SERIE"), n.value(QStringLiteral("NSERIE"))},
                   {QStringLiteral("NUMERO"), n.value(QStringLiteral("NNUMERO"))},
                   {QStringLiteral("NOTA"), n.value(QStringLiteral("CHAVE"))}})
        .next();
}

// TransmitirNotaFiscal(invoice): signs and transmits it to the simulated
// authority; false (logged, nothing changed) when the authority rejects it.
QByteArray transmitir(const Chamada &c)
{
    const qint64 nota = c.chave(0);
    BancoDados::Transacao transacao;
    travarNota(nota);
    const AutoridadeFiscal::Documento d = documento(nota);
    if (marcada(d.nota, "LTRANSMITIDA") || marcada(d.nota, "LCANCELADA"))
        return recusada("TransmitirNotaFiscal", nota, QStringLiteral("a nota fiscal já foi transmitida"));
    if (numeroAutorizado(d.nota))
        return recusada("TransmitirNotaFiscal", nota,
                        QStringLiteral("o número %1 da série %2 já foi autorizado em outra nota fiscal")
                            .arg(d.nota.value(QStringLiteral("NNUMERO")).toLongLong())
                            .arg(d.nota.value(QStringLiteral("NSERIE")).toLongLong()));
    if (const auto motivo = AutoridadeFiscal::recusa(d))
        return recusada("TransmitirNotaFiscal", nota, *motivo);

    const QDateTime emissao = agora();
    const QString chave = AutoridadeFiscal::chaveAcesso(d, emissao);
    const QString protocolo = guardarXml(nota, 0, xmlNFe, AutoridadeFiscal::codigoUF(d), emissao,
                                         [&](const QString &p) { return AutoridadeFiscal::procNFe(d, chave, emissao, p, emissao); });
    banco().executar(QStringLiteral("UPDATE TNOTAS_FISCAIS SET LASSINADA = 1, LTRANSMITIDA = 1, TCHAVE_ACESSO = :CHAVE_ACESSO, "
                                    "DDATA_HORA_EMISSAO = :EMISSAO WHERE CHAVE = :NOTA"),
                     {{QStringLiteral("CHAVE_ACESSO"), chave},
                      {QStringLiteral("EMISSAO"), paraColuna(tabelaNotas, "DDATA_HORA_EMISSAO", emissao)},
                      {QStringLiteral("NOTA"), nota}});
    auditar(c.sessao(), tabelaNotas, nota, QStringLiteral("NF-e assinada e transmitida, protocolo ") + protocolo,
            {{QStringLiteral("TCHAVE_ACESSO"), chave}, {QStringLiteral("LTRANSMITIDA"), QStringLiteral("1")}});
    transacao.confirmar();
    return MetodosServidor::resposta(true);
}

// An invoice an event may be registered on: transmitted, not cancelled;
// the reason it may not otherwise.
std::optional<QString> semEvento(const QVariantMap &n)
{
    if (!marcada(n, "LTRANSMITIDA") || n.value(QStringLiteral("TCHAVE_ACESSO")).toString().isEmpty())
        return QStringLiteral("a nota fiscal não foi transmitida");
    if (marcada(n, "LCANCELADA"))
        return QStringLiteral("a nota fiscal está cancelada");
    return std::nullopt;
}

std::optional<QString> textoForaDosLimites(const QString &texto, int maximo)
{
    const qsizetype tamanho = texto.trimmed().size();
    if (tamanho < minimoTexto || tamanho > maximo)
        return QStringLiteral("o texto tem %1 caracteres (de %2 a %3)").arg(tamanho).arg(minimoTexto).arg(maximo);
    return std::nullopt;
}

AutoridadeFiscal::Evento evento(const AutoridadeFiscal::Documento &d, AutoridadeFiscal::Evento::Tipo tipo,
                                const QString &texto)
{
    AutoridadeFiscal::Evento e;
    e.tipo = tipo;
    e.chave = d.nota.value(QStringLiteral("TCHAVE_ACESSO")).toString();
    e.codigoUF = e.chave.left(2).toInt();
    e.cnpjEmitente = d.nota.value(QStringLiteral("TEMIT_CNPJ")).toString();
    e.documentoDestinatario = d.nota.value(QStringLiteral("TDEST_CPF_CNPJ")).toString();
    e.emailDestinatario = d.nota.value(QStringLiteral("TDEST_EMAIL")).toString().trimmed();
    e.texto = texto.trimmed();
    e.momento = agora();
    return e;
}

// CancelarNotaFiscal(invoice, justification).
QByteArray cancelar(const Chamada &c)
{
    const qint64 nota = c.chave(0);
    const QString justificativa = c.texto(1);
    BancoDados::Transacao transacao;
    travarNota(nota);
    const AutoridadeFiscal::Documento d = documento(nota);
    if (const auto motivo = semEvento(d.nota))
        return recusada("CancelarNotaFiscal", nota, *motivo);
    if (const auto motivo = textoForaDosLimites(justificativa, maximoJustificativa))
        return recusada("CancelarNotaFiscal", nota, QStringLiteral("justificativa: ") + *motivo);
    AutoridadeFiscal::Evento e = evento(d, AutoridadeFiscal::Evento::Tipo::Cancelamento, justificativa);
    const auto autorizacao = xmlGuardado(nota, xmlNFe);
    e.protocoloNFe = autorizacao ? autorizacao->second : QString();
    const QString protocolo = guardarXml(nota, 0, xmlCancelamento, e.codigoUF, e.momento, [&](const QString &p) {
        e.protocolo = p;
        return AutoridadeFiscal::procEvento(e);
    });
    banco().executar(QStringLiteral("UPDATE TNOTAS_FISCAIS SET LCANCELADA = 1, TPROTOCOLO_CANCELAMENTO = :PROTOCOLO "
                                    "WHERE CHAVE = :NOTA"),
                     {{QStringLiteral("PROTOCOLO"), protocolo}, {QStringLiteral("NOTA"), nota}});
    auditar(c.sessao(), tabelaNotas, nota, QStringLiteral("NF-e cancelada"),
            {{QStringLiteral("LCANCELADA"), QStringLiteral("1")}, {QStringLiteral("TPROTOCOLO_CANCELAMENTO"), protocolo}});
    transacao.confirmar();
    return MetodosServidor::resposta(true);
}

// CartaCorrecaoNotaFiscal(invoice, correction): the next letter of the
// invoice. The invoice's row is held, so two letters sent at once take
// consecutive sequences.
QByteArray cartaCorrecao(const Chamada &c)
{
    const qint64 nota = c.chave(0);
    const QString correcao = c.texto(1);
    BancoDados::Transacao transacao;
    travarNota(nota);
    const AutoridadeFiscal::Documento d = documento(nota);
    if (const auto motivo = semEvento(d.nota))
        return recusada("CartaCorrecaoNotaFiscal", nota, *motivo);
    if (const auto motivo = textoForaDosLimites(correcao, maximoCorrecao))
        return recusada("CartaCorrecaoNotaFiscal", nota, QStringLiteral("correção: ") + *motivo);
    QSqlQuery q = banco().executar(
        QStringLiteral("SELECT COALESCE(MAX(NSEQUENCIA), 0) + 1 FROM TCARTAS_CORRECAO_NFE WHERE NCHNOTA_FISCAL = :NOTA"),
        {{QStringLiteral("NOTA"), nota}});
    const int sequencia = q.next() ? q.value(0).toInt() : 1;
    if (sequencia > maximoCartas)
        return recusada("CartaCorrecaoNotaFiscal", nota,
                        QStringLiteral("a nota fiscal já tem %1 cartas de correção").arg(maximoCartas));
    AutoridadeFiscal::Evento e = evento(d, AutoridadeFiscal::Evento::Tipo::CartaCorrecao, correcao);
    e.sequencia = sequencia;
    const qint64 carta = Gravacao::inserirLinha(tabelaDe(tabelaCartas),
                                                {{QStringLiteral("NCHNOTA_FISCAL"), nota},
                                                 {QStringLiteral("NSEQUENCIA"), sequencia},
                                                 {QStringLiteral("DDATA_HORA_CORRECAO"), e.momento},
                                                 {QStringLiteral("MCORRECAO"), e.texto}});
    const QString protocolo = guardarXml(nota, carta, xmlCartaCorrecao, e.codigoUF, e.momento, [&](const QString &p) {
        e.protocolo = p;
        return AutoridadeFiscal::procEvento(e);
    });
    auditar(c.sessao(), tabelaCartas, carta, QStringLiteral("Carta de correção registrada, protocolo ") + protocolo,
            {{QStringLiteral("NSEQUENCIA"), QString::number(sequencia)}, {QStringLiteral("MCORRECAO"), e.texto}});
    transacao.confirmar();
    return MetodosServidor::resposta(true);
}

// The company's mail account: the one its registrations settings name for
// the relations with customers; 0 when none is set.
qint64 contaDaEmpresa(qint64 empresa)
{
    QSqlQuery q = banco().executar(
        QStringLiteral("SELECT C.CHAVE FROM TCONFIGURACOES_CADASTROS CF JOIN TCONTAS_EMAIL C "
                       "ON C.CHAVE = CF.NNCHCONTA_EMAIL_RELAC_CLIENTE WHERE CF.NCHEMPRESA = :EMPRESA"),
        {{QStringLiteral("EMPRESA"), empresa}});
    return q.next() ? q.value(0).toLongLong() : 0;
}

// Sends the message through the company's account, or keeps it in the
// outbox when the company has none, and says so.
QByteArray enviar(const char *metodo, qint64 chave, const QVariantMap &nota, const EmailServidor::Mensagem &mensagem)
{
    if (!EmailServidor::enderecosValidos(mensagem.destinatarios))
        throw ErroRequisicao(400, QStringLiteral("O endereço de e-mail do destinatário não é válido."));
    const qint64 conta = contaDaEmpresa(nota.value(QStringLiteral("NCHEMPRESA")).toLongLong());
    if (conta == 0) {
        const QString arquivo =
            EmailServidor::guardarNaCaixaSaida(nota.value(QStringLiteral("TEMIT_NOME")).toString(), mensagem);
        throw ErroRequisicao(409, QStringLiteral("A empresa não tem uma conta de e-mail definida nas configurações "
                                                 "de cadastros (conta de relacionamento com o cliente): a mensagem não "
                                                 "foi enviada e ficou na caixa de saída do servidor como \"%1\".")
                                      .arg(arquivo));
    }
    QString detalhe;
    if (!EmailServidor::enviar(conta, mensagem, &detalhe))
        return recusada(metodo, chave, QStringLiteral("e-mail não enviado: ") + detalhe);
    return MetodosServidor::resposta(true);
}

QString descricaoNota(const QVariantMap &n)
{
    return QStringLiteral("NF-e nº %1, série %2, de %3")
        .arg(n.value(QStringLiteral("NNUMERO")).toLongLong())
        .arg(n.value(QStringLiteral("NSERIE")).toLongLong())
        .arg(n.value(QStringLiteral("TEMIT_NOME")).toString());
}

QVariantMap notaSimples(qint64 nota)
{
    const auto n = linha(QStringLiteral("SELECT NNUMERO, NSERIE, TEMIT_NOME, NCHEMPRESA, TCHAVE_ACESSO, LCANCELADA "
                                        "FROM TNOTAS_FISCAIS WHERE CHAVE = :NOTA"),
                         {{QStringLiteral("NOTA"), nota}},
                         {QStringLiteral("NNUMERO"), QStringLiteral("NSERIE"), QStringLiteral("TEMIT_NOME"),
                          QStringLiteral("NCHEMPRESA"), QStringLiteral("TCHAVE_ACESSO"), QStringLiteral("LCANCELADA")});
    if (!n)
        throw ErroRequisicao(404, QStringLiteral("A nota fiscal %1 não existe.").arg(nota));
    return *n;
}

EmailServidor::Mensagem mensagem(const QString &destinatarios, const QString &assunto, const QString &texto,
                                 const QString &anexo, const QString &xml)
{
    return {destinatarios.trimmed(), assunto, texto, {{anexo, xml.toUtf8()}}};
}

// EnviarEmailNFe(invoice, address): the authorised invoice's XML.
QByteArray enviarEmailNFe(const Chamada &c)
{
    const qint64 nota = c.chave(0);
    const QVariantMap n = notaSimples(nota);
    const auto xml = xmlGuardado(nota, xmlNFe);
    if (!xml)
        return recusada("EnviarEmailNFe", nota, QStringLiteral("a nota fiscal não foi autorizada"));
    const QString chave = n.value(QStringLiteral("TCHAVE_ACESSO")).toString();
    return enviar("EnviarEmailNFe", nota, n,
                  mensagem(c.texto(1), QStringLiteral("NF-e nº %1").arg(n.value(QStringLiteral("NNUMERO")).toLongLong()),
                           QStringLiteral("Segue em anexo o XML da %1, chave de acesso %2.").arg(descricaoNota(n), chave),
                           chave + QStringLiteral("-nfe.xml"), xml->first));
}

// EnviarEmailCCe(letter, address): the letter's event XML.
QByteArray enviarEmailCCe(const Chamada &c)
{
    const qint64 carta = c.chave(0);
    const auto dados = linha(QStringLiteral("SELECT NCHNOTA_FISCAL, NSEQUENCIA FROM TCARTAS_CORRECAO_NFE WHERE CHAVE = :CARTA"),
                             {{QStringLiteral("CARTA"), carta}}, {QStringLiteral("NOTA"), QStringLiteral("SEQUENCIA")});
    if (!dados)
        throw ErroRequisicao(404, QStringLiteral("A carta de correção %1 não existe.").arg(carta));
    const qint64 nota = dados->value(QStringLiteral("NOTA")).toLongLong();
    const QVariantMap n = notaSimples(nota);
    const auto xml = xmlGuardado(nota, xmlCartaCorrecao, carta);
    if (!xml)
        return recusada("EnviarEmailCCe", carta, QStringLiteral("a carta de correção não foi registrada"));
    const QString chave = n.value(QStringLiteral("TCHAVE_ACESSO")).toString();
    const int sequencia = dados->value(QStringLiteral("SEQUENCIA")).toInt();
    return enviar("EnviarEmailCCe", carta, n,
                  mensagem(c.texto(1),
                           QStringLiteral("Carta de correção nº %1 da NF-e nº %2")
                               .arg(sequencia)
                               .arg(n.value(QStringLiteral("NNUMERO")).toLongLong()),
                           QStringLiteral("Segue em anexo o XML da carta de correção nº %1 da %2, chave de acesso %3.")
                               .arg(QString::number(sequencia), descricaoNota(n), chave),
                           chave + QStringLiteral("-cce%1.xml").arg(sequencia), xml->first));
}

// EnviarEmailCancelamentoNFe(invoice, address): the cancellation's event XML.
QByteArray enviarEmailCancelamento(const Chamada &c)
{
    const qint64 nota = c.chave(0);
    const QVariantMap n = notaSimples(nota);
    const auto xml = xmlGuardado(nota, xmlCancelamento);
    if (!xml)
        return recusada("EnviarEmailCancelamentoNFe", nota, QStringLiteral("a nota fiscal não foi cancelada"));
    const QString chave = n.value(QStringLiteral("TCHAVE_ACESSO")).toString();
    return enviar("EnviarEmailCancelamentoNFe", nota, n,
                  mensagem(c.texto(1),
                           QStringLiteral("Cancelamento da NF-e nº %1").arg(n.value(QStringLiteral("NNUMERO")).toLongLong()),
                           QStringLiteral("Segue em anexo o XML do cancelamento da %1, chave de acesso %2.")
                               .arg(descricaoNota(n), chave),
                           chave + QStringLiteral("-can.xml"), xml->first));
}

// GravarXMLBD(invoice): makes sure the store holds the transmitted
// invoice's XML, writing it again from the invoice when it is missing;
// false for an invoice never transmitted.
QByteArray gravarXmlBanco(const Chamada &c)
{
    const qint64 nota = c.chave(0);
    BancoDados::Transacao transacao;
    travarNota(nota);
    const AutoridadeFiscal::Documento d = documento(nota);
    const QString chave = d.nota.value(QStringLiteral("TCHAVE_ACESSO")).toString();
    if (!marcada(d.nota, "LTRANSMITIDA") || chave.isEmpty())
        return recusada("GravarXMLBD", nota, QStringLiteral("a nota fiscal não foi transmitida"));
    if (!xmlGuardado(nota, xmlNFe)) {
        const QDateTime emissao = BancoDados::doBanco(d.nota.value(QStringLiteral("DDATA_HORA_EMISSAO")),
                                                      TipoColuna::DataHora)
                                      .toDateTime();
        const QString protocolo = guardarXml(nota, 0, xmlNFe, chave.left(2).toInt(), emissao, [&](const QString &p) {
            return AutoridadeFiscal::procNFe(d, chave, emissao, p, agora());
        });
        auditar(c.sessao(), tabelaNotas, nota, QStringLiteral("XML da NF-e gravado no banco de dados, protocolo ") + protocolo,
                {});
    }
    transacao.confirmar();
    return MetodosServidor::resposta(true);
}

QDate dataDoArgumento(const Chamada &c, int i)
{
    const QDate data = QDate::fromString(c.texto(i).left(10), Qt::ISODate);
    if (!data.isValid())
        throw ErroRequisicao(400, QStringLiteral("A data \"%1\" não é válida.").arg(c.texto(i)));
    return data;
}

// XMLsNotasFiscaisPeriodo(company, first date, last date): one object per
// transmitted invoice of the company emitted in the period, in the order of
// emission: its 44-digit access key (the export's file stem) with its XML
// texts, the invoice first, then its events; and "protocolo_cancelamento".
QByteArray xmlsPeriodo(const Chamada &c)
{
    const QString dia = SqlRelatorios::dia(QStringLiteral("N.DDATA_HORA_EMISSAO"));
    QSqlQuery notas = banco().executar(
        QStringLiteral("SELECT N.CHAVE, N.TCHAVE_ACESSO, N.TPROTOCOLO_CANCELAMENTO FROM TNOTAS_FISCAIS N "
                       "WHERE N.NCHEMPRESA = :EMPRESA AND N.LTRANSMITIDA = 1 AND %1 >= :DE AND %1 <= :ATE "
                       "AND EXISTS (SELECT 1 FROM TXMLS_NOTAS_FISCAIS X WHERE X.NCHNOTA_FISCAL = N.CHAVE) "
                       "ORDER BY N.DDATA_HORA_EMISSAO, N.CHAVE")
            .arg(dia),
        {{QStringLiteral("EMPRESA"), c.chave(0)},
         {QStringLiteral("DE"), dataDoArgumento(c, 1).toString(Qt::ISODate)},
         {QStringLiteral("ATE"), dataDoArgumento(c, 2).toString(Qt::ISODate)}});
    // Read whole before the texts are: on PostgreSQL a second query on the
    // connection ends a result still being read row by row.
    struct Nota
    {
        QVariant chave;
        QString chaveAcesso;
        QString protocolo;
    };
    QList<Nota> lidas;
    while (notas.next())
        lidas.append({notas.value(0), notas.value(1).toString(), notas.value(2).toString()});
    QJsonArray resposta;
    for (const Nota &n : lidas) {
        QJsonArray textos;
        QSqlQuery xmls = banco().executar(
            QStringLiteral("SELECT MXML FROM TXMLS_NOTAS_FISCAIS WHERE NCHNOTA_FISCAL = :NOTA "
                           "ORDER BY CASE WHEN NTIPO_XML = 0 THEN 0 ELSE 1 END, DDATA_HORA, CHAVE"),
            {{QStringLiteral("NOTA"), n.chave}});
        while (xmls.next())
            textos.append(xmls.value(0).toString());
        // The key sorts before the protocol's name: it is written first.
        resposta.append(QJsonObject{{n.chaveAcesso, textos}, {QStringLiteral("protocolo_cancelamento"), n.protocolo}});
    }
    return MetodosServidor::resposta(resposta);
}

AreaCatalogo declararNotasFiscais()
{
    AreaCatalogo a;
    const Direito notaFiscal = Direito::permissao(fiscal, "LNOTA_FISCAL_ACESSAR");
    const Direito ninguem = Direito::ninguem();
    a.tabelas = {
        // Written by the letter's method only; they go with their invoice.
        tabela("TCARTAS_CORRECAO_NFE",
               {dependente("NCHNOTA_FISCAL", "TNOTAS_FISCAIS"), inteiro("NSEQUENCIA"), dataHora("DDATA_HORA_CORRECAO"),
                memo("MCORRECAO")},
               {notaFiscal, ninguem, ninguem, ninguem}),
        // The XML texts the authority answered for an invoice: read through
        // the methods only.
        tabela("TXMLS_NOTAS_FISCAIS",
               {dependente("NCHNOTA_FISCAL", "TNOTAS_FISCAIS"), dependente("NCHCARTA_CORRECAO", "TCARTAS_CORRECAO_NFE"),
                inteiro("NTIPO_XML"), dataHora("DDATA_HORA"), texto("TPROTOCOLO", 20), memo("MXML")},
               DireitosTabela::todas(ninguem)),
    };
    a.classes = {{QStringLiteral("TBD_CartaCorrecaoNFE"), tabelaCartas}};
    a.consultas = {
        consulta("TBD_CartaCorrecaoNFE.SQLListaCartasCorrecaoNFE", "TCARTAS_CORRECAO_NFE",
                 QStringLiteral("SELECT C.CHAVE, C.NSEQUENCIA, C.DDATA_HORA_CORRECAO, N.NNUMERO, N.TCHAVE_ACESSO, "
                                "C.MCORRECAO FROM TCARTAS_CORRECAO_NFE C JOIN TNOTAS_FISCAIS N ON N.CHAVE = C.NCHNOTA_FISCAL "
                                "WHERE C.NCHNOTA_FISCAL = :NOTA_FISCAL ORDER BY C.NSEQUENCIA, C.CHAVE"),
                 Direito::daTabela(Operacao::Ver)),
    };
    using MetodosServidor::Get;
    using MetodosServidor::Post;
    const char *const classe = "TdmServerNotaFiscal";
    a.metodos = {
        metodo(classe, "ProximoNumeroNFe", Get, proximoNumero, notaFiscal, "EMPRESA MODELO SERIE"),
        metodo(classe, "XMLNFe", Get, xmlDaNota, notaFiscal, "NOTA"),
        metodo(classe, "XMLCCe", Get, xmlDaCarta, notaFiscal, "CARTA"),
        metodo(classe, "TransmitirNotaFiscal", Post, transmitir, notaFiscal, "NOTA"),
        metodo(classe, "CancelarNotaFiscal", Post, cancelar, notaFiscal, "NOTA JUSTIFICATIVA"),
        metodo(classe, "CartaCorrecaoNotaFiscal", Post, cartaCorrecao, notaFiscal, "NOTA CORRECAO"),
        metodo(classe, "EnviarEmailNFe", Get, enviarEmailNFe, notaFiscal, "NOTA EMAIL"),
        metodo(classe, "EnviarEmailCCe", Get, enviarEmailCCe, notaFiscal, "CARTA EMAIL"),
        metodo(classe, "EnviarEmailCancelamentoNFe", Get, enviarEmailCancelamento, notaFiscal, "NOTA EMAIL"),
        // Only the client's menu hid it from other users.
        metodo(classe, "GravarXMLBD", Get, gravarXmlBanco, Direito::somenteMaster(), "NOTA"),
        metodo(classe, "XMLsNotasFiscaisPeriodo", Get, xmlsPeriodo, notaFiscal, "EMPRESA DE ATE"),
    };
    return a;
}

const AreaCatalogo::Registro registro("notasfiscais", declararNotasFiscais);

} // namespace
