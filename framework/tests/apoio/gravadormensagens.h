#pragma once

#include "uobjmensagens.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <utility>

// Records this library's message boxes as "title | text" instead of showing
// them, answering questions with the given answer; `aoMostrar` runs as each
// box would show (to look at the screen at that moment). Puts the previous
// presenter back when it goes.
class GravadorMensagens final
{
public:
    explicit GravadorMensagens(bool resposta = false, std::function<void()> aoMostrar = {})
    {
        m_anterior = TMensagens::DefinirApresentador(
            [this, resposta, aoMostrar = std::move(aoMostrar)](TMensagens::Tipo tipo, const QString &titulo,
                                                              const QString &texto) {
                caixas << titulo + QStringLiteral(" | ") + texto;
                tipos << tipo;
                if (aoMostrar)
                    aoMostrar();
                return resposta;
            });
    }
    ~GravadorMensagens() { TMensagens::DefinirApresentador(std::move(m_anterior)); }
    GravadorMensagens(const GravadorMensagens &) = delete;
    GravadorMensagens &operator=(const GravadorMensagens &) = delete;

    QStringList caixas;
    QList<TMensagens::Tipo> tipos;

private:
    TMensagens::Apresentador m_anterior;
};
