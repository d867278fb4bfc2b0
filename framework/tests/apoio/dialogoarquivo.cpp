/*
 * Fills in a file dialog's name and confirms it, falling back to selectFile when the name box is
 * not found.
 */
#include "dialogoarquivo.h"

#include <QFileDialog>
#include <QLineEdit>

void EscolherArquivoNoDialogo(QFileDialog *dialogo, const QString &caminho)
{
    if (auto *nome = dialogo->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
        nome->setText(caminho);
    else
        dialogo->selectFile(caminho);
    QMetaObject::invokeMethod(dialogo, "accept", Qt::DirectConnection);
}
