#include "traducaoqt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool CarregarTraducaoQt()
{
    QCoreApplication *aplicacao = QCoreApplication::instance();
    if (!aplicacao)
        return false;
    // Every library of the process carries its own copy of this routine;
    // the mark on the one application object keeps it to one translator.
    static constexpr char marca[] = "orvikTraducaoQt";
    if (aplicacao->property(marca).toBool())
        return true;
    // Owned by the application, so it lives as long as the texts it serves.
    auto *tradutor = new QTranslator(aplicacao);
    if (!tradutor->load(QStringLiteral("qtbase_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || !QCoreApplication::installTranslator(tradutor)) {
        delete tradutor;
        return false;
    }
    aplicacao->setProperty(marca, true);
    return true;
}
