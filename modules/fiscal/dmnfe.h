#pragma once

#include "orviknfe.h"
#include "orviknfedanferl.h"

#include <QObject>

// The fiscal library's NF-e data module ("dmNFe"): the NF-e component every
// fiscal form shares, with its stored settings, and the portrait DANFE it
// prints through, linked both ways. Created after the
// framework's data modules, before the library's first entry runs, as a
// child of the program's one application object, which frees it.
class TdmNFe final : public QObject
{
    Q_OBJECT

public:
    TdmNFe();
    ~TdmNFe() override;

    TOrvikNFe OrvikNFe1;
    // Made after OrvikNFe1 and freed before it.
    TOrvikNFeDANFeRL OrvikNFeDANFeRL1;
};

// This library's NF-e data module; null until the first entry.
extern TdmNFe *dmNFe;

// Creates dmNFe once (the library's start-up hands it to IniciarModulo).
void CriarDmNFe();
