// talvena-cli styles, run as the real program: the models of a catalogue as paths, or the
// message that the wizard would show for it.
#include "CliRunner.h"

#include <gmock/gmock.h>

using ::testing::HasSubstr;

namespace talvena::test {
namespace {

class StylesCommandTest : public CliTest {
protected:
    // Writes the catalogue as ModelStyle.ini in a Programma folder, then lists it through
    // --program-folder.
    Outcome Styles(const std::string& catalogue) {
        Write("Programma/ModelStyle.ini", catalogue);
        return Run("styles --program-folder " + Quote(At("Programma")));
    }
};

TEST_F(StylesCommandTest, ListsTheModelsInTreeOrder) {
    // windows-1252 in the file, UTF-8 on the terminal; a folder without models is a model.
    const Outcome o = Styles("[ModelStyle]\r\nA;Arte;1\r\nB;Citt\xE0;1\r\nAA;Blu;2\r\n"
                             "BA;Notte;1\r\nBAA;Luci;2\r\nAB;Vuota;1\r\nC;Mare;2\r\n");
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.err, "");
    // Entries are ordered as a tree by their codes, so AB Vuota follows AA Blu even though it
    // comes later in the file. Notte has Luci under it and is not listed; Vuota is marked like
    // Notte but is empty, so it is listed. The byte E0 shows as à.
    EXPECT_EQ(o.out, "Arte\\Blu\nArte\\Vuota\nCittà\\Notte\\Luci\nMare\n");
}

TEST_F(StylesCommandTest, ListsTheShippedModelsFromItsOwnFolder) {
    // Without --program-folder the catalogue comes from the program's own folder; the map sends Z:
    // to the root of the file system.
    const Outcome o = Run("styles", "C=" + dir.path().string() + ";Z=/");
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_THAT(o.out, HasSubstr("\nEventi\\Matrimonio\\Classico\nEventi\\Matrimonio\\Romantico\n"
                                 "Eventi\\Compleanno\n"));
}

TEST_F(StylesCommandTest, AFailingCatalogueGivesTheWizardsMessage) {
    // A code used twice gives exit 1 and the wizard's three lines, with the catalogue's path in
    // drive form and error 35602.
    const Outcome duplicate = Styles("[ModelStyle]\r\nA;Arte;1\r\nAA;Blu;2\r\nAA;Oro;2\r\n");
    EXPECT_EQ(duplicate.status, 1);
    EXPECT_EQ(duplicate.out, "");
    EXPECT_EQ(duplicate.err, "Talvena 1.0: Errore durante la lettura del file "
                             "C:\\Programma\\ModelStyle.ini\n"
                             "Il programma non può essere avviato, reinstallare Talvena 1.0 .\n"
                             "Errore 35602 (La chiave non è univoca nell'insieme).\n");

    // A program folder that doesn't exist gives error 76.
    const Outcome missing = Run("styles --program-folder " + Quote(At("Altrove")));
    EXPECT_EQ(missing.status, 1);
    EXPECT_THAT(missing.err, HasSubstr("Errore 76 (Impossibile trovare il percorso)."));
}

TEST_F(StylesCommandTest, WrongUsage) {
    // A stray argument, a missing or repeated folder value and an unknown option each give exit 2
    // and leave standard output empty.
    for (const char* args : {"styles Arte", "styles --program-folder",
                             "styles --program-folder a --program-folder b", "styles --out x"}) {
        SCOPED_TRACE(args);
        const Outcome o = Run(args);
        EXPECT_EQ(o.status, 2);
        EXPECT_THAT(o.err, HasSubstr("Uso: talvena-cli styles"));
        EXPECT_EQ(o.out, "");
    }
}

} // namespace
} // namespace talvena::test
