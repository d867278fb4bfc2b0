/*
 * Builds the complete text of an e-mail, headers and body, from the fields of TMensagemEmail.
 * Montar drives it: it checks the recipients first, writes the headers, then adds either the text
 * alone or a multipart body with the text followed by the attachments. Addresses pass through
 * enderecoSeguro and free header texts through CodificarCabecalho, while bodies go out as Base64
 * lines. A bad address or an unreadable attachment raises Exception, so no partial message is
 * returned.
 */
#include "mensagememail.h"

#include "excecoes.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

namespace {

constexpr qsizetype LinhaBase64 = 76;
// "=?UTF-8?B?" + "?=" leave 63 of the 75 characters of an encoded word for
// Base64, which holds 45 bytes.
constexpr qsizetype BytesPorPalavra = 45;

bool asciiImprimivel(const QString &texto)
{
    for (QChar c : texto) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    }
    return true;
}

QByteArray base64EmLinhas(const QByteArray &dados)
{
    const QByteArray b = dados.toBase64();
    QByteArray saida;
    // 60 bytes make 80 Base64 characters, so one line of 76 and one of 4. Empty data gives no line
    // at all.
    for (qsizetype i = 0; i < b.size(); i += LinhaBase64)
        saida += b.mid(i, LinhaBase64) + "\r\n";
    return saida;
}

QString enderecoSeguro(const QString &endereco)
{
    // Trimming comes first, so a line break at either end is dropped, while one inside the address
    // is refused.
    const QString e = endereco.trimmed();
    static const QRegularExpression proibidos(QStringLiteral("[\\r\\n<>\"]"));
    if (e.isEmpty() || e.contains(proibidos))
        throw Exception(QStringLiteral("Endereço de e-mail inválido: \"%1\".").arg(e.simplified()));
    return e;
}

// A line break in a header value would start a forged header.
QString semQuebras(const QString &texto)
{
    static const QRegularExpression quebras(QStringLiteral("[\\r\\n]+"));
    return QString(texto).replace(quebras, QStringLiteral(" "));
}

QByteArray caixa(const QString &nome, const QString &endereco)
{
    const QByteArray e = enderecoSeguro(endereco).toUtf8();
    if (nome.trimmed().isEmpty())
        return '<' + e + '>';
    // simplified() also turns line breaks in the name into single spaces, so the name cannot end
    // the header.
    QString n = nome.simplified();
    if (asciiImprimivel(n)) {
        // Backslashes are doubled before quotes are escaped; in the other order the backslashes
        // added for the quotes would be doubled too.
        n.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
        return '"' + n.toLatin1() + "\" <" + e + '>';
    }
    return CodificarCabecalho(n) + " <" + e + '>';
}

// Line ends of the text as CRLF, whatever the text used.
QByteArray comCrlf(const QString &texto)
{
    QString t = texto;
    // Everything is reduced to a bare LF first, pairs before lone CRs, so that a CRLF does not
    // become two breaks.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return t.toUtf8();
}

QByteArray parteTexto(const TMensagemEmail &m)
{
    const QByteArray tipo = m.EHtml() ? "text/html" : "text/plain";
    return "Content-Type: " + tipo + "; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n" +
           base64EmLinhas(comCrlf(m.texto));
}

QByteArray parteAnexo(const TAnexoEmail &anexo)
{
    // A line break in the name would end the part's header.
    const QByteArray nome = CodificarCabecalho(semQuebras(anexo.nome).remove(QLatin1Char('"')));
    return "Content-Type: application/octet-stream; name=\"" + nome +
           "\"\r\nContent-Transfer-Encoding: base64\r\nContent-Disposition: attachment; filename=\"" + nome +
           "\"\r\n\r\n" + base64EmLinhas(anexo.conteudo);
}

QByteArray parteAnexo(const QString &caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível ler o anexo \"%1\".").arg(caminho));
    // Only the file's name goes into the message, not its folder. The whole file is read into
    // memory.
    return parteAnexo(TAnexoEmail{QFileInfo(caminho).fileName(), arquivo.readAll()});
}

} // namespace

QByteArray CodificarCabecalho(const QString &texto)
{
    if (asciiImprimivel(texto))
        return texto.toLatin1();
    QByteArray saida;
    QByteArray pedaco;
    auto fechar = [&] {
        if (pedaco.isEmpty())
            return;
        // The line break and space fold the header. Readers drop white space between neighbouring
        // encoded words, so the pieces join again without a gap.
        if (!saida.isEmpty())
            saida += "\r\n ";
        saida += "=?UTF-8?B?" + pedaco.toBase64() + "?=";
        pedaco.clear();
    };
    for (qsizetype i = 0; i < texto.size(); ++i) {
        // A surrogate pair is one character: it goes whole into one word.
        const qsizetype n = texto.at(i).isHighSurrogate() && i + 1 < texto.size() ? 2 : 1;
        const QByteArray caractere = texto.mid(i, n).toUtf8();
        i += n - 1;
        // The word is closed before a character that would not fit. With two-byte characters, 22
        // of them take 44 bytes and the next would make 46, so it opens a new word.
        if (pedaco.size() + caractere.size() > BytesPorPalavra)
            fechar();
        pedaco += caractere;
    }
    fechar();
    return saida;
}

QStringList TMensagemEmail::Destinatarios() const
{
    static const QRegularExpression separadores(QStringLiteral("[,;]"));
    QStringList lista;
    for (const QString &e : emailDestino.split(separadores, Qt::SkipEmptyParts)) {
        // Blank pieces are skipped: "a; ,b" gives two recipients, not three.
        if (!e.trimmed().isEmpty())
            lista << enderecoSeguro(e);
    }
    return lista;
}

bool TMensagemEmail::EHtml() const
{
    // A page's tag may carry attributes: <html lang="pt-BR">.
    static const QRegularExpression marca(QStringLiteral("<html[\\s>]"), QRegularExpression::CaseInsensitiveOption);
    return texto.contains(marca);
}

QByteArray TMensagemEmail::Montar() const
{
    const QStringList destinos = Destinatarios();
    if (destinos.isEmpty())
        throw Exception(QStringLiteral("Nenhum destinatário informado."));
    QByteArray para;
    for (const QString &d : destinos)
        para += (para.isEmpty() ? "" : ", ") + caixa(QString(), d);

    const QByteArray origem = enderecoSeguro(emailOrigem).toUtf8();
    // Without an "@" indexOf gives -1 and the whole address becomes the domain. It is empty only
    // when the address ends in "@", and then localhost is used below.
    const QByteArray dominio = origem.mid(origem.indexOf('@') + 1);
    QByteArray m = "From: " + caixa(nomeOrigem, emailOrigem) + "\r\nReply-To: <" + origem + ">\r\nTo: " + para +
                   "\r\nSubject: " + CodificarCabecalho(semQuebras(assunto)) +
                   "\r\nDate: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1() +
                   "\r\nMessage-ID: <" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces) + '@' +
                   (dominio.isEmpty() ? QByteArray("localhost") : dominio) + ">\r\nMIME-Version: 1.0\r\n";
    // The headers so far end with a line break but no blank line, so parteTexto can add its own
    // headers to the message's and then close them.
    if (anexos.isEmpty() && anexosConteudo.isEmpty())
        return m + parteTexto(*this);

    // The Base64 bodies cannot contain this mark, since "_" is not in their alphabet.
    const QByteArray fronteira = "=_" + QUuid::createUuid().toByteArray(QUuid::Id128);
    m += "Content-Type: multipart/mixed; boundary=\"" + fronteira + "\"\r\n\r\n";
    // Each part ends in CRLF, even with an empty body, so the next "--" starts a line as MIME
    // requires.
    m += "--" + fronteira + "\r\n" + parteTexto(*this);
    for (const QString &a : anexos)
        m += "--" + fronteira + "\r\n" + parteAnexo(a);
    for (const TAnexoEmail &a : anexosConteudo)
        m += "--" + fronteira + "\r\n" + parteAnexo(a);
    return m + "--" + fronteira + "--\r\n";
}
