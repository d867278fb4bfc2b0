/*
 * Gives a server fault a random reference, so that the line on stderr can be matched to the
 * client's message.
 */
#include "errorequisicao.h"

#include <QRandomGenerator>

#include <cstdio>

ErroRequisicao ErroRequisicao::interno(const QString &detalhe)
{
    // Eight hexadecimal digits, padded with zeros: 0x1a2b becomes 00001A2B.
    const QString referencia =
        QStringLiteral("%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')).toUpper();
    std::fprintf(stderr, "Erro interno %s: %s\n", qUtf8Printable(referencia), qUtf8Printable(detalhe));
    return ErroRequisicao(500, QStringLiteral("Ocorreu um erro interno no servidor (referência %1). Informe esse número "
                                              "ao suporte.")
                                   .arg(referencia));
}
