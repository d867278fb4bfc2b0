#pragma once

#include "tthreadprogresso.h"

#include <QString>

class TfrmAtualizacao;

// The library's one progress window, driven by three routines.
//
// Stepped by the caller: IniciarBarraProgresso(size, text) shows the window
// and returns; the caller calls IncrementarProgresso per step and
// FinalizarBarraProgresso at the end. Nested levels are counted, and only
// the outermost one moves and closes the window.
//
// With a long operation: IniciarBarraProgresso(size, text, operation) shows
// the window modally while a worker thread runs the operation, closes it
// when the operation ends and answers the operation's result. The operation
// only calls the server and fills its own objects. An error it raises is
// shown on the user-interface thread once the window is closed (the silent
// abort shows nothing), and the answer is false. Called while a progress
// window is open, the operation still runs (after any other one running)
// with the open window left as it is.
//
// The routines belong to the user-interface thread; called from another
// one, the window updates are queued to it and an operation runs right
// there, without a window.
bool IniciarBarraProgresso(int aTamanho, const QString &aTexto, TMetodoProgresso AMetodoProgresso);
bool IniciarBarraProgresso(int aTamanho, const QString &aTexto);
void IncrementarProgresso(const QString &aTexto);
void FinalizarBarraProgresso(const QString &aTexto);

// The open progress window (or null) and the nesting count.
TfrmAtualizacao *frmAtualizacao();
int QtdProgresso();
