/*
 * Keeps the menu's bands in a vertical stack and decides which of them are on show. A band enters
 * through Add, which also ties its itemEscolhido signal to OcultarDemaisBandas, so choosing a tile
 * hides the bands off its path. Bands are looked up by GetText(), so two bands with the same title
 * cannot be told apart here.
 */
#include "tsearchbandmanager.h"

#include "excecoes.h"
#include "tsearchband.h"

#include <QSet>
#include <QVBoxLayout>

TSearchBandManager::TSearchBandManager(QWidget *AOwner, bool aOwnsObjects)
    : QWidget(AOwner)
    , m_ownsObjects(aOwnsObjects)
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addStretch(1);
}

TSearchBandManager::~TSearchBandManager()
{
    // QWidget's destructor deletes its children, so bands owned elsewhere are detached first.
    if (!m_ownsObjects) {
        for (TSearchBand *banda : std::as_const(m_searchBands))
            banda->setParent(nullptr);
    }
}

void TSearchBandManager::Add(TSearchBand *SearchBand)
{
    // A band added twice would be connected twice and take two places in the layout.
    if (!SearchBand || m_searchBands.contains(SearchBand))
        return;
    m_searchBands.append(SearchBand);
    SearchBand->setParent(this);
    connect(SearchBand, &TSearchBand::itemEscolhido, this,
            [this](TSearchBand *banda) { OcultarDemaisBandas(banda->GetText()); });
    // Below the bands present, above the stretch that keeps them at the top.
    m_layout->insertWidget(m_layout->count() - 1, SearchBand);
    SearchBand->setVisible(true);
}

TSearchBand *TSearchBandManager::BandByName(const QString &aName) const
{
    for (TSearchBand *banda : m_searchBands) {
        if (banda->GetText() == aName)
            return banda;
    }
    return nullptr;
}

void TSearchBandManager::Clear()
{
    // The list is emptied first: BandByName and GetCount stop seeing these bands at once, though
    // their deletion comes later.
    const QList<TSearchBand *> bandas = std::exchange(m_searchBands, {});
    for (TSearchBand *banda : bandas) {
        m_layout->removeWidget(banda);
        banda->hide();
        // Later: the click that asked for the new menu may still be running
        // inside one of these tiles.
        if (m_ownsObjects)
            banda->deleteLater();
    }
}

TSearchBand *TSearchBandManager::GetSBItem(int Index) const
{
    if (Index < 0 || Index >= m_searchBands.size())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
    return m_searchBands.at(Index);
}

void TSearchBandManager::OcultarDemaisBandas(const QString &ABandaExcecao)
{
    QSet<QString> ancestrais;
    if (const TSearchBand *excecao = BandByName(ABandaExcecao)) {
        // For "Financeiro > Cadastros" the walk collects "Financeiro" and then the principal
        // band's title. An unknown name leaves the set empty, so just the principal band keeps its
        // visibility.
        for (const TSearchBand *pai = excecao->BandaPai(); pai; pai = pai->BandaPai())
            ancestrais.insert(pai->GetText());
    }
    for (TSearchBand *banda : std::as_const(m_searchBands)) {
        if (banda->Principal() || banda->GetText() == ABandaExcecao)
            continue;
        const bool noCaminho = ancestrais.contains(banda->GetText());
        banda->setVisible(noCaminho);
        if (!noCaminho)
            banda->TextSearch(QString());
    }
}

void TSearchBandManager::TextSearch(const QString &Value)
{
    for (TSearchBand *banda : std::as_const(m_searchBands)) {
        banda->TextSearch(Value);
        banda->update();
    }
}
