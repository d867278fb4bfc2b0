#pragma once

#include "entradasegura.h"

#include <QApplication>

// The body of a library entry that opens a form: the form, made with the
// entry's arguments after its owner (the registries take the record's key,
// then whether to start a new record), shown modally and freed when it
// closes, also when an exception leaves it.
template <typename Formulario, typename... Argumentos>
void AbrirFormulario(Argumentos... argumentos)
{
    ExecutarEntrada([=] {
        Formulario formulario(QApplication::activeWindow(), argumentos...);
        formulario.exec();
    });
}
