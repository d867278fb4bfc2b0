#pragma once

#include "blocodanfe.h"
#include "medidordanfe.h"
#include "paginadanfe.h"

#include <QFont>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>

// What the layouts build their bands with: texts measured and broken on
// the reference device, lines, frames, captions, block titles and rows of
// boxed fields. Each layout says how a control's tag chooses its font.
class ConstrutorDanfe
{
public:
    // One boxed field: its caption, and its value on the row's lower line.
    struct Campo
    {
        QString nomeLegenda;
        QString legenda;
        QString nomeValor;
        QString valor;
        double x = 0;
        double largura = 0;
        Qt::Alignment alinhamento = Qt::AlignLeft;
    };

    // The width of the boxes.
    static constexpr double LarguraCaixa = 740;
    // Captions and block titles.
    static constexpr int TagLegenda = 10;
    static constexpr int TagTitulo = 30;

    virtual ~ConstrutorDanfe() = default;

protected:
    // `tagValor`: the tag of the fields' values; `linha`: the height of a
    // row of boxed fields.
    ConstrutorDanfe(int tagValor, double linha);

    virtual QFont fonte(int tag, double pontos, bool negrito = false) const = 0;

    // A text in the rectangle; a height or width of 0 takes the text's own.
    // With `quebrar` the text wraps at the rectangle's width.
    Primitiva texto(const QString &nome, int tag, const QRectF &retangulo, const QString &conteudo,
                    const QFont &fonteTexto, Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignTop,
                    bool quebrar = false);
    static Primitiva linha(const QString &nome, double x1, double y1, double x2, double y2);
    static Primitiva caixa(const QString &nome, const QRectF &retangulo);
    Primitiva legenda(const QString &nome, double x, double y, const QString &conteudo, double largura = 0);
    Primitiva titulo(const QString &nome, const QString &conteudo, double y = 0);
    // The height of a value's line.
    double alturaValor();
    // A row of boxed fields from `topo`, with a divider before each field
    // not at the box's left edge.
    void campos(Bloco &bloco, const QString &prefixo, double topo, const QList<Campo> &lista);

    // The picture of a file; empty when there is none. With `aceitaDados`
    // a text that names no file is read as the picture's own bytes.
    static QImage carregarImagem(const QString &arquivo, bool aceitaDados);

    MedidorDanfe m_medidor;
    double m_linha;

private:
    int m_tagValor;
};
