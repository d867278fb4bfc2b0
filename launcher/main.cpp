/*
 * Builds the application object, runs it and returns its exit code.
 */
#include "tcorvexaaplicacao.h"

int main(int argc, char *argv[])
{
    TCorvexaAplicacao aplicacao(argc, argv);
    return aplicacao.Executar();
}
