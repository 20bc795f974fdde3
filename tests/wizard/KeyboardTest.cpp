// The wizard with the keyboard alone: the keys of the style tree and of the structures, each
// giving what a click on the same entry gives, and a whole site made without the mouse.
#include "WizardFixture.h"

#include "gui/PictureOption.h"
#include "gui/ShapeFrame.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <sstream>

namespace talvena::test {
namespace {

// One key of a row of the tables: a key with its modifiers, or letters typed.
struct Stroke {
    int key = 0;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    const char* letters = nullptr;
};

Stroke K(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    return {key, modifiers, nullptr};
}
Stroke Typed(const char* letters) {
    return {0, Qt::NoModifier, letters};
}

class KeyboardTest : public WizardTest {
protected:
    void Press(const std::vector<Stroke>& strokes) {
        for (const Stroke& stroke : strokes) {
            if (stroke.letters) {
                // A tree takes letters typed close together as one name, as a person typing
                // it does; letters typed after a pause start a name anew.
                if (qobject_cast<QTreeWidget*>(QApplication::focusWidget()))
                    QTest::qWait(QApplication::keyboardInputInterval() + 100);
                TypeKeys(QApplication::focusWidget(), QString::fromLatin1(stroke.letters));
            } else
                Key(stroke.key, stroke.modifiers);
        }
    }

    QTreeWidget* Tree() { return Control<QTreeWidget>("tvwSiteStyle"); }

    // What the style panel shows: the entry chosen, the open folders and the preview area.
    std::string StylePanelState() {
        std::ostringstream out;
        out << "entry "
            << (Tree()->currentItem() ? StylePanel::FullPath(Tree()->currentItem()) : "")
            << "; open:";
        for (QTreeWidgetItem* entry : StyleEntries())
            if (entry->childCount() > 0 && entry->isExpanded())
                out << ' ' << StylePanel::FullPath(entry);
        out << "; preview:";
        for (const char* name :
             {"imgDir", "lblStyleInfo", "lblStyleDir", "imgSiteStyle", "lblNoPreview"}) {
            auto* label = Control<QLabel>(name);
            if (!label->isVisible()) continue;
            out << ' ' << name;
            if (!label->text().isEmpty()) out << " \"" << label->text().toStdString() << '"';
            if (!label->accessibleName().isEmpty())
                out << " named \"" << label->accessibleName().toStdString() << '"';
            if (!label->pixmap().isNull()) {
                const QImage picture = label->pixmap().toImage();
                out << " picture "
                    << qHashBits(picture.constBits(), std::size_t(picture.sizeInBytes()));
            }
        }
        return out.str();
    }

    // Panel 5 with its title typed, the focus on the title.
    void ToStructurePanel() {
        WalkNewSiteToStyle(QStringLiteral("Prova"), 1);
        PassStylePanel();
        ASSERT_EQ(Shown(), 5);
        Type(QStringLiteral("txtPageTitle"), QStringLiteral("Casa"));
    }

    std::string FocusName() {
        QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName().toStdString() : "";
    }
};

// Each row: keys pressed from the first entry with every folder closed, the entry they reach and
// the folders left open. The tree then shows what a click on that entry shows.
TEST_F(KeyboardTest, TheStyleTreeTakesTheKeysOfATreeAndPreviewsAsAClickDoes) {
    struct Row {
        std::vector<Stroke> keys;
        const char* entry;
        const char* open; // the folders open afterwards, each after a blank
    };
    const Row rows[] = {
        {{K(Qt::Key_Down)}, "Lavoro", ""},
        {{K(Qt::Key_Down), K(Qt::Key_Down), K(Qt::Key_Up)}, "Lavoro", ""},
        {{K(Qt::Key_End)}, "Natura", ""},
        {{K(Qt::Key_End), K(Qt::Key_Home)}, "Personale", ""},
        {{K(Qt::Key_End), K(Qt::Key_Right)}, "Natura", " Natura"},
        {{K(Qt::Key_End), K(Qt::Key_Right), K(Qt::Key_Right)}, "Natura\\Montagna", " Natura"},
        {{K(Qt::Key_End), K(Qt::Key_Right), K(Qt::Key_Right), K(Qt::Key_Down)},
         "Natura\\Mare",
         " Natura"},
        {{K(Qt::Key_End), K(Qt::Key_Right), K(Qt::Key_End), K(Qt::Key_Left)}, "Natura", " Natura"},
        {{K(Qt::Key_End), K(Qt::Key_Right), K(Qt::Key_Left)}, "Natura", ""},
        {{Typed("a")}, "Arte", ""},
        {{Typed("nat")}, "Natura", ""},
        {{Typed("e"), K(Qt::Key_Right), K(Qt::Key_Right), K(Qt::Key_Right), K(Qt::Key_Right)},
         "Eventi\\Matrimonio\\Classico",
         " Eventi Eventi\\Matrimonio"},
        {{Typed("l"), K(Qt::Key_Right), Typed("neg")}, "Lavoro\\Negozio", " Lavoro"},
        // The keys of the window stay: Ctrl+E and Ctrl+R open and close every folder, Space the
        // chosen one (or the folder of a chosen model); other chords with Ctrl do nothing.
        {{K(Qt::Key_E, Qt::ControlModifier), K(Qt::Key_Down)},
         "Personale\\Diario",
         " Personale Lavoro Eventi Eventi\\Matrimonio Arte Natura"},
        {{K(Qt::Key_E, Qt::ControlModifier), K(Qt::Key_Down), K(Qt::Key_R, Qt::ControlModifier)},
         "Personale\\Diario",
         ""},
        {{K(Qt::Key_Space)}, "Personale", " Personale"},
        {{K(Qt::Key_Space), K(Qt::Key_Down), K(Qt::Key_Space)}, "Personale\\Diario", ""},
        {{K(Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier),
          K(Qt::Key_Down, Qt::ControlModifier)},
         "Personale",
         ""},
    };
    Start();
    WalkNewSiteToStyle(QStringLiteral("Prova"), 1);
    for (const Row& row : rows) {
        const std::string name = std::string(row.entry) + " by keys";
        // From the first entry, every folder closed, the focus on the tree.
        Key(Qt::Key_R, Qt::ControlModifier);
        SelectStyle(StyleEntry("Personale"));
        ASSERT_EQ(FocusName(), "tvwSiteStyle");
        Press(row.keys);
        const std::string byKeys = StylePanelState();
        EXPECT_EQ(StylePanel::FullPath(Tree()->currentItem()), row.entry) << name;
        EXPECT_THAT(byKeys, ::testing::HasSubstr(std::string("; open:") + row.open + ";")) << name;
        // The same entry clicked, from another entry's preview.
        SelectStyle(StyleEntry("Arte\\Galleria"));
        SelectStyle(StyleEntry(row.entry));
        const QStringList open = QString::fromLatin1(row.open).split(QLatin1Char(' '));
        for (QTreeWidgetItem* entry : StyleEntries())
            if (entry->childCount() > 0)
                entry->setExpanded(
                    open.contains(QString::fromStdString(StylePanel::FullPath(entry))));
        EXPECT_EQ(byKeys, StylePanelState()) << name;
    }
    // A model reached by keys is the style the commit takes.
    Key(Qt::Key_R, Qt::ControlModifier);
    SelectStyle(StyleEntry("Personale"));
    Press({Typed("n"), K(Qt::Key_Right), Typed("ma")});
    EXPECT_EQ(Control<QLabel>("imgSiteStyle")->accessibleName(),
              QStringLiteral("Anteprima dello stile Mare"));
    Next();
    ASSERT_EQ(Shown(), 5);
    EXPECT_EQ(Window().Site().StylePath(), "Natura\\Mare");
}

// Each row: keys pressed on the structures, reached with Tab from the page title with the
// first structure chosen; the structure chosen then and the scroll bar's position.
TEST_F(KeyboardTest, LeftAndRightMoveTheStructureChosenUpAndDownScroll) {
    struct Row {
        std::vector<Stroke> keys;
        int chosen;
        int position;
    };
    const auto times = [](int count, int key) {
        return std::vector<Stroke>(std::size_t(count), K(key));
    };
    const auto then = [](std::vector<Stroke> a, const std::vector<Stroke>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const Row rows[] = {
        {{}, 1, 1},
        {times(1, Qt::Key_Right), 2, 1},
        {times(1, Qt::Key_Left), 1, 1},
        {times(9, Qt::Key_Right), 10, 1},
        {times(10, Qt::Key_Right), 11, 2},
        {times(20, Qt::Key_Right), 15, 2},
        {then(times(12, Qt::Key_Right), times(7, Qt::Key_Left)), 6, 2},
        {then(times(12, Qt::Key_Right), times(8, Qt::Key_Left)), 5, 1},
        // Up and Down scroll and leave the choice where it is.
        {times(1, Qt::Key_Down), 1, 2},
        {times(3, Qt::Key_Down), 1, 2},
        {{K(Qt::Key_Down), K(Qt::Key_Up)}, 1, 1},
        {then(times(3, Qt::Key_Right), times(1, Qt::Key_Down)), 4, 2},
        {then(times(13, Qt::Key_Right), times(1, Qt::Key_Up)), 14, 1},
    };
    Start();
    ToStructurePanel();
    auto* frame = Control<ShapeFrame>("shpPage");
    auto* scroll = Control<QScrollBar>("vsbPageStyle");
    for (const Row& row : rows) {
        const std::string name = "keys to " + std::to_string(row.chosen);
        // As the panel shows for a page of the first structure.
        QTest::mouseClick(Control<PictureOption>("imgPage(1)"), Qt::LeftButton);
        Type(QStringLiteral("txtPageTitle"), QStringLiteral("Casa"));
        Key(Qt::Key_Up);
        ASSERT_EQ(scroll->value(), 1);
        auto* chosen = Find<PictureOption>(QStringLiteral("imgPage(%1)").arg(row.chosen));
        const QImage unfocused = chosen->grab().toImage();
        Key(Qt::Key_Tab);
        ASSERT_EQ(FocusName(), "imgPage(1)") << "Tab from the title reaches the choice";
        Press(row.keys);
        EXPECT_NE(chosen->grab().toImage(), unfocused) << name << ": the focus shows";
        EXPECT_EQ(PanelNo<StructurePanel>(5).SelectedStructure(), row.chosen) << name;
        EXPECT_TRUE(chosen->isChecked()) << name;
        EXPECT_EQ(FocusName(), chosen->objectName().toStdString()) << name;
        EXPECT_EQ(frame->geometry(), chosen->geometry()) << name;
        EXPECT_EQ(scroll->value(), row.position) << name;
        // A click on the same structure chooses it in the same place.
        QTest::mouseClick(Control<PictureOption>("imgPage(1)"), Qt::LeftButton);
        ClickThumbnail(row.chosen);
        EXPECT_EQ(PanelNo<StructurePanel>(5).SelectedStructure(), row.chosen) << name;
        EXPECT_EQ(frame->geometry(), chosen->geometry()) << name;
    }
    // The structure chosen by keys is the page's.
    QTest::mouseClick(Control<PictureOption>("imgPage(1)"), Qt::LeftButton);
    Key(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(FocusName(), "txtPageTitle");
    Key(Qt::Key_Tab);
    Press({K(Qt::Key_Right), K(Qt::Key_Right)});
    Next();
    ASSERT_EQ(Shown(), 6);
    EXPECT_EQ(Window().Wizard().EditPage().Style(), 3);
}

// A new site of three pages made without the mouse: Alt and the underlined letter for Next,
// Tab between the fields, the style and a structure other than the first chosen by keys, the
// texts typed. The site holds what was typed, in the style chosen.
TEST_F(KeyboardTest, ASiteIsMadeWithTheKeyboardAlone) {
    Start();
    ASSERT_EQ(Shown(), 1);
    Accelerator('a');
    ASSERT_EQ(Shown(), 2);
    ASSERT_EQ(FocusName(), "optPrjCreate");
    Key(Qt::Key_Tab);
    ASSERT_EQ(FocusName(), "txtSiteTitle");
    Press({Typed("Al mare")});
    Accelerator('a');

    ASSERT_EQ(Shown(), 3);
    ASSERT_EQ(FocusName(), "txtAuthorName");
    Press({Typed("Anna Rossi"), K(Qt::Key_Tab), Typed("anna@esempio.it")});
    ASSERT_EQ(Control<QLineEdit>("txtSiteTotalPages")->text(), QStringLiteral("3"));
    Accelerator('a');

    ASSERT_EQ(Shown(), 4);
    ASSERT_EQ(FocusName(), "tvwSiteStyle");
    Press({Typed("n"), K(Qt::Key_Right), K(Qt::Key_Down), K(Qt::Key_Down)});
    Accelerator('a');
    ASSERT_EQ(Shown(), 5);
    EXPECT_EQ(Window().Site().StylePath(), "Natura\\Mare");

    // Page 1: a picture and a text (structure 3); pages 2 and 3: one text (structure 1).
    const char* titles[] = {"Spiaggia", "Scogli", "Contatti"};
    const char* texts[] = {"Sabbia fine e acqua chiara", "Scogli e gabbiani",
                           "Scriveteci quando volete"};
    for (int page = 0; page < 3; ++page) {
        ASSERT_EQ(Shown(), 5);
        ASSERT_EQ(FocusName(), "txtPageTitle");
        Press({Typed(titles[page]), K(Qt::Key_Tab)});
        ASSERT_EQ(FocusName(), "imgPage(1)");
        if (page == 0) Press({K(Qt::Key_Right), K(Qt::Key_Right)});
        Accelerator('a');
        for (int guard = 0; guard < 3 && Wizard().CurrentPanel() == 6; ++guard) {
            if (Control("picObjText")->isVisible()) {
                ASSERT_EQ(FocusName(), "rchText");
                Press({Typed(texts[page])});
            }
            Accelerator('a');
        }
    }
    EXPECT_EQ(Window().Site().Page.Item(1).Style(), 3);

    ASSERT_EQ(Shown(), 7);
    ASSERT_EQ(FocusName(), "cmdExportDir");
    Key(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(FocusName(), "txtExportDir");
    Press({K(Qt::Key_A, Qt::ControlModifier), Typed("C:\\Al mare")});
    Accelerator('a');
    ASSERT_EQ(Shown(), 8);

    const auto read = [&](const std::string& path) {
        std::ifstream in(Host(path), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    for (int page = 0; page < 3; ++page) {
        const std::string html = read("C:\\Al mare\\page00" + std::to_string(page + 1) + ".htm");
        EXPECT_THAT(html, ::testing::HasSubstr(texts[page])) << page + 1;
        EXPECT_THAT(html, ::testing::HasSubstr(titles[page])) << page + 1;
        // The style of the sea: its sand behind every page.
        EXPECT_THAT(html, ::testing::HasSubstr("images/tv_sabbia.jpg")) << page + 1;
    }
    EXPECT_TRUE(std::filesystem::exists(Host("C:\\Al mare\\images\\tv_sabbia.jpg")));
    EXPECT_EQ(Window().Site().AuthorName(), "Anna Rossi");
}

} // namespace
} // namespace talvena::test
