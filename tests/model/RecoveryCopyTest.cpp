// The two files of a recovery copy: what they hold, that they read back as written, and that a
// damaged or mismatched pair is refused whole.
#include "model/RecoveryCopy.h"
#include "model/Site.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace talvena {
namespace {

// A site in the middle of its first pass: three pages declared, the first one made.
std::unique_ptr<classSite> SiteOnPage1() {
    // Three pages are declared but only one is added, so pages 2 and 3 do not exist yet.
    auto site = std::make_unique<classSite>();
    site->SetTitle("Gita al lago");
    site->SetAuthorName("Anna");
    site->SetTotalPages(3);
    classPage& page = site->Page.Add();
    page.SetTitle("Partenza");
    page.SetStyle(1);
    page.SetTotalObjects(1);
    classObject& text = page.Object.Add();
    text.SetObjectType(otText);
    text.SetInfo("{\\rtf1 Ciao\\par}");
    return site;
}

// A state placed on object 1 of page 1; drafts are pairs of a name and its typed text.
RecoveryState OnObject(std::vector<std::pair<std::string, std::string>> drafts = {}) {
    RecoveryState state;
    state.Panel = 6;
    state.Page = 1;
    state.Object = 1;
    state.History = "123456";
    state.ProjectName = "Gita al lago";
    state.NotSaved = true;
    state.Drafts = std::move(drafts);
    return state;
}

TEST(RecoveryCopy, ASiteInTheMiddleOfItsPassReadsBackWithItsPlaceAndItsTypedTexts) {
    auto site = SiteOnPage1();
    // Line breaks, backslashes, an equals sign and accents, as an editor's RTF holds them.
    const RecoveryState state =
        OnObject({{"rchText", "{\\rtf1\\ansi Città\\par\r\n= fine\\\\n}"}, {"txtVuoto", ""}});
    std::string project, text;
    // The tests take a false result as the success case, with the project and state texts in the
    // two outputs.
    ASSERT_FALSE(MakeRecoveryFiles(*site, state, project, text));

    classSite read;
    RecoveryState back;
    ASSERT_TRUE(ReadRecoveryFiles(project, text, read, back));
    // Compares the whole state, drafts included, with the empty draft text kept.
    EXPECT_EQ(back, state);
    EXPECT_EQ(read.Title(), "Gita al lago");
    EXPECT_EQ(read.AuthorName(), "Anna");
    // The pages not reached yet come back as the structure panel makes them: empty.
    ASSERT_EQ(read.Page.Count(), 3);
    EXPECT_EQ(read.Page.Item(1).Object.Item(1).Info(), "{\\rtf1 Ciao\\par}");
    EXPECT_EQ(read.Page.Item(2).Title(), "");
    EXPECT_EQ(read.Page.Item(3).Object.Count(), 0);
}

TEST(RecoveryCopy, AStateThatIsDamagedOrBelongsToAnotherProjectIsRefused) {
    auto site = SiteOnPage1();
    std::string project, text;
    ASSERT_FALSE(MakeRecoveryFiles(*site, OnObject(), project, text));
    // Changes only the first match. EXPECT_NE reports a search text that is missing, which would
    // otherwise leave the state unchanged and make that case test nothing.
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string changed = text;
        const auto at = changed.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? changed : changed.replace(at, from.size(), to);
    };
    // Each case damages either the state text or the project text. A project changed in its last
    // byte or three bytes short is refused, so a state only reads back with the project it was
    // made from.
    const struct {
        const char* what;
        std::string state;
        std::string project;
    } cases[] = {
        {"empty", "", project},
        {"cut short", text.substr(0, text.size() - 1), project},
        {"another signature", replaced("recupero 1", "recupero 2"), project},
        {"no panel", replaced("Pannello=6\n", ""), project},
        {"panel 10", replaced("Pannello=6", "Pannello=10"), project},
        {"page beyond the site", replaced("Pagina=1", "Pagina=4"), project},
        {"object beyond the page", replaced("Oggetto=1", "Oggetto=2"), project},
        {"a number with a tail", replaced("Pagina=1", "Pagina=1x"), project},
        {"a history of letters", replaced("Percorso=123456", "Percorso=12a"), project},
        {"a bad escape", replaced("Progetto=Gita", "Progetto=\\qGita"), project},
        {"a line without a name", replaced("NonSalvato=1\n", "NonSalvato=1\nriga\n"), project},
        {"an unknown field", replaced("NonSalvato=1\n", "NonSalvato=1\nAltro=1\n"), project},
        {"another project", text, project.substr(0, project.size() - 1) + "x"},
        {"a project cut short", text, project.substr(0, project.size() - 3)},
    };
    for (const auto& c : cases) {
        classSite read;
        RecoveryState back;
        EXPECT_FALSE(ReadRecoveryFiles(c.project, c.state, read, back)) << c.what;
    }
}

TEST(RecoveryCopy, OnlyWorkThatAFreshStartWouldLoseIsWorthKeeping) {
    RecoveryState state;
    state.NotSaved = false;
    // With nothing unsaved, only panels 2 to 7 are worth keeping.
    for (int panel = 1; panel <= 9; ++panel) {
        state.Panel = panel;
        EXPECT_EQ(RecoveryWorthKeeping(state), panel >= 2 && panel <= 7) << panel;
    }
    state.Panel = 8;
    // Panel 8 becomes worth keeping once NotSaved is set.
    state.NotSaved = true;
    EXPECT_TRUE(RecoveryWorthKeeping(state));
}

TEST(RecoveryCopy, ACopyOfTheSiteKeepsWhatItHoldsAndWhetherItWasSaved) {
    auto site = SiteOnPage1();
    // The width is set directly to check that Copy keeps fields the project file does not store.
    site->Page.Item(1).Object.Item(1).ShpWidth = 4470;
    auto copy = site->Copy();
    EXPECT_EQ(copy->Title(), site->Title());
    EXPECT_EQ(copy->TotalPages(), 3);
    ASSERT_EQ(copy->Page.Count(), 1);
    EXPECT_EQ(copy->Page.Item(1).Object.Item(1).ShpWidth, 4470);
    EXPECT_TRUE(copy->HasUnsavedChanges());
    // Changing the site later leaves the copy as it was.
    site->Page.Item(1).SetTitle("Altro");
    EXPECT_EQ(copy->Page.Item(1).Title(), "Partenza");

    classSite fresh;
    // A new site's copy has nothing unsaved until MarkUnsaved is called on the site.
    EXPECT_FALSE(fresh.Copy()->HasUnsavedChanges());
    fresh.MarkUnsaved();
    EXPECT_TRUE(fresh.HasUnsavedChanges());
}

} // namespace
} // namespace talvena
