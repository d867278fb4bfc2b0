#pragma once

#include "destinoimpressora.h"
#include "paginacodigo.h"

#include <QList>
#include <QPair>
#include <QString>

// What this workstation says about its receipt printers, in the section
// [IMPRESSORAS] of conexao.ini: the target of each port name a profile uses
// (a profile is shared by every workstation), and the code page its
// printers are told to use.
//
//   [IMPRESSORAS]
//   USB=/dev/usb/lp0
//   COM1=/dev/ttyS0
//   pagina de codigo=CP860
class TImpressorasEstacao final
{
public:
    // The settings of conexao.ini (Tdm::CaminhoArquivoConexao).
    static TImpressorasEstacao Ler();
    static TImpressorasEstacao Ler(const QString &caminhoIni);

    // The port text itself when it is written as a target, else the target
    // this workstation maps it to; nothing when there is neither.
    std::optional<TDestinoImpressora> Destino(const QString &porta, int velocidade = 0) const;

    // CP850 unless the setting names another page.
    TPaginaCodigo Pagina = TPaginaCodigo::CP850;
    // Port name and target, as written.
    QList<QPair<QString, QString>> Portas;
};
