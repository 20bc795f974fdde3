// talvena-cli build, run as the real program on a real project and template.
#include "CliRunner.h"

#include <gmock/gmock.h>

namespace fs = std::filesystem;
using ::testing::HasSubstr;

namespace talvena::test {
namespace {

// A two-page project: the first page holds a picture from C:\Foto and a rich-text "Ciao", the
// second an empty text. Since Run maps C: to the test's folder, ExportDir C:\Uscita is
// At("Uscita"), and StylePath Prova\Semplice names the model written under Programma/Modelli in
// SetUp.
const std::string kProject =
    R"({"AuthorName":"Anna","AuthorEmail":"","Description":"","Title":"Prova","KeyWords":"",
 "SoundTrack":"","ExportDir":"C:\\Uscita","TotalPages":2,"StylePath":"Prova\\Semplice",
 "Pages":[{"Title":"Casa","Style":3,"TotalObjects":2,"Objects":[{"ObjectType":0,"Info":"C:\\Foto\\Mare.JPG"},
   {"ObjectType":1,"Info":"{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard\\plain\\f0\\fs20 Ciao\\par }"}]},
  {"Title":"Contatti","Style":1,"TotalObjects":1,"Objects":[{"ObjectType":1,"Info":""}]}]})";

class BuildCommandTest : public CliTest {
protected:
    // Each test starts from the model files, the picture and a project packed by the real program;
    // the ASSERT stops the test at once if packing fails, so no build runs on a missing Prova.tvp.
    void SetUp() override {
        const std::string model = "Programma/Modelli/Prova/Semplice/";
        Write(model + "Index.html", "<HTML>\r\n<HEAD>\r\n</HEAD>\r\n</HTML>\r\n");
        Write(model + "menu.htm",
              "<!--PageTitle Start-->\r\n<A HREF=\"PAGE_NUMBER\">PAGE_TITLE</A>\r\n<!--PageTitle "
              "End-->\r\n");
        Write(model + "Page001.htm", "<BODY>\r\nPAGE_CONTENT\r\n</BODY>\r\n");
        Write(model + "images/Sfondo.gif", "GIF");
        Write("Foto/Mare.JPG", "JPG");
        Write("sito.json", kProject);
        ASSERT_EQ(Run("pack " + Quote(At("sito.json")) + " " + Quote(At("Prova.tvp"))).status, 0);
    }
    // `extra` is appended as is, so it must start with a space.
    std::string Build(const std::string& extra = "") {
        return "build " + Quote(At("Prova.tvp")) + " --program-folder " + Quote(At("Programma")) +
               extra;
    }
};

TEST_F(BuildCommandTest, GeneratesTheSiteAndPrintsEveryStep) {
    const Outcome o = Run(Build());
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.err, "");
    // The progress goes to standard output and nothing to standard error; the last line still
    // speaks of C:\Uscita, the drive path, not the host folder.
    EXPECT_EQ(o.out, " 10% Creazione della struttura del sito in corso... (Index.htm)\n"
                     " 20% Creazione del frame di menu in corso... (Menu.htm)\n"
                     " 50% Creazione della pagina 1 in corso... (Page001.htm)\n"
                     " 80% Creazione della pagina 2 in corso... (Page002.htm)\n"
                     " 80% Copia dei file collegati al modello in corso...\n"
                     " 82% Copia dei file collegati al modello in corso ( Sfondo.gif) ...\n"
                     "Sito creato in C:\\Uscita\n");
    // The copied files come out with lower-case names: Mare.JPG from the project and Sfondo.gif
    // from the model's images folder.
    EXPECT_EQ(ReadFileBytes(At("Uscita/images/mare.jpg")), "JPG");
    EXPECT_EQ(ReadFileBytes(At("Uscita/images/sfondo.gif")), "GIF");
    // The menu links the second page by its lower-case file name and shows the title the project
    // gives it.
    EXPECT_THAT(ReadFileBytes(At("Uscita/menu.htm")), HasSubstr("page002.htm\r\n\">Contatti</A>"));
    // The rich text of page one comes out as HTML at size 2 in black, aligned left.
    EXPECT_THAT(
        ReadFileBytes(At("Uscita/page001.htm")),
        HasSubstr("<FONT SIZE=\"2\" COLOR=\"#000000\">\r\n<P ALIGN=LEFT>\r\nCiao<BR>\r\n</FONT>"));
    EXPECT_TRUE(fs::exists(At("Uscita/page002.htm")));
}

TEST_F(BuildCommandTest, OutFolderReplacesTheProjectsOwn) {
    const Outcome o = Run(Build(" --out " + Quote(At("Altrove/Sito"))));
    ASSERT_EQ(o.status, 0) << o.err;
    // With --out nothing is written under the project's own ExportDir.
    EXPECT_TRUE(fs::exists(At("Altrove/Sito/index.html")));
    EXPECT_FALSE(fs::exists(At("Uscita")));
}

// A build killed in the middle of a copy left its temporary file: the next build, whose
// temporary names start again from the first, copies all the same.
TEST_F(BuildCommandTest, ACopyLeftHalfByAnotherBuildIsNoObstacle) {
    ASSERT_EQ(Run(Build()).status, 0);
    // The model's picture changes after the first build, so the check below sees whether the
    // second build really copied it over the old one.
    Write("Programma/Modelli/Prova/Semplice/images/Sfondo.gif", "GIF2");
    Write("Uscita/images/.sfondo.gif.tmp0", "GI");
    const Outcome o = Run(Build());
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(ReadFileBytes(At("Uscita/images/sfondo.gif")), "GIF2");
}

TEST_F(BuildCommandTest, AFailingStepIsPrintedAndTheExitSaysSo) {
    // Without the page model every page fails: the message appears once for each page, yet the
    // build goes on to page 2, writes the index and ends with status 1.
    fs::remove(At("Programma/Modelli/Prova/Semplice/Page001.htm"));
    const Outcome o = Run(Build());
    EXPECT_EQ(o.status, 1);
    const std::string message = "Talvena 1.0: Errore nella creazione del file PAGExxx.HTM. Errore "
                                "53 (Impossibile trovare il file).\n";
    EXPECT_EQ(o.err, message + message); // once for each page
    EXPECT_THAT(o.out, HasSubstr("Creazione della pagina 2 in corso"));
    EXPECT_TRUE(fs::exists(At("Uscita/index.html")));
}

TEST_F(BuildCommandTest, WrongUsageAndBadProjects) {
    // Usage errors end with status 2: no project, --out without a folder, an unknown option.
    EXPECT_EQ(Run("build").status, 2);
    EXPECT_EQ(Run(Build(" --out")).status, 2);
    EXPECT_EQ(Run(Build(" --colore blu")).status, 2);

    // A project that is not there ends with status 1, and the message names it.
    const Outcome missing =
        Run("build " + Quote(At("nessuno.tvp")) + " --program-folder " + Quote(At("Programma")));
    EXPECT_EQ(missing.status, 1);
    EXPECT_THAT(missing.err, HasSubstr("nessuno.tvp"));

    // Four bytes that are no packed project: the error calls the file damaged.
    Write("rotto.tvp", std::string("\x05\x00"
                                   "An",
                                   4));
    const Outcome damaged =
        Run("build " + Quote(At("rotto.tvp")) + " --program-folder " + Quote(At("Programma")));
    EXPECT_EQ(damaged.status, 1);
    EXPECT_THAT(damaged.err, HasSubstr("danneggiato"));

    // Z: is the root unless the map names it: a map that gives Z: a folder of its own leaves
    // the rest of the file system on no drive.
    const Outcome offDrive =
        Run(Build(" --out /proc/nessun-posto"), "C=" + dir.path().string() + ";Z=" + At("Zeta"));
    EXPECT_EQ(offDrive.status, 1);
    EXPECT_THAT(offDrive.err, HasSubstr("TALVENA_DRIVES"));
}

} // namespace
} // namespace talvena::test
