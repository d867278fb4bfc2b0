#pragma once

#include "emissorescpos.h"
#include "impressorasestacao.h"

#include <QByteArray>
#include <QString>

#include <memory>

class ITransporteImpressora;

// A receipt printer that speaks ESC/POS, reached through this workstation's
// target for a port name: open, print tagged or styled text, cut, send raw
// bytes, close. The first bytes after opening reset the printer and select
// the workstation's code page. A call that fails leaves the port open until
// Fechar or the destructor; nothing is sent after a failure unless the
// caller asks again. With the log on, each call and the bytes it sent are
// added to the log file.
class TImpressoraEscPos final
{
public:
    explicit TImpressoraEscPos(TImpressorasEstacao estacao = TImpressorasEstacao::Ler());
    ~TImpressoraEscPos();
    TImpressoraEscPos(const TImpressoraEscPos &) = delete;
    TImpressoraEscPos &operator=(const TImpressoraEscPos &) = delete;

    // The port name of a profile ("USB", "COM1") or a target written out;
    // `velocidade` sets a serial port. False when it cannot be opened.
    bool Abrir(const QString &porta, int velocidade = 0);
    // Hands over what was sent (a CUPS job is queued here) and closes; false
    // when the handing over failed.
    bool Fechar();
    bool Aberta() const;

    // Text in the layout language (textotag.h).
    bool ImprimirTextoTag(const QString &texto);
    // Plain text in one style.
    bool ImprimirTexto(const QString &texto, const TEstiloTexto &estilo = {});
    bool Cortar(TCorte corte = TCorte::Total);
    // Bytes sent as they are (a drawer pulse, a command the layer lacks).
    bool EnviarBytes(const QByteArray &bytes);

    // Log on to the file `caminho` (created when missing), or off.
    void DefinirLog(bool ativo, const QString &caminho = {});

    // Why the last call failed, for the error report.
    const QString &UltimoErro() const { return m_ultimoErro; }

private:
    bool enviar(const char *chamada, const QByteArray &bytes);
    void registrar(const char *chamada, bool ok, const QByteArray &bytes) const;

    TImpressorasEstacao m_estacao;
    std::unique_ptr<ITransporteImpressora> m_transporte;
    bool m_iniciada = false;
    QString m_log;
    QString m_ultimoErro;
};
