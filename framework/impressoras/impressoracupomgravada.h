#pragma once

#include "impressoracupom.h"
#include "paginacodigo.h"

#include <QByteArray>
#include <QList>
#include <QString>

// A receipt printer that only records: each call with its arguments, and
// its text in the bytes of a code page, for tests that compare a receipt
// byte for byte. `portaAbre` decides what abrirPorta answers.
class TImpressoraCupomGravada final : public IImpressoraCupom
{
public:
    struct Chamada
    {
        // "imprimirFormatado 3 0 0 0 1", "imprimirTexto", "abrirPorta USB"...
        QString nome;
        QByteArray texto;

        bool operator==(const Chamada &) const = default;
    };

    explicit TImpressoraCupomGravada(TPaginaCodigo pagina = TPaginaCodigo::CP850) : m_pagina(pagina) {}

    void selecionarModelo(int modelo) override;
    bool abrirPorta(const QString &porta) override;
    void imprimirFormatado(const QString &texto, int tipoLetra, bool italico, bool sublinhado, bool expandido,
                           bool negrito) override;
    void imprimirTexto(const QString &texto) override;
    void acionarGuilhotina(int modo) override;
    void fecharPorta() override;

    bool portaAbre = true;
    QList<Chamada> chamadas;
    // Every text printed, in order.
    QByteArray papel() const;

private:
    TPaginaCodigo m_pagina;
};

// Hands each call to a printer kept elsewhere (the recording one of a test),
// for code that owns the printer it is given.
class TEncaminhadorCupom final : public IImpressoraCupom
{
public:
    explicit TEncaminhadorCupom(IImpressoraCupom &alvo) : m_alvo(alvo) {}

    void selecionarModelo(int modelo) override { m_alvo.selecionarModelo(modelo); }
    bool abrirPorta(const QString &porta) override { return m_alvo.abrirPorta(porta); }
    void imprimirFormatado(const QString &texto, int tipoLetra, bool italico, bool sublinhado, bool expandido,
                           bool negrito) override
    {
        m_alvo.imprimirFormatado(texto, tipoLetra, italico, sublinhado, expandido, negrito);
    }
    void imprimirTexto(const QString &texto) override { m_alvo.imprimirTexto(texto); }
    void acionarGuilhotina(int modo) override { m_alvo.acionarGuilhotina(modo); }
    void fecharPorta() override { m_alvo.fecharPorta(); }

private:
    IImpressoraCupom &m_alvo;
};
