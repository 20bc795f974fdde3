// The structure chooser of panel 5 on the real window: the fifteen thumbnails in their grid,
// the frame, the scrolling, and the start-up that ends on a thumbnail it cannot show.
#include "WizardFixture.h"

#include "gui/ShapeFrame.h"
#include "gui/Twips.h"

#include <QLabel>
#include <QScrollBar>

namespace talvena::test {
namespace {

class StructureChooserTest : public WizardTest {
protected:
    // Where a control lies inside the thumbnails' container, in pixels.
    static QPoint InContainer(const QWidget* control) { return control->pos(); }
    QLabel* Thumbnail(int n) { return Find<QLabel>(QStringLiteral("imgPage(%1)").arg(n)); }
};

TEST_F(StructureChooserTest, TheFifteenThumbnailsLieInTheGridStretchedToTheirPlace) {
    Start();
    WalkNewSiteToStyle(QStringLiteral("Prova"), 1);
    PassStylePanel();
    ASSERT_EQ(Shown(), 5);
    const int columns[] = {75, 1740, 3405, 5070, 6735};
    const int rows[] = {120, 1500, 2880};
    for (int n = 1; n <= 15; ++n) {
        QLabel* thumbnail = Thumbnail(n);
        ASSERT_NE(thumbnail, nullptr) << n;
        EXPECT_EQ(thumbnail->objectName(), QStringLiteral("imgPage(%1)").arg(n));
        EXPECT_EQ(thumbnail->geometry(),
                  TwipsRect(columns[(n - 1) % 5], rows[(n - 1) / 5], 1590, 1260))
            << n;
        EXPECT_TRUE(thumbnail->hasScaledContents()) << n;
        EXPECT_FALSE(thumbnail->pixmap().isNull()) << n;
        EXPECT_TRUE(thumbnail->isVisibleTo(Control<QFrame>("picContainer"))) << n;
    }
    EXPECT_FALSE(Control<QLabel>("imgPage(0)")->isVisibleTo(Control<QFrame>("picContainer")));
    // Room for three rows and a half; two scroll positions.
    EXPECT_EQ(Control<QFrame>("picContainer")->height(), TwipsToPixels(5490));
    EXPECT_EQ(Control<QScrollBar>("vsbPageStyle")->minimum(), 1);
    EXPECT_EQ(Control<QScrollBar>("vsbPageStyle")->maximum(), 2);
    EXPECT_EQ(InContainer(Control<ShapeFrame>("shpPage")), TwipsRect(75, 120, 0, 0).topLeft());
    EXPECT_EQ(Control<ShapeFrame>("shpPage")->size(), TwipsRect(0, 0, 1590, 1260).size());
    EXPECT_EQ(Control<ShapeFrame>("shpPage")->BorderColor(), QColor(Qt::red));
    EXPECT_EQ(Control<ShapeFrame>("shpPage")->BorderWidth(), 4);
}

TEST_F(StructureChooserTest, ThumbnailTwelveClickedAtTheSecondPositionKeepsThePosition) {
    Start();
    WalkNewSiteToStyle(QStringLiteral("Prova"), 1);
    PassStylePanel();
    ASSERT_EQ(Shown(), 5);
    const int top = Control<QFrame>("picContainer")->y();
    Key(Qt::Key_Down);
    ASSERT_EQ(Control<QScrollBar>("vsbPageStyle")->value(), 2);
    // The second position lifts the container by a row and 150 twips.
    EXPECT_EQ(Control<QFrame>("picContainer")->y(), top - TwipsToPixels(1410));
    ClickThumbnail(12);
    EXPECT_EQ(PanelNo<StructurePanel>(5).SelectedStructure(), 12);
    EXPECT_EQ(InContainer(Control<ShapeFrame>("shpPage")), TwipsRect(1740, 2880, 0, 0).topLeft());
    EXPECT_EQ(Control<QScrollBar>("vsbPageStyle")->value(), 2);
    // Back at the first position the frame scrolls out of view with its thumbnail.
    Key(Qt::Key_Up);
    EXPECT_EQ(Control<QFrame>("picContainer")->y(), top);
    EXPECT_EQ(PanelNo<StructurePanel>(5).SelectedStructure(), 12);
}

TEST_F(StructureChooserTest, ShowingAPageScrollsToItsStructure) {
    Start();
    WalkNewSiteToStyle(QStringLiteral("Prova"), 1);
    PassStylePanel();
    // Structures 1 to 10 show the first position, 11 to 15 the second.
    for (const int structure : {11, 1, 15, 10, 6}) {
        ASSERT_EQ(Shown(), 5);
        PassStructurePanel(QStringLiteral("Casa"), structure);
        ASSERT_EQ(Shown(), 6);
        Back();
        ASSERT_EQ(Shown(), 5);
        EXPECT_EQ(Control<QScrollBar>("vsbPageStyle")->value(), structure <= 10 ? 1 : 2)
            << structure;
        EXPECT_EQ(PanelNo<StructurePanel>(5).SelectedStructure(), structure);
        EXPECT_EQ(Control<ShapeFrame>("shpPage")->geometry(), Thumbnail(structure)->geometry())
            << structure;
        EXPECT_EQ(Window().Wizard().EditPage().Style(), structure);
    }
}

TEST_F(StructureChooserTest, AThumbnailThatCannotBeShownEndsTheStartUp) {
    struct Case {
        const char* bytes; // nullptr: the file is missing
        const char* error;
    };
    for (const Case& c : {Case{nullptr, "Errore 53 (Impossibile trovare il file)."},
                          Case{"non un'immagine", "Errore 481 (Immagine non valida)."}}) {
        const std::string path = "C:\\Programma\\Strutture\\pPageStyle15.bmp";
        if (c.bytes)
            WriteHostFile(path, c.bytes);
        else
            std::filesystem::remove(Host(path));
        messages.Expect(path + "\rErrore nel caricamento delle strutture delle pagine. " + c.error);
        frmMain window;
        EXPECT_FALSE(window.Load());
        ASSERT_FALSE(messages.shown.empty());
        EXPECT_EQ(messages.shown.back().style, vbExclamation);
    }
}

// The start-up checks the thumbnails' headers; the pictures are read when the structure panel is
// first shown. One that has gone bad meanwhile is told there, and its place stays empty while
// the wizard goes on.
TEST_F(StructureChooserTest, AThumbnailThatWentBadAfterTheStartUpIsToldWhenThePanelFirstShows) {
    const std::string path = "C:\\Programma\\Strutture\\pPageStyle15.bmp";
    Start();
    WriteHostFile(path, "non un'immagine");
    WalkNewSiteToStyle(QStringLiteral("Prova"), 1);
    messages.Expect(path + "\rErrore nel caricamento delle strutture delle pagine. Errore 481 "
                           "(Immagine non valida).");
    PassStylePanel();
    ASSERT_EQ(Shown(), 5);
    EXPECT_FALSE(Thumbnail(14)->pixmap().isNull());
    EXPECT_TRUE(Thumbnail(15)->pixmap().isNull());
    PassStructurePanel(QStringLiteral("Casa"), 2);
    EXPECT_EQ(Shown(), 6);
}

} // namespace
} // namespace talvena::test
