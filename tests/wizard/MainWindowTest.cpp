#include "wizard/MainWindow.h"

#include <QSignalSpy>
#include <QtTest>
#include <gtest/gtest.h>

namespace talvena {
namespace {

TEST(MainWindow, OpensWithItsCaptionAndOwnsANewSite) {
    frmMain window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Orvanti Talvena 1.0"));
    EXPECT_EQ(window.Site().TotalPages(), 3);
    EXPECT_EQ(window.Site().ExportDir(), "C:\\MioLavoro");
    EXPECT_TRUE(window.close());
    EXPECT_FALSE(window.isVisible());
}

} // namespace
} // namespace talvena
