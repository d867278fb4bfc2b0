// Compiled as engine code by the layer test: it must build as it is, and
// stop at the guard once it reaches a Qt Widgets header.
#include "tclientdataset.h"
#include "uobjmensagens.h"

#ifdef ORVIK_SONDA_WIDGETS
#include <QtWidgets/QWidget>
#endif

bool sondaMotor()
{
    TClientDataSet dados;
    return !dados.Active();
}
