// The navigation engine driven through the real window: Next and Back, the loops over the pages
// and their objects, and what each step stores and shows.
#include "WizardFixture.h"

#include "model/Page.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTreeWidget>

namespace talvena::test {
namespace {

// ExpectAt is added so each step can check the panel, the page and the object in one call.
class NavigationTest : public WizardTest {
protected:
    // Where the wizard stands: panel, page, object.
    void ExpectAt(int panel, int page, int object, const char* heading = nullptr) {
        EXPECT_EQ(Shown(), panel);
        EXPECT_EQ(Wizard().CurrentPage(), page);
        EXPECT_EQ(Wizard().CurrentObject(), object);
        // The heading is checked only when one is given; panels 4 and 7 are checked without one.
        if (heading) {
            EXPECT_EQ(Heading(), QString::fromUtf8(heading));
        }
    }
};

TEST_F(NavigationTest, LoopsOverPagesAndObjectsForwardAndBack) {
    Start();
    WalkNewSiteToStyle(QStringLiteral("Prova"), 2);
    PassStylePanel();
    ExpectAt(5, 1, 1, "Pagina 1/2: Struttura della pagina");
    PassStructurePanel(QStringLiteral("Casa"), 3); // a picture, then a text
    ExpectAt(6, 1, 1, "Pagina 1/2: Inserimento oggetto 1");
    EXPECT_TRUE(Find<QWidget>(QStringLiteral("picObjImage"))->isVisible());
    EXPECT_FALSE(Find<QWidget>(QStringLiteral("picObjText"))->isVisible());
    Next();
    ExpectAt(6, 1, 2, "Pagina 1/2: Inserimento oggetto 2");
    EXPECT_TRUE(Find<QWidget>(QStringLiteral("picObjText"))->isVisible());
    EXPECT_FALSE(Find<QWidget>(QStringLiteral("picObjImage"))->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), Find<QTextEdit>(QStringLiteral("rchText")));
    Next();
    ExpectAt(5, 2, 1, "Pagina 2/2: Struttura della pagina");
    PassStructurePanel(QStringLiteral("Contatti"), 1); // one text
    ExpectAt(6, 2, 1, "Pagina 2/2: Inserimento oggetto 1");
    Next();
    ExpectAt(7, 2, 1);
    // One digit per panel left by Next: 1 to 4, then 5 and 6 for page 1's structure and first
    // object, 6 for its second object, 5 and 6 for page 2; panel 7, where the wizard stands, is
    // not yet in it.
    EXPECT_EQ(Wizard().PanelHistory(), "123456656");
    EXPECT_EQ(Find<QPushButton>(QStringLiteral("cmdNext"))->text(), QStringLiteral("&Avvia"));

    // Back retraces every step, one digit of the history each.
    Back();
    ExpectAt(6, 2, 1, "Pagina 2/2: Inserimento oggetto 1");
    Back();
    ExpectAt(5, 2, 1, "Pagina 2/2: Struttura della pagina");
    EXPECT_EQ(Find<QLineEdit>(QStringLiteral("txtPageTitle"))->text(), QStringLiteral("Contatti"));
    Back();
    ExpectAt(6, 1, 2, "Pagina 1/2: Inserimento oggetto 2");
    Back();
    ExpectAt(6, 1, 1, "Pagina 1/2: Inserimento oggetto 1");
    Back();
    ExpectAt(5, 1, 1, "Pagina 1/2: Struttura della pagina");
    // Going back to the structure panel shows the structure chosen earlier.
    EXPECT_EQ(PanelNo<StructurePanel>(5).SelectedStructure(), 3);
    Back();
    ExpectAt(4, 1, 1);
    EXPECT_EQ(Wizard().PanelHistory(), "123");
    for (int panel : {3, 2, 1}) {
        Back();
        EXPECT_EQ(Shown(), panel);
    }
    // With the history empty there is nothing to go back to, so Back is disabled.
    EXPECT_EQ(Wizard().PanelHistory(), "");
    EXPECT_FALSE(Find<QPushButton>(QStringLiteral("cmdBack"))->isEnabled());

    // Forward again over what was stored: the pages keep their titles and structures.
    Next();
    Next();
    Next();
    Next();
    ExpectAt(5, 1, 1);
    EXPECT_EQ(Find<QLineEdit>(QStringLiteral("txtPageTitle"))->text(), QStringLiteral("Casa"));
    // Three Nexts: page 1's two objects, then page 2's structure.
    Next();
    Next();
    Next();
    ExpectAt(5, 2, 1);
    // Pages and objects count from 1; page 1 keeps the two objects of structure 3.
    EXPECT_EQ(Window().Site().Page.Count(), 2);
    EXPECT_EQ(Window().Site().Page.Item(1).Object.Count(), 2);
}

TEST_F(NavigationTest, APageOfOneObjectGoesFromTheStructureToTheCreation) {
    Start();
    WalkNewSiteToStyle(QStringLiteral("Prova"), 1);
    PassStylePanel();
    PassStructurePanel(QStringLiteral("Unica"), 1);
    ExpectAt(6, 1, 1);
    Next();
    ExpectAt(7, 1, 1);
    // With a single page the creation panel follows the only object at once, so the history ends
    // at 6.
    EXPECT_EQ(Wizard().PanelHistory(), "123456");
    EXPECT_TRUE(Find<QLabel>(QStringLiteral("picLogo"))->isVisible());
}

TEST_F(NavigationTest, BackFromTheLastPanelsStartsANewPassOnTheSameSite) {
    Start();
    WalkNewSiteToStyle(QStringLiteral("Prova"), 2);
    PassStylePanel();
    WalkToCreation();
    Type(QStringLiteral("txtExportDir"), QStringLiteral("C:\\Sito"));
    Next();
    ASSERT_EQ(Shown(), 8);
    auto* back = Find<QPushButton>(QStringLiteral("cmdBack"));
    EXPECT_EQ(back->text(), QStringLiteral("<< &Inizio"));
    // From the last panels Back leads to the start: the history is emptied and page and object go
    // back to 1.
    Back();
    ExpectAt(1, 1, 1);
    EXPECT_EQ(Wizard().PanelHistory(), "");
    EXPECT_TRUE(Find<QLabel>(QStringLiteral("picLogo"))->isVisible());

    // Panel 2 proposes the current title under the create option; the site is the same one.
    Next();
    EXPECT_TRUE(Find<QRadioButton>(QStringLiteral("optPrjCreate"))->isChecked());
    EXPECT_EQ(Find<QLineEdit>(QStringLiteral("txtSiteTitle"))->text(), QStringLiteral("Prova"));
    // Three Nexts lead to page 1's structure panel again.
    Next();
    Next();
    Next();
    ExpectAt(5, 1, 1);
    EXPECT_EQ(Find<QLineEdit>(QStringLiteral("txtPageTitle"))->text(), QStringLiteral("Pagina 1"));
    WalkToCreation();
    Next();
    // From the creation panel two Nexts reach the publishing panel, where Back also leads to the
    // start.
    Next();
    ASSERT_EQ(Shown(), 9);
    EXPECT_EQ(back->text(), QStringLiteral("<< &Inizio"));
    EXPECT_EQ(Find<QPushButton>(QStringLiteral("cmdNext"))->text(), QStringLiteral("&Avvia"));
    Back();
    ExpectAt(1, 1, 1);
    // The whole pass kept the same site, whose title is still the one typed first.
    EXPECT_EQ(Window().Site().Title(), "Prova");
}

TEST_F(NavigationTest, BackFromAnObjectOrAStructureDiscardsWhatWasTyped) {
    Start();
    WalkNewSiteToStyle(QStringLiteral("Prova"), 1);
    PassStylePanel();
    PassStructurePanel(QStringLiteral("Casa"), 1);
    QTest::keyClicks(Find<QTextEdit>(QStringLiteral("rchText")), QStringLiteral("Testo salvato"));
    // Next stores the typed text, so Back finds it in the editor.
    Next();
    ASSERT_EQ(Shown(), 7);
    Back();
    ASSERT_EQ(Shown(), 6);
    EXPECT_EQ(EditorControl().Text(), "Testo salvato");
    Find<QTextEdit>(QStringLiteral("rchText"))->selectAll();
    QTest::keyClicks(Find<QTextEdit>(QStringLiteral("rchText")), QStringLiteral("Testo perso"));
    // Text typed and then left with Back is not stored; the same holds for the page title below.
    Back();
    ASSERT_EQ(Shown(), 5);
    Type(QStringLiteral("txtPageTitle"), QStringLiteral("Titolo perso"));
    Back();
    ASSERT_EQ(Shown(), 4);
    Next();
    // Forward again, the page and the object show what Next stored, not what was typed since.
    EXPECT_EQ(Find<QLineEdit>(QStringLiteral("txtPageTitle"))->text(), QStringLiteral("Casa"));
    Next();
    EXPECT_EQ(EditorControl().Text(), "Testo salvato");
}

TEST_F(NavigationTest, LoweringThePageCountEndsThePassEarlier) {
    Start();
    WalkNewSiteToStyle(QStringLiteral("Prova"), 5);
    PassStylePanel();
    WalkToCreation();
    EXPECT_EQ(Window().Site().Page.Count(), 5);
    Type(QStringLiteral("txtExportDir"), QStringLiteral("C:\\Sito"));
    Next();
    // Back from the finish panel leads to the welcome panel, keeping the five-page site.
    Back(); // to the welcome panel
    Next();
    Next();
    ASSERT_EQ(Shown(), 3);
    EXPECT_EQ(Find<QLineEdit>(QStringLiteral("txtSiteTotalPages"))->text(), QStringLiteral("5"));
    // Three clicks of the down arrow lower the count from 5 to 2.
    for (int i = 0; i < 3; ++i)
        ClickPageArrow(false);
    EXPECT_EQ(Find<QLineEdit>(QStringLiteral("txtSiteTotalPages"))->text(), QStringLiteral("2"));
    Next();
    Next();
    ExpectAt(5, 1, 1, "Pagina 1/2: Struttura della pagina");
    // Each page has one object, so two Nexts lead from page 1's structure to page 2's.
    Next();
    Next();
    ExpectAt(5, 2, 1, "Pagina 2/2: Struttura della pagina");
    Next();
    Next();
    ExpectAt(7, 2, 1);
    // The pass ended after page 2 and the site's count of pages follows the lowered number.
    EXPECT_EQ(Window().Site().TotalPages(), 2);
}

} // namespace
} // namespace talvena::test
