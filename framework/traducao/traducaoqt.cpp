#include "traducaoqt.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// Texts Qt's own Brazilian catalogue lacks: the kinds of item in the file
// dialog's list (Qt 6 moved them to a context the catalogue does not have).
class TraducaoComplementar final : public QTranslator
{
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char *contexto, const char *texto, const char *, int) const override
    {
        static const QHash<QByteArray, QString> tipos{
            {"Folder", QStringLiteral("Pasta")},   {"File", QStringLiteral("Arquivo")},
            {"%1 File", QStringLiteral("Arquivo %1")}, {"Drive", QStringLiteral("Unidade")},
            {"Shortcut", QStringLiteral("Atalho")}, {"Alias", QStringLiteral("Atalho")}};
        if (qstrcmp(contexto, "QAbstractFileIconProvider") != 0)
            return {};
        return tipos.value(texto);
    }
};

} // namespace

bool CarregarTraducaoQt()
{
    QCoreApplication *aplicacao = QCoreApplication::instance();
    if (!aplicacao)
        return false;
    // Dates, weekdays and numbers of Qt's own widgets (date editors, spin
    // boxes) follow the default locale, which would else be
    // the workstation's; widgets take it when they are created, so it is set
    // before the first one. One Qt serves every library of the process.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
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
    QCoreApplication::installTranslator(new TraducaoComplementar(aplicacao));
    aplicacao->setProperty(marca, true);
    return true;
}
