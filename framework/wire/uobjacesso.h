#pragma once

#include <QString>

// Turns a password into the 255-character text stored as a user's access key
// (TCHAVEACESSO). It is one-way and must give the same text wherever a
// password is stored or compared, client and server alike.
class TCriptografia final
{
public:
    static constexpr int TamanhoChave = 255;

    QString Criptografar(const QString &texto) const;
    // The scramble cannot be undone: answers the text unchanged.
    QString Descriptografar(const QString &texto) const;
};
