/*
 * Turns a row of columns, whose lines are already broken, into blocks, either whole or in parts
 * that go on over several pages. `montar` and `partir` both end in `bloco`, which moves the one
 * cursor, m_inicio, past the lines it places, so each call goes on where the last one stopped. The
 * cells and the decoration have to be set before the first of these calls.
 */
#include "blocodanfe.h"

#include <algorithm>
#include <cmath>

// The reference points into the list: use it before the next append, which may move the items.
Primitiva &Bloco::adicionar(Primitiva primitiva)
{
    itens.append(std::move(primitiva));
    return itens.last();
}

LinhaTexto::LinhaTexto(QString nome, double alturaLinha, double margemTopo, double margemBase,
                       double alturaMinima)
    : m_nome(std::move(nome)), m_alturaLinha(alturaLinha), m_margemTopo(margemTopo),
      m_margemBase(margemBase), m_alturaMinima(alturaMinima)
{}

void LinhaTexto::adicionar(CelulaTexto celula)
{
    m_celulas.append(std::move(celula));
}

int LinhaTexto::totalLinhas() const
{
    qsizetype maior = 0;
    for (const CelulaTexto &c : m_celulas)
        maior = std::max(maior, c.linhas.size());
    return int(maior);
}

// With lines of 10, margins of 2 and 3 and a minimum of 30, a one-line row takes 15 and is raised
// to 30; a part of a longer row stays at 15.
double LinhaTexto::alturaPara(int linhas) const
{
    const double altura = m_margemTopo + linhas * m_alturaLinha + m_margemBase;
    // The design height holds for a row printed whole.
    const bool inteira = m_inicio == 0 && linhas >= totalLinhas();
    return inteira ? std::max(altura, m_alturaMinima) : altura;
}

Bloco LinhaTexto::montar()
{
    return bloco(linhasRestantes());
}

bool LinhaTexto::partir(double espaco, Bloco &parte)
{
    const int restantes = linhasRestantes();
    int cabem = 0;
    // The last line can bring in the minimum height, so it may be refused where its text alone
    // would fit; it then goes to the next part.
    while (cabem < restantes && alturaPara(cabem + 1) <= espaco)
        ++cabem;
    if (cabem == 0)
        return false;
    parte = bloco(cabem);
    return true;
}

Bloco LinhaTexto::bloco(int linhas)
{
    Bloco b;
    b.nome = m_nome;
    b.altura = alturaPara(linhas);
    const bool inicio = m_inicio == 0;
    for (const CelulaTexto &c : m_celulas) {
        // A column that ran out of lines in an earlier part gives an empty list and no primitive,
        // while the longer ones go on.
        const QStringList parte = c.linhas.mid(m_inicio, linhas);
        if (parte.isEmpty())
            continue;
        Primitiva p;
        p.nome = c.nome;
        p.tag = c.tag;
        p.fonte = c.fonte;
        p.alinhamento = c.alinhamento | Qt::AlignTop;
        p.cor = c.cor;
        p.linhas = parte;
        p.alturaLinha = m_alturaLinha;
        p.retangulo = QRectF(c.x, m_margemTopo, c.largura, parte.size() * m_alturaLinha);
        b.itens.append(p);
    }
    // The cursor moves only after every cell has been cut from the same start; `inicio` was read
    // before this and `fim` needs the new value.
    m_inicio += linhas;
    const bool fim = m_inicio >= totalLinhas();
    if (m_decoracao)
        m_decoracao(b, inicio, fim);
    return b;
}
