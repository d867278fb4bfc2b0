#pragma once

#include "retransmissorteste.h"
#include "servidorteste.h"
#include "uobjmensagens.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>


// A test program that acts as the launcher (it exports handleDLL) and as a
// module library over the stand-in server: it starts the server with the
// demo data, points the connection settings at it, logs in through the
// configuration library, and its own framework copy takes over that session
// as any module library would, with the windows that show what the engine
// reports installed. Boxes of this copy's message service are recorded and
// answered; an error window of an unexpected failure is recorded and closed
// so that no test hangs on it.
class SessaoTeste final
{
public:
    // `argumentosServidor`: more command-line options of the server. With
    // `gravarRespostas` the session reaches the server through a relay that
    // keeps every answer (retransmissor()).
    explicit SessaoTeste(const QStringList &argumentosServidor = {}, bool gravarRespostas = false);
    ~SessaoTeste();

    bool pronta() const;
    // Why it is not ready, with the end of the server's log.
    QString erro() const;
    ServidorTeste &servidor() { return *m_servidor; }
    // Null unless the answers are kept.
    RetransmissorTeste *retransmissor() { return m_retransmissor.get(); }

    // "title | text" of every box shown, and of every error window closed.
    QStringList caixas;
    QStringList errosInesperados;
    bool respostaPerguntas = true;

    QStringList tirarCaixas();

private:
    void fecharJanelasDeErro();

    QTemporaryDir m_pasta;
    std::unique_ptr<ServidorTeste> m_servidor;
    std::unique_ptr<RetransmissorTeste> m_retransmissor;
    bool m_logado = false;
    QTimer m_vigia;
    TMensagens::Apresentador m_anterior;
};
