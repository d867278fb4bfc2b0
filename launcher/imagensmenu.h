#pragma once

#include <QPixmap>

// The pictures of the menu tiles, by name (imgFinanceiro, imgPasta, ...).
// Drawn once per name: a coloured badge with the initials of its subject.
class TImagensMenu final
{
public:
    // An unknown name answers an empty picture.
    static QPixmap Imagem(const char *nome);
};
