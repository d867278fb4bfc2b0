// Writes the screenshot of the printer registry into the folder given as
// the argument (docs/). Run under a real X server, for example:
// xvfb-run -a ./capturatelas_configuracoes docs

#include "capturatela.h"
#include "sessaoteste.h"
#include "tfrmcadastroimpressorasnaofiscais.h"
#include "uobjimpressorasnf.h"
#include "uorvikclientdataset.h"

#include <QPushButton>
#include <QTest>

int main(int argc, char *argv[])
{
    QApplication aplicacao(argc, argv);
    QString pasta;
    // No session means nothing can be drawn, so the program ends with 1. The call also fills
    // `pasta`, the folder GravarTela writes to.
    const std::unique_ptr<SessaoTeste> sessao = IniciarCapturaTelas(argc, argv, pasta);
    if (!sessao)
        return 1;
    const QString comprovante = QStringLiteral("TVariaveisImpressaoComprovanteViagem.");
    // The profile is saved before the form is built, so the form can find it by its key.
    TImpressorasNF perfil(0);
    perfil.setDescricao(QStringLiteral("Comprovantes do balcão"));
    perfil.SetMarcaImpressoraNF(2, minfEpson);
    perfil.SetModeloImpressoraNF(3, mepnfTM_T20);
    perfil.setPorta(QStringLiteral("USB"));
    perfil.setVelocidade(115200);
    perfil.setUsarGuilhotina(true);
    perfil.setUsarGaveta(true);
    // One arg call replaces every %1 with the same prefix: `<<%1Origem>>` becomes
    // `<<TVariaveisImpressaoComprovanteViagem.Origem>>`.
    perfil.setLayout(QStringLiteral("<centro><negrito><<TVariaveisImpressaoEmpresa.NomeFantasia>></negrito></centro>\n"
                                    "CNPJ: <<TVariaveisImpressaoEmpresa.CNPJ>>\n<<TVariaveisImpressaoEmpresa.DataHora>>\n\n"
                                    "Motorista: <<%1NomeMotorista>>\nCliente: <<%1NomeCliente>>\n"
                                    "Origem: <<%1Origem>>\nDestino: <<%1Destino>>\n"
                                    "<expandido><<%1ValorTotal>></expandido>")
                         .arg(comprovante));
    perfil.Gravar();

    TfrmCadastroImpressorasNaoFiscais form(nullptr);
    // A fixed size keeps the picture's dimensions the same from run to run.
    form.resize(720, 620);
    form.show();
    // The edit button works on the current record, so the new profile has to be located first.
    form.DataSetCadastro()->Locate(QStringLiteral("CHAVE"), perfil.Chave());
    form.findChild<QPushButton *>(QStringLiteral("btnAlterar"))->click();
    GravarTela(&form, pasta, QStringLiteral("tfrmcadastroimpressorasnaofiscais"));
    // Leaves the edit without saving once the picture is taken.
    form.findChild<QPushButton *>(QStringLiteral("btnCancelar"))->click();
    return 0;
}
