#include "wizard/MainWindow.h"

#include "util/ProductNames.h"

namespace talvena {

frmMain::frmMain(QWidget* parent) : QMainWindow(parent), moSite(std::make_unique<classSite>()) {
    setObjectName("frmMain");
    setWindowTitle(QString::fromUtf8(ProductName));
    // 9615 x 6975 twips: the window keeps one fixed size, as every panel is laid out for it.
    setFixedSize(641, 465);
}

} // namespace talvena
