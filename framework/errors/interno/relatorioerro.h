#pragma once

#include <QString>

#include <exception>

// The texts of an error report: the error text the user reads, and the full
// plain-text report that goes to the maintainers.
namespace RelatorioErro {

// Who and what was running when the error happened.
struct Ambiente
{
    QString estacao;
    QString usuarioSO;
    QString sistemaOperacional;
    // The session's logged user, when there is one.
    QString usuarioSistema;
    QString versaoPrograma;
    QString modulo;
    QString versaoQt;
};

// Gathered now; never raises (what cannot be found stays empty).
Ambiente AmbienteAtual();

// The text shown for an error: for an HTTP error status, the body the server
// sent (the value of its first member when it is a JSON object: the
// server's own message); otherwise the class name, ": " and the message.
QString TextoErro(const std::exception &e);

// The error's class name ("EConvertError", or the C++ type of an error that
// is not one of ours).
QString NomeClasse(const std::exception &e);

// The report: the environment, the class, the error text and the call stack
// where the error was raised (where it was handled, for errors that do not
// carry their stack).
QString Montar(const Ambiente &ambiente, const std::exception &e);

// The environment's lines of the report (without the date).
QString Cabecalho(const Ambiente &ambiente);

} // namespace RelatorioErro
