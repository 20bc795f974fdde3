/*
 * Checks the INI reader: sections and keys are found whatever their letter case, anything missing
 * gives the default, and a file on disk is read the same way.
 */
#include "util/IniFile.h"
#include "support/TestSupport.h"

namespace talvena {
namespace {

TEST(IniFile, SectionsAndKeysIgnoreLetterCase) {
    // Lines may end at CRLF, LF or a lone CR. Spaces around a value and its surrounding quotes are
    // dropped.
    const IniFile ini = IniFile::Parse(
        "; comment\r\n[PageStyle]\r\nTotalObjects = 3 \r\n\r\n[object01]\nTYPE=Text\nType=Image\n"
        "ShpPosition=\"1,2,3,4\"\r[Empty]\n=novalue\nnoequals\n");
    EXPECT_EQ(ini.Get("pagestyle", "totalobjects", "1"), "3");
    EXPECT_EQ(ini.Get("Object01", "type", "x"), "Text"); // the first one wins
    EXPECT_EQ(ini.Get("Object01", "ShpPosition", ""), "1,2,3,4");
    EXPECT_EQ(ini.Get("Object02", "Type", "Text"), "Text");
    EXPECT_TRUE(ini.HasSection("EMPTY"));
    // A line with nothing before '=' adds no key, but the section still exists.
    EXPECT_FALSE(ini.Value("Empty", "").has_value());
}

TEST(IniFile, ValuesCountUpTo254Characters) {
    const std::string longValue(300, 'x');
    const IniFile ini = IniFile::Parse("[s]\nk=" + longValue + "\n");
    EXPECT_EQ(ini.Get("s", "k", ""), std::string(254, 'x'));
    EXPECT_EQ(ini.Get("s", "missing", longValue), std::string(254, 'x'));
    std::string accented;
    for (int i = 0; i < 300; ++i)
        accented += "à";
    // The cut counts characters, not bytes: each à takes two bytes, so 254 of them make 508 bytes.
    EXPECT_EQ(IniFile::Parse("[s]\nk=" + accented).Get("s", "k", ""), accented.substr(0, 254 * 2));
}

class IniFileOnDisk : public test::HostTest {};

TEST_F(IniFileOnDisk, ReadsTheCodePageAndDefaultsWhenMissing) {
    WriteHostFile("C:\\a.ini", "[Sezione]\r\nCitt\xE0=Forl\xEC\r\n");
    // The file's single bytes 0xE0 and 0xEC come back as à and ì, and the accented key matches
    // across letter case.
    EXPECT_EQ(GetPrivateProfileString("sezione", "CITTÀ", "", "C:\\a.ini"), "Forlì");
    EXPECT_EQ(GetPrivateProfileString("sezione", "x", "def", "C:\\missing.ini"), "def");
}

} // namespace
} // namespace talvena
