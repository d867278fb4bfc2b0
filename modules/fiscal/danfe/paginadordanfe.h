#pragma once

#include "blocodanfe.h"
#include "paginadanfe.h"

#include <QList>
#include <QMarginsF>
#include <QSizeF>

#include <deque>
#include <functional>
#include <variant>

// Lays one document out on pages, as a banded report does: page header,
// title (once), column header, detail rows, summary, and a page footer
// aligned to the page's bottom whose height may differ from page to page.
// A detail that does not fit the room left opens a page; one taller than
// a whole page goes on over the next pages, never cut off. Page numbers
// are left to the caller, once the page count is known.
class PaginadorDanfe final
{
public:
    // The bands of a kind on the page of that index (0 for the first).
    using BlocosDaPagina = std::function<QList<Bloco>(int pagina)>;

    PaginadorDanfe(QSizeF tamanho, QMarginsF margens);

    void setCabecalhoPagina(BlocosDaPagina blocos) { m_cabecalhoPagina = std::move(blocos); }
    void setCabecalhoColunas(BlocosDaPagina blocos) { m_cabecalhoColunas = std::move(blocos); }
    void setRodapePagina(BlocosDaPagina blocos) { m_rodapePagina = std::move(blocos); }
    void adicionarTitulo(Bloco bloco);
    // Details and then the summary, in print order.
    void adicionarDetalhe(Bloco bloco);
    void adicionarDetalhe(LinhaTexto linha);

    QList<PaginaDanfe> paginar();

    // The width of the bands (the page less its side margins).
    double larguraUtil() const;

private:
    using Detalhe = std::variant<Bloco, LinhaTexto>;

    struct Pagina
    {
        PaginaDanfe pagina;
        double y = 0;
        double limite = 0;
        bool temDetalhe = false;
    };

    // At the page's current height, which then moves under the band.
    void empilhar(Pagina &pagina, const Bloco &bloco) const;
    Pagina abrir(int indice) const;
    void fechar(Pagina &pagina, int indice) const;
    double alturaDe(const QList<Bloco> &blocos) const;
    double limiteDetalhes(int indice) const;
    // The room for details on a new page of that index.
    double espacoLivre(int indice) const;
    // The height the next detail needs at least on the page.
    double alturaMinimaDo(std::size_t posicao) const;
    // Places the next detail, or the part of it that fits; false when the
    // page is full.
    bool colocarDetalhe(Pagina &pagina, int indice);

    QSizeF m_tamanho;
    QMarginsF m_margens;
    BlocosDaPagina m_cabecalhoPagina;
    BlocosDaPagina m_cabecalhoColunas;
    BlocosDaPagina m_rodapePagina;
    std::deque<Bloco> m_titulos;
    std::deque<Detalhe> m_detalhes;
};
