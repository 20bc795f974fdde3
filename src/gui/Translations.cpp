/*
 * Loads Qt's own Italian strings, looking in the folder next to the executable before Qt's
 * installed translations.
 */
#include "gui/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace talvena {

QStringList TranslationFolders() {
    return {QCoreApplication::applicationDirPath() + QStringLiteral("/translations"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
}

bool InstallItalianTranslations(QCoreApplication& app) {
    // Owned by the application, which keeps it for the whole run.
    auto* translator = new QTranslator(&app);
    for (const QString& folder : TranslationFolders()) {
        // The first folder that holds qtbase_it wins. When no folder holds it, the translator is
        // deleted and nothing is installed.
        if (translator->load(QStringLiteral("qtbase_it"), folder)) {
            app.installTranslator(translator);
            return true;
        }
    }
    delete translator;
    return false;
}

} // namespace talvena
