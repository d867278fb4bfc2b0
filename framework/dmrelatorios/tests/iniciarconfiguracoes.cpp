// Not a test by itself: tst_pastarelatorios copies it beside the
// configuration library into a folder of its own and runs it there. As the
// launcher does, it loads the library from its own folder and calls one
// entry, so the library starts with its data modules; it answers 0 when the
// entry ran.

#include "untdll.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    TMetodosConfiguracoes *configuracoes = DllConfiguracoes();
    if (!configuracoes || !configuracoes->NomeUsuario)
        return 1;
    configuracoes->NomeUsuario();
    return 0;
}
