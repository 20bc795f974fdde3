// A whole site made with the wizard, saved, reopened from the project panel and walked again
// without changes: each generation, and talvena-cli's of the saved project, give the same site.
#include "WizardFixture.h"

#include "model/Page.h"
#include "richtext/RichTextControl.h"
#include "util/AppPath.h"
#include "util/HostFileSystem.h"

#include <QComboBox>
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

std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

class ProjectTest : public WizardTest {
protected:
    const std::string kSaveQuestion =
        "Il nome del progetto che si vuole salvare già esiste. Vuoi sovrascriverlo?";

    // Selects the text of the editor from `from` for `length` characters and applies a format
    // through the editor's control, as the toolbar does.
    RichTextControl& Editor() { return Panels().object->RichText(); }

    int RunCli(const std::string& args) {
        const std::string command = "TALVENA_DRIVES=" + Quote("C=" + driveC.path().string()) + " " +
                                    Quote(TALVENA_CLI) + " " + args + " >/dev/null 2>&1";
        const int raw = std::system(command.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
};

TEST_F(ProjectTest, AReopenedProjectWalkedUnchangedGeneratesTheSameSiteAsTheCommandLineTool) {
    WriteHostFile("C:\\Foto\\citta.jpg",
                  ReadFileBytes(fs::path(TALVENA_SOURCE_DIR) / "tools/preview-sample/citta.jpg"));
    Start();
    WalkNewSiteToStyle(QStringLiteral("Prova"), 2);
    PassStylePanel();
    PassStructurePanel(QStringLiteral("Casa"), 3);
    ASSERT_EQ(Shown(), 6);
    Panels().object->txtObjImage->setText(QStringLiteral("C:\\Foto\\citta.jpg"));
    Next();
    ASSERT_EQ(Shown(), 6);
    TypeKeys(Panels().object->rchText, QStringLiteral("Benvenuti a casa mia"));
    Key(Qt::Key_Return);
    TypeKeys(Panels().object->rchText, QStringLiteral("Una riga in corsivo"));
    Editor().SetSelStart(0);
    Editor().SetSelLength(9);
    Editor().SetSelBold(true);
    Editor().SetSelFontSize(18);
    Editor().SetSelColor(0x0000C0);
    Editor().SetSelAlignment(rtfCenter);
    Editor().SetSelStart(22);
    Editor().SetSelLength(19);
    Editor().SetSelItalic(true);
    Next();
    PassStructurePanel(QStringLiteral("Contatti"), 1);
    TypeKeys(Panels().object->rchText, QStringLiteral("Scrivimi!"));
    Next();
    ASSERT_EQ(Shown(), 7);
    Type(QStringLiteral("txtExportDir"), QStringLiteral("C:\\Sito"));
    Next();
    ASSERT_EQ(Shown(), 8);
    const auto first = FolderContents(Host("C:\\Sito"));
    ASSERT_TRUE(first.count("index.html"));
    ASSERT_TRUE(first.count("page001.htm"));
    EXPECT_NE(first.at("page001.htm").find("<B>"), std::string::npos);

    QTest::mouseClick(Panels().finish->cmdSave, Qt::LeftButton);
    ASSERT_TRUE(fs::is_regular_file(Host("C:\\Programma\\Progetti\\Prova.tvp")));

    // Reopened from the project panel and walked to the end without a change.
    Back();
    Next();
    ASSERT_EQ(Shown(), 2);
    QTest::mouseClick(Panels().project->optPrjOpen, Qt::LeftButton);
    EXPECT_EQ(Panels().project->cboProject->currentText(), QStringLiteral("Prova"));
    classSite* before = &Window().Site();
    Next();
    ASSERT_EQ(Shown(), 3);
    EXPECT_NE(&Window().Site(), before) << "opening a project replaces the site";
    EXPECT_EQ(Panels().settings->txtSiteTotalPages->text(), QStringLiteral("2"));
    EXPECT_EQ(Panels().settings->txtAuthorName->text(), QStringLiteral("Anna Rossi"));
    Next();
    ASSERT_EQ(Shown(), 4);
    EXPECT_EQ(StylePanel::FullPath(Panels().style->tvwSiteStyle->currentItem()), "Arte\\Galleria");
    for (int guard = 0; guard < 20 && Wizard().CurrentPanel() != 7; ++guard)
        Next();
    ASSERT_EQ(Shown(), 7);
    EXPECT_EQ(Panels().creation->txtExportDir->text(), QStringLiteral("C:\\Sito"));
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
    WalkNewSiteToStyle(QStringLiteral("Prova"), 1);
    PassStylePanel();
    WalkToCreation();
    Type(QStringLiteral("txtExportDir"), QStringLiteral("C:\\Sito"));
    Next();
    ASSERT_EQ(Shown(), 8);
    const fs::path file = Host("C:\\Programma\\Progetti\\Prova.tvp");
    QTest::mouseClick(Panels().finish->cmdSave, Qt::LeftButton);
    ASSERT_TRUE(fs::is_regular_file(file));
    WriteFileBytes(file, "vecchio");

    messages.Expect(kSaveQuestion, vbNo);
    QTest::mouseClick(Panels().finish->cmdSave, Qt::LeftButton);
    EXPECT_EQ(ReadFileBytes(file), "vecchio");
    EXPECT_EQ(messages.shown.back().style, vbYesNo + vbQuestion);

    messages.Expect(kSaveQuestion, vbYes);
    QTest::mouseClick(Panels().finish->cmdSave, Qt::LeftButton);
    EXPECT_NE(ReadFileBytes(file), "vecchio");
    EXPECT_EQ(Shown(), 8);
}

TEST_F(ProjectTest, TryOpensTheIndexPageOrElseTheFolder) {
    Start();
    WalkNewSiteToStyle(QStringLiteral("Prova"), 1);
    PassStylePanel();
    WalkToCreation();
    Type(QStringLiteral("txtExportDir"), QStringLiteral("C:\\MioLavoro"));
    Next();
    ASSERT_EQ(Shown(), 8);
    dialogs.AnswerDocument(true);
    QTest::mouseClick(Panels().finish->cmdTest, Qt::LeftButton);
    ASSERT_EQ(dialogs.calls.size(), 1u);
    EXPECT_EQ(dialogs.calls[0].target, "C:\\MioLavoro\\index.html");

    // No program for web pages: the message, then the folder.
    dialogs.AnswerDocument(false);
    dialogs.AnswerDocument(true);
    messages.Expect("Impossibile avviare il browser Internet per visualizzare il sito.");
    QTest::mouseClick(Panels().finish->cmdTest, Qt::LeftButton);
    ASSERT_EQ(dialogs.calls.size(), 3u);
    EXPECT_EQ(dialogs.calls[1].target, "C:\\MioLavoro\\index.html");
    EXPECT_EQ(dialogs.calls[2].target, "C:\\MioLavoro");
    EXPECT_EQ(messages.shown.back().style, vbExclamation);
    EXPECT_FALSE(QApplication::overrideCursor()) << "the hourglass is gone";
}

TEST_F(ProjectTest, ADamagedProjectIsReportedAndTheWizardStaysOnTheProjectPanel) {
    WriteHostFile("C:\\Programma\\Progetti\\Rotto.tvp", std::string("\x05\x00Ann", 5));
    Start();
    Next();
    QTest::mouseClick(Panels().project->optPrjOpen, Qt::LeftButton);
    EXPECT_EQ(Panels().project->cboProject->currentText(), QStringLiteral("Rotto"));
    messages.ExpectStartingWith("C:\\Programma\\Progetti\\Rotto.tvp\r\rErrore durante la lettura "
                                "del file. Errore ");
    Next();
    EXPECT_EQ(Shown(), 2);
    EXPECT_EQ(messages.shown.back().style, vbExclamation);
}

} // namespace
} // namespace talvena::test
