#pragma once

#include "uobjmensagens.h"

#include <QStringList>

// Records this library's message boxes as "title | text" instead of showing
// them, answering questions with the given answer; restores the boxes when
// it goes.
class GravadorMensagens final
{
public:
    explicit GravadorMensagens(bool resposta = false)
    {
        TMensagens::DefinirApresentador([this, resposta](TMensagens::Tipo, const QString &titulo, const QString &texto) {
            caixas << titulo + QStringLiteral(" | ") + texto;
            return resposta;
        });
    }
    ~GravadorMensagens() { TMensagens::RestaurarApresentador(); }
    GravadorMensagens(const GravadorMensagens &) = delete;
    GravadorMensagens &operator=(const GravadorMensagens &) = delete;

    QStringList caixas;
};
