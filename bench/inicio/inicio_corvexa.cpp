// The launcher's own start-up, up to its login dialog.

#include "marcadordialogo.h"
#include "tcorvexaaplicacao.h"

int main(int argc, char *argv[])
{
    TCorvexaAplicacao aplicacao(argc, argv);
    MarcadorDialogo marcador;
    return aplicacao.Executar();
}
