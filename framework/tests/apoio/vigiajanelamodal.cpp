/*
 * Looks for an active modal window every 10 ms and hands the first one not yet handled to an
 * action, once. The helpers below use it to read a window's title or to fill in a text prompt.
 */
#include "vigiajanelamodal.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QVariant>
#include <QWidget>

VigiaJanelaModal::VigiaJanelaModal(std::function<void(QWidget *)> acao) : m_acao(std::move(acao))
{
    QObject::connect(&m_relogio, &QTimer::timeout, &m_relogio, [this] {
        QWidget *janela = QApplication::activeModalWidget();
        if (!janela || janela->property("orvikTratada").toBool())
            return;
        // Keeps another watcher from acting on the same window while it is still closing.
        janela->setProperty("orvikTratada", true);
        // Stopped before the action, which may run an event loop where the timer would fire again.
        m_relogio.stop();
        m_agiu = true;
        m_acao(janela);
    });
    m_relogio.start(10);
}

QString TituloDaJanelaModal(const std::function<void()> &abrir)
{
    QString titulo;
    const VigiaJanelaModal vigia([&titulo](QWidget *janela) {
        titulo = janela->windowTitle();
        janela->close();
    });
    abrir();
    return titulo;
}

std::unique_ptr<VigiaJanelaModal> ResponderTexto(const QString &texto)
{
    return std::make_unique<VigiaJanelaModal>([texto](QWidget *janela) {
        janela->findChild<QLineEdit *>(QStringLiteral("edtRetorno"))->setText(texto);
        janela->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    });
}
