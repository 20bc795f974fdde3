#include "wizard/MainWindow.h"

namespace talvena {

frmMain::frmMain(QWidget* parent) : QMainWindow(parent), moSite(std::make_unique<classSite>()) {
    setObjectName("frmMain");
    setWindowTitle(QStringLiteral("Orvanti Talvena 1.0"));
    // 9615 x 6975 twips: the window keeps one fixed size, as every panel is laid out for it.
    setFixedSize(641, 465);
}

} // namespace talvena
