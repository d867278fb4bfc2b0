#include "tcorvexaaplicacao.h"

#include "entradasegura.h"
#include "interfaceusuario.h"
#include "registroqueda.h"
#include "uobjtratamentoexcecoes.h"
#include "ufrmxfundo.h"
#include "ufrmxlogin.h"
#include "ufrmxprincipal.h"

#include <QTimer>

TCorvexaAplicacao::TCorvexaAplicacao(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Corvexa"));
    setApplicationDisplayName(QStringLiteral("Corvexa"));
    InstalarInterfaceUsuario();
    // A crash anywhere in the process leaves a report for the next start.
    RegistroQueda::Instalar();
}

TCorvexaAplicacao::~TCorvexaAplicacao() = default;

bool TCorvexaAplicacao::notify(QObject *receiver, QEvent *event)
{
    bool tratado = false;
    ExecutarEntrada([&] { tratado = QApplication::notify(receiver, event); });
    return tratado;
}

int TCorvexaAplicacao::Executar()
{
    // The login runs inside the event loop, so that whatever ends the
    // program during it (the close button, or a library that found no
    // server) ends the loop as well.
    setQuitOnLastWindowClosed(false);
    QTimer::singleShot(0, this, [this] { Iniciar(); });
    const int codigo = exec();
    // The main window's end (disconnects, installer) runs here, after the
    // loop, whichever way it ended.
    m_principal.reset();
    return codigo;
}

void TCorvexaAplicacao::Iniciar()
{
    if (TfrmxFundo::Fundo(new TfrmxLogin(), true) != QDialog::Accepted) {
        quit();
        return;
    }
    m_principal = std::make_unique<TfrmxPrincipal>();
    setQuitOnLastWindowClosed(true);
    m_principal->showMaximized();
    // A crash of the previous run left its report: offer to send it now.
    OferecerRelatorioQuedaPendente();
}
