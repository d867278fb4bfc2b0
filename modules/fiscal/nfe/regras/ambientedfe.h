#pragma once

#include <QDateTime>

#include <functional>

// What the document rules read from the machine: the clock, the machine's
// own offset from UTC and random draws. Each is a hook so that tests can pin
// it; the defaults ask the system.
struct AmbienteDFe final {
    // The local date and time now.
    std::function<QDateTime()> agora;
    // The machine's current offset from UTC in seconds, negative west of
    // Greenwich.
    std::function<int()> deslocamentoUtcSistema;
    // A uniformly drawn number from 0 to `maximo`, both included.
    std::function<quint32(quint32 maximo)> sortear;
};

// The hooks that ask the system.
AmbienteDFe ambienteDFePadrao();

// The hooks the library uses; starts as ambienteDFePadrao(). Read and
// written on the user-interface thread only.
AmbienteDFe &ambienteDFe();
