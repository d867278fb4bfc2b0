#pragma once

#include "leitor.h"
#include "tdatetime.h"

#include <QString>

// The kinds of read of the document readers, over the current group of a
// TLeitor. An absent or blank field gives the empty text, 0 or the date 0.

// Entities decoded, trimmed.
inline QString lerTexto(const TLeitor &leitor, const QString &tag, const QString &parada = {})
{
    return leitor.rCampo(tcStr, tag, parada).toString();
}

// Trimmed, as written.
inline QString lerTextoBruto(const TLeitor &leitor, const QString &tag)
{
    return leitor.rCampo(tcEsp, tag).toString();
}

// The digits of the field; 0 when they make no 32-bit integer.
inline int lerInteiro(const TLeitor &leitor, const QString &tag)
{
    return leitor.rCampo(tcInt, tag).toInt();
}

// "." or "," as the decimal separator; 0 for anything else.
inline double lerDecimal(const TLeitor &leitor, const QString &tag)
{
    return leitor.rCampo(tcDe4, tag).toDouble();
}

inline TDateTime lerData(const TLeitor &leitor, const QString &tag)
{
    return leitor.rCampo(tcDat, tag).toDouble();
}

// Any UTC offset is ignored: the time stays as written.
inline TDateTime lerDataHora(const TLeitor &leitor, const QString &tag)
{
    return leitor.rCampo(tcDatHor, tag).toDouble();
}

inline TDateTime lerHora(const TLeitor &leitor, const QString &tag)
{
    return leitor.rCampo(tcHor, tag).toDouble();
}

// The field's text through a code conversion; an unknown or empty code
// gives the conversion's default.
template <typename E>
E lerCodigo(const TLeitor &leitor, const QString &tag, E (*conversao)(bool &, const QString &))
{
    bool ok = false;
    return conversao(ok, lerTexto(leitor, tag));
}
