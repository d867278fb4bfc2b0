/*
 * Fills pages from two queues, titles first and then details, until both are empty. Each page
 * opens with its header, takes what fits above the limit its footer sets, and closes with that
 * footer at the bottom. The header, column and footer callbacks run several times for one index,
 * and also for the next page before it is known to exist, so they must give the same heights each
 * time. Paginating empties the queues.
 */
#include "paginadordanfe.h"

PaginadorDanfe::PaginadorDanfe(QSizeF tamanho, QMarginsF margens)
    : m_tamanho(tamanho), m_margens(margens)
{}

void PaginadorDanfe::adicionarTitulo(Bloco bloco)
{
    m_titulos.push_back(std::move(bloco));
}

void PaginadorDanfe::adicionarDetalhe(Bloco bloco)
{
    m_detalhes.emplace_back(std::move(bloco));
}

void PaginadorDanfe::adicionarDetalhe(LinhaTexto linha)
{
    m_detalhes.emplace_back(std::move(linha));
}

double PaginadorDanfe::larguraUtil() const
{
    return m_tamanho.width() - m_margens.left() - m_margens.right();
}

double PaginadorDanfe::alturaDe(const QList<Bloco> &blocos) const
{
    double altura = 0;
    for (const Bloco &b : blocos)
        altura += b.altura;
    return altura;
}

double PaginadorDanfe::limiteDetalhes(int indice) const
{
    // The footer is measured for this very page, as its height may vary: with a page of 1122, a
    // bottom margin of 26 and a footer of 100, details end at 996.
    const double rodape = m_rodapePagina ? alturaDe(m_rodapePagina(indice)) : 0;
    return m_tamanho.height() - m_margens.bottom() - rodape;
}

// Leaves titles out of the sum, so it describes a page that holds details only.
double PaginadorDanfe::espacoLivre(int indice) const
{
    double topo = m_margens.top();
    if (m_cabecalhoPagina)
        topo += alturaDe(m_cabecalhoPagina(indice));
    if (m_cabecalhoColunas)
        topo += alturaDe(m_cabecalhoColunas(indice));
    return limiteDetalhes(indice) - topo;
}

PaginadorDanfe::Pagina PaginadorDanfe::abrir(int indice) const
{
    Pagina p;
    p.pagina.tamanho = m_tamanho;
    p.y = m_margens.top();
    if (m_cabecalhoPagina) {
        for (const Bloco &b : m_cabecalhoPagina(indice))
            empilhar(p, b);
    }
    // The column header is not stacked here, because on the first page the titles come between it
    // and the page header.
    p.limite = limiteDetalhes(indice);
    return p;
}

void PaginadorDanfe::fechar(Pagina &pagina, int indice) const
{
    if (!m_rodapePagina)
        return;
    const QList<Bloco> rodape = m_rodapePagina(indice);
    // Jumps to the footer's top, so that its last band ends exactly on the bottom margin.
    pagina.y = m_tamanho.height() - m_margens.bottom() - alturaDe(rodape);
    for (const Bloco &b : rodape)
        empilhar(pagina, b);
}

double PaginadorDanfe::alturaMinimaDo(std::size_t posicao) const
{
    // Past the end of the queue the need is 0, so a final band marked to stay with the next one
    // only needs its own height.
    if (posicao >= m_detalhes.size())
        return 0;
    const Detalhe &d = m_detalhes[posicao];
    if (const auto *bloco = std::get_if<Bloco>(&d))
        return bloco->altura;
    return std::get<LinhaTexto>(d).alturaMinima();
}

void PaginadorDanfe::empilhar(Pagina &pagina, const Bloco &bloco) const
{
    const QPointF origem(m_margens.left(), pagina.y);
    // Works on copies: the block's coordinates start at its own corner and are shifted to the
    // page's left margin and current height.
    for (Primitiva p : bloco.itens) {
        p.retangulo.translate(origem);
        pagina.pagina.itens.append(std::move(p));
    }
    pagina.pagina.bandas.append({bloco.nome, QRectF(origem, QSizeF(larguraUtil(), bloco.altura))});
    pagina.y += bloco.altura;
}

// False closes the page, but does not always mean that nothing was placed: an oversized band or
// part of a row may have been printed first.
bool PaginadorDanfe::colocarDetalhe(Pagina &pagina, int indice)
{
    const double livre = pagina.limite - pagina.y;
    Detalhe &detalhe = m_detalhes.front();
    if (auto *bloco = std::get_if<Bloco>(&detalhe)) {
        // With 50 free, a band of 30 whose successor needs 25 asks for 55 and moves on. If the
        // next page could not hold 55 either, the band stays here alone.
        const double comProximo = bloco->altura + (bloco->manterComProximo ? alturaMinimaDo(1) : 0);
        const bool cabe = comProximo <= livre
                          || (bloco->altura <= livre && comProximo > espacoLivre(indice + 1));
        // A fixed band taller than a whole page is printed rather than lost.
        const bool nuncaCabe = !pagina.temDetalhe && bloco->altura > espacoLivre(indice + 1);
        if (!cabe && !nuncaCabe)
            return false;
        empilhar(pagina, *bloco);
        pagina.temDetalhe = true;
        m_detalhes.pop_front();
        return cabe;
    }

    LinhaTexto &linha = std::get<LinhaTexto>(detalhe);
    const bool cabe = linha.altura() <= livre;
    if (!cabe) {
        // A row that a new page holds whole goes there whole; a taller one
        // starts here and goes on.
        if (linha.altura() <= espacoLivre(indice + 1))
            return false;
        Bloco parte;
        // The row is a reference into the queue, so what is left after the split stays at the
        // front for the next page.
        if (linha.partir(livre, parte)) {
            empilhar(pagina, parte);
            pagina.temDetalhe = true;
            return false;
        }
        // Not one line fits an empty page: printed rather than lost.
        if (pagina.temDetalhe)
            return false;
    }
    empilhar(pagina, linha.montar());
    pagina.temDetalhe = true;
    m_detalhes.pop_front();
    return cabe;
}

QList<PaginaDanfe> PaginadorDanfe::paginar()
{
    QList<PaginaDanfe> paginas;
    // At least one page comes out even with nothing queued, carrying its headers and footer.
    for (int indice = 0;; ++indice) {
        Pagina pagina = abrir(indice);
        bool colocouTitulo = false;
        while (!m_titulos.empty()) {
            const Bloco &titulo = m_titulos.front();
            // A title taller than the page's room is printed rather than lost.
            if (pagina.y + titulo.altura > pagina.limite && colocouTitulo)
                break;
            empilhar(pagina, titulo);
            colocouTitulo = true;
            m_titulos.pop_front();
        }
        // Column headers and details wait until the last title is placed, even if the titles run
        // over several pages.
        if (m_titulos.empty()) {
            if (m_cabecalhoColunas) {
                for (const Bloco &b : m_cabecalhoColunas(indice))
                    empilhar(pagina, b);
            }
            while (!m_detalhes.empty() && colocarDetalhe(pagina, indice)) {
            }
        }
        fechar(pagina, indice);
        paginas.append(std::move(pagina.pagina));
        if (m_titulos.empty() && m_detalhes.empty())
            return paginas;
    }
}
