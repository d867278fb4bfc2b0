#include "geralconfnfe.h"

#include "rotinastexto.h"

int TGeralConfNFe::ModeloDFCodigo() const
{
    return ModeloDFToStr(m_modeloDF).toInt();
}

void TGeralConfNFe::SetIdCSC(const QString &value)
{
    // toInt answers 0 for a text that is no number.
    m_idCSC = IntToStrZero(value.trimmed().toInt(), 6);
}
