// The wizard's entry point.
#include "gui/QtInteraction.h"
#include "gui/Translations.h"
#include "util/AppPath.h"
#include "util/Interaction.h"
#include "wizard/CommandLine.h"
#include "wizard/MainWindow.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv) {
#if !defined(_WIN32)
    // Outside Windows the display variables are checked before QApplication is created, so the
    // user gets this sentence and exit status 1. Setting QT_QPA_PLATFORM alone is enough to go on.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fprintf(stderr, "Talvena ha bisogno di uno schermo: nessun display grafico trovato "
                             "(DISPLAY o WAYLAND_DISPLAY non impostati).\n");
        return 1;
    }
#endif
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Talvena"));
    // The desktop entry of an installed copy: docks and task bars show its name and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("it.orvanti.Talvena"));
    // Translations are installed before any window or message box is made.
    talvena::InstallItalianTranslations(app);
    talvena::QtInteraction ui;
    // From here until main returns, UI() answers with this Qt interface, so the message boxes
    // below are real dialogs.
    talvena::ScopedUI scopedUi(ui);
    // AppPath stays empty when none of the drives in TALVENA_DRIVES holds the executable's folder.
    talvena::SetAppPathForExecutable(QCoreApplication::applicationDirPath().toStdString());
    if (talvena::AppPath().empty()) {
        talvena::UI().MsgBox(QCoreApplication::applicationDirPath().toStdString() +
                                 "\rLa cartella del programma non si trova su nessuna delle "
                                 "unità impostate in TALVENA_DRIVES.",
                             talvena::vbCritical);
        return 1;
    }
    if (talvena::ProjectsFolder().empty()) {
        talvena::UI().MsgBox("La cartella dei progetti dell'utente non si trova su nessuna delle "
                             "unità impostate in TALVENA_DRIVES.",
                             talvena::vbCritical);
        return 1;
    }
    talvena::frmMain window;
    // Message boxes shown from now on get the main window as their owner.
    ui.SetOwner(&window);
    window.SetCommandLine(talvena::CommandLineText(QCoreApplication::arguments()));
    // When loading fails, the program exits before the window is shown.
    if (!window.Load()) return 1;
    // Before the first panel and before a project named on the command line.
    window.OfferRecovery();
    window.show();
    return app.exec();
}
