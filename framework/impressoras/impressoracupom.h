#pragma once

#include "timpressoraescpos.h"

#include <QString>

// The calls a sales receipt is printed with: pick the printer's model, open
// its port, print text in a letter type and style or as it stands, cut,
// close. Line ends are LF and are the caller's: nothing here breaks a line.
// The style of imprimirFormatado holds for that text only.
class IImpressoraCupom
{
public:
    virtual ~IImpressoraCupom() = default;

    virtual void selecionarModelo(int modelo) = 0;
    // False when the port does not open.
    virtual bool abrirPorta(const QString &porta) = 0;
    // Letter type 1 (small, at least 65 columns), 2 (normal) or 3 (large).
    virtual void imprimirFormatado(const QString &texto, int tipoLetra, bool italico, bool sublinhado, bool expandido,
                                   bool negrito) = 0;
    virtual void imprimirTexto(const QString &texto) = 0;
    // 1 cuts the paper through, any other mode leaves a strip.
    virtual void acionarGuilhotina(int modo) = 0;
    virtual void fecharPorta() = 0;
};

// The receipt printer of this workstation, over our ESC/POS layer: the port
// name ("USB") goes to the target that [IMPRESSORAS] of conexao.ini gives it
// (device, CUPS raw queue, TCP 9100 or file), and the text to the code page
// the section names (CP850, CP860 or CP1252). Letter type 1 is the printer's
// condensed font; the printer has no italic, so italic prints upright.
// Failures after the port opened are not reported, as the receipt expects.
class TImpressoraCupom final : public IImpressoraCupom
{
public:
    explicit TImpressoraCupom(TImpressorasEstacao estacao = TImpressorasEstacao::Ler());

    void selecionarModelo(int modelo) override;
    bool abrirPorta(const QString &porta) override;
    void imprimirFormatado(const QString &texto, int tipoLetra, bool italico, bool sublinhado, bool expandido,
                           bool negrito) override;
    void imprimirTexto(const QString &texto) override;
    void acionarGuilhotina(int modo) override;
    void fecharPorta() override;

    int modelo() const { return m_modelo; }

private:
    TImpressoraEscPos m_escpos;
    int m_modelo = 0;
};
