// Writes the screenshots of the route map and the trip data into the folder given as the
// argument (docs/). Run under a real X server, for example:
// xvfb-run -a ./capturatelas_frota_mapa docs

#include "apoiofrota.h"
#include "capturatela.h"
#include "sessaoteste.h"
#include "tfrmdadosviagem.h"
#include "tfrmrota.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

int main(int argc, char *argv[])
{
    QApplication aplicacao(argc, argv);
    QString pasta;
    const std::unique_ptr<SessaoTeste> sessao = IniciarCapturaTelas(argc, argv, pasta);
    if (!sessao)
        return 1;
    ApoioFrota::DefinirConfiguracao(QStringLiteral("NTAXI_VALOR_BANDEIRADA"), 5.5);
    ApoioFrota::DefinirConfiguracao(QStringLiteral("NTAXI_BI_VALOR"), 2.9);
    ApoioFrota::DefinirConfiguracao(QStringLiteral("NTAXI_BII_VALOR"), 3.6);
    ApoioFrota::DefinirConfiguracao(QStringLiteral("NTAXI_VALOR_HORAPADA"), 32.0);
    TfrmRota mapa(nullptr);
    mapa.resize(1366, 768);
    mapa.show();
    // A trip to a town with a toll, through a stop on the way.
    mapa.findChild<QLineEdit *>(QStringLiteral("edtDestino"))->setText(QStringLiteral("Rua Dom Pedro II, 300 - Vinhedo - SP"));
    mapa.findChild<QPushButton *>(QStringLiteral("btnExibirRota"))->click();
    GravarTela(&mapa, pasta, QStringLiteral("tfrmrota"));
    TfrmDadosViagem dados(&mapa);
    dados.findChild<QLineEdit *>(QStringLiteral("edtCliente"))->setText(QStringLiteral("Ana Beatriz Lima"));
    dados.findChild<QLineEdit *>(QStringLiteral("edtTelefone"))->setText(QStringLiteral("019998765432"));
    dados.findChild<QCheckBox *>(QStringLiteral("chkViagemPaga"))->click();
    dados.show();
    GravarTela(&dados, pasta, QStringLiteral("tfrmdadosviagem"));
    return 0;
}
