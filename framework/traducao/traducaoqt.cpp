#include "traducaoqt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool CarregarTraducaoQt()
{
    static bool carregada = false;
    if (carregada)
        return true;
    // Owned by the application, so it lives as long as the texts it serves.
    auto *tradutor = new QTranslator(QCoreApplication::instance());
    if (!tradutor->load(QStringLiteral("qtbase_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete tradutor;
        return false;
    }
    carregada = QCoreApplication::installTranslator(tradutor);
    return carregada;
}
