#pragma once

#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

class QWidget;

// Runs `acao` on the next modal window that opens, from the event loop that
// the window's own exec runs; watches only while it lives, so a window that
// never opened leaves nothing behind for the next test.
class VigiaJanelaModal final
{
public:
    explicit VigiaJanelaModal(std::function<void(QWidget *)> acao);
    bool agiu() const { return m_agiu; }

private:
    std::function<void(QWidget *)> m_acao;
    QTimer m_relogio;
    bool m_agiu = false;
};

// The title of the modal window that `abrir` shows, closed at once; empty
// when none opened.
QString TituloDaJanelaModal(const std::function<void()> &abrir);

// Answers the next text prompt (BoxTexto) with the text.
std::unique_ptr<VigiaJanelaModal> ResponderTexto(const QString &texto);
