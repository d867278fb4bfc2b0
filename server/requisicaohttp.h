#pragma once

#include <QByteArray>

#include <cctype>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A request as the HTTP transport hands it to the application (its body
// empty until it has been read), and the answer the application gives back.
struct RequisicaoHttp
{
    std::string metodo;
    std::string alvo;
    std::vector<std::pair<std::string, std::string>> cabecalhos;
    std::string corpo;
    // The peer's IP address, as text.
    std::string endereco;

    // The value of the first header of that name (any case), or nothing.
    const std::string *cabecalho(std::string_view nome) const
    {
        const auto igual = [](std::string_view a, std::string_view b) {
            if (a.size() != b.size())
                return false;
            for (size_t i = 0; i < a.size(); ++i) {
                if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
                    return false;
            }
            return true;
        };
        for (const auto &[n, valor] : cabecalhos) {
            if (igual(n, nome))
                return &valor;
        }
        return nullptr;
    }
};

struct RespostaHttp
{
    int status = 200;
    std::string tipo;
    // Shared, so that a large answer is sent from where it was written.
    std::shared_ptr<const QByteArray> corpo;
    // Headers besides the type, length and connection ("Allow" of a 405).
    std::vector<std::pair<std::string, std::string>> cabecalhos;
    // The connection ends after this answer (a body was left unread).
    bool fechar = false;
};
