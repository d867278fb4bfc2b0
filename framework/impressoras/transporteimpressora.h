#pragma once

#include "destinoimpressora.h"

#include <QByteArray>
#include <QString>

#include <memory>

// The way bytes reach one target; closed when destroyed. No call waits
// without limit: a printer that stops taking bytes makes the call fail.
class ITransporteImpressora
{
public:
    virtual ~ITransporteImpressora() = default;

    // Every byte, or false with the reason in `erro`.
    virtual bool Enviar(const QByteArray &bytes, QString *erro) = 0;
    // Hands over what was sent (a CUPS job is queued here); false when that fails.
    virtual bool Concluir(QString *erro);

    // Milliseconds to connect, and to wait for the printer to take bytes.
    static constexpr int TempoConexaoMs = 5000;
    static constexpr int TempoEscritaMs = 10000;
};

// The open target; nothing, with the reason in `erro`, when it cannot be opened.
std::unique_ptr<ITransporteImpressora> AbrirTransporte(const TDestinoImpressora &destino, QString *erro);

// A CUPS queue (transportecups.cpp).
std::unique_ptr<ITransporteImpressora> AbrirFilaCups(const QString &fila, QString *erro);
