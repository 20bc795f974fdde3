// The style browser of panel 4 on the real window: the tree as the catalogue gives it, the
// preview views of a click, the folder pictures, and what the commit accepts.
#include "WizardFixture.h"

#include "gui/Pictures.h"
#include "gui/Twips.h"

#include <QLabel>
#include <QRadioButton>
#include <QTreeWidget>

namespace talvena::test {
namespace {

class StyleBrowserTest : public WizardTest {
protected:
    // A catalogue of the program folder in place of the shipped one.
    void WriteCatalogue(const std::string& records) {
        WriteHostFile("C:\\Programma\\ModelStyle.ini", "[ModelStyle]\r\n" + records);
    }

    QTreeWidgetItem* Entry(const std::string& path) {
        for (QTreeWidgetItem* entry : StyleEntries())
            if (StylePanel::FullPath(entry) == path) return entry;
        ADD_FAILURE() << "no entry " << path;
        return nullptr;
    }

    // The tree, one entry a line: its full path and which picture it shows.
    std::string Tree() {
        const QImage pictures[] = {Picture(QStringLiteral("folder-closed.png")),
                                   Picture(QStringLiteral("folder-open.png")),
                                   Picture(QStringLiteral("model.png"))};
        const char* names[] = {"closed", "open", "model"};
        std::string out;
        for (QTreeWidgetItem* entry : StyleEntries()) {
            const QImage shown = entry->icon(0).pixmap(16, 16).toImage();
            std::string name = "none";
            for (int i = 0; i < 3; ++i)
                if (shown == pictures[i]) name = names[i];
            out += StylePanel::FullPath(entry) + " (" + name + ")\n";
        }
        return out;
    }

    static QImage Picture(const QString& art) { return ArtIcon(art).pixmap(16, 16).toImage(); }

    // Which views of the preview area show: folder, picture, no preview; "" when none.
    std::string View() {
        std::string view;
        if (Control<QLabel>("imgDir")->isVisible() &&
            Control<QLabel>("lblStyleInfo")->isVisible() &&
            Control<QLabel>("lblStyleDir")->isVisible())
            view += "folder ";
        if (Control<QLabel>("imgSiteStyle")->isVisible() &&
            !Control<QLabel>("imgSiteStyle")->pixmap().isNull())
            view += "picture ";
        if (Control<QLabel>("lblNoPreview")->isVisible()) view += "none ";
        // Each view alone: nothing of another one shows with it.
        EXPECT_FALSE(Control<QLabel>("imgDir")->isVisible() &&
                     Control<QLabel>("imgSiteStyle")->isVisible());
        EXPECT_FALSE(Control<QLabel>("lblNoPreview")->isVisible() &&
                     Control<QLabel>("lblStyleInfo")->isVisible());
        return view.empty() ? view : view.substr(0, view.size() - 1);
    }
};

TEST_F(StyleBrowserTest, ACommaInsideACatalogueTextCutsTheTreeAsTheFileIsRead) {
    WriteCatalogue("A;Arte, musica;1\r\nAA;Galleria;2\r\nAB;Foto, ritratti;2\r\nB;Natura;1\r\n"
                   "BA;Mare;2\r\n");
    Start();
    WalkNewSiteToStyle(QStringLiteral("Prova"), 1);
    EXPECT_EQ(Tree(), "Arte (closed)\nArte\\Galleria (model)\nNatura (closed)\n"
                      "Natura\\Mare (model)\n");
    QTreeWidget* tree = Control<QTreeWidget>("tvwSiteStyle");
    EXPECT_EQ(tree->currentItem(), tree->topLevelItem(0));
}

TEST_F(StyleBrowserTest, AClickShowsTheFolderThePreviewOrItsAbsence) {
    // Galleria has the shipped preview; Vuota is a folder record without models, so a model
    // without a preview; Rotta has a preview file that holds no picture.
    WriteCatalogue("A;Arte;1\r\nAA;Galleria;2\r\nAB;Vuota;1\r\nAC;Rotta;2\r\nB;Eventi;1\r\n"
                   "BA;Nozze;1\r\nBAA;Classico;2\r\n");
    WriteHostFile("C:\\Programma\\Modelli\\Arte\\Rotta\\pPreview.bmp", "BM non un'immagine");
    Start();
    WalkNewSiteToStyle(QStringLiteral("Prova"), 1);
    // Before the first click: the folder picture, the hint and the text of the design.
    EXPECT_EQ(View(), "folder");
    EXPECT_EQ(Control<QLabel>("lblStyleDir")->text(), QStringLiteral("Cartella selezionata: ARTE"));

    SelectStyle(Entry("Eventi\\Nozze"));
    EXPECT_EQ(View(), "folder");
    EXPECT_EQ(Control<QLabel>("lblStyleDir")->text(),
              QStringLiteral("Cartella selezionata: EVENTI\\NOZZE"));
    EXPECT_EQ(Control<QLabel>("lblStyleDir")->width(),
              Control<QLabel>("lblStyleDir")->sizeHint().width())
        << "sized to its text";

    SelectStyle(Entry("Arte\\Galleria"));
    EXPECT_EQ(View(), "picture");
    // The preview fills the whole area.
    EXPECT_EQ(Control<QLabel>("imgSiteStyle")->geometry(),
              TwipsRect(0, 0, 5235, 4035)
                  .translated(Control<QFrame>("picStyle")->frameWidth(),
                              Control<QFrame>("picStyle")->frameWidth()));

    SelectStyle(Entry("Arte\\Vuota"));
    EXPECT_EQ(View(), "none");
    EXPECT_EQ(Control<QLabel>("lblNoPreview")->text(),
              QStringLiteral("Anteprima non disponibile per questo modello."));
    EXPECT_TRUE(Control<QLabel>("imgSiteStyle")->isVisible()) << "the empty grey behind the text";

    // A preview that is no picture: the area stays empty grey, without a message.
    SelectStyle(Entry("Arte\\Rotta"));
    EXPECT_EQ(View(), "");
    EXPECT_FALSE(Control<QLabel>("imgDir")->isVisible() ||
                 Control<QLabel>("imgSiteStyle")->isVisible() ||
                 Control<QLabel>("lblStyleInfo")->isVisible() ||
                 Control<QLabel>("lblStyleDir")->isVisible());

    // A category is refused; the folder without models is accepted as a style.
    SelectStyle(Entry("Eventi"));
    messages.Expect("E' necessario scegliere lo stile del proprio sito prima di procedere.");
    Next();
    EXPECT_EQ(Shown(), 4);
    EXPECT_EQ(messages.shown.back().style, vbExclamation);
    EXPECT_TRUE(Control<QTreeWidget>("tvwSiteStyle")->hasFocus());
    SelectStyle(Entry("Arte\\Vuota"));
    Next();
    EXPECT_EQ(Shown(), 5);
    EXPECT_EQ(Window().Site().StylePath(), "Arte\\Vuota");
}

TEST_F(StyleBrowserTest, AnOpenFolderShowsTheOpenPictureAndAModelNeverChanges) {
    WriteCatalogue("A;Arte;1\r\nAA;Galleria;2\r\nB;Eventi;1\r\nBA;Nozze;1\r\nBAA;Classico;2\r\n"
                   "C;Vuota;2\r\n");
    Start();
    WalkNewSiteToStyle(QStringLiteral("Prova"), 1);
    // A one-character key is a folder whatever its kind says.
    EXPECT_EQ(Tree(), "Arte (closed)\nArte\\Galleria (model)\nEventi (closed)\n"
                      "Eventi\\Nozze (closed)\nEventi\\Nozze\\Classico (model)\nVuota (closed)\n");
    // A double click opens a folder, as the hint says.
    QTreeWidget* tree = Control<QTreeWidget>("tvwSiteStyle");
    QTreeWidgetItem* eventi = Entry("Eventi");
    const QPoint at = tree->visualItemRect(eventi).center();
    // The events of a double click: press, release, double click, release.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(tree->viewport(), Qt::LeftButton, {}, at);
    EXPECT_TRUE(eventi->isExpanded());
    // The selected entry shows its picture as it is.
    EXPECT_EQ(eventi->icon(0).pixmap(16, 16, QIcon::Selected).toImage(),
              Picture(QStringLiteral("folder-open.png")));
    Key(Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(Tree(), "Arte (open)\nArte\\Galleria (model)\nEventi (open)\n"
                      "Eventi\\Nozze (open)\nEventi\\Nozze\\Classico (model)\nVuota (closed)\n");
    Key(Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(Tree(), "Arte (closed)\nArte\\Galleria (model)\nEventi (closed)\n"
                      "Eventi\\Nozze (closed)\nEventi\\Nozze\\Classico (model)\nVuota (closed)\n");
}

TEST_F(StyleBrowserTest, AProjectWhoseStyleLeftTheCatalogueKeepsTheTreesSelection) {
    WriteCatalogue("A;Arte;1\r\nAA;Galleria;2\r\nAB;Musica;2\r\n");
    Start();
    WalkNewSiteToStyle(QStringLiteral("Prova"), 1);
    SelectStyle(Entry("Arte\\Galleria"));
    Next();
    WalkToCreation();
    Type(QStringLiteral("txtExportDir"), QStringLiteral("C:\\Sito"));
    Next();
    ASSERT_EQ(Shown(), 8);
    messages.Expect("Il progetto è stato salvato nel file C:\\Programma\\Progetti\\Prova.tvp.");
    QTest::mouseClick(Control<QToolButton>("cmdSave"), Qt::LeftButton);

    // The next run: the model is gone from the catalogue.
    WriteCatalogue("A;Arte;1\r\nAB;Musica;2\r\n");
    Start();
    Next();
    QTest::mouseClick(Control<QRadioButton>("optPrjOpen"), Qt::LeftButton);
    Next();
    ASSERT_EQ(Shown(), 3);
    Next();
    ASSERT_EQ(Shown(), 4);
    QTreeWidget* tree = Control<QTreeWidget>("tvwSiteStyle");
    EXPECT_EQ(tree->currentItem(), Entry("Arte")) << "the first entry stays selected";
    EXPECT_EQ(View(), "folder") << "no preview changes";
    messages.Expect("E' necessario scegliere lo stile del proprio sito prima di procedere.");
    Next();
    EXPECT_EQ(Shown(), 4);
    SelectStyle(Entry("Arte\\Musica"));
    Next();
    EXPECT_EQ(Shown(), 5);
    EXPECT_EQ(Window().Site().StylePath(), "Arte\\Musica");
}

} // namespace
} // namespace talvena::test
