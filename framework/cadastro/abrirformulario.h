#pragma once

#include "entradasegura.h"

#include <QApplication>

// The body of a library entry that shows a form: created over the active
// window with the entry's own arguments after its owner, shown modally and
// freed when it closes, also when an exception leaves it.
template <typename Formulario, typename... Argumentos>
void AbrirDialogo(Argumentos... argumentos)
{
    ExecutarEntrada([=] {
        Formulario formulario(QApplication::activeWindow(), argumentos...);
        formulario.exec();
    });
}

// A registry's form, on the record of that key or on a new record.
template <typename Formulario>
void AbrirFormulario(int aChaveRegistro = 0, bool aNovoRegistro = false)
{
    AbrirDialogo<Formulario>(aChaveRegistro, aNovoRegistro);
}
