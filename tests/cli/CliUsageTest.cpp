// talvena-cli's own options and wrong usage.
#include "CliRunner.h"

#include <gmock/gmock.h>

using ::testing::HasSubstr;

namespace talvena::test {
namespace {

// Adds nothing to CliTest: each test gets its own temporary folder, mapped as C:.
class CliUsageTest : public CliTest {};

TEST_F(CliUsageTest, VersionHelpAndWrongUsage) {
    const Outcome version = Run("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "talvena-cli Talvena 1.0\n");

    const Outcome help = Run("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* command :
         {"build", "dump", "pack", "publish", "styles", "--version", "--help"})
        EXPECT_THAT(help.out, HasSubstr(command));

    // Run still passes the drive map, so only the command itself is missing here; usage errors end
    // with status 2 and print the usage or the unknown command on standard error.
    const Outcome none = Run("");
    EXPECT_EQ(none.status, 2);
    EXPECT_THAT(none.err, HasSubstr("Uso: talvena-cli"));

    const Outcome unknown = Run("pubblica");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_THAT(unknown.err, HasSubstr("comando sconosciuto: pubblica"));
}

} // namespace
} // namespace talvena::test
