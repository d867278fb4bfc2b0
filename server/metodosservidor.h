#pragma once

#include "chamada.h"
#include "direito.h"

#include <QByteArray>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <functional>

class Instalador;

// The server methods that the client calls by class and name, each with the
// HTTP verbs it answers and the right it needs; the catalogue's areas
// declare them (areacatalogo.h). Every answer is a JSON array whose element
// 0 is the result, except GetDados, which answers the JSON dataset itself.
namespace MetodosServidor {

enum Verbo { Get = 1, Post = 2, Put = 4, Delete = 8 };

struct Metodo
{
    QString classe;
    QString nome;
    int verbos = Get | Post;
    std::function<QByteArray(const Chamada &)> executar;
    Direito direito;
    // Names of the positional arguments that the right may look at.
    QStringList argumentos;
};

// The answer of a method: [resultado].
QByteArray resposta(const QJsonValue &resultado);

// What the methods answer that comes from the command line.
void configurar(int versaoBanco, const Instalador *instalador);

// The framework services of TServerMethods and the settings reader.
QByteArray getIdUsuarioAutenticado(const Chamada &c);
QByteArray atualizandoBancoDados(const Chamada &c);
QByteArray getDados(const Chamada &c);
QByteArray inserirDados(const Chamada &c);
QByteArray atualizarDados(const Chamada &c);
QByteArray excluirDados(const Chamada &c);
QByteArray gravarAuditoria(const Chamada &c);
QByteArray obterChave(const Chamada &c);
QByteArray obterNomeTabelaClasse(const Chamada &c);
QByteArray permissoes(const Chamada &c);
QByteArray validarDescricaoRepetida(const Chamada &c);
QByteArray controlarExclusao(const Chamada &c);
QByteArray dataHoraServidor(const Chamada &c);
QByteArray versaoBancoDados(const Chamada &c);
QByteArray baixarInstalador(const Chamada &c);
QByteArray informacoesInstalador(const Chamada &c);
QByteArray getConfiguracao(const Chamada &c);

} // namespace MetodosServidor
