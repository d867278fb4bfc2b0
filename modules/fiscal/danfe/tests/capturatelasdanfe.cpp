// Writes the screenshots of the DANFe preview into the folder given as the
// argument (docs/): a DANFE, its second page, and a correction letter. Run
// under a real X server, for example:
//   xvfb-run -a -s "-screen 0 1366x900x24" build/bin/capturatelas_danfe docs

#include "capturatela.h"
#include "cenariodanfe.h"
#include "traducaoqt.h"

#include <QApplication>
#include <QIntValidator>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QTest>
#include <QTimer>

namespace {

bool g_gravou = true;

// Once the preview is shown: its picture on each page asked for, then it
// closes.
void fotografarPrevia(const QString &pasta, const QList<QPair<int, QString>> &paginas)
{
    QTimer::singleShot(0, qApp, [pasta, paginas] {
        auto *dialogo = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
        if (!dialogo) {
            g_gravou = false;
            return;
        }
        dialogo->resize(1100, 850);
        if (!QTest::qWaitForWindowExposed(dialogo))
            g_gravou = false;
        // Through the page number on the tool bar (the edit that takes
        // whole numbers; the zoom's takes decimals), as a user goes there.
        QLineEdit *numero = nullptr;
        for (QLineEdit *edicao : dialogo->findChildren<QLineEdit *>()) {
            if (qobject_cast<const QIntValidator *>(edicao->validator()))
                numero = edicao;
        }
        if (!numero) {
            g_gravou = false;
            dialogo->reject();
            return;
        }
        for (const auto &[pagina, nome] : paginas) {
            numero->selectAll();
            QTest::keyClicks(numero, QString::number(pagina));
            QTest::keyClick(numero, Qt::Key_Return);
            g_gravou = GravarTela(dialogo, pasta, nome) && g_gravou;
        }
        dialogo->reject();
    });
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication aplicacao(argc, argv);
    CarregarTraducaoQt();
    const QString pasta = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");

    CenarioDanfe c;
    NotasTeste::Nota nota;
    nota.itens = 60;
    nota.duplicatas = 6;
    nota.volumes = 2;
    QStringList observacoes;
    for (int i = 1; i <= 14; ++i)
        observacoes << QStringLiteral("Entrega %1 combinada com o cliente").arg(i);
    nota.infCpl = observacoes.join(QStringLiteral("; "));
    c.carregar(nota);
    fotografarPrevia(pasta, {{1, QStringLiteral("previadanfe")}, {2, QStringLiteral("previadanfe_pagina2")}});
    c.danfe.ImprimirDANFE(nullptr);

    c.nfe.EventoNFe().LerXMLFromString(NotasTeste::evento(
        NotasTeste::chave(nota),
        QStringLiteral("Onde se lê Rua das Palmeiras, leia-se Rua das Palmeiras Imperiais; "
                       "Onde se lê CEP 01001-000, leia-se CEP 01001-001")));
    fotografarPrevia(pasta, {{1, QStringLiteral("previacartacorrecao")}});
    c.nfe.ImprimirEvento();
    return g_gravou ? 0 : 1;
}
