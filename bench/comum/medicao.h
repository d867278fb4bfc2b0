#pragma once

// What every bench shares: its command line (--quick and named options) and
// the median of interleaved rounds.

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstring>
#include <vector>

namespace Medicao {

inline double mediana(std::vector<double> valores)
{
    if (valores.empty())
        return 0;
    std::sort(valores.begin(), valores.end());
    const size_t meio = valores.size() / 2;
    return valores.size() % 2 ? valores[meio] : (valores[meio - 1] + valores[meio]) / 2;
}

// --quick: fewer rounds, so that the bench ends in well under a minute.
inline bool rapido(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quick") == 0)
            return true;
    }
    return false;
}

// The value of "--nome VALOR" or "--nome=VALOR"; empty when absent.
inline QString opcao(int argc, char **argv, const char *nome)
{
    const size_t n = std::strlen(nome);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], nome, n) != 0)
            continue;
        if (argv[i][n] == '=')
            return QString::fromLocal8Bit(argv[i] + n + 1);
        if (argv[i][n] == '\0' && i + 1 < argc)
            return QString::fromLocal8Bit(argv[i + 1]);
    }
    return {};
}

} // namespace Medicao
