// The yardstick: a bare Qt program that shows one dialog.

#include "marcadordialogo.h"

int main(int argc, char *argv[])
{
    QApplication aplicacao(argc, argv);
    MarcadorDialogo marcador;
    QDialog dialogo;
    dialogo.show();
    return aplicacao.exec();
}
