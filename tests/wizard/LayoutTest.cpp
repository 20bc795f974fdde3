// The layout of every panel in every state it can show, at 96 DPI with the fonts the program
// ships: every control inside its parent, no two controls that take input over each other,
// every label's text inside its box. The longest texts each panel can get are put in.
#include "LayoutCheck.h"
#include "WizardFixture.h"

#include <gmock/gmock.h>

namespace talvena::test {
namespace {

using ::testing::IsEmpty;

class LayoutTest : public WizardTest {};

TEST_F(LayoutTest, EveryPanelInEveryStateFitsItsWindow) {
    VisitEveryPanelState(
        [&](const std::string& state) { EXPECT_THAT(LayoutFaults(Window()), IsEmpty()) << state; });
}

} // namespace
} // namespace talvena::test
