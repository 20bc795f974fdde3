// The shell dialogs on Qt, driven for real: each test answers the dialog that opens as a person
// would, and the modal watch closes any dialog left open after a failed check.
#include "gui/QtShellDialogs.h"
#include "support/FakeOpener.h"
#include "support/TestSupport.h"
#include "util/HostFileSystem.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace talvena::test {
namespace {

// Each test schedules its answer with AnswerNext before calling the dialog method, because the
// dialog's modal loop blocks until the queued answer runs.
class ShellDialogsTest : public HostTest {
protected:
    // Runs `answer` on the modal dialog of type T once it is up.
    template <typename T> void AnswerNext(std::function<void(T*)> answer) {
        // A zero-delay timer fires inside the modal loop the dialog starts, when it is the active
        // modal widget.
        QTimer::singleShot(0, [answer] {
            auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
            // A failing ASSERT here leaves only the lambda, not the test.
            ASSERT_NE(dialog, nullptr) << "no dialog of the expected kind";
            answer(dialog);
        });
    }
    QString HostOf(const std::string& model) {
        // Host maps a model path such as C:\Musica to its place on the host file system, and its
        // UTF-8 form becomes the QString the Qt dialog takes.
        return QString::fromStdString(PathToUtf8(Host(model)));
    }

    QtShellDialogs dialogs;
};

TEST_F(ShellDialogsTest, FileDialogGivesTheChosenFileAsAModelPath) {
    WriteHostFile("C:\\Musica\\tema.mid", "MThd");
    QString title, directory;
    QStringList filters;
    AnswerNext<QFileDialog>([&](QFileDialog* d) {
        title = d->windowTitle();
        directory = d->directory().absolutePath();
        filters = d->nameFilters();
        d->selectFile(HostOf("C:\\Musica\\tema.mid"));
        // Called through QDialog, the virtual accept still runs the file dialog's own version,
        // which takes the selected file.
        static_cast<QDialog*>(d)->accept();
    });
    // Filters come as description and pattern pairs with ';' between patterns, and the dialog
    // shows them with spaces, as checked below.
    const std::string chosen = dialogs.FileDialog(
        nullptr, FileDialogOpen, "Scegli il suono da inserire come sottofondo", "",
        {{"Sequencer MIDI (*.mid;*.rmi)", "*.mid;*.rmi"}}, "C:\\Musica", "mid");
    // The chosen host file comes back as its model path.
    EXPECT_EQ(chosen, "C:\\Musica\\tema.mid");
    EXPECT_EQ(title, QStringLiteral("Scegli il suono da inserire come sottofondo"));
    EXPECT_EQ(directory, HostOf("C:\\Musica"));
    EXPECT_EQ(filters, QStringList{QStringLiteral("Sequencer MIDI (*.mid *.rmi)")});

    // A cancelled dialog gives an empty path.
    AnswerNext<QFileDialog>([](QFileDialog* d) { d->reject(); });
    EXPECT_EQ(dialogs.FileDialog(nullptr, FileDialogOpen, "Scegli", "", {}, "C:\\", "jpg"), "");
}

TEST_F(ShellDialogsTest, TheOpenModeTakesOnlyAnExistingFileAndTheSaveModeAsksFirst) {
    QFileDialog::FileMode mode{};
    QFileDialog::AcceptMode accept{};
    AnswerNext<QFileDialog>([&](QFileDialog* d) {
        mode = d->fileMode();
        accept = d->acceptMode();
        d->reject();
    });
    dialogs.FileDialog(nullptr, FileDialogOpen, "Apri", "", {}, "C:\\", "");
    EXPECT_EQ(mode, QFileDialog::ExistingFile);
    EXPECT_EQ(accept, QFileDialog::AcceptOpen);

    bool confirms = false;
    QString suffix;
    AnswerNext<QFileDialog>([&](QFileDialog* d) {
        mode = d->fileMode();
        accept = d->acceptMode();
        confirms = !d->testOption(QFileDialog::DontConfirmOverwrite);
        suffix = d->defaultSuffix();
        d->reject();
    });
    // Mode 0 gives a save dialog.
    dialogs.FileDialog(nullptr, 0, "Salva", "sito.tvp", {}, "C:\\", "tvp");
    EXPECT_EQ(mode, QFileDialog::AnyFile);
    EXPECT_EQ(accept, QFileDialog::AcceptSave);
    EXPECT_TRUE(confirms);
    // The default suffix is the method's last argument.
    EXPECT_EQ(suffix, QStringLiteral("tvp"));
}

TEST_F(ShellDialogsTest, NameFiltersListEachDescriptionWithItsPatterns) {
    // A description already ending in its patterns is kept as it is; any other gets its patterns
    // appended with spaces in place of ';', so "GIF" with "*.gif" becomes "GIF (*.gif)".
    EXPECT_EQ(QtShellDialogs::NameFilters({{"Tutti i file", "*.jpg;*.gif"},
                                           {"File di interscambio JPEG (*.jpg)", "*.jpg"},
                                           {"GIF", "*.gif"}}),
              (QStringList{QStringLiteral("Tutti i file (*.jpg *.gif)"),
                           QStringLiteral("File di interscambio JPEG (*.jpg)"),
                           QStringLiteral("GIF (*.gif)")}));
}

TEST_F(ShellDialogsTest, BrowseFolderGivesTheChosenFolder) {
    // Created on the host so the dialog has a real folder to select.
    std::filesystem::create_directories(Host("D:\\Siti\\Prova"));
    AnswerNext<QFileDialog>([&](QFileDialog* d) {
        EXPECT_EQ(d->fileMode(), QFileDialog::Directory);
        EXPECT_EQ(d->windowTitle(),
                  QStringLiteral("Seleziona la cartella dove vuoi che vengano registrati i file:"));
        d->selectFile(HostOf("D:\\Siti\\Prova"));
        static_cast<QDialog*>(d)->accept();
    });
    // The leading \r of the prompt is dropped from the title, as the check inside the answer
    // shows.
    EXPECT_EQ(dialogs.BrowseFolder(
                  nullptr, "\rSeleziona la cartella dove vuoi che vengano registrati i file:"),
              "D:\\Siti\\Prova");
    AnswerNext<QFileDialog>([](QFileDialog* d) { d->reject(); });
    EXPECT_EQ(dialogs.BrowseFolder(nullptr, "Scegli"), "");
}

TEST_F(ShellDialogsTest, PickColorStartsFromTheColourAndKeepsItWhenCancelled) {
    // Colours keep red in the lowest byte, so 0x0000FF opens the dialog at QColor(255, 0, 0), and
    // the chosen (0, 128, 255) comes back as 0xFF8000: blue 0xFF on top, green 0x80, red 0x00 at
    // the bottom.
    std::int32_t color = 0x0000FF; // red in the lowest byte
    QColor initial;
    AnswerNext<QColorDialog>([&](QColorDialog* d) {
        initial = d->currentColor();
        d->setCurrentColor(QColor(0, 128, 255));
        static_cast<QDialog*>(d)->accept();
    });
    EXPECT_TRUE(dialogs.PickColor(nullptr, color));
    EXPECT_EQ(initial, QColor(255, 0, 0));
    EXPECT_EQ(color, 0xFF8000);

    AnswerNext<QColorDialog>([](QColorDialog* d) { d->reject(); });
    // Cancelling returns false and leaves the colour as it was.
    EXPECT_FALSE(dialogs.PickColor(nullptr, color));
    EXPECT_EQ(color, 0xFF8000);
}

TEST_F(ShellDialogsTest, OpeningADocumentThatIsNotThereFails) {
    // Neither path leads to a host file, so both report failure.
    EXPECT_FALSE(dialogs.OpenDocument(nullptr, "C:\\Sito\\index.html"));
    EXPECT_FALSE(dialogs.OpenDocument(nullptr, "Q:\\Sito\\index.html"));
}

// The desktop's opener is waited for: one that fails (no program for web pages) is a failure
// the caller can tell; one that ends well, or still runs after the wait (it keeps the program
// it started in front), opened the page.
TEST_F(ShellDialogsTest, OpeningTellsWhetherTheDesktopsOpenerCouldOpenIt) {
    WriteHostFile("C:\\Sito\\index.html", "<HTML></HTML>");
    const std::string page = PathToUtf8(Host("C:\\Sito\\index.html"));
    struct Case {
        int status, seconds;
        bool opened;
    } cases[] = {{0, 0, true}, {3, 0, false}, {4, 0, false}, {0, 3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.status) + " after " + std::to_string(c.seconds) + " s");
        FakeOpener opener(c.status, c.seconds);
        EXPECT_EQ(dialogs.OpenDocument(nullptr, "C:\\Sito\\index.html"), c.opened);
        // The opener receives the document's host path, not its model path.
        EXPECT_EQ(opener.Targets(), std::vector<std::string>{page});
    }
    {
        FakeOpener opener(0);
        // An address goes to the opener unchanged.
        EXPECT_TRUE(dialogs.OpenAddress(nullptr, "http://anna.esempio.example/index.html"));
        EXPECT_EQ(opener.Targets(),
                  std::vector<std::string>{"http://anna.esempio.example/index.html"});
    }
    // With no opener available, OpenDocument fails even though the file exists.
    const FakeOpener none = FakeOpener::None();
    EXPECT_FALSE(dialogs.OpenDocument(nullptr, "C:\\Sito\\index.html"));
}

} // namespace
} // namespace talvena::test
