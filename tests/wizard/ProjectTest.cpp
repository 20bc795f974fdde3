// A whole site made with the wizard, saved, reopened from the project panel and walked again
// without changes: each generation, and talvena-cli's of the saved project, give the same site.
#include "WizardFixture.h"
#include "support/FakeOpener.h"

#include "model/Page.h"
#include "richtext/RichTextControl.h"
#include "support/Shell.h"
#include "util/AppPath.h"
#include "util/HostFileSystem.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace talvena::test {
namespace {

class ProjectTest : public WizardTest {
protected:
    const std::string kSaveQuestion =
        "Il nome del progetto che si vuole salvare già esiste. Vuoi sovrascriverlo?";
    // Salva says that it saved, and where.
    const std::string kSaved =
        "Il progetto è stato salvato nel file C:\\Programma\\Progetti\\Prova.tvp.";

    int RunCli(const std::string& args) {
        const std::string command = "TALVENA_DRIVES=" + Quote("C=" + driveC.path().string()) + " " +
                                    Quote(TALVENA_CLI) + " " + args + " >/dev/null 2>&1";
        const int raw = std::system(command.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
};

TEST_F(ProjectTest, AReopenedProjectWalkedUnchangedGeneratesTheSameSiteAsTheCommandLineTool) {
    for (const char* name : {"citta", "colline", "fiori"})
        WriteHostFile("C:\\Foto\\" + std::string(name) + ".jpg",
                      ReadFileBytes(fs::path(TALVENA_SOURCE_DIR) / "tools/preview-sample" /
                                    (std::string(name) + ".jpg")));
    Start();
    WalkNewSiteToStyle(QStringLiteral("Prova"), 2);
    PassStylePanel();

    // Page 1, structure 3: a picture beside a text.
    PassStructurePanel(QStringLiteral("Casa"), 3);
    ASSERT_EQ(Shown(), 6);
    ChoosePicture("C:\\Foto\\citta.jpg");
    Next();
    ASSERT_EQ(Shown(), 6);
    TypeKeys(Control<QTextEdit>("rchText"), QStringLiteral("Benvenuti a casa mia"));
    Key(Qt::Key_Return);
    TypeKeys(Control<QTextEdit>("rchText"), QStringLiteral("Una riga in corsivo"));
    SelectInEditor(0, 9);
    ClickToolbar(2); // bold
    ClickToolbar(9); // 10 to 12 points
    ClickToolbar(9); // 14 points
    ClickToolbar(6); // centred
    dialogs.AnswerColor(0x0000C0);
    ClickToolbar(12);
    SelectInEditor(21, 19);
    ClickToolbar(3);  // italic
    ClickToolbar(7);  // right
    ClickToolbar(10); // 9 points
    Next();

    // Page 2, structure 15: three pictures above three texts.
    PassStructurePanel(QStringLiteral("Contatti"), 15);
    for (const char* name : {"citta", "colline", "fiori"}) {
        ASSERT_EQ(Shown(), 6);
        ChoosePicture("C:\\Foto\\" + std::string(name) + ".jpg");
        Next();
    }
    for (const QString& text : {QStringLiteral("Scrivimi!"), QStringLiteral("Telefono 0123"),
                                QStringLiteral("Via Roma 1")}) {
        ASSERT_EQ(Shown(), 6);
        TypeKeys(Control<QTextEdit>("rchText"), text);
        SelectInEditor(0, int(text.size()));
        ClickToolbar(text.startsWith(QLatin1Char('S')) ? 2 : 3);
        Next();
    }
    ASSERT_EQ(Shown(), 7);
    Type(QStringLiteral("txtExportDir"), QStringLiteral("C:\\Sito"));
    Next();
    ASSERT_EQ(Shown(), 8);
    const auto first = FolderContents(Host("C:\\Sito"));
    ASSERT_TRUE(first.count("index.html"));
    ASSERT_TRUE(first.count("page001.htm"));
    ASSERT_TRUE(first.count("page002.htm"));
    // The formats given with the toolbar are in the pages.
    const std::string& home = first.at("page001.htm");
    for (const char* html : {"<B>Benvenuti", "<I>Una riga", "SIZE=\"4\"", "#C00000",
                             "<P ALIGN=CENTER>", "<P ALIGN=\"RIGHT\">", "SIZE=\"1\""})
        EXPECT_NE(home.find(html), std::string::npos) << html;
    const std::string& contacts = first.at("page002.htm");
    for (const char* html : {"<B>Scrivimi!", "<I>Telefono 0123", "<I>Via Roma 1", "citta.jpg",
                             "colline.jpg", "fiori.jpg"})
        EXPECT_NE(contacts.find(html), std::string::npos) << html;

    messages.Expect(kSaved);
    QTest::mouseClick(Control<QToolButton>("cmdSave"), Qt::LeftButton);
    ASSERT_TRUE(fs::is_regular_file(Host("C:\\Programma\\Progetti\\Prova.tvp")));

    // Reopened from the project panel and walked to the end without a change.
    Back();
    Next();
    ASSERT_EQ(Shown(), 2);
    QTest::mouseClick(Control<QRadioButton>("optPrjOpen"), Qt::LeftButton);
    EXPECT_EQ(Control<QComboBox>("cboProject")->currentText(), QStringLiteral("Prova"));
    classSite* before = &Window().Site();
    Next();
    ASSERT_EQ(Shown(), 3);
    EXPECT_NE(&Window().Site(), before) << "opening a project replaces the site";
    EXPECT_EQ(Control<QLineEdit>("txtSiteTotalPages")->text(), QStringLiteral("2"));
    EXPECT_EQ(Control<QLineEdit>("txtAuthorName")->text(), QStringLiteral("Anna Rossi"));
    Next();
    ASSERT_EQ(Shown(), 4);
    EXPECT_EQ(StylePanel::FullPath(Control<QTreeWidget>("tvwSiteStyle")->currentItem()),
              "Arte\\Galleria");
    // The stored style is selected and its preview shown.
    EXPECT_TRUE(Control<QLabel>("imgSiteStyle")->isVisible());
    EXPECT_FALSE(Control<QLabel>("imgSiteStyle")->pixmap().isNull());
    for (int guard = 0; guard < 20 && Wizard().CurrentPanel() != 7; ++guard)
        Next();
    ASSERT_EQ(Shown(), 7);
    EXPECT_EQ(Control<QLineEdit>("txtExportDir")->text(), QStringLiteral("C:\\Sito"));
    fs::remove_all(Host("C:\\Sito"));
    Next();
    ASSERT_EQ(Shown(), 8);
    EXPECT_EQ(FolderContents(Host("C:\\Sito")), first);

    fs::remove_all(Host("C:\\Sito"));
    ASSERT_EQ(RunCli("build " + Quote(PathToUtf8(Host("C:\\Programma\\Progetti\\Prova.tvp"))) +
                     " --program-folder " + Quote(PathToUtf8(Host("C:\\Programma")))),
              0);
    EXPECT_EQ(FolderContents(Host("C:\\Sito")), first);
}

TEST_F(ProjectTest, SavingOverASavedProjectAsksFirst) {
    Start();
    WalkNewSiteToFinish(QStringLiteral("Prova"), QStringLiteral("C:\\Sito"));
    const fs::path file = Host("C:\\Programma\\Progetti\\Prova.tvp");
    messages.Expect(kSaved);
    QTest::mouseClick(Control<QToolButton>("cmdSave"), Qt::LeftButton);
    EXPECT_EQ(messages.shown.back().style, vbInformation);
    ASSERT_TRUE(fs::is_regular_file(file));
    WriteFileBytes(file, "vecchio");

    messages.Expect(kSaveQuestion, vbNo);
    QTest::mouseClick(Control<QToolButton>("cmdSave"), Qt::LeftButton);
    EXPECT_EQ(ReadFileBytes(file), "vecchio");
    EXPECT_EQ(messages.shown.back().style, vbYesNo + vbQuestion);

    messages.Expect(kSaveQuestion, vbYes);
    messages.Expect(kSaved);
    QTest::mouseClick(Control<QToolButton>("cmdSave"), Qt::LeftButton);
    EXPECT_NE(ReadFileBytes(file), "vecchio");
    EXPECT_EQ(Shown(), 8);
}

TEST_F(ProjectTest, TryOpensTheIndexPageOrElseTheFolder) {
    Start();
    WalkNewSiteToFinish(QStringLiteral("Prova"), QStringLiteral("C:\\MioLavoro"));
    dialogs.AnswerDocument(true);
    QTest::mouseClick(Control<QToolButton>("cmdTest"), Qt::LeftButton);
    ASSERT_EQ(dialogs.calls.size(), 1u);
    EXPECT_EQ(dialogs.calls[0].target, "C:\\MioLavoro\\index.html");

    // No program for web pages: the message, then the folder.
    dialogs.AnswerDocument(false);
    dialogs.AnswerDocument(true);
    messages.Expect("Impossibile avviare il browser Internet per visualizzare il sito.");
    QTest::mouseClick(Control<QToolButton>("cmdTest"), Qt::LeftButton);
    ASSERT_EQ(dialogs.calls.size(), 3u);
    EXPECT_EQ(dialogs.calls[1].target, "C:\\MioLavoro\\index.html");
    EXPECT_EQ(dialogs.calls[2].target, "C:\\MioLavoro");
    EXPECT_EQ(messages.shown.back().style, vbExclamation);
    EXPECT_FALSE(QApplication::overrideCursor()) << "the hourglass is gone";
}

// With the desktop's own opener: one that finds no program for web pages fails, and "Prova"
// says so and opens the folder of the site instead.
TEST_F(ProjectTest, TryWithNoProgramForWebPagesWarnsAndOpensTheFolder) {
    Start();
    WalkNewSiteToFinish(QStringLiteral("Prova"), QStringLiteral("C:\\MioLavoro"));
    SetDialogs(nullptr);
    const FakeOpener opener(3); // what xdg-open ends with when no program is there
    messages.Expect("Impossibile avviare il browser Internet per visualizzare il sito.");
    QTest::mouseClick(Control<QToolButton>("cmdTest"), Qt::LeftButton);
    EXPECT_FALSE(messages.Pending());
    EXPECT_EQ(opener.Targets(),
              (std::vector<std::string>{PathToUtf8(Host("C:\\MioLavoro\\index.html")),
                                        PathToUtf8(Host("C:\\MioLavoro"))}));
    EXPECT_FALSE(QApplication::overrideCursor()) << "the hourglass is gone";
}

// A project that cannot be read is reported and the wizard stays on the project panel, with
// the site in progress as it was: the project is read into a site of its own first.
TEST_F(ProjectTest, ADamagedProjectIsReportedAndLeavesTheSiteInProgressUntouched) {
    WriteHostFile("C:\\Programma\\Progetti\\Rotto.tvp", std::string("\x05\x00Ann", 5));
    Start();
    WalkNewSiteToStyle(QStringLiteral("Il mio lavoro"), 2);
    const classSite* before = &Window().Site();
    Back();
    Back();
    ASSERT_EQ(Shown(), 2);
    QTest::mouseClick(Control<QRadioButton>("optPrjOpen"), Qt::LeftButton);
    EXPECT_EQ(Control<QComboBox>("cboProject")->currentText(), QStringLiteral("Rotto"));
    messages.ExpectStartingWith("C:\\Programma\\Progetti\\Rotto.tvp\r\rErrore durante la lettura "
                                "del file. Errore ");
    Next();
    EXPECT_EQ(Shown(), 2);
    EXPECT_EQ(messages.shown.back().style, vbExclamation);
    EXPECT_EQ(&Window().Site(), before);
    EXPECT_EQ(Window().Site().Title(), "Il mio lavoro");
    EXPECT_EQ(Window().Site().AuthorName(), "Anna Rossi");
    EXPECT_EQ(Window().Site().TotalPages(), 2);
    // Back to the create option, the work goes on where it was.
    QTest::mouseClick(Control<QRadioButton>("optPrjCreate"), Qt::LeftButton);
    Next();
    ASSERT_EQ(Shown(), 3);
    EXPECT_EQ(Control<QLineEdit>("txtAuthorName")->text(), QStringLiteral("Anna Rossi"));
    EXPECT_EQ(Control<QLineEdit>("txtSiteTotalPages")->text(), QStringLiteral("2"));
}

} // namespace
} // namespace talvena::test
