/*
 * Fills a translucent window behind a dialog passed to Fundo.
 */
#include "ufrmxfundo.h"
#include "ui_ufrmxfundo.h"

#include <QPainter>

TfrmxFundo::TfrmxFundo()
    : ui(std::make_unique<Ui::TfrmxFundo>())
{
    ui->setupUi(this);
}

TfrmxFundo::~TfrmxFundo() = default;

int TfrmxFundo::Fundo(QDialog *AForm, bool ADestruirForm)
{
    return Exibir<TfrmxFundo>(AForm, ADestruirForm);
}

void TfrmxFundo::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Source replaces the pixels, alpha included, instead of blending over what was there.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(rect(), QColor::fromRgba(CorFundo));
}
