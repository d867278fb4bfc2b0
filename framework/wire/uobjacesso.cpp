/*
 * Spreads each character of a password over an equal share of a fixed-length key, padding the rest
 * with '0'.
 */
#include "uobjacesso.h"

QString TCriptografia::Criptografar(const QString &texto) const
{
    static constexpr char alfabeto[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    QString saida(TamanhoChave, u'0');
    const qint32 tamanho = static_cast<qint32>(texto.size());
    if (tamanho == 0 || tamanho > TamanhoChave)
        return saida;
    // Integer division keeps posicao within the key: 7 characters get 36 symbols each, 252 in all.
    const qint32 porCaractere = TamanhoChave / tamanho;
    qint32 soma = 0;
    qint32 posicao = 0;
    for (const QChar c : texto) {
        // The running sum makes each symbol depend on the characters before it as well. soma * j
        // can't exceed 65535 * 255, which fits in 32 bits.
        soma += c.unicode();
        for (qint32 j = 1; j <= porCaractere; ++j)
            saida[posicao++] = QLatin1Char(alfabeto[(tamanho + soma * j) % 36]);
    }
    return saida;
}

QString TCriptografia::Descriptografar(const QString &texto) const
{
    return texto;
}
