// Writes the screenshot of the travel packages form into the folder given
// as the argument (docs/). Run under a real X server, for example:
// xvfb-run -a -s "-screen 0 1366x768x24" ./capturatelas_pacotes docs

#include "capturatela.h"
#include "registrosteste.h"
#include "sessaoteste.h"
#include "tfrmcadastropacotesviagens.h"

#include <QApplication>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

int main(int argc, char *argv[])
{
    QApplication aplicacao(argc, argv);
    QString pasta;
    const std::unique_ptr<SessaoTeste> sessao = IniciarCapturaTelas(argc, argv, pasta);
    if (!sessao)
        return 1;
    // The demonstration's package in dollars, on its cost forecast.
    TfrmCadastroPacotesViagens form(nullptr);
    form.resize(1100, 680);
    form.show();
    form.DataSetCadastro()->Locate(QStringLiteral("TDESCRICAO"), QStringLiteral("Orlando - 8 dias"));
    form.findChild<QTabWidget *>(QStringLiteral("pgcPacote"))->setCurrentIndex(1);
    auto *previsoes = form.findChild<QTableView *>(QStringLiteral("grdPrevisaoCustos"));
    if (!QTest::qWaitFor([previsoes] { return previsoes->model()->rowCount() > 0; }))
        return 1;
    return GravarTela(&form, pasta, QStringLiteral("tfrmcadastropacotesviagens")) ? 0 : 1;
}
