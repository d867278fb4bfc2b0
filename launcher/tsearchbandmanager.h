#pragma once

#include <QList>
#include <QWidget>

class QVBoxLayout;
class TSearchBand;

// The stack of menu bands, in creation order, top to bottom: the owner of
// the menu. Opening a band hides every band off the path from the principal
// band to it; a band says when one of its tiles was chosen.
class TSearchBandManager final : public QWidget
{
    Q_OBJECT

public:
    TSearchBandManager(QWidget *AOwner, bool aOwnsObjects);
    ~TSearchBandManager() override;

    void Add(TSearchBand *SearchBand);
    TSearchBand *BandByName(const QString &aName) const;
    // Drops every band and, with it, every tile.
    void Clear();
    int GetCount() const { return int(m_searchBands.size()); }
    // Raises EListError for an index outside the list.
    TSearchBand *GetSBItem(int Index) const;
    void OcultarDemaisBandas(const QString &ABandaExcecao);
    void TextSearch(const QString &Value);

private:
    QList<TSearchBand *> m_searchBands;
    QVBoxLayout *m_layout = nullptr;
    bool m_ownsObjects = true;
};
