/*
 * Prepares a connection for tests by writing the settings file and by logging in through the
 * configuration library's interface.
 */
#include "conexaoteste.h"

#include "untdll.h"

#include <QDir>
#include <QFile>

#include <string>

QString EscreverConexaoIni(const QString &pasta, int porta, const QString &servidor1, const QString &servidor2)
{
    const QString caminho = QDir(pasta).filePath(QStringLiteral("conexao.ini"));
    QFile arquivo(caminho);
    if (arquivo.open(QIODevice::WriteOnly)) {
        // The two servers are replaced in one call, so a "%" sequence inside the first is not
        // taken for a placeholder.
        arquivo.write(QStringLiteral("[CONEXAO]\nservidor=%1\nservidor2=%2\nporta http=%3\ntimeout=5000\n")
                          .arg(servidor1, servidor2)
                          .arg(porta)
                          .toUtf8());
    }
    return caminho;
}

bool EntrarComo(const QString &usuario, const QString &senha)
{
    // Named locals keep the UTF-16 buffers alive during the call.
    const std::u16string u = usuario.toStdU16String(), s = senha.toStdU16String();
    return DllConfiguracoes()->AcessoSistema(u.c_str(), s.c_str());
}
