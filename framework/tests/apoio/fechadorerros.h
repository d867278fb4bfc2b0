#pragma once

#include <QApplication>
#include <QByteArray>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <utility>

// Answers the error windows that any library of the process shows (each has
// its own, all share the application) with "Continuar", the only way they
// close, recording each one's message; `aoFechar` also gets its details
// (the report with the call stack).
class FechadorErros final
{
public:
    using AoFechar = std::function<void(const QString &mensagem, const QString &detalhes)>;

    explicit FechadorErros(AoFechar aoFechar = {}) : m_aoFechar(std::move(aoFechar))
    {
        QObject::connect(&m_relogio, &QTimer::timeout, &m_relogio, [this] { responder(); });
        m_relogio.start(10);
    }

    QStringList mensagens;

private:
    void responder()
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || QByteArray(w->metaObject()->className()) != "TFrmTelaExcecao")
                continue;
            const QString mensagem = w->findChild<QPlainTextEdit *>(QStringLiteral("memMensagem"))->toPlainText();
            mensagens.append(mensagem);
            if (m_aoFechar)
                m_aoFechar(mensagem, w->findChild<QPlainTextEdit *>(QStringLiteral("memDetalhes"))->toPlainText());
            w->findChild<QPushButton *>(QStringLiteral("btnContinuar"))->click();
        }
    }

    AoFechar m_aoFechar;
    QTimer m_relogio;
};
