#pragma once

#include <QString>

#include <exception>

// Errors of the client. The class name travels with the error because the
// login and the error window show it ("EIdSocketError - ...").
class Exception : public std::exception
{
public:
    explicit Exception(QString mensagem) : m_mensagem(std::move(mensagem)), m_utf8(m_mensagem.toUtf8()) {}

    const QString &Message() const { return m_mensagem; }
    virtual QString ClassName() const { return QStringLiteral("Exception"); }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_mensagem;
    QByteArray m_utf8;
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
