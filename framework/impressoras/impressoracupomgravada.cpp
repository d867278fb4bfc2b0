/*
 * Turns each printer call into one entry of `chamadas`, in call order, so two receipts can be
 * compared entry by entry. Arguments go into the entry's name, flags as 1 or 0, and the text goes
 * beside it in the bytes of the page given at construction.
 */
#include "impressoracupomgravada.h"

namespace {

QString sinal(bool b)
{
    return b ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

void TImpressoraCupomGravada::selecionarModelo(int modelo)
{
    chamadas.append({QStringLiteral("selecionarModelo %1").arg(modelo), {}});
}

bool TImpressoraCupomGravada::abrirPorta(const QString &porta)
{
    // Recorded before the answer, so a refused port still leaves its entry.
    chamadas.append({QStringLiteral("abrirPorta ") + porta, {}});
    return portaAbre;
}

void TImpressoraCupomGravada::imprimirFormatado(const QString &texto, int tipoLetra, bool italico, bool sublinhado,
                                                bool expandido, bool negrito)
{
    chamadas.append({QStringLiteral("imprimirFormatado %1 %2 %3 %4 %5")
                         .arg(tipoLetra)
                         .arg(sinal(italico), sinal(sublinhado), sinal(expandido), sinal(negrito)),
                     PaginasCodigo::Converter(texto, m_pagina)});
}

void TImpressoraCupomGravada::imprimirTexto(const QString &texto)
{
    chamadas.append({QStringLiteral("imprimirTexto"), PaginasCodigo::Converter(texto, m_pagina)});
}

void TImpressoraCupomGravada::acionarGuilhotina(int modo)
{
    chamadas.append({QStringLiteral("acionarGuilhotina %1").arg(modo), {}});
}

void TImpressoraCupomGravada::fecharPorta()
{
    chamadas.append({QStringLiteral("fecharPorta"), {}});
}

QByteArray TImpressoraCupomGravada::papel() const
{
    QByteArray tudo;
    // Entries without text add nothing, so cuts and port calls leave no trace here.
    for (const Chamada &c : chamadas)
        tudo += c.texto;
    return tudo;
}
