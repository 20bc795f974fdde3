/*
 * Checks the provider table read from Provider.ini. After InstallProgramData it lists eleven
 * providers and fills the FTP and page address for a list position and a login. Without the file
 * it shows one exclamation message and still lists the names. With a damaged file it names the
 * entries it could not use and keeps the good ones. The fixture's ui records each message shown,
 * which is how the tests see whether loading complained.
 */
#include "publish/Providers.h"
#include "support/TestSupport.h"
#include "util/CodePage.h"

#include <gmock/gmock.h>

namespace talvena {
namespace {

using ::testing::HasSubstr;

class ProvidersTest : public test::HostTest {};

TEST_F(ProvidersTest, TheShippedTableFillsTheFieldsByTheFixedForms) {
    // Without this the table finds no Provider.ini, as the next test shows.
    InstallProgramData();
    const ProviderTable table = ProviderTable::LoadProviders();
    EXPECT_TRUE(ui.shown.empty());

    const std::vector<std::string> texts = table.ListTexts();
    // Eleven entries, positions 0 to 10, with the last being the free-form choice.
    ASSERT_EQ(texts.size(), 11u);
    EXPECT_EQ(texts[0], "InterFree (interfree.example)");
    EXPECT_EQ(texts[5], "Italia Online (italiaonline.example)");
    EXPECT_EQ(texts[10], "Altro... (Tuo spazio personale)");

    struct Case {
        int position;
        std::string login, ftp, url;
    };
    // An empty or all-blank login becomes the LOGIN placeholder. Any other login is put in as
    // written, spaces and all, as at positions 2 and 6. Position 10 gives the prompt text and no
    // URL.
    const Case cases[] = {
        {0, "anna", "ftp.interfree.example", "http://anna.interfree.example/index.html"},
        {0, "", "ftp.interfree.example", "http://LOGIN.interfree.example/index.html"},
        {0, "   ", "ftp.interfree.example", "http://LOGIN.interfree.example/index.html"},
        {2, "anna rossi", "ftp.supereva.example", "http://anna rossi.supereva.example/index.html"},
        {3, "anna", "ftp.libero.example", "http://www.libero.example/anna/index.html"},
        {4, "anna", "ftp.clubnet.example", "http://www.clubnet.example/clubnet/anna/index.html"},
        {5, "anna", "www.italiaonline.example", "http://www.italiaonline.example/anna/index.html"},
        {6, " anna", "www.tiscalinet.example", "http://www.tiscalinet.example/ anna/index.html"},
        {8, "anna", "www.worldonline.example", "http://www.worldonline.example/anna/index.html"},
        {9, "anna", "ftp.infinito.example", "http://www.infinito.example/utenti/anna/index.html"},
        {10, "anna", "Immettere qui il proprio indirizzo FTP", ""},
    };
    for (const Case& c : cases) {
        const auto fields = table.cboProvider_Click(c.position, c.login);
        ASSERT_TRUE(fields) << c.position;
        EXPECT_EQ(fields->txtFTP, c.ftp) << c.position;
        EXPECT_EQ(fields->txtURL, c.url) << c.position;
    }
    // Positions outside 0 to 10 give no fields.
    EXPECT_FALSE(table.cboProvider_Click(-1, "anna"));
    EXPECT_FALSE(table.cboProvider_Click(11, "anna"));
    EXPECT_TRUE(ProviderOffersBrowser(2));
    EXPECT_FALSE(ProviderOffersBrowser(3));
    EXPECT_FALSE(ProviderOffersBrowser(10));
}

TEST_F(ProvidersTest, AMissingFileIsSaidAndLeavesAltroUsable) {
    const ProviderTable table = ProviderTable::LoadProviders();
    ASSERT_EQ(ui.shown.size(), 1u);
    // The message names the full path, followed by two carriage returns.
    EXPECT_THAT(ui.shown[0].text, HasSubstr("C:\\Programma\\Provider.ini\r\r"));
    EXPECT_THAT(ui.shown[0].text, HasSubstr("non è stato trovato"));
    EXPECT_EQ(ui.shown[0].style, vbExclamation);

    const auto texts = table.ListTexts();
    ASSERT_EQ(texts.size(), 11u);
    // The names stay listed without the file.
    EXPECT_EQ(texts[1], "Monrif");
    // No address for a provider the file does not describe: the panel's check refuses it.
    EXPECT_EQ(table.cboProvider_Click(1, "anna")->txtFTP, "");
    EXPECT_EQ(table.cboProvider_Click(1, "anna")->txtURL, "");
    EXPECT_EQ(table.cboProvider_Click(10, "anna")->txtFTP, OtherProviderPrompt);
}

TEST_F(ProvidersTest, ADamagedEntryNamesTheProviderAndKeepsTheOthers) {
    std::string bytes;
    // The text is converted to the ANSI code page before writing, and the test stops if that
    // fails. Provider2's FTP carries a path, Provider3 is absent, and Provider4 has neither FTP
    // nor Sito and a non-ASCII domain.
    ASSERT_TRUE(EncodeAnsi("[Provider1]\r\nDominio=uno.example\r\nFTP=ftp.uno.example\r\n"
                           "Sito=uno.example\r\n"
                           "[Provider2]\r\nDominio=due.example\r\nFTP=ftp.due.example/x\r\n"
                           "Sito=due.example\r\n"
                           "[Provider4]\r\nDominio=quattro\xc3\xa0.example\r\n",
                           bytes));
    WriteHostFile("C:\\Programma\\Provider.ini", bytes);
    const ProviderTable table = ProviderTable::LoadProviders();
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_THAT(ui.shown[0].text, HasSubstr("danneggiato"));
    EXPECT_THAT(ui.shown[0].text, HasSubstr("Monrif, SuperEva, Libero, ClubNet"));
    EXPECT_THAT(ui.shown[0].text, ::testing::Not(HasSubstr("InterFree")));
    // Provider1, read whole, still fills position 0: the login, then its domain.
    EXPECT_EQ(table.cboProvider_Click(0, "a")->txtURL, "http://a.uno.example/index.html");
    EXPECT_EQ(table.cboProvider_Click(1, "a")->txtFTP, "");
}

} // namespace
} // namespace talvena
