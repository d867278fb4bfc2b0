#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Where the generated rows go: bulk inserts on the database's own interface
// (SQLite: one prepared statement per table inside one transaction;
// PostgreSQL: COPY in text form). Values come as the database stores them:
// money as an integer count of ten-thousandths, dates as ISO texts.
class DestinoCarga
{
public:
    // One value of the row being written.
    struct Valor
    {
        enum class Tipo { Nulo, Inteiro, Dinheiro, Real, Texto } tipo = Tipo::Nulo;
        std::int64_t inteiro = 0;
        double real = 0;
        std::string texto;
    };

    virtual ~DestinoCarga() = default;

    // Opens `destino` (a SQLite file or a postgresql:// URL); nullptr and
    // `erro` filled when it cannot.
    static std::unique_ptr<DestinoCarga> abrir(const QString &destino, QString *erro);

    // Rows of `tabela` with `colunas` in that order follow; throws
    // std::runtime_error on a database failure, here and below.
    virtual void iniciarTabela(const QString &tabela, const std::vector<QString> &colunas) = 0;
    virtual void gravarLinha(const std::vector<Valor> &valores) = 0;
    virtual void concluirTabela() = 0;
    // A statement without rows (DROP INDEX, ANALYZE).
    virtual void executar(const QString &sql) = 0;
    virtual std::int64_t tamanhoBytes() = 0;
};
