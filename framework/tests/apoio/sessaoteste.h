#pragma once

#include "fechadorerros.h"
#include "retransmissorteste.h"
#include "servidorteste.h"
#include "uobjmensagens.h"

#include <QStringList>
#include <QTemporaryDir>

#include <memory>


// A test program that acts as the launcher (it exports handleDLL) and as a
// module library over the stand-in server: it starts the server with the
// demo data, points the connection settings at it, logs in through the
// configuration library, and its own framework copy takes over that session
// as any module library would, with the windows that show what the engine
// reports installed. Boxes of this copy's message service are recorded and
// answered; an error window of an unexpected failure is recorded and closed
// so that no test hangs on it. The server's database is a new SQLite file,
// or the PostgreSQL database of a run started by RepetirEmPostgres.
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

    // "title | text" of every box shown, and the message of every error
    // window closed.
    QStringList caixas;
    QStringList errosInesperados;
    bool respostaPerguntas = true;

    QStringList tirarCaixas();
    // The texts of the error boxes ("Ops! | text") taken with the rest, the
    // questions and warnings left aside.
    QStringList tirarErros();

private:
    QTemporaryDir m_pasta;
    std::unique_ptr<ServidorTeste> m_servidor;
    std::unique_ptr<RetransmissorTeste> m_retransmissor;
    bool m_logado = false;
    FechadorErros m_fechadorErros{[this](const QString &mensagem, const QString &) { errosInesperados.append(mensagem); }};
    TMensagens::Apresentador m_anterior;
};

// Runs this test program again, with the same arguments, with its sessions
// on the PostgreSQL database of ORVIK_TEST_POSTGRES_URL (which it empties),
// its output on this program's; answers the failures of that run, 0 when
// the variable is not set or this already is such a run. A program's
// connection settings are read once, so a second server needs a process of
// its own.
int RepetirEmPostgres(int argc, char *argv[]);
