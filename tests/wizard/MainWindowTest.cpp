// The window itself: its look, the start-up with the screen check and the command line, the
// close question, the help and the keys it previews.
#include "WizardFixture.h"

#include "gui/Twips.h"
#include "panels/Panel.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <gmock/gmock.h>

namespace talvena::test {
namespace {

class MainWindowTest : public WizardTest {};

TEST_F(MainWindowTest, OpensOnTheWelcomePanelWithItsCaptionAndButtons) {
    Start();
    EXPECT_EQ(Window().windowTitle(), QStringLiteral("Orvanti Talvena 1.0"));
    EXPECT_EQ(Window().size(), QSize(632, 440));
    EXPECT_EQ(Shown(), 1);
    EXPECT_TRUE(Find<QLabel>(QStringLiteral("picLogo"))->isVisible());
    auto* next = Find<QPushButton>(QStringLiteral("cmdNext"));
    auto* back = Find<QPushButton>(QStringLiteral("cmdBack"));
    EXPECT_EQ(next->text(), QStringLiteral("&Avanti >"));
    EXPECT_TRUE(next->isDefault());
    EXPECT_EQ(back->text(), QStringLiteral("< &Indietro"));
    EXPECT_FALSE(back->isEnabled());
    EXPECT_EQ(Find<QPushButton>(QStringLiteral("cmdHelp"))->text(), QStringLiteral("Ai&uto"));
    EXPECT_EQ(Find<QPushButton>(QStringLiteral("cmdQuit"))->text(), QStringLiteral("&Esci"));
    EXPECT_EQ(next->geometry(), TwipsRect(6945, 90, 1130, 360));
    EXPECT_EQ(Window().Site().TotalPages(), 3);
    EXPECT_EQ(Window().Site().ExportDir(), "C:\\MioLavoro");
}

} // namespace
} // namespace talvena::test
