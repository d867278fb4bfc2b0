#pragma once

#include "paginacodigo.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

enum class TAlinhamento : std::uint8_t {
    Esquerda,
    Centro,
    Direita,
};

// How a stretch of text prints.
struct TEstiloTexto
{
    bool Negrito = false;
    bool Sublinhado = false;
    // Double width.
    bool Expandido = false;
    // The printer's smaller font.
    bool Condensado = false;
    TAlinhamento Alinhamento = TAlinhamento::Esquerda;

    bool operator==(const TEstiloTexto &) const = default;
};

enum class TCorte : std::uint8_t {
    Total,
    Parcial,
};

// Builds the ESC/POS bytes of a print: the only place that writes printer
// commands. Text goes through the code page and never carries a control
// byte: a line feed is the line feed command, a carriage return is dropped,
// a tab prints as a blank and any other control character as "?". Style
// changes are sent only when they change something; an alignment takes
// effect at the start of the next line, where the printer reads it.
class TEmissorEscPos final
{
public:
    explicit TEmissorEscPos(TPaginaCodigo pagina) : m_pagina(pagina) {}

    // ESC @ and ESC t with the page: the printer back to its defaults.
    static QByteArray Inicializacao(TPaginaCodigo pagina);
    static QByteArray Corte(TCorte corte);
    // ESC p on pin 2: 25 x 2 ms on, 250 x 2 ms off.
    static QByteArray PulsoGaveta();

    void Estilo(const TEstiloTexto &estilo);
    void Texto(const QString &texto);
    // The printer's defaults again (left aligned, plain).
    void Encerrar();

    // The bytes built so far, which are then forgotten.
    QByteArray Retirar();

private:
    void alinharSePreciso();

    TPaginaCodigo m_pagina;
    QByteArray m_bytes;
    TEstiloTexto m_enviado;
    TAlinhamento m_alinhamentoPedido = TAlinhamento::Esquerda;
    bool m_inicioLinha = true;
};
