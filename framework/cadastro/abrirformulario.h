#pragma once

#include "entradasegura.h"

#include <QApplication>

// The body of a library entry: a registry's form, on the record
// of that key or on a new record, shown modally and freed when it closes,
// also when an exception leaves it.
template <typename Formulario>
void AbrirFormulario(int aChaveRegistro = 0, bool aNovoRegistro = false)
{
    ExecutarEntrada([=] {
        Formulario formulario(QApplication::activeWindow(), aChaveRegistro, aNovoRegistro);
        formulario.exec();
    });
}
