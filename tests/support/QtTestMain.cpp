// The main() of GUI tests: one QApplication on the offscreen platform for the whole run, with
// the watch that keeps a modal dialog from hanging a test.
#include "support/ModalWatch.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    talvena::test::InstallModalWatch();
    return RUN_ALL_TESTS();
}
