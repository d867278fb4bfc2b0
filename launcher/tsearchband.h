#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class QLabel;
class TSearchItem;

// A titled grid of tiles, laid out left to right and wrapped. Its title is
// the full path of the band ("Financeiro > Cadastros") and also its name.
// It owns its tiles; they know nothing of it and say through their signal
// when they are chosen.
class TSearchBand final : public QWidget
{
    Q_OBJECT

public:
    TSearchBand(QWidget *AOwner, bool aOwnsObjects, const QString &aText, int aItemHeight, int aItemWidth,
                bool APrincipal, TSearchBand *ABandaPai);
    ~TSearchBand() override;

    void Add(TSearchItem *Item);
    TSearchItem *ItemByName(const QString &aName) const;
    void TextSearch(const QString &Value);
    int GetCount() const { return int(m_searchItems.size()); }
    TSearchItem *Item(int indice) const { return m_searchItems.at(indice); }
    QString GetText() const;
    bool Principal() const { return m_principal; }
    TSearchBand *BandaPai() const { return m_bandaPai; }
    void LimparItens();
    int ItemHeight() const { return m_itemHeight; }
    int ItemWidth() const { return m_itemWidth; }
    void SetItemHeight(int valor);
    void SetItemWidth(int valor);

    // The title under a parent band: the parent's path, " > ", the name;
    // the name alone under the principal band or without a parent.
    static QString MontarNomeCompletoBanda(const TSearchBand *ABandaPai, const QString &ANomeBanda);

    // Lays the tiles out in as many rows as the band's width needs and
    // sizes the band to hold them.
    void InternalResize();

signals:
    // One of its tiles was chosen (and marked): the menu keeps only the path
    // to this band.
    void itemEscolhido(TSearchBand *banda);

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    QWidget *m_itemGrid = nullptr;
    QList<TSearchItem *> m_searchItems;
    QLabel *m_bandTitle = nullptr;
    bool m_principal = false;
    bool m_ownsObjects = true;
    QPointer<TSearchBand> m_bandaPai;
    int m_itemHeight = 0;
    int m_itemWidth = 0;
};
