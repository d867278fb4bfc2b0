#pragma once

#include "chamada.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <functional>

class Instalador;

// The server methods that the client calls by class and name, each with the
// HTTP verbs it answers. Every answer is a JSON array whose element 0 is the
// result, except GetDados, which answers the JSON dataset itself.
namespace MetodosServidor {

enum Verbo { Get = 1, Post = 2, Put = 4, Delete = 8 };

struct Metodo
{
    QString classe;
    QString nome;
    int verbos = Get | Post;
    std::function<QByteArray(const Chamada &)> executar;
};

// What the methods answer that comes from the command line.
void configurar(int versaoBanco, const Instalador *instalador);

// The method of that class and name (case-insensitive), or nullptr.
const Metodo *localizar(QStringView classe, QStringView nome);

} // namespace MetodosServidor
