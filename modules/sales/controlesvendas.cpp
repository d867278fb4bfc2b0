/*
 * Creates buttons and line editors for forms; the parent passed in owns each control and frees it,
 * so callers never delete them.
 */
#include "controlesvendas.h"

#include <QLineEdit>
#include <QPushButton>

QPushButton *BotaoVendas(QWidget *pai, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    b->setAutoDefault(false);
    return b;
}

QLineEdit *EdicaoVendas(QWidget *pai, const char *nome)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    return e;
}
