// The behaviour of panels 2, 3 and 7 of their own: the project list and its options, the
// settings' hints, sound chooser and page counter, the folder browser and the progress of the
// generation.
#include "WizardFixture.h"
#include "panels/SettingsPanel.h"

#include "gui/AnsiValidator.h"
#include "gui/UpDownArrows.h"
#include "util/HostFileSystem.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolTip>
#include <QValidator>

namespace talvena::test {
namespace {

// Fixture for the panel tests, adding on top of WizardTest a mouse helper and a reader for the
// settings panel's hint label.
class PanelsTest : public WizardTest {
protected:
    // A null point, the default, stands for the control's centre, so an explicit QPoint(0, 0) is
    // also moved to the centre and can't be used to reach the top-left corner.
    void MouseOver(QWidget* control, QPoint at = {}) {
        QTest::mouseMove(control, at.isNull() ? control->rect().center() : at);
    }
    // Reads the text of lblInfo, the label whose content the hint assertions below compare.
    QString Hint() { return Control<QLabel>("lblInfo")->text(); }
};

TEST_F(PanelsTest, TheProjectPanelListsTheSavedProjectsAndKeepsItsOptionsConsistent) {
    Start();
    Next();
    // First run: the projects folder is made, the list is empty, and the open option refuses.
    EXPECT_TRUE(std::filesystem::is_directory(Host("C:\\Programma\\Progetti")));
    EXPECT_EQ(Control<QComboBox>("cboProject")->count(), 0);
    // The expectation is queued before the click so the message box the click raises is matched
    // against it; the style is then checked to be vbExclamation.
    messages.Expect("Non è stato ancora salvato nessun progetto!");
    QTest::mouseClick(Control<QRadioButton>("optPrjOpen"), Qt::LeftButton);
    EXPECT_TRUE(Control<QRadioButton>("optPrjCreate")->isChecked());
    EXPECT_TRUE(Control<QLineEdit>("txtSiteTitle")->isEnabled());
    EXPECT_TRUE(Control<QLabel>("lblSiteTitle")->isEnabled());
    EXPECT_FALSE(Control<QComboBox>("cboProject")->isEnabled());
    EXPECT_FALSE(Control<QLabel>("lblProject")->isEnabled());
    EXPECT_EQ(messages.shown.back().style, vbExclamation);

    // Three .tvp files written in non-alphabetical order plus a .txt: the list below must hold
    // only the three .tvp names, without extension, in alphabetical order, which shows the .txt is
    // skipped and the order does not follow the writing order.
    for (const char* name : {"Matrimonio", "Diario di viaggio", "Azienda"})
        WriteHostFile(std::string("C:\\Programma\\Progetti\\") + name + ".tvp", "x");
    WriteHostFile("C:\\Programma\\Progetti\\appunti.txt", "x");
    // Leaving and re-entering the panel makes it read the projects folder again; without this the
    // files written above would not appear.
    Back();
    Next();
    QStringList names;
    for (int i = 0; i < Control<QComboBox>("cboProject")->count(); ++i)
        names << Control<QComboBox>("cboProject")->itemText(i);
    EXPECT_EQ(names, (QStringList{QStringLiteral("Azienda"), QStringLiteral("Diario di viaggio"),
                                  QStringLiteral("Matrimonio")}));
    // With a non-empty list the first entry, Azienda, is selected.
    EXPECT_EQ(Control<QComboBox>("cboProject")->currentIndex(), 0);
    QTest::mouseClick(Control<QRadioButton>("optPrjOpen"), Qt::LeftButton);
    EXPECT_FALSE(Control<QLineEdit>("txtSiteTitle")->isEnabled());
    EXPECT_TRUE(Control<QComboBox>("cboProject")->isEnabled());
    EXPECT_TRUE(Control<QLabel>("lblProject")->isEnabled());
    QTest::mouseClick(Control<QRadioButton>("optPrjCreate"), Qt::LeftButton);
    EXPECT_TRUE(Control<QLineEdit>("txtSiteTitle")->isEnabled());
    EXPECT_FALSE(Control<QComboBox>("cboProject")->isEnabled());

    // Shown again, the panel is back on the create option whatever was chosen before.
    QTest::mouseClick(Control<QRadioButton>("optPrjOpen"), Qt::LeftButton);
    Back();
    Next();
    EXPECT_TRUE(Control<QRadioButton>("optPrjCreate")->isChecked());
    EXPECT_FALSE(Control<QComboBox>("cboProject")->isEnabled());
}

TEST_F(PanelsTest, TextBoxesRefuseCharactersTheFilesCannotHoldAndSayWhy) {
    Start();
    Next();
    QLineEdit* title = Control<QLineEdit>("txtSiteTitle");
    title->setFocus();
    // Both à and € are accepted and no tooltip appears, so the refusal below is caused only by the
    // character it sends.
    TypeKeys(title, QStringLiteral("Città €"));
    EXPECT_EQ(title->text(), QStringLiteral("Città €"));
    EXPECT_FALSE(QToolTip::isVisible());
    // Key_unknown with text delivers just the character Ω, since no Qt key code stands for it; the
    // text must stay as it was.
    QTest::sendKeyEvent(QTest::Click, title, Qt::Key_unknown, QStringLiteral("Ω"), Qt::NoModifier);
    EXPECT_EQ(title->text(), QStringLiteral("Città €"));
    EXPECT_TRUE(QToolTip::isVisible());
    // The refusal tooltip carries the validator's own Refusal text, so a change to that text needs
    // no change here.
    EXPECT_EQ(QToolTip::text(), AnsiValidator::Refusal());
    // Every box whose text goes into the project or the pages refuses it too.
    Back();
    // The creation panel is reached so that the boxes of every panel up to it exist when searched.
    WalkNewSiteToStyle(QStringLiteral("Prova"), 1);
    PassStylePanel();
    WalkToCreation();
    for (const char* name : {"txtAuthorName", "txtAuthorEmail", "txtSiteDescription",
                             "txtSiteKeywords", "txtPageTitle", "txtExportDir"}) {
        auto* box = Find<QLineEdit>(QString::fromLatin1(name));
        ASSERT_NE(box->validator(), nullptr) << name;
        // The arrow is refused anywhere in the text: validate must answer Invalid rather than
        // Intermediate, even with the cursor at position 0.
        QString text = QStringLiteral("a→b");
        int at = 0;
        EXPECT_EQ(box->validator()->validate(text, at), QValidator::Invalid) << name;
    }
}

TEST_F(PanelsTest, TheSettingsPanelExplainsEachFieldUnderTheMouse) {
    Start();
    Next();
    Type(QStringLiteral("txtSiteTitle"), QStringLiteral("Prova"));
    Next();
    const QString name = QStringLiteral(
        "Inserisci il tuo nome e cognome in modo da poter essere identificato come l'autore del "
        "tuo sito: con questa informazione apponi la tua firma alle pagine.");
    const QString sound = QStringLiteral(
        "Utilizza il pulsante \"Scegli...\" per sfogliare le risorse del computer e selezionare "
        "un file sonoro (in formato MIDI) che possa essere riprodotto come colonna sonora "
        "durante la navigazione all'interno del sito.");
    const QString pages =
        QStringLiteral("Indica il numero di pagine che il tuo sito deve avere scegliendo tra un "
                       "minimo di uno e un massimo di dieci.");
    // Before any mouse movement the label holds the panel's default hint.
    EXPECT_EQ(Hint(), SettingsPanel::DefaultHint());
    MouseOver(Control<QLineEdit>("txtAuthorName"));
    EXPECT_EQ(Hint(), name);
    // Over the counter's arrows and the frame the hint stays.
    MouseOver(Control<UpDownArrows>("vsbSiteTotalPages"));
    EXPECT_EQ(Hint(), name);
    MouseOver(Control<QLabel>("lblSiteSoundTrack"));
    EXPECT_EQ(Hint(), sound);
    MouseOver(Control<QPushButton>("cmdSiteSoundTrack"));
    EXPECT_EQ(Hint(), sound);
    MouseOver(Control<QGroupBox>("fmeInfo"));
    EXPECT_EQ(Hint(), sound);
    // The point (4, 4) places the mouse near the top-left corner inside the page-count box.
    MouseOver(Control<QLineEdit>("txtSiteTotalPages"), QPoint(4, 4));
    EXPECT_EQ(Hint(), pages);
    MouseOver(Control<QLabel>("lblAuthorEmail"));
    EXPECT_EQ(Hint(), QStringLiteral("Inserisci il tuo indirizzo e-mail, potrai così essere "
                                     "contattato da quanti navigheranno nel tuo sito."));
    // An empty place of the panel brings the default text back.
    MouseOver(Control("picPanel(3)"), QPoint(20, 250));
    EXPECT_EQ(Hint(), SettingsPanel::DefaultHint());
}

TEST_F(PanelsTest, TheSoundTrackIsChosenWithTheDialogAndRemovedWithDelete) {
    WriteHostFile("C:\\Musica\\tema.mid", "MThd");
    Start();
    Next();
    Type(QStringLiteral("txtSiteTitle"), QStringLiteral("Prova"));
    Next();
    // The answer is scripted before the click; every dialog request is recorded in dialogs.calls,
    // so exactly one call must be there afterwards.
    dialogs.AnswerFile("C:\\Musica\\tema.mid");
    QTest::mouseClick(Control<QPushButton>("cmdSiteSoundTrack"), Qt::LeftButton);
    ASSERT_EQ(dialogs.calls.size(), 1u);
    const ScriptedDialogs::Call& call = dialogs.calls[0];
    EXPECT_EQ(call.mode, FileDialogOpen);
    EXPECT_EQ(call.title, "Scegli il suono da inserire come sottofondo");
    // The dialog opens with no preset file name, starts in the host's current folder and offers a
    // single MIDI filter.
    EXPECT_EQ(call.fileName, "");
    ASSERT_EQ(call.filter.size(), 1u);
    EXPECT_EQ(call.filter[0].description, "Sequencer MIDI (*.mid;*.rmi)");
    EXPECT_EQ(call.filter[0].patterns, "*.mid;*.rmi");
    EXPECT_EQ(call.initialFolder, HostFileSystem::Instance().CurrentFolder());
    EXPECT_EQ(call.defaultExtension, "mid");
    EXPECT_EQ(Control<QLineEdit>("txtSiteSoundTrack")->text(),
              QStringLiteral("C:\\Musica\\tema.mid"));

    // Cancelled: the box keeps its path. Letters change nothing; Delete or Backspace empty it.
    dialogs.AnswerFile("");
    QTest::mouseClick(Control<QPushButton>("cmdSiteSoundTrack"), Qt::LeftButton);
    EXPECT_EQ(Control<QLineEdit>("txtSiteSoundTrack")->text(),
              QStringLiteral("C:\\Musica\\tema.mid"));
    Control<QLineEdit>("txtSiteSoundTrack")->setFocus();
    // Typed letters are refused, so the path can only be changed with the dialog or removed.
    TypeKeys(Control<QLineEdit>("txtSiteSoundTrack"), QStringLiteral("xyz"));
    EXPECT_EQ(Control<QLineEdit>("txtSiteSoundTrack")->text(),
              QStringLiteral("C:\\Musica\\tema.mid"));
    // One Backspace empties the whole path rather than deleting one character.
    Key(Qt::Key_Backspace);
    EXPECT_EQ(Control<QLineEdit>("txtSiteSoundTrack")->text(), QString());
    Next();
    // After Next the emptied box leaves the site with an empty sound track.
    EXPECT_EQ(Window().Site().SoundTrack(), "");
}

TEST_F(PanelsTest, ThePageCounterStaysBetweenOneAndTen) {
    Start();
    Next();
    Type(QStringLiteral("txtSiteTitle"), QStringLiteral("Prova"));
    Next();
    // A new site starts at three pages.
    EXPECT_EQ(Control<QLineEdit>("txtSiteTotalPages")->text(), QStringLiteral("3"));
    // The arrows also take the keyboard: Tab reaches them, Up and Down count.
    Control<UpDownArrows>("vsbSiteTotalPages")->setFocus();
    Key(Qt::Key_Up);
    EXPECT_EQ(Control<QLineEdit>("txtSiteTotalPages")->text(), QStringLiteral("4"));
    Key(Qt::Key_Down);
    EXPECT_EQ(Control<QLineEdit>("txtSiteTotalPages")->text(), QStringLiteral("3"));
    // Masking with TabFocus checks that keyboard focus by Tab is among the policy's bits, whatever
    // other bits are set.
    EXPECT_EQ(Control<UpDownArrows>("vsbSiteTotalPages")->focusPolicy() & Qt::TabFocus,
              Qt::TabFocus);
    // From 3, seven clicks up give 3 + 7 = 10, the upper bound, with no message yet.
    for (int i = 0; i < 7; ++i)
        ClickPageArrow(true);
    EXPECT_EQ(Control<QLineEdit>("txtSiteTotalPages")->text(), QStringLiteral("10"));
    // Queued before the eighth click, which would give 11 and must be refused with this message.
    messages.Expect("Non è possibile creare un sito con più di dieci pagine!");
    ClickPageArrow(true);
    EXPECT_EQ(Control<QLineEdit>("txtSiteTotalPages")->text(), QStringLiteral("10"));
    // The arrows' own value is held at 10 as well, so the text and the control do not drift apart.
    EXPECT_EQ(Control<UpDownArrows>("vsbSiteTotalPages")->value(), 10);
    // From 10, nine clicks down give 1, the lower bound.
    for (int i = 0; i < 9; ++i)
        ClickPageArrow(false);
    EXPECT_EQ(Control<QLineEdit>("txtSiteTotalPages")->text(), QStringLiteral("1"));
    messages.Expect("Non è possibile creare un sito con meno di una pagina!");
    ClickPageArrow(false);
    EXPECT_EQ(Control<QLineEdit>("txtSiteTotalPages")->text(), QStringLiteral("1"));
    EXPECT_EQ(Control<UpDownArrows>("vsbSiteTotalPages")->value(), 1);
    Next();
    // Next stores the counter's value in the site.
    EXPECT_EQ(Window().Site().TotalPages(), 1);

    // A site of seven pages shows seven when the panel is shown.
    Window().Site().SetTotalPages(7);
    Back();
    EXPECT_EQ(Control<QLineEdit>("txtSiteTotalPages")->text(), QStringLiteral("7"));
}

TEST_F(PanelsTest, TheCreationPanelBrowsesForTheFolderAndShowsTheProgress) {
    Start();
    WalkNewSiteToStyle(QStringLiteral("Prova"), 2);
    PassStylePanel();
    WalkToCreation();
    // The panel is kept so its status handler can be called directly after the generation.
    auto& p = PanelNo<CreationPanel>(7);
    // When the creation panel is shown, focus starts on the browse button and the progress
    // controls are hidden.
    EXPECT_EQ(QApplication::focusWidget(), Control<QPushButton>("cmdExportDir"));
    EXPECT_FALSE(Control<QLabel>("lblProgress")->isVisible());
    EXPECT_FALSE(Control<QProgressBar>("pgbProgress")->isVisible());
    EXPECT_EQ(Control<QLineEdit>("txtExportDir")->text(), QStringLiteral("C:\\MioLavoro"));

    // Typed text is replaced entirely by the folder the dialog returns.
    Type(QStringLiteral("txtExportDir"), QStringLiteral("C:\\Scritto"));
    dialogs.AnswerFolder("D:\\Siti\\Prova");
    QTest::mouseClick(Control<QPushButton>("cmdExportDir"), Qt::LeftButton);
    EXPECT_EQ(dialogs.calls.back().title,
              "\rSeleziona la cartella dove vuoi che vengano registrati i file:");
    EXPECT_EQ(Control<QLineEdit>("txtExportDir")->text(), QStringLiteral("D:\\Siti\\Prova"));
    dialogs.AnswerFolder("");
    QTest::mouseClick(Control<QPushButton>("cmdExportDir"), Qt::LeftButton);
    // A cancelled folder dialog leaves the previous path in place.
    EXPECT_EQ(Control<QLineEdit>("txtExportDir")->text(), QStringLiteral("D:\\Siti\\Prova"));

    // The generation shows its progress while the window takes no input: a click, an
    // accelerator or a close request in the middle of it does nothing. The bar follows each
    // percentage up to 100.
    struct Seen {
        int reported, bar;
        QString label;
    };
    std::vector<Seen> seen;
    // The existing handler is called first so the panel updates the bar and label before the
    // snapshot; replacing it without that call would leave the bar unchanged.
    const auto previous = Window().Site().ExportStatus;
    Window().Site().ExportStatus = [&](const std::string& status, std::int16_t percent) {
        previous(status, percent);
        seen.push_back({percent, Control<QProgressBar>("pgbProgress")->value(),
                        Control<QLabel>("lblProgress")->text()});
        EXPECT_TRUE(Control<QLabel>("lblProgress")->isVisible());
        EXPECT_TRUE(Control<QProgressBar>("pgbProgress")->isVisible());
        EXPECT_FALSE(Find<QPushButton>(QStringLiteral("cmdNext"))->isEnabled());
        // In the middle of the generation, on the second report, a click, the Alt+S accelerator, a
        // typed letter and a close request are tried; close() returning false means the window
        // refused to close.
        if (seen.size() == 2) {
            QTest::mouseClick(Control<QPushButton>("cmdExportDir"), Qt::LeftButton);
            QTest::keyClick(Control<QLineEdit>("txtExportDir"), Qt::Key_S, Qt::AltModifier);
            QTest::keyClick(Control<QLineEdit>("txtExportDir"), Qt::Key_X);
            EXPECT_FALSE(Window().close());
        }
    };
    // Taken before Next so that only the events counted during the generation are compared below.
    const int eventsBefore = messages.events;
    Next();
    // Panel 8 follows a generation that succeeds.
    ASSERT_EQ(Shown(), 8);
    ASSERT_GE(seen.size(), 5u);
    EXPECT_EQ(seen[0].reported, 10);
    EXPECT_EQ(seen[0].label,
              QStringLiteral("Creazione della struttura del sito in corso... (Index.htm)"));
    for (const Seen& s : seen)
        EXPECT_EQ(s.bar, s.reported) << s.reported;
    // The count must grow by at least the number of reports.
    EXPECT_GE(messages.events - eventsBefore, int(seen.size()));
    // The unchanged path shows that neither the click on the browse button nor the keys during the
    // generation had any effect.
    EXPECT_EQ(Control<QLineEdit>("txtExportDir")->text(), QStringLiteral("D:\\Siti\\Prova"));
    EXPECT_TRUE(Window().isVisible());
    EXPECT_TRUE(Find<QPushButton>(QStringLiteral("cmdNext"))->isEnabled());
    // The generated index page is written as index.html in the chosen folder, and the site keeps
    // that folder as its export folder.
    EXPECT_TRUE(std::filesystem::is_regular_file(Host("D:\\Siti\\Prova\\index.html")));
    EXPECT_EQ(Window().Site().ExportDir(), "D:\\Siti\\Prova");

    // A template of more than ten pictures reports beyond 100: the label and the bar stay.
    p.moSite_ExportStatus("Copia dei file collegati al modello in corso ( z.gif) ...", 100);
    p.moSite_ExportStatus("Copia dei file collegati al modello in corso ( zz.gif) ...", 102);
    EXPECT_EQ(Control<QProgressBar>("pgbProgress")->value(), 100);
    EXPECT_EQ(Control<QLabel>("lblProgress")->text(),
              QStringLiteral("Copia dei file collegati al modello in corso ( z.gif) ..."));
}

// A generation that meets a failure is not followed by the congratulations: the wizard stays on
// the panel with the generator's message, and goes on once the folder is put right.
TEST_F(PanelsTest, AFailedGenerationStaysOnTheCreationPanel) {
    Start();
    WalkNewSiteToStyle(QStringLiteral("Prova"), 1);
    PassStylePanel();
    WalkToCreation();
    // Something in the way of the index page: a folder of that name.
    std::filesystem::create_directories(Host("C:\\Sito\\index.html"));
    Type(QStringLiteral("txtExportDir"), QStringLiteral("C:\\Sito"));
    // Recorded so the test can prove the failed Next added no panel to the history.
    const std::string history = Wizard().PanelHistory();
    // Only the start of the message is fixed; the error detail after it may vary.
    messages.ExpectStartingWith("Errore nella creazione del file INDEX.HTM. Errore ");
    Next();
    // The expected message was shown, so none is left waiting.
    EXPECT_FALSE(messages.Pending());
    EXPECT_EQ(Shown(), 7);
    EXPECT_EQ(Wizard().PanelHistory(), history);
    EXPECT_FALSE(Control("lblProgress")->isVisible());
    // After the failure the progress label is hidden again and focus returns to the folder box so
    // the path can be corrected.
    EXPECT_EQ(QApplication::focusWidget(), Control("txtExportDir"));

    // With the blocking folder removed, the same path now works and the wizard moves to panel 8.
    std::filesystem::remove(Host("C:\\Sito\\index.html"));
    Next();
    EXPECT_EQ(Shown(), 8);
    EXPECT_TRUE(std::filesystem::is_regular_file(Host("C:\\Sito\\index.html")));
}

} // namespace
} // namespace talvena::test
