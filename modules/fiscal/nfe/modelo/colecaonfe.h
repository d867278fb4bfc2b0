#pragma once

#include <memory>
#include <vector>

// A collection of the model: it owns its items, keeps them where `Add` put
// them (a reference to an item stays valid while it is in the collection)
// and copies them deeply when it is copied.
template <typename T>
class TColecao
{
public:
    TColecao() = default;
    TColecao(const TColecao &outra) { copiarItens(outra); }
    TColecao &operator=(const TColecao &outra)
    {
        if (this != &outra)
            copiarItens(outra);
        return *this;
    }
    TColecao(TColecao &&) noexcept = default;
    TColecao &operator=(TColecao &&) noexcept = default;
    ~TColecao() = default;

    // Appends a new item with all its children built.
    T &Add()
    {
        m_itens.push_back(std::make_unique<T>());
        return *m_itens.back();
    }

    // 0-based; throws std::out_of_range outside the collection.
    T &Items(int indice) { return *m_itens.at(std::size_t(indice)); }
    const T &Items(int indice) const { return *m_itens.at(std::size_t(indice)); }

    // Copies `item` into the slot at `indice`.
    void SetItem(int indice, const T &item) { Items(indice) = item; }

    int Count() const { return int(m_itens.size()); }
    void Clear() { m_itens.clear(); }

private:
    void copiarItens(const TColecao &outra)
    {
        std::vector<std::unique_ptr<T>> copia;
        copia.reserve(outra.m_itens.size());
        for (const auto &item : outra.m_itens)
            copia.push_back(std::make_unique<T>(*item));
        m_itens = std::move(copia);
    }

    std::vector<std::unique_ptr<T>> m_itens;
};
