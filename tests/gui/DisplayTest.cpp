// The display helpers: the screen check, centring, the flat toolbar.
#include "gui/Display.h"

#include <QGuiApplication>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>
#include <gtest/gtest.h>

namespace talvena {
namespace {

TEST(Display, SmallFontsExactlyAt96LogicalPixelsPerInch) {
    // Saves any value already set so the overrides below can be undone at the end; a null result
    // means the variable was unset, and then it is left unset.
    const QByteArray saved = qgetenv("TALVENA_LOGICAL_DPI");
    // Checks the boundary from both sides: only 96 counts as small fonts, so both the larger 120
    // and the smaller 72 give false.
    for (const auto& [dpi, small] : {std::pair{"96", true}, {"120", false}, {"72", false}}) {
        qputenv("TALVENA_LOGICAL_DPI", dpi);
        // The variable overrides the screen, and LogicalDpi reads it back as an integer, so "120"
        // gives 120.
        EXPECT_EQ(LogicalDpi(), QByteArray(dpi).toInt());
        EXPECT_EQ(IsSmallFonts(), small) << dpi;
    }
    // Without the variable the screen's own value counts (the offscreen screen's is 96).
    qunsetenv("TALVENA_LOGICAL_DPI");
    // Rounded because the screen reports its logical DPI as a real number.
    EXPECT_EQ(LogicalDpi(), qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchX()));
    if (!saved.isNull()) qputenv("TALVENA_LOGICAL_DPI", saved);
}

TEST(Display, CenterFormPutsTheWindowInTheMiddleOfTheScreen) {
    QWidget form;
    form.resize(632, 440);
    CenterForm(&form);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Expected x is half the spare width beyond the frame; on a 1024-wide screen at x 0 with a
    // 640-wide frame that is (1024 - 640) / 2 = 192.
    EXPECT_EQ(form.x(), screen.x() + (screen.width() - form.frameGeometry().width()) / 2);
    EXPECT_EQ(form.y(), screen.y() + (screen.height() - form.frameGeometry().height()) / 2);
}

TEST(Display, FlattenToolbarTwiceRestoresTheLook) {
    QToolBar toolbar;
    for (const char* name : {"Grassetto", "Corsivo"})
        static_cast<QToolButton*>(toolbar.widgetForAction(toolbar.addAction(name)))
            ->setAutoRaise(false);
    // True only when every action's button has auto-raise on; a single button without it makes the
    // toolbar count as not flat.
    auto flat = [&] {
        for (QAction* action : toolbar.actions())
            if (!static_cast<QToolButton*>(toolbar.widgetForAction(action))->autoRaise())
                return false;
        return true;
    };
    EXPECT_FALSE(flat());
    FlattenToolbar(&toolbar);
    EXPECT_TRUE(flat());
    // A second call turns auto-raise back off, so the helper toggles the look rather than forcing
    // it flat.
    FlattenToolbar(&toolbar);
    EXPECT_FALSE(flat());
}

} // namespace
} // namespace talvena
