#pragma once

#include "acoescadastro.h"
#include "excecoes.h"
#include "thttpcliente.h"
#include "untdll.h"

#include <QDate>
#include <QString>

#include <utility>

// Small pieces the registrations forms share.

// A module's record, or null when its library cannot be loaded (its
// loader has said why): a form asks it once which entries it offers.
template <typename Registro>
const Registro *RegistroDoModulo()
{
    try {
        return MetodosDoModulo<Registro>();
    } catch (const EAbort &) {
        return nullptr;
    }
}

// Whether this installation offers the entry `campo` of a module's record.
template <typename Registro, typename Tipo>
bool EntradaDisponivel(const Registro *registro, Tipo Registro::*campo)
{
    return registro && registro->*campo;
}

// A date as the module records carry it: days since 1899-12-30.
double DataDoRegistro(const QDate &data);


// Runs a server call; a refusal reaches the user as the server's own
// Portuguese text instead of the protocol's status line.
template <typename F>
auto ComTextoDoServidor(F &&chamada) -> decltype(chamada())
{
    try {
        return std::forward<F>(chamada)();
    } catch (const EIdHTTPProtocolException &e) {
        throw Exception(e.TextoServidor());
    }
}
