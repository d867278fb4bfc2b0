#pragma once

#include "paginadanfe.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// A band's content: primitives placed from the band's top-left corner.
struct Bloco
{
    QString nome;
    double altura = 0;
    QList<Primitiva> itens;
    // A caption that must not end a page alone: it moves to the next page
    // unless the first line of what follows fits under it.
    bool manterComProximo = false;

    Primitiva &adicionar(Primitiva primitiva);
};

// One column of a growing row: its lines are laid out already.
struct CelulaTexto
{
    QString nome;
    int tag = 0;
    double x = 0;
    double largura = 0;
    QFont fonte;
    Qt::Alignment alinhamento = Qt::AlignLeft;
    QColor cor = Qt::black;
    QStringList linhas;
};

// A row that grows with its longest text (an item row, a continued text)
// and, when taller than the room left, goes on over the next page line by
// line: nothing of it is ever cut off.
class LinhaTexto final
{
public:
    // Draws what a part of the row needs besides its texts (frames,
    // dividers, shading) over the part's block, whose height is final;
    // `inicio` and `fim` tell whether the part holds the row's first and
    // last lines.
    using Decoracao = std::function<void(Bloco &parte, bool inicio, bool fim)>;

    LinhaTexto(QString nome, double alturaLinha, double margemTopo, double margemBase,
               double alturaMinima = 0);

    void adicionar(CelulaTexto celula);
    void setDecoracao(Decoracao decoracao) { m_decoracao = std::move(decoracao); }

    const QString &nome() const { return m_nome; }
    // The height of what is still to be placed.
    double altura() const { return alturaPara(linhasRestantes()); }
    // The height of the smallest part: one line.
    double alturaMinima() const { return alturaPara(1); }

    // What is still to be placed, as one block; the row is then done.
    Bloco montar();
    // Takes the first lines that fit `espaco` into `parte`; false, with
    // nothing taken, when not even one line fits.
    bool partir(double espaco, Bloco &parte);

private:
    int totalLinhas() const;
    int linhasRestantes() const { return totalLinhas() - m_inicio; }
    double alturaPara(int linhas) const;
    Bloco bloco(int linhas);

    QString m_nome;
    double m_alturaLinha;
    double m_margemTopo;
    double m_margemBase;
    double m_alturaMinima;
    QList<CelulaTexto> m_celulas;
    Decoracao m_decoracao;
    int m_inicio = 0;
};
