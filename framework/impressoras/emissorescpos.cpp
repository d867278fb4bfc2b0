/*
 * Collects printer commands and converted text in one buffer until Retirar takes it. The emitter
 * remembers the style last sent, so Estilo writes differences only, while a new alignment waits
 * for Texto to start a line. That memory begins at plain and left aligned, so the printer must be
 * in that state first, as Inicializacao leaves it.
 */
#include "emissorescpos.h"

#include <utility>

namespace {

constexpr char ESC = 0x1B;
constexpr char GS = 0x1D;

QByteArray comando(std::initializer_list<char> bytes)
{
    return QByteArray(bytes.begin(), qsizetype(bytes.size()));
}

bool controle(QChar c)
{
    return c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0);
}

} // namespace

QByteArray TEmissorEscPos::Inicializacao(TPaginaCodigo pagina)
{
    // The page has to be the one the emitter was built with, because Texto converts to that page.
    return comando({ESC, '@', ESC, 't', char(PaginasCodigo::NumeroEscPos(pagina))});
}

QByteArray TEmissorEscPos::Corte(TCorte corte)
{
    // Feeds the last line past the cutter before cutting.
    return comando({GS, 'V', corte == TCorte::Total ? 'A' : 'B', 0});
}

QByteArray TEmissorEscPos::PulsoGaveta()
{
    return comando({ESC, 'p', 0, 0x19, char(0xFA)});
}

void TEmissorEscPos::Estilo(const TEstiloTexto &estilo)
{
    if (estilo.Negrito != m_enviado.Negrito)
        m_bytes += comando({ESC, 'E', char(estilo.Negrito)});
    if (estilo.Sublinhado != m_enviado.Sublinhado)
        m_bytes += comando({ESC, '-', char(estilo.Sublinhado)});
    if (estilo.Expandido != m_enviado.Expandido)
        m_bytes += comando({GS, '!', estilo.Expandido ? char(0x10) : char(0)});
    if (estilo.Condensado != m_enviado.Condensado)
        m_bytes += comando({ESC, 'M', char(estilo.Condensado)});
    // The old alignment stays recorded as sent until its command is written; otherwise
    // alinharSePreciso would see no difference and skip it.
    const TAlinhamento alinhamento = m_enviado.Alinhamento;
    m_enviado = estilo;
    m_enviado.Alinhamento = alinhamento;
    m_alinhamentoPedido = estilo.Alinhamento;
}

void TEmissorEscPos::alinharSePreciso()
{
    if (!m_inicioLinha || m_alinhamentoPedido == m_enviado.Alinhamento)
        return;
    m_bytes += comando({ESC, 'a', char(m_alinhamentoPedido)});
    m_enviado.Alinhamento = m_alinhamentoPedido;
}

void TEmissorEscPos::Texto(const QString &texto)
{
    QString trecho;
    const auto descarregar = [&] {
        // Without text nothing is sent, so an empty line leaves a pending alignment for the next
        // line that has some.
        if (trecho.isEmpty())
            return;
        alinharSePreciso();
        m_bytes += PaginasCodigo::Converter(trecho, m_pagina);
        m_inicioLinha = false;
        trecho.clear();
    };
    for (const QChar c : texto) {
        if (c == u'\n') {
            // The run goes out before the line feed, keeping the bytes in order and letting the
            // alignment command precede its line.
            descarregar();
            m_bytes += '\n';
            m_inicioLinha = true;
        } else if (c == u'\r') {
            continue;
        } else if (c == u'\t') {
            trecho += u' ';
        } else if (controle(c)) {
            trecho += u'?';
        } else {
            trecho += c;
        }
    }
    descarregar();
}

void TEmissorEscPos::Encerrar()
{
    Estilo({});
    // Whatever line comes next starts left aligned.
    if (m_enviado.Alinhamento != TAlinhamento::Esquerda) {
        m_bytes += comando({ESC, 'a', 0});
        m_enviado.Alinhamento = TAlinhamento::Esquerda;
    }
}

QByteArray TEmissorEscPos::Retirar()
{
    // Only the bytes are emptied: the recorded style and line position carry over to the next
    // piece.
    return std::exchange(m_bytes, {});
}
