#include "areacatalogo.h"

#include <algorithm>

namespace {

struct Declarada
{
    QString nome;
    AreaCatalogo (*declarar)() = nullptr;
};

QList<Declarada> &registradas()
{
    static QList<Declarada> lista;
    return lista;
}

} // namespace

AreaCatalogo::Registro::Registro(const char *nome, AreaCatalogo (*declarar)())
{
    registradas().append({QString::fromLatin1(nome), declarar});
}

const QList<AreaCatalogo> &AreaCatalogo::todas()
{
    static const QList<AreaCatalogo> areas = [] {
        // Registration order depends on the link; names give a fixed one.
        QList<Declarada> ordem = registradas();
        std::sort(ordem.begin(), ordem.end(), [](const Declarada &a, const Declarada &b) { return a.nome < b.nome; });
        QList<AreaCatalogo> lista;
        for (const Declarada &d : ordem) {
            AreaCatalogo area = d.declarar();
            area.nome = d.nome;
            lista.append(std::move(area));
        }
        return lista;
    }();
    return areas;
}

namespace Declarar {

Consulta consulta(const char *nome, const char *tabela, const QString &sql, const Direito &direito,
                  const QString &pesquisa)
{
    Consulta c;
    c.nome = QString::fromLatin1(nome);
    c.tabela = QString::fromLatin1(tabela);
    c.sql = sql;
    c.direito = direito;
    c.pesquisa = expressoes(pesquisa);
    return c;
}

Consulta cadastro(const char *classe, const char *tabela)
{
    return consulta((QByteArray(classe) + ".SQLCadastro").constData(), tabela,
                    QStringLiteral("SELECT {COLUNAS} FROM %1 WHERE CHAVE = COALESCE(:CHAVE, CHAVE) ORDER BY CHAVE")
                        .arg(QLatin1String(tabela)),
                    Direito::daTabela(Operacao::Ver));
}

MetodosServidor::Metodo metodo(const char *classe, const char *nome, int verbos,
                               std::function<QByteArray(const Chamada &)> executar, const Direito &direito,
                               const char *argumentos)
{
    return {QString::fromLatin1(classe), QString::fromLatin1(nome), verbos, std::move(executar), direito,
            QString::fromLatin1(argumentos).split(u' ', Qt::SkipEmptyParts)};
}

} // namespace Declarar
