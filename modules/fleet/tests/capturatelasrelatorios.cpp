// Writes the screenshots of the schedulings report filter and of its
// preview into the folder given as the argument (docs/). Run under a real X
// server, e.g.:
// xvfb-run -a ./capturatelas_frota_relatorios docs

#include "apoiofrota.h"
#include "capturatela.h"
#include "pastarelatorios.h"
#include "sessaoteste.h"
#include "tfrmfiltroagendamentos.h"
#include "udmrelatorios.h"

#include <QApplication>
#include <QDateEdit>
#include <QPushButton>
#include <QTemporaryDir>

int main(int argc, char *argv[])
{
    QApplication aplicacao(argc, argv);
    QString pasta;
    const std::unique_ptr<SessaoTeste> sessao = IniciarCapturaTelas(argc, argv, pasta);
    if (!sessao)
        return 1;
    QTemporaryDir relatorios;
    GravarModelosAusentes(relatorios.path());
    TDMRelatorios modulo(relatorios.path());
    // The demo's three schedulings of March 2024: posted, open and cancelled.
    TfrmFiltroAgendamentos filtro(nullptr);
    filtro.findChild<QDateEdit *>(QStringLiteral("dtpDe"))->setDate(QDate(2024, 3, 1));
    filtro.findChild<QDateEdit *>(QStringLiteral("dtpAte"))->setDate(QDate(2024, 3, 31));
    filtro.show();
    bool ok = GravarTela(&filtro, pasta, QStringLiteral("tfrmfiltroagendamentos"));
    bool previa = false;
    const ApoioFrota::VigiaForaDoProgresso vigia([&](QWidget *janela) {
        janela->resize(1200, 760);
        previa = GravarTela(janela, pasta, QStringLiteral("previaagendamentosperiodo"));
        janela->close();
    });
    filtro.findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
    return ok && previa ? 0 : 1;
}
