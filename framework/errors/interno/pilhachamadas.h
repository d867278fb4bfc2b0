#pragma once

#include <QList>
#include <QString>

#include <vector>

// Call stacks of error reports. Each frame is told as its module and the
// offset inside it, which stays true whatever address the module was loaded
// at, so a maintainer can look it up later; the function and source line
// are added when the system's addr2line can tell them.
namespace PilhaChamadas {

struct Quadro
{
    quintptr endereco = 0;
    QString modulo;
    quintptr deslocamento = 0;
};

// Where each address lies.
QList<Quadro> Localizar(const std::vector<const void *> &enderecos);

// One line per frame: "#00 0x7f3a2c41b2d3 Ostrane.so+0x1b2d3 TForm::Gravar() at form.cpp:120".
QString Descrever(const QList<Quadro> &quadros);

} // namespace PilhaChamadas
