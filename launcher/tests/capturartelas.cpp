// Takes the screenshots of the README: the login over the backdrop and the
// main window, each as the X screen shows it. Not a test; run it under Xvfb:
//
//   xvfb-run -s "-screen 0 1280x800x24" build/bin/capturar_telas docs
//
// It starts the stand-in server with the demo data, runs the launcher's own
// start-up in this process (it exports handleDLL like the launcher) and
// plays the user.

#include "conexaoteste.h"
#include "fechadorcaixas.h"
#include "servidorteste.h"
#include "tcorvexaaplicacao.h"
#include "tsearchband.h"
#include "tsearchbandmanager.h"
#include "tsearchitem.h"
#include "ufrmxlogin.h"
#include "ufrmxprincipal.h"

#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {
bool capturar(const QString &arquivo)
{
    const QPixmap tela = QGuiApplication::primaryScreen()->grabWindow(0);
    const bool ok = !tela.isNull() && tela.save(arquivo);
    std::printf("%s %s\n", ok ? "salvo" : "falhou", qPrintable(arquivo));
    return ok;
}

void abrir(TfrmxPrincipal *janela, const QStringList &caminho)
{
    TSearchBand *banda = janela->SearchBandManager()->BandByName(QStringLiteral("Módulos"));
    for (const QString &passo : caminho) {
        TSearchItem *item = banda->ItemByName(passo);
        item->InternalOnClick(item);
        banda = janela->SearchBandManager()->BandByName(TSearchBand::MontarNomeCompletoBanda(banda, passo));
    }
}
}

int main(int argc, char *argv[])
{
    ServidorTeste::Opcoes opcoes;
    opcoes.demo = true;
    ServidorTeste servidor(opcoes);
    if (!servidor.iniciado()) {
        std::fprintf(stderr, "%s\n", qPrintable(servidor.erro()));
        return 1;
    }
    QTemporaryDir pasta;
    qputenv("ORVIK_CONEXAO_INI", EscreverConexaoIni(pasta.path(), servidor.porta()).toUtf8());
    // A crash leaves its report here, not in the user's folder.
    qputenv("ORVIK_RELATORIO_QUEDA", QDir(pasta.path()).filePath(QStringLiteral("queda-pendente.txt")).toUtf8());

    TCorvexaAplicacao aplicacao(argc, argv);
    const QDir destino(aplicacao.arguments().value(1, QStringLiteral(".")));
    FechadorCaixas fechador(QStringLiteral("Sim"));
    bool ok = true;
    int etapa = 0;
    QTimer relogio;
    QObject::connect(&relogio, &QTimer::timeout, &aplicacao, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (!w->isVisible())
                continue;
            if (auto *login = qobject_cast<TfrmxLogin *>(w); login && etapa == 0) {
                etapa = 1;
                login->findChild<QLineEdit *>(QStringLiteral("edtUsuario"))->setText(servidor.usuarioDemo());
                login->findChild<QLineEdit *>(QStringLiteral("edtSenha"))->setText(servidor.senhaDemo());
                QTimer::singleShot(600, login, [&, login] {
                    ok = capturar(destino.filePath(QStringLiteral("login.png"))) && ok;
                    login->btnEntrarClick();
                });
                return;
            }
            if (auto *principal = qobject_cast<TfrmxPrincipal *>(w); principal && etapa == 1) {
                etapa = 2;
                // No window manager under Xvfb: the window fills the screen itself.
                principal->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
                abrir(principal, {QStringLiteral("Financeiro"), QStringLiteral("Cadastros")});
                QTimer::singleShot(800, principal, [&, principal] {
                    ok = capturar(destino.filePath(QStringLiteral("principal.png"))) && ok;
                    principal->close();
                });
                return;
            }
        }
    });
    relogio.start(50);
    aplicacao.Executar();
    return ok && etapa == 2 ? 0 : 1;
}
