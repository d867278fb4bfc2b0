#pragma once

// Support for the registration-form tests: this program acts as the launcher
// (it exports handleDLL), logs in through the configuration library against
// the stand-in server, and its own framework copy takes over that session as
// any module library would. Boxes of this copy's message service are
// recorded and answered; an error window of an unexpected failure is
// recorded and closed so that no test hangs on it.

#include "dmbelvane.h"
#include "interfaceusuario.h"
#include "servidorteste.h"
#include "uobjinstancia.h"
#include "uobjmensagens.h"
#include "untdll.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

class SessaoCadastro final
{
public:
    // `argumentosServidor`: more command-line options of the server.
    explicit SessaoCadastro(const QStringList &argumentosServidor = {})
    {
        // As a library that started: its windows show what the engine reports.
        InstalarInterfaceUsuario();
        ServidorTeste::Opcoes opcoes;
        opcoes.demo = true;
        opcoes.argumentos = argumentosServidor;
        m_servidor = std::make_unique<ServidorTeste>(opcoes);
        if (!m_servidor->iniciado())
            return;
        const QString ini = m_pasta.filePath(QStringLiteral("conexao.ini"));
        QFile arquivo(ini);
        arquivo.open(QIODevice::WriteOnly);
        arquivo.write(QStringLiteral("[CONEXAO]\nservidor=127.0.0.1\nporta http=%1\ntimeout=5000\n")
                          .arg(m_servidor->porta())
                          .toUtf8());
        arquivo.close();
        qputenv("ORVIK_CONEXAO_INI", ini.toUtf8());
        const std::u16string usuario = m_servidor->usuario().toStdU16String();
        const std::u16string senha = m_servidor->senha().toStdU16String();
        m_logado = DllConfiguracoes()->AcessoSistema(usuario.c_str(), senha.c_str());
        if (m_logado && !dm)
            new Tdm(TInstancia::CarregarInstancia);

        TMensagens::DefinirApresentador([this](TMensagens::Tipo, const QString &titulo, const QString &texto) {
            caixas.append(titulo + QStringLiteral(" | ") + texto);
            return respostaPerguntas;
        });
        QObject::connect(&m_vigia, &QTimer::timeout, &m_vigia, [this] { fecharJanelasDeErro(); });
        m_vigia.start(20);
    }

    bool pronta() const { return m_servidor && m_servidor->iniciado() && m_logado && dm; }
    QString erro() const { return m_servidor ? m_servidor->erro() + m_servidor->log().right(2000) : QString(); }
    ServidorTeste &servidor() { return *m_servidor; }

    // "title | text" of every box shown, and of every error window closed.
    QStringList caixas;
    QStringList errosInesperados;
    bool respostaPerguntas = true;

    QStringList tirarCaixas()
    {
        QStringList r = caixas;
        caixas.clear();
        return r;
    }

private:
    void fecharJanelasDeErro()
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || QByteArray(w->metaObject()->className()) != "TfrmTelaExcecao")
                continue;
            QStringList textos;
            for (const QLabel *l : w->findChildren<QLabel *>())
                textos.append(l->text());
            errosInesperados.append(textos.join(QLatin1Char(' ')));
            w->close();
        }
    }

    QTemporaryDir m_pasta;
    std::unique_ptr<ServidorTeste> m_servidor;
    bool m_logado = false;
    QTimer m_vigia;
};

// Runs `acao` on the next modal window that opens, from the event loop that
// the window's own exec runs.
inline void aoAbrirJanelaModal(std::function<void(QWidget *)> acao)
{
    auto *relogio = new QTimer();
    QObject::connect(relogio, &QTimer::timeout, relogio, [relogio, acao = std::move(acao)] {
        QWidget *janela = QApplication::activeModalWidget();
        if (!janela || janela->property("orvikTratada").toBool())
            return;
        janela->setProperty("orvikTratada", true);
        relogio->stop();
        relogio->deleteLater();
        acao(janela);
    });
    relogio->start(10);
}
