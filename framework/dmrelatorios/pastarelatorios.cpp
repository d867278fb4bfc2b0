#include "pastarelatorios.h"

#include "excecoes.h"
#include "untdll.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {

const QString NomePasta = QStringLiteral("Reports");

// A folder that exists, or can be made, and takes a new file. Rights are
// tried rather than read, so an administrator's folder and a folder on a
// read-only disk are judged alike.
bool podeGravar(const QString &pasta)
{
    if (!QDir().mkpath(pasta))
        return false;
    QTemporaryFile teste(pasta + QStringLiteral("/.orvik-XXXXXX"));
    return teste.open();
}

} // namespace

QString EscolherPastaRelatorios(const QString &pastaPrograma, const QString &pastaDadosUsuario)
{
    const QString doPrograma = QDir(pastaPrograma).filePath(NomePasta);
    if (podeGravar(doPrograma))
        return QDir::cleanPath(doPrograma);
    const QString doUsuario = QDir(pastaDadosUsuario).filePath(NomePasta);
    QDir().mkpath(doUsuario);
    return QDir::cleanPath(doUsuario);
}

QString PastaModelosRelatorios()
{
    return EscolherPastaRelatorios(
        PastaPrograma(),
        QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath(QStringLiteral("orvik")));
}

QStringList GravarModelosAusentes(const QString &pasta)
{
    QStringList gravados;
    QDirIterator modelos(QStringLiteral(":/relatorios"), {QStringLiteral("*.xml")}, QDir::Files);
    while (modelos.hasNext()) {
        const QString origem = modelos.next();
        const QString destino = QDir(pasta).filePath(QFileInfo(origem).fileName());
        if (QFileInfo::exists(destino))
            continue;
        // The copy goes in under a temporary name and is renamed without
        // replacing anything, so another program writing the same file at
        // the same moment loses nothing; it found the file first.
        if (!QFile::copy(origem, destino)) {
            if (QFileInfo::exists(destino))
                continue;
            throw Exception(QStringLiteral("Não foi possível gravar o modelo de relatório \"%1\".").arg(destino));
        }
        // Resources are read-only; the copy is the user's to edit.
        QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        gravados.append(QFileInfo(destino).fileName());
    }
    return gravados;
}

QString ArquivoModelo(const QString &pasta, const QString &nome)
{
    // A name from a stored template may carry another machine's folders,
    // written with either separator.
    QString arquivo = nome.mid(std::max(nome.lastIndexOf(u'/'), nome.lastIndexOf(u'\\')) + 1);
    const QString sufixo = QFileInfo(arquivo).suffix();
    if (sufixo.compare(QLatin1String("fr3"), Qt::CaseInsensitive) == 0)
        arquivo.chop(sufixo.size() + 1);
    if (QFileInfo(arquivo).suffix().compare(QLatin1String("xml"), Qt::CaseInsensitive) != 0)
        arquivo += QStringLiteral(".xml");
    return QDir(pasta).filePath(arquivo);
}
