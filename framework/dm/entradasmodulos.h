#pragma once

#include "untdll.h"

#include <QFile>
#include <QString>

// Another module's entry, when that module offers it: the field `campo` of
// its record, null when the library file is not there or leaves the entry
// null. A button that opens another module's form is offered only when that
// form is built, and a missing library does not stop the form that holds the
// button. The library found is bound as any getter binds it.
template <typename Registro, typename Entrada>
Entrada EntradaDisponivel(Entrada Registro::*campo)
{
    const QString arquivo = PastaPrograma() + QString::fromLatin1(TDescricoesDlls[ModuloDoRegistro<Registro>::dll]);
    if (!QFile::exists(arquivo))
        return nullptr;
    return MetodosDoModulo<Registro>()->*campo;
}
