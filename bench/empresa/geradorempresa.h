#pragma once

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>

#include <functional>

// Fills an empty database (a SQLite file or a postgresql:// URL) with ten
// years of a small company through the server's own schema: people,
// products and stock movements, sales orders, invoices and their events,
// installments and payments, bank movements and cheques, the fleet, the
// time clock and the audit trail. The same seed and scale give the same
// rows. Scale 1 is the ten-year company of the benches (about 26 million
// rows); the tests use a small fraction, which keeps the shapes.
namespace GeradorEmpresa {

struct Opcoes
{
    double escala = 1.0;
    quint64 semente = 38;
    // Told the name of each table as it starts.
    std::function<void(const QString &tabela)> progresso;
};

// How many rows each part gets at a scale, and where their keys start; the
// benches pick their parameters from it.
struct Forma
{
    qint64 funcionarios = 0, fornecedores = 0, clientes = 0, pessoas = 0;
    // Keys: employees 1.., suppliers next, then customers (the first
    // `grandesClientes` of them take a fifth of the sales), then the rest.
    qint64 primeiroFornecedor = 0, primeiroCliente = 0;
    static constexpr qint64 grandesClientes = 10;
    qint64 produtos = 0, movimentosEstoque = 0;
    qint64 pedidos = 0, notas = 0;
    qint64 contasReceber = 0, contasPagar = 0, cheques = 0;
    static constexpr qint64 veiculos = 50;
    qint64 lancamentosFrota = 0, viagens = 0, planilhas = 0;
    qint64 diasPonto = 0;
    qint64 auditoria = 0;

    static Forma de(double escala);
};

// The ten years: 2016-01-01 to 2025-12-31, whatever today is.
QDate primeiroDia();
QDate ultimoDia();

struct Resultado
{
    // Rows written per table, in the order they were written.
    QList<QPair<QString, qint64>> linhas;
    // Rows dated in each year (every dated table), for the size per year.
    QMap<int, qint64> linhasPorAno;
    double segundos = 0;
    qint64 bytes = 0;
    QString erro;
};

Resultado gerar(const QString &destino, const Opcoes &opcoes);

} // namespace GeradorEmpresa
