#pragma once

#include <QString>

#include <stdexcept>

// The failure of the fiscal-document layer; carries only its message.
class EOrvikDFeException : public std::runtime_error
{
public:
    explicit EOrvikDFeException(const QString &msg)
        : std::runtime_error(msg.toStdString())
        , m_message(msg)
    {}

    QString message() const { return m_message; }

private:
    QString m_message;
};
