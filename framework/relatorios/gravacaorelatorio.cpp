/*
 * Raises the shared write error, which shows the file name without its folder, and saves bytes
 * through a temporary file that takes the target's place only on commit.
 */
#include "gravacaorelatorio.h"

#include "excecaorelatorio.h"

#include <QFileInfo>
#include <QSaveFile>

void FalharGravacao(const QString &arquivo)
{
    throw ERelatorio(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(QFileInfo(arquivo).fileName()));
}

void GravarArquivoRelatorio(const QString &arquivo, const QByteArray &conteudo)
{
    QSaveFile saida(arquivo);
    if (!saida.open(QIODevice::WriteOnly) || saida.write(conteudo) != conteudo.size() || !saida.commit())
        FalharGravacao(arquivo);
}
