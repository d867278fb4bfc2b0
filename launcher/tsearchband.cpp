/*
 * Shows a titled group of tiles and arranges them in rows that follow its width. Each change to
 * the tiles, their size or the band's width ends in InternalResize, which places the tiles by hand
 * and fixes the band's height. A chosen tile is reported through the band, after the band has
 * reset its own search.
 */
#include "tsearchband.h"

#include "tsearchitem.h"

#include <QLabel>
#include <QVBoxLayout>

TSearchBand::TSearchBand(QWidget *AOwner, bool aOwnsObjects, const QString &aText, int aItemHeight, int aItemWidth,
                         bool APrincipal, TSearchBand *ABandaPai)
    : QWidget(AOwner)
    , m_principal(APrincipal)
    , m_ownsObjects(aOwnsObjects)
    , m_bandaPai(ABandaPai)
    , m_itemHeight(aItemHeight)
    , m_itemWidth(aItemWidth)
{
    setObjectName(aText);
    m_bandTitle = new QLabel(aText, this);
    m_bandTitle->setObjectName(QStringLiteral("FBandTitle"));
    QFont fonte = m_bandTitle->font();
    fonte.setPixelSize(16);
    fonte.setBold(true);
    m_bandTitle->setFont(fonte);
    m_bandTitle->setContentsMargins(0, 10, 0, 10);
    m_itemGrid = new QWidget(this);
    m_itemGrid->setObjectName(QStringLiteral("FItemGrid"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_bandTitle);
    layout->addWidget(m_itemGrid, 1);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    InternalResize();
}

TSearchBand::~TSearchBand()
{
    // Tiles the band doesn't own are detached first, since Qt deletes the children of the grid
    // along with it. Owned tiles are left to that deletion.
    if (!m_ownsObjects) {
        for (TSearchItem *item : std::as_const(m_searchItems))
            item->setParent(nullptr);
    }
}

QString TSearchBand::GetText() const
{
    return m_bandTitle->text();
}

QString TSearchBand::MontarNomeCompletoBanda(const TSearchBand *ABandaPai, const QString &ANomeBanda)
{
    if (ABandaPai && !ABandaPai->Principal())
        return ABandaPai->GetText() + QStringLiteral(" > ") + ANomeBanda;
    return ANomeBanda;
}

void TSearchBand::Add(TSearchItem *Item)
{
    // A tile added twice would be connected twice and report each choice twice.
    if (!Item || m_searchItems.contains(Item))
        return;
    Item->setParent(m_itemGrid);
    connect(Item, &TSearchItem::escolhido, this, [this](TSearchItem *escolhido) {
        // Clearing comes first because it reaches every tile, including the chosen one, and would
        // wipe out its mark.
        TextSearch(QString());
        escolhido->SetSearchState(ssPartial);
        emit itemEscolhido(this);
    });
    Item->resize(m_itemWidth, m_itemHeight);
    // Changing a widget's parent hides it, so it has to be shown again.
    Item->show();
    m_searchItems.append(Item);
    InternalResize();
}

TSearchItem *TSearchBand::ItemByName(const QString &aName) const
{
    for (TSearchItem *item : m_searchItems) {
        if (item->GetText() == aName)
            return item;
    }
    return nullptr;
}

void TSearchBand::TextSearch(const QString &Value)
{
    for (TSearchItem *item : std::as_const(m_searchItems))
        item->TextSearch(Value);
}

void TSearchBand::LimparItens()
{
    // The list is emptied before the tiles are deleted, so it never holds dangling pointers.
    const QList<TSearchItem *> itens = std::exchange(m_searchItems, {});
    if (m_ownsObjects)
        qDeleteAll(itens);
    InternalResize();
}

void TSearchBand::SetItemHeight(int valor)
{
    m_itemHeight = valor;
    InternalResize();
}

void TSearchBand::SetItemWidth(int valor)
{
    m_itemWidth = valor;
    InternalResize();
}

void TSearchBand::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    InternalResize();
}

void TSearchBand::InternalResize()
{
    // Whole tiles per row: a tile never hangs over the band's right edge.
    const int porLinha = qMax(1, m_itemWidth > 0 ? width() / m_itemWidth : 1);
    const int linhas = (GetCount() + porLinha - 1) / porLinha;
    for (int i = 0; i < GetCount(); ++i) {
        m_searchItems.at(i)->setGeometry((i % porLinha) * m_itemWidth, (i / porLinha) * m_itemHeight, m_itemWidth,
                                         m_itemHeight);
    }
    // The height depends only on width and tile count, so the resize this triggers computes the
    // same value and the cycle stops.
    setFixedHeight(linhas * m_itemHeight + m_bandTitle->sizeHint().height() + 30);
}
