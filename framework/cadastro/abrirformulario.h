#pragma once

#include "entradasegura.h"

#include <QApplication>

// The body of a library entry that opens a form: the form, built with the
// arguments after its owner (for a registry, the record's key and whether
// to start a new record; by default none), shown modally and freed when it
// closes, also when an exception leaves it.
template <typename Formulario, typename... Argumentos>
void AbrirFormulario(Argumentos... argumentos)
{
    ExecutarEntrada([=] {
        Formulario formulario(QApplication::activeWindow(), argumentos...);
        formulario.exec();
    });
}
