// The yardstick: a bare Qt program that shows one dialog with what any
// login needs (two captions, two boxes, a button), built in code.

#include "marcadordialogo.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

int main(int argc, char *argv[])
{
    QApplication aplicacao(argc, argv);
    MarcadorDialogo marcador;
    QDialog dialogo;
    auto *layout = new QFormLayout(&dialogo);
    layout->addRow(new QLabel(QStringLiteral("Usuário")), new QLineEdit());
    auto *senha = new QLineEdit();
    senha->setEchoMode(QLineEdit::Password);
    layout->addRow(new QLabel(QStringLiteral("Senha")), senha);
    layout->addRow(new QPushButton(QStringLiteral("Entrar")));
    dialogo.show();
    return aplicacao.exec();
}
