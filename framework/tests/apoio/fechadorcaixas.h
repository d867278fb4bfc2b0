#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

// Answers the real message boxes that any library of the process shows (each
// library has its own message service, but they all share the application):
// records "title | text" of each box and presses the button with the given
// caption ("OK", "Sim", "Não"), or the box's default one.
class FechadorCaixas final
{
public:
    explicit FechadorCaixas(QString botao = QString()) : m_botao(std::move(botao))
    {
        QObject::connect(&m_relogio, &QTimer::timeout, &m_relogio, [this] { responder(); });
        m_relogio.start(10);
    }

    QStringList caixas;

private:
    void responder()
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *caixa = qobject_cast<QMessageBox *>(w);
            if (!caixa || !caixa->isVisible() || caixa->property("orvikRespondida").toBool())
                continue;
            caixa->setProperty("orvikRespondida", true);
            caixas.append(caixa->windowTitle() + QStringLiteral(" | ") + caixa->text());
            QAbstractButton *alvo = caixa->defaultButton();
            for (QAbstractButton *b : caixa->buttons()) {
                if (!m_botao.isEmpty() && b->text() == m_botao)
                    alvo = b;
            }
            if (!alvo && !caixa->buttons().isEmpty())
                alvo = caixa->buttons().constFirst();
            QMetaObject::invokeMethod(alvo, &QAbstractButton::click, Qt::QueuedConnection);
        }
    }

    QString m_botao;
    QTimer m_relogio;
};
