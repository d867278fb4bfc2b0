#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// Where this workstation's bytes for a printer go:
//   "/dev/usb/lp0", "/dev/ttyS0"   a device file (a serial one is set to the
//                                  profile's speed, 8 bits, no parity)
//   "tcp://host:9100"              a raw TCP port (9100 when not given)
//   "cups:fila"                    a raw queue of the CUPS server
//   "file:/caminho"                a file the bytes are added to (tests)
struct TDestinoImpressora
{
    enum class Tipo : std::uint8_t { Dispositivo, Tcp, Cups, Arquivo };

    Tipo tipo = Tipo::Arquivo;
    // The device or file path, the host, or the queue.
    QString endereco;
    int porta = 0;
    // Serial speed in bits per second; 0 leaves the device as it is.
    int velocidade = 0;

    // Nothing when the text is not written as a target.
    static std::optional<TDestinoImpressora> Ler(const QString &texto, int velocidade = 0);
};
