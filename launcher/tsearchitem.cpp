/*
 * Builds a menu tile, matches it against the search text and runs its action. The Fundo child
 * paints the background and takes the clicks; picture and caption let the mouse through to it.
 * TextSearch compares the typed text with the stored words and hands a state to SetSearchState,
 * which turns it into opacity, glow and disc colour for the next paint. A left click goes from
 * Fundo to InternalOnClick, which emits escolhido and then runs the action if the tile is
 * permitted.
 */
#include "tsearchitem.h"


#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int AlturaLegenda = 50;
constexpr int LadoImagem = 40;
constexpr int MargemImagem = 6;

// Quotes are dropped and just switch splitting off and on: contas "a pagar", hoje gives contas, a
// pagar and hoje. Empty pieces are skipped, and an unclosed quote groups up to the end of the
// text.
QStringList palavras(const QString &texto)
{
    QStringList r;
    QString atual;
    bool entreAspas = false;
    for (const QChar c : texto) {
        if (c == QLatin1Char('"')) {
            entreAspas = !entreAspas;
        } else if (!entreAspas && (c == QLatin1Char(',') || c == QLatin1Char(' '))) {
            if (!atual.isEmpty())
                r.append(atual);
            atual.clear();
        } else {
            atual += c;
        }
    }
    if (!atual.isEmpty())
        r.append(atual);
    return r;
}
}

// The tile's background: takes the clicks and draws the disc that marks a
// full match behind the picture.
class TSearchItem::Fundo final : public QWidget
{
public:
    explicit Fundo(TSearchItem *item) : QWidget(item), m_item(item) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), m_item->m_backGroundColor);
        // The centre lies 6 + 40 / 2 = 26 pixels down, which is also the centre of the 52-pixel
        // disc drawn below from the top edge.
        const QPointF centro(width() / 2.0, MargemImagem + LadoImagem / 2.0);
        // The glow has a radius of 34 pixels: full colour up to 18.7, then fading to nothing at
        // the rim. The disc, radius 26, is painted over it, so the glow shows mainly as a ring
        // around the disc.
        if (m_item->m_glowPartial) {
            // Drawn here rather than as a graphics effect: the tile's own
            // opacity effect cannot hold a second one inside it.
            QRadialGradient brilho(centro, LadoImagem * 0.85);
            QColor cor = m_item->m_glowColor;
            brilho.setColorAt(0.55, cor);
            cor.setAlpha(0);
            brilho.setColorAt(1.0, cor);
            p.setPen(Qt::NoPen);
            p.setBrush(brilho);
            p.drawEllipse(centro, LadoImagem * 0.85, LadoImagem * 0.85);
        }
        QColor disco = m_item->m_corFundoBrilho;
        disco.setAlphaF(0.85f);
        p.setPen(Qt::NoPen);
        p.setBrush(disco);
        const int lado = LadoImagem + 2 * MargemImagem;
        p.drawEllipse(QRect((width() - lado) / 2, 0, lado, lado));
    }

    void mouseReleaseEvent(QMouseEvent *e) override
    {
        // A release outside the background does not count, so a press can be abandoned by dragging
        // away.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
            m_item->InternalOnClick(m_item);
    }

private:
    TSearchItem *m_item;
};

TSearchItem::TSearchItem(QWidget *AOwner, const QColor &BackGroundColor, const QColor &GlowColor,
                         const QPixmap &SourceImage, const QString &aText)
    : QWidget(AOwner)
    , m_backGroundColor(BackGroundColor)
    , m_glowColor(GlowColor)
    , m_corFundoBrilho(BackGroundColor)
{
    // Created before SetImage, which makes the picture a child of it, and before the caption,
    // which therefore lies above it.
    m_backGroundRec = new Fundo(this);
    m_backGroundRec->setObjectName(QStringLiteral("BackGroundRec"));
    m_backGroundRec->setCursor(Qt::PointingHandCursor);
    SetImage(SourceImage);

    m_footerLabel = new QLabel(aText, this);
    m_footerLabel->setObjectName(QStringLiteral("FooterLabel"));
    m_footerLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_footerLabel->setWordWrap(true);
    QFont fonte = m_footerLabel->font();
    fonte.setPixelSize(12);
    m_footerLabel->setFont(fonte);
    m_footerLabel->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_opacidade = new QGraphicsOpacityEffect(this);
    m_opacidade->setOpacity(1.0);
    setGraphicsEffect(m_opacidade);
}

TSearchItem::~TSearchItem() = default;

void TSearchItem::SetImage(const QPixmap &Value)
{
    // On the first call the pointer is null and the delete does nothing. The new label is placed
    // and shown by hand, because no resize need follow and a child added to a visible parent stays
    // hidden.
    delete m_image;
    m_image = new QLabel(m_backGroundRec);
    m_image->setObjectName(QStringLiteral("FImage"));
    m_image->setAlignment(Qt::AlignCenter);
    m_image->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A copy: the tile never refers to the source picture afterwards.
    m_image->setPixmap(Value.copy().scaled(LadoImagem, LadoImagem, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_image->setGeometry((width() - LadoImagem) / 2, MargemImagem, LadoImagem, LadoImagem);
    m_image->show();
}

QPixmap TSearchItem::Imagem() const
{
    return m_image->pixmap();
}

bool TSearchItem::Brilhando() const
{
    return m_glowPartial;
}

void TSearchItem::resizeEvent(QResizeEvent *)
{
    // In a tile of 100 by 100 the picture spans 30 to 70 across and 6 to 46 down, and the caption
    // starts at 50.
    m_backGroundRec->setGeometry(rect());
    m_image->setGeometry((width() - LadoImagem) / 2, MargemImagem, LadoImagem, LadoImagem);
    m_footerLabel->setGeometry(0, height() - AlturaLegenda, width(), AlturaLegenda);
}

void TSearchItem::SetPossuiPermissao(bool Value)
{
    m_possuiPermissao = Value;
    // A disabled widget gets no mouse events, so a click on a forbidden tile does not even emit
    // escolhido.
    m_backGroundRec->setEnabled(Value);
    setEnabled(Value);
}

void TSearchItem::SetSearchState(TSearchState Value)
{
    m_searchState = Value;
    m_opacidade->setOpacity(Value == ssNoMatch ? 0.5 : 1.0);
    m_glowPartial = Value == ssPartial || Value == ssFull;
    m_corFundoBrilho = Value == ssFull ? m_glowColor : m_backGroundColor;
    m_backGroundRec->update();
}

void TSearchItem::SetSearchText(const QString &Value)
{
    m_searchText = palavras(Value.toLower());
}

QString TSearchItem::GetSearchText() const
{
    QString r;
    // The line break keeps a search from matching across two words: "spa" is not found in "contas"
    // followed by "pagar".
    for (const QString &p : m_searchText)
        r += p + QLatin1Char('\n');
    return r;
}

QString TSearchItem::GetText() const
{
    return m_footerLabel->text();
}

void TSearchItem::TextSearch(const QString &Value)
{
    if (Value.isEmpty()) {
        SetSearchState(ssNone);
        return;
    }
    const QString procurado = Value.toLower();
    // With the words "contas" and "pagar", "con" is partial, "contas" is full and "xyz" is no
    // match.
    if (!GetSearchText().contains(procurado))
        SetSearchState(ssNoMatch);
    else
        SetSearchState(m_searchText.contains(procurado) ? ssFull : ssPartial);
}

void TSearchItem::InternalOnClick(QObject *Sender)
{
    // Emitted before the action: hiding the other bands afterwards would also hide a band the
    // action has just opened.
    emit escolhido(this);
    // The action may rebuild the whole menu: nothing of this tile is touched after it.
    if (m_onClick && m_possuiPermissao) {
        // The copy keeps the callable alive while it runs, even if the tile and its m_onClick go
        // meanwhile.
        const TMetodoClick acao = m_onClick;
        acao(Sender);
    }
}
