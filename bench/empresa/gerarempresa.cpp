// Fills an empty database with ten years of a small company (see
// geradorempresa.h), then prints the rows of each table, the time it took,
// the database's size and its share of each year of data.
//
//   gerar_empresa [--escala 1] [--semente 38] ARQUIVO.sqlite | postgresql://user:pass@host:port/db
//
// The database must be new (or empty): nothing is deleted first.

#include "geradorempresa.h"
#include "medicao.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString escalaTexto = Medicao::opcao(argc, argv, "--escala");
    const QString sementeTexto = Medicao::opcao(argc, argv, "--semente");
    GeradorEmpresa::Opcoes opcoes;
    if (!escalaTexto.isEmpty())
        opcoes.escala = escalaTexto.toDouble();
    if (!sementeTexto.isEmpty())
        opcoes.semente = sementeTexto.toULongLong();
    const QString destino = QCoreApplication::arguments().size() > 1 ? QCoreApplication::arguments().constLast() : QString();
    if (destino.isEmpty() || destino.startsWith(u'-') || opcoes.escala <= 0) {
        std::fprintf(stderr, "uso: gerar_empresa [--escala 1] [--semente 38] ARQUIVO.sqlite|postgresql://...\n");
        return 2;
    }
    opcoes.progresso = [](const QString &tabela) {
        std::fprintf(stderr, "%s...\n", qPrintable(tabela));
    };
    const GeradorEmpresa::Resultado r = GeradorEmpresa::gerar(destino, opcoes);
    if (!r.erro.isEmpty()) {
        std::fprintf(stderr, "falhou: %s\n", qPrintable(r.erro));
        return 1;
    }
    qint64 total = 0;
    for (const auto &[tabela, linhas] : r.linhas) {
        std::printf("%-28s %12lld linhas\n", qPrintable(tabela), static_cast<long long>(linhas));
        total += linhas;
    }
    std::printf("total: %lld linhas em %.1f s (%.0f linhas/s), escala %g, semente %llu\n", static_cast<long long>(total),
                r.segundos, total / r.segundos, opcoes.escala, static_cast<unsigned long long>(opcoes.semente));
    std::printf("tamanho do banco: %.1f MB\n", r.bytes / 1e6);
    qint64 datadas = 0;
    for (const qint64 n : r.linhasPorAno)
        datadas += n;
    for (auto it = r.linhasPorAno.cbegin(); it != r.linhasPorAno.cend(); ++it)
        std::printf("ano %d: %lld linhas datadas, cerca de %.0f MB do banco\n", it.key(), static_cast<long long>(it.value()),
                    datadas ? r.bytes / 1e6 * double(it.value()) / double(datadas) : 0.0);
    return 0;
}
