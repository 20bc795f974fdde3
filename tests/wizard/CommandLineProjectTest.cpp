// A project named on the wizard's command line, as the file manager names the file a person
// double-clicks: opened on the project panel, copied into the projects folder when it lies
// elsewhere, and refused with a message, with nothing written, when it is no project.
#include "WizardFixture.h"

#include "model/Page.h"
#include "model/ProjectFile.h"
#include "support/FaultInjector.h"
#include "util/HostFileSystem.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace talvena::test {
namespace {

const std::string kProjects = "C:\\Programma\\Progetti";
const std::string kReplaceQuestion = "Tra i progetti salvati ce n'è già uno di nome \"Mio sito\". "
                                     "Vuoi sostituirlo con quello che stai aprendo?";

// The bytes of a project file of one page with the title and author given.
std::string ProjectBytes(const std::string& title, const std::string& author) {
    classSite site;
    site.SetTitle(title);
    site.SetAuthorName(author);
    site.SetTotalPages(1);
    auto page = std::make_unique<classPage>();
    page->SetTitle("Benvenuti");
    page->SetStyle(4);
    site.Page.Add(std::move(page));
    ProjectWriter f;
    if (!WriteProject(site, f)) throw std::logic_error("project not written");
    return f.Bytes();
}

class CommandLineProjectTest : public WizardTest {
protected:
    // The names of the files in the projects folder.
    std::vector<std::string> Projects() const {
        std::vector<std::string> names;
        if (fs::is_directory(Host(kProjects)))
            for (const auto& entry : fs::directory_iterator(Host(kProjects)))
                names.push_back(PathToUtf8(entry.path().filename()));
        std::sort(names.begin(), names.end());
        return names;
    }
    // On the project panel with the open option and `name` chosen, the site read.
    void ExpectChosen(const QString& name, const std::string& author) {
        EXPECT_EQ(Shown(), 2);
        EXPECT_EQ(Wizard().PanelHistory(), "1");
        EXPECT_TRUE(Control<QRadioButton>("optPrjOpen")->isChecked());
        EXPECT_TRUE(Control<QComboBox>("cboProject")->isEnabled());
        EXPECT_EQ(Control<QComboBox>("cboProject")->currentText(), name);
        EXPECT_EQ(Window().Site().AuthorName(), author);
        EXPECT_FALSE(Window().Site().HasUnsavedChanges());
    }
};

TEST_F(CommandLineProjectTest, AProjectOutsideTheFolderIsCopiedThereUnderItsTitleAndChosen) {
    const std::string bytes = ProjectBytes("Mio sito", "Anna");
    WriteHostFile(kProjects + "\\Azzurro.tvp", ProjectBytes("Azzurro", "Bruno"));
    WriteHostFile("C:\\Scaricati\\sito di Anna.tvp", bytes);
    // As a Windows path of the program and as a path of this system.
    for (const std::string& commandLine :
         {std::string("C:\\Scaricati\\sito di Anna.tvp"),
          PathToUtf8(driveC.path() / "Scaricati" / "sito di Anna.tvp")}) {
        SCOPED_TRACE(commandLine);
        Start(commandLine);
        ExpectChosen(QStringLiteral("Mio sito"), "Anna");
        EXPECT_EQ(Window().Site().Title(), "Mio sito");
        EXPECT_EQ(Control<QLineEdit>("txtSiteTitle")->text(), QStringLiteral("Mio sito"));
        // The second time the copy holds the same bytes: no question.
        EXPECT_EQ(ReadHostFile(kProjects + "\\Mio sito.tvp"), bytes);
        EXPECT_EQ(ReadHostFile("C:\\Scaricati\\sito di Anna.tvp"), bytes);
    }
    EXPECT_EQ(Projects(), (std::vector<std::string>{"Azzurro.tvp", "Mio sito.tvp"}));

    // Next goes on with the project as the list's choice does.
    Next();
    EXPECT_EQ(Shown(), 3);
    EXPECT_EQ(Window().Site().Title(), "Mio sito");
    ASSERT_EQ(Window().Site().Page.Count(), 1);
    EXPECT_EQ(Window().Site().Page.Item(1).Style(), 4);
}

TEST_F(CommandLineProjectTest, AProjectOfTheFolderIsChosenAsItIsWithoutACopy) {
    WriteHostFile(kProjects + "\\Azzurro.tvp", ProjectBytes("Azzurro", "Bruno"));
    // A file renamed by hand keeps the title it holds; the list shows its file name.
    WriteHostFile(kProjects + "\\Bianco.tvp", ProjectBytes("Verde", "Carla"));
    const fs::path before = fs::current_path();
    fs::current_path(Host(kProjects));
    Start("Bianco.tvp"); // relative, from the folder the program was started in
    fs::current_path(before);
    ExpectChosen(QStringLiteral("Bianco"), "Carla");
    EXPECT_EQ(Projects(), (std::vector<std::string>{"Azzurro.tvp", "Bianco.tvp"}));
}

TEST_F(CommandLineProjectTest, AFileThatIsNoProjectIsRefusedAndNothingIsWritten) {
    const std::string whole = ProjectBytes("Mio sito", "Anna");
    const struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"text", "qualunque contenuto"},
        {"picture", "\xFF\xD8\xFF\xE0 JFIF"},
        {"cut short", whole.substr(0, whole.size() - 3)},
        {"empty", ""},
        {"zeros: no title", std::string(64, '\0')},
        // Its copy would be written beside the projects folder.
        {"title with a path", ProjectBytes("..\\Fuori", "Anna")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteHostFile("C:\\Scaricati\\progetto.tvp", c.bytes);
        messages.Expect("C:\\Scaricati\\progetto.tvp\r\rQuesto file non è un progetto di "
                        "Talvena, oppure è danneggiato: non può essere aperto.");
        Start("C:\\Scaricati\\progetto.tvp");
        messages.VerifyAllShown();
        EXPECT_EQ(messages.shown.back().style, vbExclamation);
        EXPECT_EQ(Shown(), 1);
        EXPECT_EQ(Window().Site().Title(), "");
        EXPECT_TRUE(Projects().empty());
        EXPECT_FALSE(fs::exists(Host("C:\\Programma\\Fuori.tvp")));
    }
    // A pipe is no file to read: the wizard starts as without one, and does not wait on it.
    fs::create_directories(Host("C:\\Scaricati"));
    ASSERT_EQ(mkfifo((Host("C:\\Scaricati") / "tubo.tvp").c_str(), 0600), 0);
    Start("C:\\Scaricati\\tubo.tvp");
    EXPECT_EQ(Shown(), 1);
    EXPECT_TRUE(Projects().empty());
}

TEST_F(CommandLineProjectTest, AnotherProjectOfTheSameNameIsReplacedOnlyAfterYes) {
    const std::string kept = ProjectBytes("Mio sito", "Anna");
    const std::string opened = ProjectBytes("Mio sito", "Dario");
    WriteHostFile(kProjects + "\\Mio sito.tvp", kept);
    WriteHostFile("C:\\Scaricati\\Mio sito.tvp", opened);

    messages.Expect(kReplaceQuestion, vbNo);
    Start("C:\\Scaricati\\Mio sito.tvp");
    messages.VerifyAllShown();
    EXPECT_EQ(messages.shown.back().style, vbYesNo + vbQuestion + vbDefaultButton2);
    EXPECT_EQ(Shown(), 1);
    EXPECT_EQ(Window().Site().Title(), "");
    EXPECT_EQ(ReadHostFile(kProjects + "\\Mio sito.tvp"), kept);

    messages.Expect(kReplaceQuestion, vbYes);
    Start("C:\\Scaricati\\Mio sito.tvp");
    messages.VerifyAllShown();
    ExpectChosen(QStringLiteral("Mio sito"), "Dario");
    EXPECT_EQ(ReadHostFile(kProjects + "\\Mio sito.tvp"), opened);
    EXPECT_EQ(Projects(), (std::vector<std::string>{"Mio sito.tvp"}));

    // A copy that fails leaves the saved project whole, and the wizard on the welcome panel.
    WriteHostFile(kProjects + "\\Mio sito.tvp", kept);
    FaultInjector full([](DiskOperation operation, std::string_view) {
        return operation == DiskOperation::Write ? FileError::FromCode(ErrDiskFull) : FileError{};
    });
    messages.Expect(kReplaceQuestion, vbYes);
    messages.ExpectStartingWith(kProjects + "\\Mio sito.tvp\r\rErrore durante la scrittura del "
                                            "file. Errore ");
    Start("C:\\Scaricati\\Mio sito.tvp");
    messages.VerifyAllShown();
    EXPECT_EQ(Shown(), 1);
    EXPECT_EQ(ReadHostFile(kProjects + "\\Mio sito.tvp"), kept);
    EXPECT_EQ(Projects(), (std::vector<std::string>{"Mio sito.tvp"}));
}

TEST_F(CommandLineProjectTest, TheRealQuestionKeepsTheSavedProjectOnEnterAndLeavesEnterOnNext) {
    const std::string kept = ProjectBytes("Mio sito", "Anna");
    WriteHostFile(kProjects + "\\Mio sito.tvp", kept);
    WriteHostFile("C:\\Scaricati\\Mio sito.tvp", ProjectBytes("Mio sito", "Dario"));
    UseRealMessageBoxes();
    boxes.ExpectKey(kReplaceQuestion); // Enter: the default answer
    Start("C:\\Scaricati\\Mio sito.tvp");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.Pending(); })) << "no question";
    boxes.VerifyAllAnswered();
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(boxes.seen[0].icon, QMessageBox::Question);
    EXPECT_EQ(boxes.seen[0].defaultButton, QStringLiteral("no"));
    EXPECT_EQ(Shown(), 1);
    EXPECT_EQ(ReadHostFile(kProjects + "\\Mio sito.tvp"), kept);
    // The welcome panel as at any start: Enter goes on.
    auto* next = Control<QPushButton>("cmdNext");
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == next; }));
    Key(Qt::Key_Return);
    EXPECT_EQ(Shown(), 2);
}

} // namespace
} // namespace talvena::test
