#pragma once

#include <QObject>

class QLineEdit;

// Keeps a line edit to numbers as they are typed: digits and Backspace, and,
// for a decimal number, one decimal comma (and a minus sign when negatives
// are allowed). Keys that type nothing (arrows, Delete, Home), control
// characters and shortcuts pass. Lives as long as the edit.
class FiltroNumeros final : public QObject
{
    Q_OBJECT

public:
    enum class Tipo { Inteiro, Decimal, DecimalComNegativo };

    static FiltroNumeros *instalar(QLineEdit *edicao, Tipo tipo);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    FiltroNumeros(QLineEdit *edicao, Tipo tipo);

    QLineEdit *m_edicao;
    Tipo m_tipo;
};
