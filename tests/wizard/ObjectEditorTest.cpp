// The object editor of panel 6 on the real window: the blinking frame on the slot being
// edited, the text toolbar and its states, the size steps, the colour chooser, what the editor
// stores, and the picture chooser with its preview.
#include "WizardFixture.h"

#include "generator/RichTextHtml.h"
#include "gui/ShapeFrame.h"
#include "gui/Twips.h"
#include "model/Page.h"
#include "richtext/RichTextBox.h"
#include "richtext/RichTextControl.h"
#include "support/TestPictures.h"

#include <QBuffer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QToolBar>

namespace fs = std::filesystem;

namespace talvena::test {
namespace {

// A picture file of the given size in pixels, in a format Qt writes ("JPG", "BMP"), padded with
// zero bytes to `length` when one is given (readers stop at the picture's end).
std::string PictureFile(int width, int height, const char* format, std::size_t length = 0) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelColor(x, y, QColor(x * 255 / width, y * 255 / height, 128));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format, 40));
    std::string file(bytes.constData(), std::size_t(bytes.size()));
    if (length) {
        EXPECT_LE(file.size(), length) << "the picture does not fit the length asked";
        file.resize(length, '\0');
    }
    return file;
}

class ObjectEditorTest : public WizardTest {
protected:
    const std::string kNoWebPicture =
        "Il file specificato come immagine non è un'immagine JPEG, PNG o GIF, gli unici formati "
        "che tutti i browser e i programmi di posta elettronica mostrano. Scegliere un'altra "
        "immagine, oppure salvarla in uno di questi formati con un programma di grafica.";

    // A new site of one page with the structure given, on the panel of its first object.
    void ReachFirstObject(int structure) {
        Start();
        WalkNewSiteToStyle(QStringLiteral("Prova"), 1);
        PassStylePanel();
        PassStructurePanel(QStringLiteral("Casa"), structure);
        ASSERT_EQ(Shown(), 6);
    }

    ObjectPanel& Editor() { return PanelNo<ObjectPanel>(6); }
    RichTextControl& Rich() { return EditorControl(); }
    FormatButton* Button(int index) { return ToolbarButton(index); }

    // The look of a toggle button: "pressed", "mixed" or "up".
    std::string State(int index) {
        FormatButton* button = Button(index);
        if (button->Mixed()) return button->isChecked() ? "mixed and pressed!" : "mixed";
        return button->isChecked() ? "pressed" : "up";
    }
    std::string Alignments() { return State(5) + " " + State(6) + " " + State(7); }
    std::string SizeButtons() {
        return std::string(Button(9)->isEnabled() ? "up" : "-") + "/" +
               (Button(10)->isEnabled() ? "down" : "-");
    }

    // The formats of a stretch of text in control positions (a break counts two).
    std::string Formats(long start, long length) {
        Rich().SetSelStart(start);
        Rich().SetSelLength(length);
        std::string out = Rich().SelText() + ":";
        const auto bold = Rich().SelBold(), italic = Rich().SelItalic();
        out += bold ? (*bold ? " bold" : "") : " bold?";
        out += italic ? (*italic ? " italic" : "") : " italic?";
        const auto size = Rich().SelFontSize();
        out += size ? " " + QString::number(*size).toStdString() : " size?";
        const auto color = Rich().SelColor();
        out += color ? (*color ? " " + HtmlColorOf(*color, "") : "") : " color?";
        const auto align = Rich().SelAlignment();
        out += align ? " " + std::string(HtmlAlign(std::int16_t(*align))) : " align?";
        return out;
    }

    std::string StoredInfo(int page = 1, int object = 1) {
        return Window().Site().Page.Item(page).Object.Item(object).Info();
    }
};

TEST_F(ObjectEditorTest, TheFrameBlinksOnTheSlotOfEveryObjectOfAllFifteenStructures) {
    Start();
    WalkNewSiteToStyle(QStringLiteral("Prova"), 1);
    PassStylePanel();
    const QColor edges[] = {QColor(184, 190, 198), QColor(134, 174, 214)}; // text, picture
    for (int structure = 1; structure <= 15; ++structure) {
        ASSERT_EQ(Shown(), 5);
        PassStructurePanel(QStringLiteral("Casa"), structure);
        const classPage& page = Window().Site().Page.Item(1);
        ASSERT_GT(page.Object.Count(), 0);
        for (int k = 1; k <= page.Object.Count(); ++k) {
            ASSERT_EQ(Shown(), 6);
            const classObject& o = page.Object.Item(k);
            EXPECT_EQ(Heading(), QStringLiteral("Pagina 1/1: Inserimento oggetto %1").arg(k));
            const int border = Control<QFrame>("picObjectsContainer")->frameWidth();
            EXPECT_EQ(
                Control<ShapeFrame>("shpObject")->geometry(),
                TwipsRect(o.ShpLeft, o.ShpTop, o.ShpWidth, o.ShpHeight).translated(border, border));
            EXPECT_TRUE(Control<ShapeFrame>("shpObject")->isVisible());
            EXPECT_TRUE(Control<QTimer>("tmrTimer")->isActive());
            // The slot drawn in the structure's picture lies right under the frame: its edge
            // at the frame's corners, the page around it just outside.
            const QImage picture = Control<QLabel>("imgObjects")->pixmap().toImage();
            ASSERT_EQ(picture.size(), Control<QLabel>("imgObjects")->size())
                << "the picture is shown 1:1";
            const QRect slot = Control<ShapeFrame>("shpObject")
                                   ->geometry()
                                   .translated(-Control<QLabel>("imgObjects")->pos());
            const QColor edge = edges[o.ObjectType() == otText ? 0 : 1];
            EXPECT_EQ(picture.pixelColor(slot.topLeft()), edge) << structure << "/" << k;
            EXPECT_EQ(picture.pixelColor(slot.bottomRight()), edge) << structure << "/" << k;
            EXPECT_NE(picture.pixelColor(slot.topLeft() - QPoint(1, 1)), edge);
            EXPECT_NE(picture.pixelColor(slot.bottomRight() + QPoint(1, 1)), edge);
            Next();
        }
        ASSERT_EQ(Shown(), 7);
        EXPECT_FALSE(Control<QTimer>("tmrTimer")->isActive()) << "the frame blinks on panel 6 only";
        for (int guard = 0; guard < 10 && Wizard().CurrentPanel() != 5; ++guard)
            Back();
    }

    // Red and yellow in turn, every 333 ms.
    PassStructurePanel(QStringLiteral("Casa"), 1);
    EXPECT_EQ(Control<QTimer>("tmrTimer")->interval(), 333);
    const QColor first = Control<ShapeFrame>("shpObject")->BorderColor();
    EXPECT_TRUE(first == QColor(Qt::red) || first == QColor(Qt::yellow));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return Control<ShapeFrame>("shpObject")->BorderColor() != first; }, 2000));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return Control<ShapeFrame>("shpObject")->BorderColor() == first; }, 2000));
}

TEST_F(ObjectEditorTest, TheToolbarHasItsTwelveButtonsAndFollowsTheSelection) {
    ReachFirstObject(1);
    QToolBar* toolbar = Control<QToolBar>("tlbText");
    const QList<QAction*> actions = toolbar->actions();
    ASSERT_EQ(actions.size(), 12);
    const std::map<int, const char*> tips = {
        {2, "Grassetto (Ctrl+G, Ctrl+B)"}, {3, "Corsivo (Ctrl+I)"},
        {5, "Allineamento a sinistra"},    {6, "Allineamento centrato"},
        {7, "Allineamento a destra"},      {9, "Aumenta dimensione"},
        {10, "Diminuisci dimensione"},     {12, "Colore"}};
    for (int index = 1; index <= 12; ++index) {
        FormatButton* button = Button(index);
        const auto tip = tips.find(index);
        if (tip == tips.end()) {
            EXPECT_EQ(button, nullptr) << index;
            EXPECT_EQ(actions[index - 1]->isSeparator(), index != 1) << index;
            continue;
        }
        ASSERT_NE(button, nullptr) << index;
        EXPECT_TRUE(button->autoRaise()) << "the toolbar's flat look, " << index;
        EXPECT_EQ(toolbar->widgetForAction(actions[index - 1]), button) << index;
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(tip->second));
        EXPECT_FALSE(button->icon().isNull()) << index;
        EXPECT_EQ(button->isCheckable(), index <= 7) << index;
        EXPECT_TRUE(
            toolbar->geometry().contains(button->geometry().translated(toolbar->pos()).topRight()))
            << "button " << index << " fits the toolbar";
    }

    TypeKeys(Control<QTextEdit>("rchText"), QStringLiteral("Uno due tre"));
    Key(Qt::Key_Return);
    TypeKeys(Control<QTextEdit>("rchText"), QStringLiteral("Quattro"));
    SelectInEditor(4, 3);
    ClickToolbar(2);
    EXPECT_EQ(State(2), "pressed");
    SelectInEditor(12, 7);
    ClickToolbar(6);
    EXPECT_EQ(Alignments(), "up pressed up");
    // A selection over both: bold in part, two alignments.
    SelectInEditor(0, 19);
    EXPECT_EQ(State(2), "mixed");
    EXPECT_EQ(State(3), "up");
    EXPECT_EQ(Alignments(), "mixed mixed mixed");
    // The caret: the format where it stands.
    SelectInEditor(5, 0);
    EXPECT_EQ(State(2), "pressed");
    EXPECT_EQ(Alignments(), "pressed up up");
    SelectInEditor(1, 0);
    EXPECT_EQ(State(2), "up");

    // A toggle on a selection partly in the format gives it to the whole selection; the
    // next click takes it away again. Only the selection changes.
    for (const int index : {2, 3}) {
        SelectInEditor(4, 3);
        if (index == 3) ClickToolbar(3);
        SelectInEditor(0, 11);
        ASSERT_EQ(State(index), "mixed") << index;
        ClickToolbar(index);
        EXPECT_EQ(State(index), "pressed") << index;
        ClickToolbar(index);
        EXPECT_EQ(State(index), "up") << index;
        SelectInEditor(12, 7);
        EXPECT_EQ(State(index), "up") << "outside the selection";
    }
    EXPECT_EQ(Formats(0, 11), "Uno due tre: 10 LEFT");
    ClickToolbar(5);
    EXPECT_EQ(Formats(13, 7), "Quattro: 10 CENTER");
    EXPECT_EQ(messages.beeps, 0);

    // Without the mouse: back from the editor with Shift+Tab to a button, Space presses it; a
    // click never takes the focus from the editor.
    EXPECT_TRUE(Control<QTextEdit>("rchText")->hasFocus());
    SelectInEditor(0, 3);
    for (int guard = 0; guard < 12 && !Button(3)->hasFocus(); ++guard)
        Key(Qt::Key_Backtab);
    ASSERT_TRUE(Button(3)->hasFocus());
    Key(Qt::Key_Space);
    EXPECT_EQ(Formats(0, 3), "Uno: italic 10 LEFT");
}

TEST_F(ObjectEditorTest, TheSizeButtonsStepThroughTheTableAndBeepAtItsEnds) {
    ReachFirstObject(1);
    TypeKeys(Control<QTextEdit>("rchText"), QStringLiteral("abc"));
    SelectInEditor(0, 3);
    // The editor's Arial 9.75 counts as 10.
    EXPECT_EQ(SizeButtons(), "up/down");
    ClickToolbar(9);
    EXPECT_EQ(Rich().SelFontSize(), 12);
    ClickToolbar(10);
    EXPECT_EQ(Rich().SelFontSize(), 10);
    ClickToolbar(10);
    EXPECT_EQ(Rich().SelFontSize(), 9);
    EXPECT_EQ(SizeButtons(), "up/-");
    for (const double size : {10, 12, 14, 18, 24, 36}) {
        ClickToolbar(9);
        EXPECT_EQ(Rich().SelFontSize(), size);
    }
    EXPECT_EQ(SizeButtons(), "-/down");
    EXPECT_EQ(messages.beeps, 0);

    // Sizes that are not steps: 11 (pasted text), 21 (its digits stand across 12 and 14), 48.
    for (const double size : {11.0, 21.0, 48.0}) {
        SelectInEditor(0, 3);
        Rich().SetSelFontSize(size);
        SelectInEditor(0, 3);
        EXPECT_EQ(SizeButtons(), "up/down") << size;
        ClickToolbar(9);
        EXPECT_EQ(SizeButtons(), "-/down") << size;
        ClickToolbar(10);
        EXPECT_EQ(SizeButtons(), "-/-") << size;
        EXPECT_EQ(Rich().SelFontSize(), size);
    }
    EXPECT_EQ(messages.beeps, 6);

    // Mixed sizes: a at 10, b at 36, c at 48. The buttons keep their states; each piece takes
    // its own step, and a step that no piece can take beeps.
    SelectInEditor(0, 1);
    Rich().SetSelFontSize(10);
    SelectInEditor(1, 1);
    Rich().SetSelFontSize(36);
    SelectInEditor(2, 1);
    ClickToolbar(9);
    EXPECT_EQ(messages.beeps, 7);
    EXPECT_EQ(SizeButtons(), "-/down");
    // The whole text at once.
    Key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(SizeButtons(), "-/down");
    ClickToolbar(10);
    EXPECT_EQ(SizeButtons(), "up/down");
    EXPECT_EQ(Formats(0, 1), "a: 9 LEFT");
    EXPECT_EQ(Formats(1, 1), "b: 24 LEFT");
    EXPECT_EQ(Formats(2, 1), "c: 48 LEFT");
    Rich().SetSelStart(0);
    Rich().SetSelLength(3);
    ClickToolbar(9);
    EXPECT_EQ(Formats(0, 3), "abc: size? LEFT");
    EXPECT_EQ(Formats(0, 1), "a: 10 LEFT");
    EXPECT_EQ(Formats(1, 1), "b: 36 LEFT");
    EXPECT_EQ(messages.beeps, 7);
    Rich().SetSelStart(1);
    Rich().SetSelLength(2);
    ClickToolbar(9);
    EXPECT_EQ(messages.beeps, 8);
    EXPECT_EQ(SizeButtons(), "-/down");
    EXPECT_EQ(Formats(1, 2), "bc: size? LEFT");
}

TEST_F(ObjectEditorTest, TheColourChooserStartsFromTheSelectionsColour) {
    ReachFirstObject(1);
    TypeKeys(Control<QTextEdit>("rchText"), QStringLiteral("rosso nero"));
    SelectInEditor(0, 5);
    dialogs.AnswerColor(0x0000FF);
    ClickToolbar(12);
    ASSERT_EQ(dialogs.calls.size(), 1u);
    EXPECT_EQ(dialogs.calls[0].color, 0) << "black to start from";
    EXPECT_EQ(Formats(0, 5), "rosso: 10 #FF0000 LEFT");
    // Cancelled: nothing changes.
    SelectInEditor(0, 5);
    dialogs.AnswerColor(std::nullopt);
    ClickToolbar(12);
    EXPECT_EQ(dialogs.calls.back().color, 0x0000FF);
    EXPECT_EQ(Formats(0, 5), "rosso: 10 #FF0000 LEFT");
    // Mixed colours start from black.
    SelectInEditor(0, 10);
    dialogs.AnswerColor(0x00C000);
    ClickToolbar(12);
    EXPECT_EQ(dialogs.calls.back().color, 0);
    EXPECT_EQ(Formats(0, 10), "rosso nero: 10 #00C000 LEFT");
}

TEST_F(ObjectEditorTest, FormattedTextKeepsItsFormatsThroughNextBackAndNextAndReachesThePage) {
    ReachFirstObject(1);
    const QString sizes = QStringLiteral("nove dieci dodici quattordici diciotto ventiquattro "
                                         "trentasei");
    TypeKeys(Control<QTextEdit>("rchText"), QStringLiteral("Grassetto corsivo"));
    Key(Qt::Key_Return);
    TypeKeys(Control<QTextEdit>("rchText"), sizes);
    Key(Qt::Key_Return);
    TypeKeys(Control<QTextEdit>("rchText"), QStringLiteral("A destra"));
    SelectInEditor(0, 9);
    ClickToolbar(2);
    dialogs.AnswerColor(0xC00000);
    ClickToolbar(12);
    SelectInEditor(10, 7);
    ClickToolbar(3);
    ClickToolbar(5);
    // Each word of the second line one size step: down to 9, 10 (up and down again), then up
    // one step more for each following word.
    int at = 18;
    int steps = 0;
    for (const QString& word : sizes.split(QLatin1Char(' '))) {
        SelectInEditor(at, int(word.size()));
        if (steps == 0) {
            ClickToolbar(10);
        } else {
            ClickToolbar(9);
            if (steps == 1) ClickToolbar(10);
            for (int i = 2; i < steps; ++i)
                ClickToolbar(9);
        }
        at += int(word.size()) + 1;
        ++steps;
    }
    SelectInEditor(20, 1);
    ClickToolbar(6);
    SelectInEditor(at, 3);
    ClickToolbar(7);

    const auto check = [&] {
        EXPECT_EQ(Formats(0, 9), "Grassetto: bold 10 #0000C0 LEFT");
        EXPECT_EQ(Formats(10, 7), "corsivo: italic 10 LEFT");
        EXPECT_EQ(Formats(19, 4), "nove: 9 CENTER");
        EXPECT_EQ(Formats(24, 5), "dieci: 10 CENTER");
        EXPECT_EQ(Formats(30, 6), "dodici: 12 CENTER");
        EXPECT_EQ(Formats(37, 11), "quattordici: 14 CENTER");
        EXPECT_EQ(Formats(49, 8), "diciotto: 18 CENTER");
        EXPECT_EQ(Formats(58, 12), "ventiquattro: 24 CENTER");
        EXPECT_EQ(Formats(71, 9), "trentasei: 36 CENTER");
        EXPECT_EQ(Formats(82, 8), "A destra: 10 RIGHT");
    };
    check();
    Next();
    ASSERT_EQ(Shown(), 7);
    const std::string stored = StoredInfo();
    Back();
    ASSERT_EQ(Shown(), 6);
    // The caret is at the start with nothing selected, and the toolbar shows its format.
    EXPECT_EQ(Control<QTextEdit>("rchText")->textCursor().position(), 0);
    EXPECT_FALSE(Control<QTextEdit>("rchText")->textCursor().hasSelection());
    EXPECT_EQ(State(2), "pressed");
    EXPECT_EQ(Alignments(), "pressed up up");
    check();
    Next();
    ASSERT_EQ(Shown(), 7);
    EXPECT_EQ(StoredInfo(), stored) << "unchanged text stores the same RTF";

    Type(QStringLiteral("txtExportDir"), QStringLiteral("C:\\Sito"));
    Next();
    ASSERT_EQ(Shown(), 8);
    const std::string page = ReadHostFile("C:\\Sito\\page001.htm");
    for (const char* html : {"COLOR=\"#0000C0\">", "<B>Grassetto", "<I>corsivo",
                             "<P ALIGN=\"CENTER\">", "<P ALIGN=\"RIGHT\">"})
        EXPECT_NE(page.find(html), std::string::npos) << html << "\n" << page;
    // The HTML size in force at each word of the second line.
    const auto sizeAt = [&](const std::string& word) {
        const std::size_t at = page.find(word);
        const std::size_t tag = page.rfind("SIZE=\"", at);
        return at == std::string::npos || tag == std::string::npos ? '?' : page[tag + 6];
    };
    const std::pair<const char*, char> words[] = {
        {"nove", '1'},     {"dieci", '2'},        {"dodici", '3'},   {"quattordici", '4'},
        {"diciotto", '5'}, {"ventiquattro", '6'}, {"trentasei", '7'}};
    for (const auto& [word, size] : words)
        EXPECT_EQ(sizeAt(word), size) << word;
}

TEST_F(ObjectEditorTest, AnObjectShownAndLeftUnchangedGivesTheSameHtml) {
    ReachFirstObject(1);
    const std::string ours = [&] {
        RichTextBox box;
        box.SetSelRTF("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Ciao {\\b mondo}\\par}");
        box.SetSelStart(0);
        box.SetSelLength(box.Length());
        box.SetSelFontSize(18);
        return box.TextRTF();
    }();
    const std::string fixtures[] = {
        ReadFileBytes(fs::path(TALVENA_FIXTURES) / "rtf/richedit.rtf"),
        ReadFileBytes(fs::path(TALVENA_FIXTURES) / "rtf/wordprocessor.rtf"),
        ours,
        "testo senza RTF",
    };
    RichTextBox converter;
    for (const std::string& rtf : fixtures) {
        ASSERT_FALSE(rtf.empty());
        ASSERT_EQ(Shown(), 6);
        Wizard().EditObject()->SetInfo(rtf);
        Wizard().ShowPanel(6);
        Next();
        ASSERT_EQ(Shown(), 7);
        EXPECT_EQ(RichTextToHtml(converter, StoredInfo(), "#000000"),
                  RichTextToHtml(converter, rtf, "#000000"))
            << rtf.substr(0, 60);
        Back();
    }
}

TEST_F(ObjectEditorTest, WordProcessorRtfShowsWithItsFormats) {
    ReachFirstObject(1);
    Wizard().EditObject()->SetInfo(
        ReadFileBytes(fs::path(TALVENA_FIXTURES) / "rtf/wordprocessor.rtf"));
    Wizard().ShowPanel(6);
    EXPECT_EQ(Formats(0, 16), "Benvenuti nella : 10 LEFT");
    EXPECT_EQ(Formats(16, 6), "nostra: bold 10 LEFT");
    EXPECT_EQ(Formats(31, 16), "Offerta speciale: italic 18 #FF0000 CENTER");
    EXPECT_EQ(Formats(49, 6), "Prezzo: 12 #3366FF RIGHT");
    EXPECT_EQ(Formats(74, 5), "Fine.: 9 LEFT");
    SelectInEditor(16, 6);
    EXPECT_EQ(State(2), "pressed");
    EXPECT_EQ(Alignments(), "pressed up up");
    // What the editor shows, not only what it reports.
    const QTextCursor cursor = Control<QTextEdit>("rchText")->textCursor();
    EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold);
    QTextCursor offer(Control<QTextEdit>("rchText")->document());
    offer.setPosition(30);
    offer.setPosition(31, QTextCursor::KeepAnchor);
    EXPECT_TRUE(offer.charFormat().fontItalic());
    EXPECT_EQ(offer.charFormat().foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(offer.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

TEST_F(ObjectEditorTest, ThePictureChosenIsPreviewedFittedWithItsSize) {
    WriteHostFile("C:\\Foto\\grande.jpg", PictureFile(640, 480, "JPG", 35000));
    WriteHostFile("C:\\Foto\\piccola.bmp", PictureFile(1, 1, "BMP", 100));
    WriteHostFile("C:\\Foto\\rotta.jpg", "non è un'immagine");
    ReachFirstObject(2);
    EXPECT_TRUE(Control<QLabel>("lblPreview")->isVisible());
    EXPECT_FALSE(Control<QLabel>("lblImageInfo")->isVisible());

    // Cancelled: nothing changes.
    dialogs.AnswerFile("");
    QTest::mouseClick(Control<QPushButton>("cmdObjImage"), Qt::LeftButton);
    ASSERT_EQ(dialogs.calls.size(), 1u);
    const ScriptedDialogs::Call& call = dialogs.calls[0];
    EXPECT_EQ(call.mode, FileDialogOpen);
    EXPECT_EQ(call.title, "Scegli l'immagine da inserire");
    EXPECT_EQ(call.fileName, "");
    ASSERT_EQ(call.filter.size(), 3u);
    EXPECT_EQ(call.filter[0].description, "Tutti i file");
    EXPECT_EQ(call.filter[0].patterns, "*.jpg;*.gif");
    EXPECT_EQ(call.filter[1].description, "File di interscambio JPEG (*.jpg)");
    EXPECT_EQ(call.filter[1].patterns, "*.jpg");
    EXPECT_EQ(call.filter[2].description, "GIF");
    EXPECT_EQ(call.filter[2].patterns, "*.gif");
    EXPECT_EQ(call.initialFolder, "C:\\");
    EXPECT_EQ(call.defaultExtension, "jpg");
    EXPECT_TRUE(Control<QLineEdit>("txtObjImage")->text().isEmpty());
    EXPECT_TRUE(Control<QLabel>("lblPreview")->isVisible());

    ChoosePicture("C:\\Foto\\grande.jpg");
    EXPECT_EQ(Control<QLabel>("lblImageInfo")->text(),
              QStringLiteral("Dim. 640 x 480 pixel (34 KB)"));
    EXPECT_EQ(Editor().ImagePreviewPlace(),
              (ObjectPanel::PreviewPlace{600, 691.875, 2415, 1811.25}));
    // Drawn at the nearest pixels of the exact place.
    EXPECT_EQ(Control<QLabel>("imgPreview")->geometry(), QRect(40, 46, 161, 121));
    EXPECT_TRUE(Control<QLabel>("imgPreview")->isVisible());
    EXPECT_TRUE(Control<QLabel>("lblImageInfo")->isVisible());
    EXPECT_FALSE(Control<QLabel>("lblPreview")->isVisible());

    ChoosePicture("C:\\Foto\\piccola.bmp");
    EXPECT_EQ(Control<QLabel>("lblImageInfo")->text(), QStringLiteral("Dim. 1 x 1 pixel ( KB)"));
    EXPECT_EQ(Editor().ImagePreviewPlace(), (ObjectPanel::PreviewPlace{930, 720, 1755, 1755}));

    // A file that holds no picture: the message, the path stays, no preview.
    messages.Expect("C:\\Foto\\rotta.jpg\rErrore nel caricamento dell'immagine specificata. "
                    "Errore 481 (Immagine non valida).");
    ChoosePicture("C:\\Foto\\rotta.jpg");
    EXPECT_EQ(messages.shown.back().style, vbExclamation);
    EXPECT_TRUE(Control<QLabel>("lblPreview")->isVisible());
    EXPECT_FALSE(Control<QLabel>("imgPreview")->isVisible());
    EXPECT_FALSE(Control<QLabel>("lblImageInfo")->isVisible());
    messages.Expect(kNoWebPicture);
    Next();
    EXPECT_EQ(Shown(), 6) << "a file that is no picture is refused";

    // Delete and Backspace empty the field, and the preview follows it.
    for (const int key : {Qt::Key_Delete, Qt::Key_Backspace}) {
        ChoosePicture("C:\\Foto\\grande.jpg");
        Control<QLineEdit>("txtObjImage")->setFocus();
        Key(Qt::Key_A);
        EXPECT_EQ(Control<QLineEdit>("txtObjImage")->text(),
                  QStringLiteral("C:\\Foto\\grande.jpg"));
        Key(key);
        EXPECT_TRUE(Control<QLineEdit>("txtObjImage")->text().isEmpty());
        EXPECT_FALSE(Control<QLabel>("imgPreview")->isVisible());
        EXPECT_TRUE(Control<QLabel>("lblPreview")->isVisible());
        EXPECT_FALSE(Control<QLabel>("lblImageInfo")->isVisible());
    }
    Next();
    ASSERT_EQ(Shown(), 7);
    EXPECT_EQ(StoredInfo(), "");
}

TEST(ObjectPreview, FitsThePictureIntoTheBoxKeepingItsProportions) {
    using Place = ObjectPanel::PreviewPlace;
    EXPECT_EQ(ObjectPanel::PreviewFit(640 * 15, 480 * 15), (Place{600, 691.875, 2415, 1811.25}));
    EXPECT_EQ(ObjectPanel::PreviewFit(1500, 1500), (Place{930, 720, 1755, 1755}));
    // Small pictures are enlarged as well.
    EXPECT_EQ(ObjectPanel::PreviewFit(200 * 15, 100 * 15), (Place{600, 993.75, 2415, 1207.5}));
    EXPECT_EQ(ObjectPanel::PreviewFit(100 * 15, 200 * 15), (Place{1368.75, 720, 877.5, 1755}));
}

TEST(ObjectPreview, GivesTheKilobytesWholeAndGrouped) {
    QLocale locale;
    const QString separator = locale.groupSeparator();
    EXPECT_EQ(ObjectPanel::KilobytesText(100), "");
    EXPECT_EQ(ObjectPanel::KilobytesText(511), "");
    EXPECT_EQ(ObjectPanel::KilobytesText(512), "1");
    EXPECT_EQ(ObjectPanel::KilobytesText(35000), "34");
    EXPECT_EQ(ObjectPanel::KilobytesText(2000000),
              (QStringLiteral("1") + separator + QStringLiteral("953")).toStdString());
}

TEST(ObjectSizeSteps, FindOnlyWholeEntriesOfTheTable) {
    const std::pair<double, int> cases[] = {{9, 1},  {9.75, 3}, {10, 3},  {12, 5},  {14, 7},
                                            {18, 9}, {24, 11},  {36, 13}, {11, 0},  {21, 0},
                                            {41, 0}, {48, 0},   {0, 0},   {100, 0}, {-9, 0}};
    for (const auto& [size, step] : cases)
        EXPECT_EQ(ObjectPanel::SizeStep(size), step) << size;
}

// A photograph shows as it is seen: one whose camera was held turned (EXIF orientation 6) is
// shown upright, with its size as seen; and one of 48 or 200 megapixels is decoded straight at
// the size of the preview, with its real size in the text.
TEST_F(ObjectEditorTest, APhotographPreviewsUprightAndAtTheSizeShownWhateverItsSize) {
    // 40 x 20 as stored, red on the left and blue on the right: upright it is 20 x 40, red on
    // top.
    QImage stored(40, 20, QImage::Format_RGB32);
    stored.fill(Qt::blue);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            stored.setPixelColor(x, y, Qt::red);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(stored.save(&buffer, "JPG", 95));
    const std::string turned =
        WithExifOrientation(std::string(jpeg.constData(), std::size_t(jpeg.size())), 6);
    WriteHostFile("C:\\Foto\\girata.jpg", turned);
    WriteHostFile("C:\\Foto\\48mp.jpg", FlatJpeg(8064, 6048));
    WriteHostFile("C:\\Foto\\200mp.jpg", FlatJpeg(16000, 12500));
    ReachFirstObject(2);

    ChoosePicture("C:\\Foto\\girata.jpg");
    EXPECT_EQ(Control<QLabel>("lblImageInfo")->text(),
              QStringLiteral("Dim. 20 x 40 pixel (%1 KB)")
                  .arg(QString::fromStdString(ObjectPanel::KilobytesText(turned.size()))));
    auto* preview = Control<QLabel>("imgPreview");
    EXPECT_GT(preview->height(), preview->width()) << "upright";
    const QImage shown = preview->pixmap().toImage();
    ASSERT_FALSE(shown.isNull());
    const auto reddish = [](QColor c) { return c.red() > 200 && c.blue() < 80; };
    const auto bluish = [](QColor c) { return c.blue() > 200 && c.red() < 80; };
    EXPECT_TRUE(reddish(shown.pixelColor(shown.width() / 2, shown.height() / 4)));
    EXPECT_TRUE(bluish(shown.pixelColor(shown.width() / 2, shown.height() * 3 / 4)));

    for (const auto& [path, size] : {std::pair{"C:\\Foto\\48mp.jpg", QSize(8064, 6048)},
                                     std::pair{"C:\\Foto\\200mp.jpg", QSize(16000, 12500)}}) {
        SCOPED_TRACE(path);
        ChoosePicture(path);
        const std::string bytes = ReadHostFile(path);
        EXPECT_EQ(Control<QLabel>("lblImageInfo")->text(),
                  QStringLiteral("Dim. %1 x %2 pixel (%3 KB)")
                      .arg(size.width())
                      .arg(size.height())
                      .arg(QString::fromStdString(ObjectPanel::KilobytesText(bytes.size()))));
        EXPECT_TRUE(preview->isVisible());
        // Decoded at the preview's size, not whole.
        EXPECT_LE(preview->pixmap().width(), preview->width() * preview->devicePixelRatioF());
        EXPECT_FALSE(preview->pixmap().isNull());
    }
}

// The preview shows the picture of the path and nothing else: emptied with the path, it stays
// empty on the next object that has no picture.
TEST_F(ObjectEditorTest, ThePreviewEmptiesWithThePathAndStaysEmptyOnTheNextObject) {
    WriteHostFile("C:\\Foto\\grande.jpg", PictureFile(640, 480, "JPG"));
    ReachFirstObject(8); // four pictures
    ChoosePicture("C:\\Foto\\grande.jpg");
    ASSERT_TRUE(Control<QLabel>("imgPreview")->isVisible());
    Control("txtObjImage")->setFocus();
    Key(Qt::Key_Delete);
    Next();
    ASSERT_EQ(Heading(), QStringLiteral("Pagina 1/1: Inserimento oggetto 2"));
    EXPECT_TRUE(Control<QLineEdit>("txtObjImage")->text().isEmpty());
    EXPECT_FALSE(Control<QLabel>("imgPreview")->isVisible());
    EXPECT_TRUE(Control<QLabel>("imgPreview")->pixmap().isNull());
    EXPECT_TRUE(Control<QLabel>("lblPreview")->isVisible());
}

// The commit takes a picture the pages can show, told from the file's first bytes: a text file
// named .jpg and a TIFF photograph are refused, with the focus on the path; a JPEG, a PNG and a
// GIF go in.
TEST_F(ObjectEditorTest, ThePictureOfAnObjectMustBeAJpegAPngOrAGif) {
    WriteHostFile("C:\\Foto\\testo.jpg", "non sono un'immagine");
    WriteHostFile("C:\\Foto\\scanner.tif", TiffHead() + std::string(100, '\0'));
    WriteHostFile("C:\\Foto\\foto.jpg", FlatJpeg(32, 32));
    WriteHostFile("C:\\Foto\\disegno.png", PictureFile(8, 8, "PNG"));
    WriteHostFile("C:\\Foto\\animata.gif", TinyGif());
    ReachFirstObject(8); // four pictures
    auto* path = Control<QLineEdit>("txtObjImage");
    for (const char* refused : {"C:\\Foto\\testo.jpg", "C:\\Foto\\scanner.tif"}) {
        path->setText(QString::fromLatin1(refused));
        messages.Expect(kNoWebPicture);
        Next();
        EXPECT_EQ(Heading(), QStringLiteral("Pagina 1/1: Inserimento oggetto 1")) << refused;
        EXPECT_EQ(QApplication::focusWidget(), path) << refused;
        EXPECT_EQ(messages.shown.back().style, vbExclamation);
    }
    EXPECT_EQ(StoredInfo(1, 1), "");
    for (const char* taken :
         {"C:\\Foto\\foto.jpg", "C:\\Foto\\disegno.png", "C:\\Foto\\animata.gif"}) {
        path->setText(QString::fromLatin1(taken));
        const int object = Wizard().CurrentObject();
        Next();
        EXPECT_EQ(StoredInfo(1, object), taken);
    }
}

// Bold and italic with the keys of the word processors, named in the buttons' tooltips: Ctrl+B
// (or Ctrl+G) and Ctrl+I format the selection as the buttons do, and the buttons follow.
TEST_F(ObjectEditorTest, TheKeysOfBoldAndItalicFormatTheSelection) {
    ReachFirstObject(1);
    TypeKeys(Control<QTextEdit>("rchText"), QStringLiteral("Uno due tre"));
    SelectInEditor(4, 3);
    Key(Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(Formats(4, 3), "due: bold 10 LEFT");
    SelectInEditor(4, 3);
    EXPECT_EQ(State(2), "pressed");
    Key(Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(Formats(4, 3), "due: 10 LEFT");
    SelectInEditor(0, 7);
    Key(Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(Formats(0, 7), "Uno due: italic 10 LEFT");
    SelectInEditor(0, 7);
    EXPECT_EQ(State(3), "pressed");
    EXPECT_EQ(Formats(8, 3), "tre: 10 LEFT") << "outside the selection";
    EXPECT_EQ(Control<QTextEdit>("rchText")->toPlainText(), QStringLiteral("Uno due tre"));
    // Away from the text the keys do nothing to it.
    Control("cmdNext")->setFocus();
    Key(Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(Formats(0, 7), "Uno due: italic 10 LEFT");
}

} // namespace
} // namespace talvena::test
