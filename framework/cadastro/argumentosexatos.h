#pragma once

class QWidget;

// In a form's class: its constructor takes only arguments of exactly the
// declared types after the owner. A key and a new-record flag convert into
// each other silently, so `Form(owner, true, 5)` would open record 1 for a
// new record; with this it does not compile.
#define ORVIK_ARGUMENTOS_EXATOS(Classe)                                                            \
    template <typename... Outros>                                                                  \
    explicit Classe(QWidget *, Outros...) = delete;
