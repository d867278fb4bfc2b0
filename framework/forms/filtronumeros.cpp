#include "filtronumeros.h"

#include "untmetodosglobais.h"

#include <QKeyEvent>
#include <QLineEdit>

FiltroNumeros *FiltroNumeros::instalar(QLineEdit *edicao, Tipo tipo)
{
    return new FiltroNumeros(edicao, tipo);
}

FiltroNumeros::FiltroNumeros(QLineEdit *edicao, Tipo tipo) : QObject(edicao), m_edicao(edicao), m_tipo(tipo)
{
    edicao->installEventFilter(this);
}

bool FiltroNumeros::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto != m_edicao || evento->type() != QEvent::KeyPress)
        return false;
    const auto *tecla = static_cast<QKeyEvent *>(evento);
    const QString texto = tecla->text();
    // Control characters (Enter, Esc, Tab, Backspace) confirm, cancel or
    // erase: they pass.
    if (texto.isEmpty() || texto.at(0).category() == QChar::Other_Control || tecla->modifiers() & Qt::ControlModifier)
        return false;
    QChar c = texto.at(0);
    if (m_tipo == Tipo::Inteiro) {
        SoNumeroInteiro(c);
    } else {
        // A selected comma is typed over, so it does not count.
        QString restante = m_edicao->text();
        if (m_edicao->hasSelectedText())
            restante.remove(m_edicao->selectionStart(), m_edicao->selectedText().size());
        SoNumeros(restante, c, m_tipo == Tipo::DecimalComNegativo);
    }
    return c.isNull();
}
