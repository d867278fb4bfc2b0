/*
 * Finds the mail settings file, checks its owner and mode, and reads its SMTP section into a
 * TConfiguracoesEmail. Ler takes the path from Caminho, has arquivoSeguro judge the file before it
 * is opened, and on refusal returns nothing. It does not check that the values are filled in, so a
 * caller can receive empty texts.
 */
#include "configuracoesemail.h"

#include "arquivoini.h"

#include <QDir>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString Secao = QStringLiteral("SMTP");

// The result is false in every case, so a check can store its reason and fail in one statement; a
// null motivo drops the reason.
bool recusar(QString *motivo, const QString &texto)
{
    if (motivo)
        *motivo = texto;
    return false;
}

bool arquivoSeguro(const QString &caminho, QString *motivo)
{
    struct stat info{};
    // lstat does not follow a symbolic link, so a link fails the plain-file test below whatever it
    // points to.
    if (lstat(QFile::encodeName(caminho).constData(), &info) != 0)
        return recusar(motivo, QStringLiteral("%1 does not exist").arg(caminho));
    if (!S_ISREG(info.st_mode) || info.st_uid != geteuid())
        return recusar(motivo, QStringLiteral("%1 is not a plain file of this user").arg(caminho));
    // Any group or other permission bit refuses the file: 0640 leaves 040 under this mask, 0600
    // leaves 0.
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        return recusar(motivo, QStringLiteral("%1 may be read by other users (it must be mode 0600)").arg(caminho));
    return true;
}

} // namespace

QString TConfiguracoesEmail::Caminho()
{
    const QString indicado = qEnvironmentVariable("ORVIK_EMAIL_ERROS_INI");
    if (!indicado.isEmpty())
        return indicado;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/orvik/email-erros.ini");
}

std::optional<TConfiguracoesEmail> TConfiguracoesEmail::Ler(QString *motivo)
{
    const QString caminho = Caminho();
    TArquivoIni ini;
    if (!arquivoSeguro(caminho, motivo))
        return std::nullopt;
    if (!ini.Ler(caminho)) {
        recusar(motivo, QStringLiteral("%1 cannot be read").arg(caminho));
        return std::nullopt;
    }
    TConfiguracoesEmail c;
    c.servidor = ini.LerTexto(Secao, QStringLiteral("servidor"), QString()).trimmed();
    c.porta = ini.LerInteiro(Secao, QStringLiteral("porta"), c.porta);
    c.usuario = ini.LerTexto(Secao, QStringLiteral("usuario"), QString());
    // Not trimmed, because spaces can be part of a password.
    c.senha = ini.LerTexto(Secao, QStringLiteral("senha"), QString());
    c.remetente = ini.LerTexto(Secao, QStringLiteral("remetente"), QString()).trimmed();
    c.nomeRemetente = ini.LerTexto(Secao, QStringLiteral("nome remetente"), QString()).trimmed();
    c.destinatario = ini.LerTexto(Secao, QStringLiteral("destinatario"), QString()).trimmed();
    c.arquivoCA = ini.LerTexto(Secao, QStringLiteral("arquivo ca"), QString()).trimmed();
    return c;
}
