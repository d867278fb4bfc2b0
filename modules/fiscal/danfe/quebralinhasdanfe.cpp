#include "quebralinhasdanfe.h"

QStringList QuebrarLinhasDanfe(const QString &texto, int largura)
{
    QStringList linhas;
    if (largura <= 0)
        return linhas;
    const qsizetype total = texto.size();
    // Runs until the text is consumed: a fixed number of passes (the length
    // over the width, and some to spare) lost the tail of a text with many
    // short ";" lines.
    for (qsizetype p = 0; p < total;) {
        const QString pedaco = texto.mid(p, largura);
        QString linha;
        const qsizetype pontoEVirgula = pedaco.indexOf(u';');
        if (pontoEVirgula >= 0) {
            linha = pedaco.left(pontoEVirgula + 1);
        } else {
            const qsizetype ultimoBranco = pedaco.lastIndexOf(u' ');
            if (ultimoBranco + 1 >= largura || total - p - 1 <= largura || ultimoBranco < 0)
                linha = pedaco;
            else
                linha = pedaco.left(ultimoBranco + 1);
        }
        p += linha.size();
        if (linha.startsWith(u' '))
            linha.remove(0, 1);
        linhas.append(linha);
    }
    return linhas;
}
