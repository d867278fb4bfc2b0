/*
 * Chains the save dialog, the progress bar and the download, passing an empty path back as soon as
 * a stage yields no file. A reason text from Baixar becomes an error box, and even without one the
 * file must exist for its path to be answered.
 */
#include "baixarversao.h"

#include "baixarinstalador.h"
#include "ufrmatualizacao.h"
#include "uobjmensagens.h"

#include <QFile>
#include <QFileDialog>
#include <QScopeGuard>

namespace {
QString escolherDestino()
{
    QFileDialog dialogo;
    dialogo.setWindowTitle(QStringLiteral("Instalador da versão"));
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.setNameFilter(QStringLiteral("Atualizador (*.exe)"));
    dialogo.setDefaultSuffix(QStringLiteral("exe"));
    dialogo.selectFile(QStringLiteral("Atualizador"));
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return {};
    return dialogo.selectedFiles().constFirst();
}
}

QString BaixarVersao()
{
    const QString caminho = escolherDestino();
    if (caminho.isEmpty())
        return {};
    QString motivo;
    IniciarBarraProgresso(TBaixarInstalador::QuantidadePedacos, QStringLiteral("Baixando nova versão"));
    {
        // The guard ends the progress level when this block closes, even if Baixar throws, so that
        // happens before the error box below.
        const auto finalizar = qScopeGuard([] { FinalizarBarraProgresso(QStringLiteral("Download concluído")); });
        motivo = TBaixarInstalador::Baixar(caminho, [] { IncrementarProgresso(QStringLiteral("Aguarde...")); });
    }
    if (!motivo.isEmpty()) {
        TMensagens::Erro(QStringLiteral("O instalador não foi salvo.\n") + motivo);
        return {};
    }
    return QFile::exists(caminho) ? caminho : QString();
}
