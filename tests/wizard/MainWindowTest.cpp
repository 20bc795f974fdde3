// The window itself: its look, the start-up with the screen check and the command line, the
// close question, the help and the keys it previews.
#include "WizardFixture.h"

#include "gui/Twips.h"
#include "panels/Panel.h"
#include "util/HostFileSystem.h"
#include "wizard/CommandLine.h"

#include "gui/HelpWindow.h"
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>
#include <QWindow>
#include <gmock/gmock.h>

namespace talvena::test {
namespace {

// The tests below use WizardTest's helpers, such as Start, Find, Next and the scripted message
// boxes in messages, through this empty subclass.
class MainWindowTest : public WizardTest {};

TEST_F(MainWindowTest, OpensOnTheWelcomePanelWithItsCaptionAndButtons) {
    Start();
    EXPECT_EQ(Window().windowTitle(), QStringLiteral("Orvanti Talvena 1.0"));
    EXPECT_EQ(Window().size(), QSize(632, 440));
    EXPECT_EQ(Shown(), 1);
    EXPECT_TRUE(Find<QLabel>(QStringLiteral("picLogo"))->isVisible());
    auto* next = Find<QPushButton>(QStringLiteral("cmdNext"));
    auto* back = Find<QPushButton>(QStringLiteral("cmdBack"));
    EXPECT_EQ(next->text(), QStringLiteral("&Avanti >"));
    EXPECT_TRUE(next->isDefault());
    EXPECT_EQ(back->text(), QStringLiteral("< &Indietro"));
    EXPECT_FALSE(back->isEnabled());
    EXPECT_EQ(Find<QPushButton>(QStringLiteral("cmdHelp"))->text(), QStringLiteral("Ai&uto"));
    EXPECT_EQ(Find<QPushButton>(QStringLiteral("cmdQuit"))->text(), QStringLiteral("&Esci"));
    // The place is given in twips; at 96 DPI a pixel is 15 twips, so the button stands about 463
    // pixels from the left and is about 75 pixels wide.
    EXPECT_EQ(next->geometry(), TwipsRect(6945, 90, 1130, 360));
    // With no command line and no panel passed yet, a site has three pages and exports to
    // C:\MioLavoro.
    EXPECT_EQ(Window().Site().TotalPages(), 3);
    EXPECT_EQ(Window().Site().ExportDir(), "C:\\MioLavoro");
}

} // namespace
} // namespace talvena::test

namespace talvena::test {
namespace {

// Sets an environment variable for the life of a scope.
class ScopedEnv {
public:
    // The old state is read before qputenv overwrites it, so the destructor can give it back.
    ScopedEnv(const char* name, const QByteArray& value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name)) {
        qputenv(name, value);
    }
    ~ScopedEnv() {
        // A variable that was not set before is removed rather than set to an empty value, so
        // qEnvironmentVariableIsSet reads false again afterwards.
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    // Only the pointer is kept, so the name passed in must outlive the object; string literals do.
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

TEST_F(MainWindowTest, RefusesToStartUnlessTheScreenRunsAt96LogicalPixelsPerInch) {
    const std::string refusal =
        "Questo programma non può essere eseguito in modalità \"Caratteri Grandi\": scegliere "
        "\"Caratteri piccoli\" dalle impostazioni dello schermo accessibili dal Pannello di "
        "Controllo di Windows.";
    // 96 is the one value that must load; 120 and 72 stand for a larger and a smaller screen
    // setting.
    for (const char* dpi : {"96", "120", "72"}) {
        // The ScopedEnv lives inside the loop body, so each value is undone before the next one is
        // forced.
        ScopedEnv forced("TALVENA_LOGICAL_DPI", dpi);
        const bool small = std::string(dpi) == "96";
        // The refusal is expected before Load because Load is where it appears.
        if (!small) messages.Expect(refusal);
        // A new window is loaded on each pass, so each value meets a screen check of its own.
        frmMain window;
        EXPECT_EQ(window.Load(), small) << dpi;
        if (!small) {
            // The title and style are read from the last message shown, so at least one must be
            // there.
            ASSERT_FALSE(messages.shown.empty());
            EXPECT_EQ(messages.shown.back().title, "Errore di caricamento");
            EXPECT_EQ(messages.shown.back().style, vbCritical);
        }
    }
}

TEST_F(MainWindowTest, TheStyleTreeComesFromTheCatalogueAndADamagedOneEndsTheProgram) {
    WriteHostFile("C:\\Programma\\ModelStyle.ini",
                  "[ModelStyle]\r\nA;Arte;1\r\nAA;Galleria;2\r\nB;Eventi;1\r\nBA;Nozze;1\r\n"
                  "BAA;Classico;2\r\n");
    Start();
    WalkNewSiteToStyle(QStringLiteral("Prova"), 1);
    QTreeWidget* tree = Find<QTreeWidget>(QStringLiteral("tvwSiteStyle"));
    QStringList paths;
    // Entries come in tree order, each path built from the names of its parents: key AA under A
    // gives Arte\Galleria, and BAA under BA under B gives Eventi\Nozze\Classico.
    for (QTreeWidgetItem* entry : StyleEntries())
        paths << QString::fromStdString(StylePanel::FullPath(entry));
    EXPECT_EQ(paths, (QStringList{QStringLiteral("Arte"), QStringLiteral("Arte\\Galleria"),
                                  QStringLiteral("Eventi"), QStringLiteral("Eventi\\Nozze"),
                                  QStringLiteral("Eventi\\Nozze\\Classico")}));
    // On arrival the first top-level entry is the current one.
    EXPECT_EQ(tree->currentItem(), tree->topLevelItem(0));

    // The same lines under a section other than [ModelStyle] count as a damaged catalogue, and
    // Load reports error 10000 and returns false.
    WriteHostFile("C:\\Programma\\ModelStyle.ini", "[Modelli]\r\nA;Arte;1\r\n");
    messages.Expect("Errore durante la lettura del file C:\\Programma\\ModelStyle.ini\rIl "
                    "programma non può essere avviato, reinstallare Talvena 1.0 .\rErrore 10000 "
                    "(File di configurazione non corretto).");
    // A new window reads the catalogue again, so it meets the damaged file just written.
    frmMain window;
    EXPECT_FALSE(window.Load());
    EXPECT_EQ(messages.shown.back().style, vbCritical);
}

TEST_F(MainWindowTest, HelpOpensAtThePanelsTopicFromTheProgramFolder) {
    Start();
    // Each call presses Help, checks that the page was found, returns the name of the page shown
    // and closes the help, so the next press opens it again.
    auto topic = [&] {
        QTest::mouseClick(Find<QPushButton>(QStringLiteral("cmdHelp")), Qt::LeftButton);
        EXPECT_TRUE(Window().Help().isVisible());
        EXPECT_FALSE(Window().Help().Browser()->toPlainText().contains(
            QStringLiteral("non è stata trovata")));
        const QString page = Window().Help().Browser()->source().fileName();
        Window().Help().close();
        return page;
    };
    EXPECT_EQ(topic(), QStringLiteral("40.html"));
    // The walk stops on the style panel, whose topic is 70.
    WalkNewSiteToStyle(QStringLiteral("Prova"), 3);
    EXPECT_EQ(topic(), QStringLiteral("70.html"));
    // Pages 1 and 2 have structure 1, which has one object, so Next leads from the object to the
    // next page; structure 3 on page 3 has two objects, and one Next reaches the second.
    PassStylePanel();
    PassStructurePanel(QStringLiteral("Uno"), 1);
    Next();
    PassStructurePanel(QStringLiteral("Due"), 1);
    Next();
    PassStructurePanel(QStringLiteral("Tre"), 3);
    Next();
    ASSERT_EQ(Heading(), QStringLiteral("Pagina 3/3: Inserimento oggetto 2"));
    EXPECT_EQ(topic(), QStringLiteral("90.html"));
    Next();
    // The creation panel needs an export folder before Next lets it go on to the finish panel,
    // topic 110.
    Type(QStringLiteral("txtExportDir"), QStringLiteral("C:\\Sito"));
    Next();
    EXPECT_EQ(topic(), QStringLiteral("110.html"));
}

TEST_F(MainWindowTest, ACommandLineNamingNoFileStartsOnTheWelcomePanel) {
    WriteHostFile("C:\\Progetti vecchi\\Mio sito.tvp", "x");
    // Each value starts the window afresh and must not be taken as a project: an empty line, a
    // file that does not exist, and an existing path wrapped in quotes.
    for (const std::string commandLine : {"", "C:\\nessuno.tvp",
                                          // quotes are part of the path
                                          "\"C:\\Progetti vecchi\\Mio sito.tvp\""}) {
        SCOPED_TRACE(commandLine);
        Start(commandLine);
        EXPECT_EQ(Shown(), 1);
        // No message either, so a name that matches no file is passed over without a word.
        EXPECT_TRUE(messages.shown.empty());
    }
}

TEST_F(MainWindowTest, ARelativePathOfThisSystemCountsFromTheFolderTheProgramStartedIn) {
    WriteHostFile("C:\\Progetti vecchi\\Mio sito.tvp", "x");
    // The working folder is saved here and put back at the end, so later tests do not resolve
    // paths from this one's folder.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(driveC.path() / "Progetti vecchi");
    EXPECT_EQ(CommandLineFile("Mio sito.tvp"), "C:\\Progetti vecchi\\Mio sito.tvp");
    EXPECT_EQ(CommandLineFile("./Mio sito.tvp"), "C:\\Progetti vecchi\\Mio sito.tvp");
    // A relative name with no file behind it gives an empty string.
    EXPECT_EQ(CommandLineFile("Altro sito.tvp"), "");
    std::filesystem::current_path(before);
}

TEST_F(MainWindowTest, TheCommandLineIsTheArgumentsJoinedByBlanks) {
    // The first argument, the program's name, is left out, so a lone one gives an empty line.
    EXPECT_EQ(CommandLineText({QStringLiteral("talvena")}), "");
    // The path split at its blank by the shell is joined again with one blank.
    EXPECT_EQ(CommandLineText({QStringLiteral("talvena"), QStringLiteral("C:\\Mio"),
                               QStringLiteral("sito.tvp")}),
              "C:\\Mio sito.tvp");
}

TEST_F(MainWindowTest, TheCloseQuestionAnsweredNoChangesNothingAndYesEndsTheProgram) {
    Start();
    Next();
    Type(QStringLiteral("txtSiteTitle"), QStringLiteral("Prova"));
    const std::string question = "Sei sicuro di voler uscire dal programma?";

    // Each Expect answers one question; both the Quit button and the frame's close box ask it, and
    // both get No here.
    messages.Expect(question, vbNo);
    QTest::mouseClick(Find<QPushButton>(QStringLiteral("cmdQuit")), Qt::LeftButton);
    messages.Expect(question, vbNo);
    Window().windowHandle()->close(); // the close box of the window's frame
    EXPECT_TRUE(Window().isVisible());
    EXPECT_EQ(Shown(), 2);
    EXPECT_EQ(Find<QLineEdit>(QStringLiteral("txtSiteTitle"))->text(), QStringLiteral("Prova"));
    // Exactly two questions were shown, one per attempt to close.
    ASSERT_EQ(messages.shown.size(), 2u);
    // The question carries the Yes and No buttons together with the question icon.
    EXPECT_EQ(messages.shown[0].style, vbYesNo + vbQuestion);

    // Yes hides the window without saving the project typed so far: no Prova.tvp is written.
    messages.Expect(question, vbYes);
    QTest::mouseClick(Find<QPushButton>(QStringLiteral("cmdQuit")), Qt::LeftButton);
    EXPECT_FALSE(Window().isVisible());
    EXPECT_FALSE(ReadHostFile("C:\\Programma\\Progetti\\Prova.tvp").size()) << "nothing saved";
}

} // namespace
} // namespace talvena::test

namespace talvena::test {
namespace {

TEST_F(MainWindowTest, OnTheStylePanelTheWindowKeepsItsKeysAndTheTreeTakesTheRest) {
    Start();
    WalkNewSiteToStyle(QStringLiteral("Prova"), 1);
    QTreeWidget* tree = Find<QTreeWidget>(QStringLiteral("tvwSiteStyle"));
    // The tree is cleared and rebuilt with a known shape: Arte holding Galleria, Eventi holding
    // Matrimonio, Matrimonio holding Classico.
    tree->clear();
    QTreeWidgetItem* arte = AddStyleCategory(QStringLiteral("Arte"));
    QTreeWidgetItem* galleria = AddStyleModel(arte, QStringLiteral("Galleria"));
    QTreeWidgetItem* eventi = AddStyleCategory(QStringLiteral("Eventi"));
    QTreeWidgetItem* nozze = AddStyleModel(eventi, QStringLiteral("Matrimonio"));
    QTreeWidgetItem* classico = AddStyleModel(nozze, QStringLiteral("Classico"));
    tree->setCurrentItem(arte);
    tree->setFocus();
    auto expanded = [&] {
        return std::vector<bool>{arte->isExpanded(), eventi->isExpanded(), nozze->isExpanded()};
    };

    // Ctrl+E opens every folder and Ctrl+R closes every one; with Shift added, the chord changes
    // nothing.
    Key(Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(expanded(), (std::vector<bool>{true, true, true}));
    Key(Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(expanded(), (std::vector<bool>{false, false, false}));
    Key(Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(expanded(), (std::vector<bool>{false, false, false}));
    // Space toggles the selected folder, or the folder of the selected model.
    Key(Qt::Key_Space);
    EXPECT_EQ(expanded(), (std::vector<bool>{true, false, false}));
    tree->setCurrentItem(galleria);
    Key(Qt::Key_Space);
    EXPECT_FALSE(arte->isExpanded());
    // Every folder is opened again, so that Space on Classico can close its folder, Matrimonio.
    Key(Qt::Key_E, Qt::ControlModifier);
    tree->setCurrentItem(classico);
    Key(Qt::Key_Space);
    EXPECT_FALSE(nozze->isExpanded());
    // Other chords with Ctrl stay with the window; the keys of a tree reach the tree.
    Key(Qt::Key_Home, Qt::ControlModifier);
    // Classico stays current even while its folder is closed, since Ctrl+Home never reaches the
    // tree.
    EXPECT_EQ(tree->currentItem(), classico);
    Key(Qt::Key_Home);
    EXPECT_EQ(tree->currentItem(), arte);
    // The last entry shown is the folder Space closed; Right opens it, then enters it.
    Key(Qt::Key_End);
    EXPECT_EQ(tree->currentItem(), nozze);
    Key(Qt::Key_Right);
    EXPECT_TRUE(nozze->isExpanded());
    Key(Qt::Key_Right);
    EXPECT_EQ(tree->currentItem(), classico);
    EXPECT_EQ(Shown(), 4);
    // Enter still presses the default button.
    Key(Qt::Key_Return);
    EXPECT_EQ(Shown(), 5);
    EXPECT_EQ(Window().Site().StylePath(), "Eventi\\Matrimonio\\Classico");
}

TEST_F(MainWindowTest, OnTheStructurePanelTheArrowsScrollTheThumbnails) {
    Start();
    WalkNewSiteToStyle(QStringLiteral("Prova"), 1);
    PassStylePanel();
    ASSERT_EQ(Shown(), 5);
    auto* bar = Find<QScrollBar>(QStringLiteral("vsbPageStyle"));
    // The bar runs from 1 to 2 here: Up at 1 and Down at 2 leave it where it is.
    EXPECT_EQ(bar->value(), 1);
    Key(Qt::Key_Up);
    EXPECT_EQ(bar->value(), 1);
    Key(Qt::Key_Down);
    EXPECT_EQ(bar->value(), 2);
    Key(Qt::Key_Down);
    EXPECT_EQ(bar->value(), 2);
    Key(Qt::Key_Up);
    EXPECT_EQ(bar->value(), 1);
    // A page of structure 12 shows the second position.
    ClickThumbnail(12);
    Type(QStringLiteral("txtPageTitle"), QStringLiteral("Casa"));
    Next();
    Back();
    EXPECT_EQ(PanelNo<StructurePanel>(5).SelectedStructure(), 12);
    EXPECT_EQ(bar->value(), 2);
}

TEST_F(MainWindowTest, TheAcceleratorsAndEnterWorkWhereverTheFocusIs) {
    Start();
    Accelerator('A');
    ASSERT_EQ(Shown(), 2);
    // Enter in a text box presses Next.
    auto* title = Find<QLineEdit>(QStringLiteral("txtSiteTitle"));
    title->setFocus();
    TypeKeys(title, QStringLiteral("Prova"));
    Key(Qt::Key_Return);
    ASSERT_EQ(Shown(), 3);
    Accelerator('I');
    ASSERT_EQ(Shown(), 2);
    // From panel 2 two presses of Alt+A reach the style panel, and the helpers lead on to the
    // editor of page 1.
    Accelerator('A');
    Accelerator('A');
    PassStylePanel();
    PassStructurePanel(QStringLiteral("Casa"), 1);
    ASSERT_EQ(Shown(), 6);
    // In the editor Enter makes a new paragraph, and Alt+A still moves on.
    auto* editor = Find<QTextEdit>(QStringLiteral("rchText"));
    ASSERT_EQ(QApplication::focusWidget(), editor);
    TypeKeys(editor, QStringLiteral("Riga"));
    Key(Qt::Key_Return);
    TypeKeys(editor, QStringLiteral("altra"));
    EXPECT_EQ(Shown(), 6);
    // Return inside the editor splits the paragraph, and the text is stored with a CRLF between
    // the lines.
    EXPECT_EQ(EditorControl().Text(), "Riga\r\naltra");
    // Tab leaves the editor, Shift+Tab comes back.
    Key(Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), editor);
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), editor);
    EXPECT_EQ(EditorControl().Text(), "Riga\r\naltra");
    Accelerator('A');
    EXPECT_EQ(Shown(), 5); // page 2 of the three of a new site
    // Back from page 2's structure panel returns to page 1's object, with its text as stored.
    Accelerator('I');
    EXPECT_EQ(Shown(), 6);
    EXPECT_EQ(EditorControl().Text(), "Riga\r\naltra");
    // Alt+U opens the help at the panel's topic, F1 too; Alt+E asks before ending.
    Accelerator('U');
    EXPECT_TRUE(Window().Help().isVisible());
    Window().Help().close();
    Key(Qt::Key_F1);
    EXPECT_TRUE(Window().Help().isVisible());
    Window().Help().close();
    messages.Expect("Sei sicuro di voler uscire dal programma?", vbNo);
    Accelerator('E');
    EXPECT_TRUE(Window().isVisible());
}

} // namespace
} // namespace talvena::test
