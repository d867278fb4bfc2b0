#include "tcorvexaaplicacao.h"

#include "entradasegura.h"

TCorvexaAplicacao::TCorvexaAplicacao(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Corvexa"));
    setApplicationDisplayName(QStringLiteral("Corvexa"));
}

bool TCorvexaAplicacao::notify(QObject *receiver, QEvent *event)
{
    bool tratado = false;
    ExecutarEntrada([&] { tratado = QApplication::notify(receiver, event); });
    return tratado;
}
