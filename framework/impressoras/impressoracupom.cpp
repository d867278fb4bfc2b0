#include "impressoracupom.h"

TImpressoraCupom::TImpressoraCupom(TImpressorasEstacao estacao) : m_escpos(std::move(estacao)) {}

// Every model this layer drives speaks ESC/POS; the code is kept for the
// log and for a layer that one day tells them apart.
void TImpressoraCupom::selecionarModelo(int modelo)
{
    m_modelo = modelo;
}

bool TImpressoraCupom::abrirPorta(const QString &porta)
{
    return m_escpos.Abrir(porta);
}

void TImpressoraCupom::imprimirFormatado(const QString &texto, int tipoLetra, bool, bool sublinhado, bool expandido,
                                         bool negrito)
{
    TEstiloTexto estilo;
    estilo.Condensado = tipoLetra == 1;
    estilo.Sublinhado = sublinhado;
    estilo.Expandido = expandido;
    estilo.Negrito = negrito;
    m_escpos.ImprimirTexto(texto, estilo);
}

void TImpressoraCupom::imprimirTexto(const QString &texto)
{
    m_escpos.ImprimirTexto(texto);
}

void TImpressoraCupom::acionarGuilhotina(int modo)
{
    m_escpos.Cortar(modo == 1 ? TCorte::Total : TCorte::Parcial);
}

void TImpressoraCupom::fecharPorta()
{
    m_escpos.Fechar();
}
