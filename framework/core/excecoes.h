#pragma once

#include <QString>

#include <boost/stacktrace/safe_dump_to.hpp>

#include <cstddef>
#include <exception>
#include <vector>

// Return addresses of the calling thread's stack, innermost first, without
// this function's own frame.
[[gnu::noinline]] inline std::vector<const void *> CapturarPilhaChamadas()
{
    constexpr std::size_t maximo = 64;
    const void *quadros[maximo + 1];
    // The count includes the null frame that ends the list.
    const std::size_t n = boost::stacktrace::safe_dump_to(1, quadros, sizeof quadros);
    // Parentheses: braces would make a list of the two pointers themselves.
    return std::vector<const void *>(quadros, quadros + (n > 0 ? n - 1 : 0));
}

// Errors of the client. The class name travels with the error because the
// login and the error window show it ("EIdSocketError - ...").
class Exception : public std::exception
{
public:
    explicit Exception(QString mensagem, QString detalhe = {})
        : m_mensagem(std::move(mensagem)), m_detalhe(std::move(detalhe)), m_utf8(m_mensagem.toUtf8()),
          m_pilha(CapturarPilhaChamadas()) {}

    const QString &Message() const { return m_mensagem; }
    // What a library said of the error in its own words (often English):
    // it goes to the error report, never into the message the user reads.
    const QString &Detalhe() const { return m_detalhe; }
    virtual QString ClassName() const { return QStringLiteral("Exception"); }
    const char *what() const noexcept override { return m_utf8.constData(); }
    // A refusal is no fault: the server said no and why (a right the user
    // lacks, a check the data failed). Its text is what the user reads, as
    // it stands, without an error report; empty for every fault.
    virtual QString TextoRecusa() const { return {}; }

    // Return addresses of the calls that raised the error, innermost first.
    // Taken here because by the time a handler reports the error the stack
    // that led to it is gone.
    const std::vector<const void *> &Pilha() const { return m_pilha; }

private:
    QString m_mensagem;
    QString m_detalhe;
    QByteArray m_utf8;
    std::vector<const void *> m_pilha;
};

#define ORVIK_EXCECAO(Nome, Base)                                                   \
    class Nome : public Base                                                         \
    {                                                                                \
    public:                                                                          \
        using Base::Base;                                                            \
        QString ClassName() const override { return QStringLiteral(#Nome); }         \
    }

// The silent abort: stops the current action; nobody reports it further.
ORVIK_EXCECAO(EAbort, Exception);
// A text that does not convert to the value wanted.
ORVIK_EXCECAO(EConvertError, Exception);
// A list index out of range (element 0 of an empty answer).
ORVIK_EXCECAO(EListError, Exception);
