#pragma once

#include "uobjcontrolemenu.h"

#include <QPixmap>
#include <QStringList>
#include <QWidget>

class QGraphicsOpacityEffect;
class QLabel;

// One tile of a menu band: a picture over a caption that runs the tile's
// action when clicked.
class TSearchItem final : public QWidget
{
    Q_OBJECT

public:
    TSearchItem(QWidget *AOwner, const QColor &BackGroundColor, const QColor &GlowColor, const QPixmap &SourceImage,
                const QString &aText);
    ~TSearchItem() override;

    void SetImage(const QPixmap &Value);
    void SetPossuiPermissao(bool Value);
    bool PossuiPermissao() const { return m_possuiPermissao; }
    void SetSearchState(TSearchState Value);
    TSearchState SearchState() const { return m_searchState; }
    // The caption's words, lower-cased: comma and blank split, a double quote groups.
    void SetSearchText(const QString &Value);
    // The words, each followed by a line break.
    QString GetSearchText() const;
    void SetTipoItem(TTipoItem Value) { m_tipoItem = Value; }
    TTipoItem TipoItem() const { return m_tipoItem; }
    void SetOnClick(TMetodoClick Value) { m_onClick = std::move(Value); }
    QString GetText() const;
    void TextSearch(const QString &Value);

    // The click of the tile: tells the menu it was chosen (escolhido), then
    // runs the action when the tile is permitted.
    void InternalOnClick(QObject *Sender);

    // The picture as shown (a copy owned by the tile).
    QPixmap Imagem() const;
    bool Brilhando() const;
    // The disc behind the picture: the glow colour marks a full match.
    QColor CorFundoBrilho() const { return m_corFundoBrilho; }

signals:
    // Chosen by a click, before its action runs: the band that holds the
    // tile marks it and the menu keeps only the path to that band.
    void escolhido(TSearchItem *item);

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    class Fundo;

    QColor m_backGroundColor;
    QColor m_glowColor;
    QColor m_corFundoBrilho;
    Fundo *m_backGroundRec = nullptr;
    QLabel *m_image = nullptr;
    // The glow around the picture (GlowPartial), drawn by the background.
    bool m_glowPartial = false;
    QGraphicsOpacityEffect *m_opacidade = nullptr;
    QLabel *m_footerLabel = nullptr;
    QStringList m_searchText;
    TMetodoClick m_onClick;
    TSearchState m_searchState = ssNone;
    TTipoItem m_tipoItem = tiFormulario;
    bool m_possuiPermissao = false;
};
