// The wizard's entry point.
#include "gui/QtInteraction.h"
#include "util/AppPath.h"
#include "wizard/MainWindow.h"

#include <QApplication>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv) {
#if !defined(_WIN32)
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fprintf(stderr, "Talvena ha bisogno di uno schermo: nessun display grafico trovato "
                             "(DISPLAY o WAYLAND_DISPLAY non impostati).\n");
        return 1;
    }
#endif
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Talvena"));
    talvena::SetAppPathFromHost(QCoreApplication::applicationDirPath().toStdString());
    talvena::frmMain window;
    talvena::QtInteraction ui(&window);
    talvena::SetUI(&ui);
    window.show();
    const int result = app.exec();
    talvena::SetUI(nullptr);
    return result;
}
