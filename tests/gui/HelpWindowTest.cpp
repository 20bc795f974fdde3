// The help window: the page of a topic from the program folder, links between pages, addresses
// outside the help, and a missing page.
#include "gui/HelpWindow.h"
#include "gui/ShellDialogs.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSupport.h"

#include <QTextBrowser>
#include <QtTest>

namespace talvena::test {
namespace {

// Each test gets a help folder with two pages: 90.html links to 100.html, to a 75.html that is
// never written, and to an outside address, while ScriptedDialogs records what the window asks the
// shell to open.
class HelpWindowTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        // Registered before any page is shown, so an outside link reaches the scripted dialogs.
        SetDialogs(&dialogs);
        WriteHostFile("C:\\Programma\\Guida\\90.html",
                      "<html><body><h1>Il contenuto degli oggetti</h1>"
                      "<a href=\"100.html\">Avanti</a> <a href=\"75.html\">Rotto</a> "
                      "<a href=\"http://www.esempio.it/\">Fuori</a></body></html>");
        WriteHostFile("C:\\Programma\\Guida\\100.html",
                      "<html><body><h1>La creazione del sito</h1></body></html>");
        help.SetHelpFolder("C:\\Programma\\Guida");
    }
    void TearDown() override {
        // Checks the scripted expectations before the dialogs are unregistered and destroyed.
        dialogs.VerifyAllAsked();
        SetDialogs(nullptr);
        HostTest::TearDown();
    }
    // Plain text of the page in the browser, so checks can look for a heading or a notice without
    // markup.
    QString Shown() const { return help.Browser()->toPlainText(); }

    ScriptedDialogs dialogs;
    HelpWindow help;
};

TEST_F(HelpWindowTest, ShowsTheTopicsPageAndFollowsItsLinks) {
    // Topic 90 is looked up as 90.html in the help folder.
    help.ShowTopic(90);
    EXPECT_TRUE(help.isVisible());
    EXPECT_TRUE(Shown().contains(QStringLiteral("Il contenuto degli oggetti")));
    // A relative link resolves against the current page, so it stays inside the help folder.
    help.Browser()->setSource(QUrl(QStringLiteral("100.html")));
    EXPECT_TRUE(Shown().contains(QStringLiteral("La creazione del sito")));
    // Going back returns to the topic page, so the browser keeps its history across pages.
    help.Browser()->backward();
    EXPECT_TRUE(Shown().contains(QStringLiteral("Il contenuto degli oggetti")));

    // An address outside the help opens in the system's browser.
    dialogs.AnswerAddress(true);
    // The outside link goes to the dialogs exactly once, and the help page stays as it was.
    help.Browser()->setSource(QUrl(QStringLiteral("http://www.esempio.it/")));
    ASSERT_EQ(dialogs.calls.size(), 1u);
    EXPECT_EQ(dialogs.calls[0].target, "http://www.esempio.it/");
    EXPECT_TRUE(Shown().contains(QStringLiteral("Il contenuto degli oggetti")));

    // Escape closes the window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&help));
    QTest::keyClick(help.Browser(), Qt::Key_Escape);
    EXPECT_FALSE(help.isVisible());
}

TEST_F(HelpWindowTest, AMissingPageSaysSoInTheWindow) {
    // No 70.html was written, so the window shows a notice naming the file instead of an empty
    // page.
    help.ShowTopic(70);
    EXPECT_TRUE(help.isVisible());
    EXPECT_TRUE(Shown().contains(QStringLiteral("70.html")));
    EXPECT_TRUE(Shown().contains(QStringLiteral("non è stata trovata")));

    help.ShowTopic(90);
    // A broken link inside a page gives the same notice as a missing topic.
    help.Browser()->setSource(QUrl(QStringLiteral("75.html")));
    EXPECT_TRUE(Shown().contains(QStringLiteral("75.html")));
    EXPECT_TRUE(Shown().contains(QStringLiteral("non è stata trovata")));

    // A help folder on no drive at all.
    help.SetHelpFolder("Q:\\Guida");
    help.ShowTopic(40);
    EXPECT_TRUE(Shown().contains(QStringLiteral("40.html")));
}

} // namespace
} // namespace talvena::test
