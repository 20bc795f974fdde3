// Qt's own texts in Italian: the buttons of the standard dialogs (file, colour), the context
// menus of text boxes and the like come from Qt, not from the program, and would otherwise show
// in English.
#pragma once

#include <QString>
#include <QStringList>

class QCoreApplication;

namespace talvena {

// The folders searched for Qt's Italian catalogue, in order: "translations" in the program
// folder (where a Windows installation ships it), then Qt's own translations folder.
QStringList TranslationFolders();

// Installs Qt's Italian catalogue into the application; false when none of the folders holds
// it (the texts then stay Qt's English ones, and the program works all the same).
bool InstallItalianTranslations(QCoreApplication& app);

} // namespace talvena
