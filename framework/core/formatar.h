#pragma once

#include <QString>
#include <QVariantList>

// Fills a message pattern with values: %s, %d, %u, %x, %f, %n, %g, %e with
// optional "-", width and ".precision"; "%%" gives "%". Unlike the classic
// formatter it never fails: a specifier without a value, or a "%" that starts
// no specifier, is kept as it is, so text from outside can never break a
// message or be read as a pattern.
QString Formatar(const QString &formato, const QVariantList &valores);
