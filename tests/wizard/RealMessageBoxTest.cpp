// The wizard with its message boxes opening for real, answered as a person answers them: where
// the focus goes after a refusal, what Enter does at start-up, and the default and Escape
// answers of the questions.
#include "WizardFixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

namespace talvena::test {
namespace {

class RealMessageBoxTest : public WizardTest {
protected:
    enum class Trigger { MouseOnNext, EnterInField, AltA };

    // Next is refused with `message` once for each way of pressing it; the focus then lies on
    // `field` (nullptr: the commit moves it nowhere, so it stays where it was, on Next when Next
    // was clicked). `elsewhere` is a control of the panel where the focus starts for the mouse
    // and for Alt+A; Enter is pressed in `field`, or in `elsewhere` when there is none.
    void ExpectRefusedEachWay(const std::string& message, QWidget* field, QWidget* elsewhere) {
        const int panel = Wizard().CurrentPanel();
        auto* next = Find<QPushButton>(QStringLiteral("cmdNext"));
        for (const Trigger trigger : {Trigger::MouseOnNext, Trigger::EnterInField, Trigger::AltA}) {
            SCOPED_TRACE(message + " / trigger " + std::to_string(int(trigger)));
            QWidget* start = trigger == Trigger::EnterInField && field ? field : elsewhere;
            start->setFocus();
            ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == start; }));
            const std::size_t before = boxes.seen.size();
            boxes.ExpectKey(message);
            switch (trigger) {
            case Trigger::MouseOnNext:
                QTest::mouseClick(next, Qt::LeftButton);
                break;
            case Trigger::EnterInField:
                Key(Qt::Key_Return);
                break;
            case Trigger::AltA:
                Key(Qt::Key_A, Qt::AltModifier);
                break;
            }
            ASSERT_TRUE(QTest::qWaitFor([&] { return boxes.seen.size() > before; }))
                << "no message box";
            EXPECT_EQ(boxes.seen.back().icon, QMessageBox::Warning);
            QWidget* expected = field                             ? field
                                : trigger == Trigger::MouseOnNext ? static_cast<QWidget*>(next)
                                                                  : start;
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == expected; }))
                << "focus on "
                << (QApplication::focusWidget()
                        ? QApplication::focusWidget()->objectName().toStdString()
                        : std::string("nothing"))
                << ", not on " << expected->objectName().toStdString();
            EXPECT_EQ(Shown(), panel);
            // What is typed next goes into the field the message names.
            if (auto* box = qobject_cast<QLineEdit*>(field); box && !box->isReadOnly()) {
                const QString text = box->text();
                Key(Qt::Key_End);
                Key(Qt::Key_X);
                EXPECT_EQ(box->text(), text + QLatin1Char('x'));
                box->setText(text);
            }
        }
    }
};

TEST_F(RealMessageBoxTest, EveryRefusalPutsTheFocusOnItsFieldHoweverNextWasPressed) {
    Start();
    UseRealMessageBoxes();
    Next();
    ASSERT_EQ(Shown(), 2);
    auto* title = Control<QLineEdit>("txtSiteTitle");
    title->clear();
    ExpectRefusedEachWay("Per poter proseguire è necessario specificare il titolo da assegnare "
                         "al sito Internet.",
                         title, Control("optPrjCreate"));
    Type(QStringLiteral("txtSiteTitle"), QStringLiteral("Prova"));
    Next();
    ASSERT_EQ(Shown(), 3);

    Type(QStringLiteral("txtAuthorEmail"), QStringLiteral("anna.esempio.it"));
    ExpectRefusedEachWay("L'indirizzo di posta elettronica specificato non è corretto!",
                         Control("txtAuthorEmail"), Control("txtAuthorName"));
    Type(QStringLiteral("txtAuthorEmail"), QString());
    WriteHostFile("C:\\Musica\\tema.mid", "MThd");
    dialogs.AnswerFile("C:\\Musica\\tema.mid");
    QTest::mouseClick(Control<QPushButton>("cmdSiteSoundTrack"), Qt::LeftButton);
    std::filesystem::remove(Host("C:\\Musica\\tema.mid"));
    ExpectRefusedEachWay("Il file specificato per la colonna sonora non è stato trovato. "
                         "Verificare il percorso o eliminare il file.",
                         Control("txtSiteSoundTrack"), Control("txtAuthorName"));
    Control("txtSiteSoundTrack")->setFocus();
    Key(Qt::Key_Delete);
    Next();
    ASSERT_EQ(Shown(), 4);

    auto* tree = Control<QTreeWidget>("tvwSiteStyle");
    tree->setCurrentItem(tree->topLevelItem(0)); // a category
    ExpectRefusedEachWay("E' necessario scegliere lo stile del proprio sito prima di procedere.",
                         tree, Control("cmdHelp"));
    PassStylePanel();
    ASSERT_EQ(Shown(), 5);

    Type(QStringLiteral("txtPageTitle"), QString());
    ExpectRefusedEachWay("Per poter proseguire è necessario specificare il titolo della pagina.",
                         Control("txtPageTitle"), Control("cmdHelp"));
    PassStructurePanel(QStringLiteral("Casa"), 2); // one picture
    ASSERT_EQ(Shown(), 6);
    Control<QLineEdit>("txtObjImage")->setText(QStringLiteral("C:\\Foto\\manca.jpg"));
    ExpectRefusedEachWay("Il file specificato come immagine non è stato trovato. Verificare il "
                         "percorso o eliminare il file.",
                         Control("txtObjImage"), Control("cmdObjImage"));
    Control("txtObjImage")->setFocus();
    Key(Qt::Key_Delete);
    WalkToCreation();
    ASSERT_EQ(Shown(), 7);

    // The refusals whose focus the commit leaves where it was.
    Type(QStringLiteral("txtExportDir"), QStringLiteral("MioLavoro"));
    ExpectRefusedEachWay("E' necessario specificare correttamente sia il nome del disco che della "
                         "cartella da creare (es: C:\\MioLavoro).",
                         nullptr, Control("txtExportDir"));
}

// The window's default button is Avanti: the first Enter after start-up goes on to panel 2.
TEST_F(RealMessageBoxTest, TheFirstEnterAfterStartUpReachesTheProjectPanel) {
    Start();
    EXPECT_EQ(QApplication::focusWidget(), Control("cmdNext"));
    Key(Qt::Key_Return);
    EXPECT_EQ(Shown(), 2);
    EXPECT_FALSE(Window().findChild<QWidget*>(QStringLiteral("frmHelp")) &&
                 Window().findChild<QWidget*>(QStringLiteral("frmHelp"))->isVisible());
}

// The questions of the Parts default to Yes, and Escape answers No: the close question, and the
// one before a saved project is written over.
TEST_F(RealMessageBoxTest, TheQuestionsTakeEnterAsYesAndEscapeAsNo) {
    Start();
    UseRealMessageBoxes();
    const std::string quit = "Sei sicuro di voler uscire dal programma?";
    boxes.ExpectKey(quit, Qt::Key_Escape);
    QTest::mouseClick(Control<QPushButton>("cmdQuit"), Qt::LeftButton);
    EXPECT_TRUE(Window().isVisible());
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(boxes.seen[0].icon, QMessageBox::Question);
    EXPECT_EQ(boxes.seen[0].defaultButton, QStringLiteral("yes"));
    EXPECT_EQ(boxes.seen[0].escapeButton, QStringLiteral("no"));
    EXPECT_EQ(boxes.seen[0].buttons, (QStringList{QStringLiteral("&No"), QStringLiteral("&Sì")}));

    WalkNewSiteToFinish(QStringLiteral("Prova"), QStringLiteral("C:\\Sito"));
    auto* save = Control<QToolButton>("cmdSave");
    const std::string savedNote =
        "Il progetto è stato salvato nel file C:\\Programma\\Progetti\\Prova.tvp.";
    boxes.ExpectKey(savedNote);
    QTest::mouseClick(save, Qt::LeftButton);
    const auto file = Host("C:\\Programma\\Progetti\\Prova.tvp");
    const std::string saved = ReadFileBytes(file);
    ASSERT_FALSE(saved.empty());
    WriteFileBytes(file, "vecchio");
    const std::string overwrite =
        "Il nome del progetto che si vuole salvare già esiste. Vuoi sovrascriverlo?";
    boxes.ExpectKey(overwrite, Qt::Key_Escape);
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_EQ(ReadFileBytes(file), "vecchio");
    boxes.ExpectKey(overwrite, Qt::Key_Return);
    boxes.ExpectKey(savedNote);
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_EQ(ReadFileBytes(file), saved);
    ASSERT_GE(boxes.seen.size(), 2u);
    EXPECT_EQ(boxes.seen[boxes.seen.size() - 2].defaultButton, QStringLiteral("yes"));
    EXPECT_EQ(boxes.seen.back().icon, QMessageBox::Information);

    boxes.ExpectKey(quit, Qt::Key_Return);
    QTest::mouseClick(Control<QPushButton>("cmdQuit"), Qt::LeftButton);
    EXPECT_FALSE(Window().isVisible());
}

// Quitting with changes not saved asks whether to save them first: Sì saves as Salva does and
// quits, No quits without, Annulla stays. A site without a title cannot be saved: the question
// says so and offers to quit or to stay, staying being its default.
TEST_F(RealMessageBoxTest, QuittingWithChangesNotSavedAsksToSaveThemFirst) {
    const std::string quit = "Sei sicuro di voler uscire dal programma?";
    const std::string unsaved =
        "Le modifiche fatte al sito \"Prova\" non sono state salvate. Salvarle prima di uscire?";
    const auto project = Host("C:\\Programma\\Progetti\\Prova.tvp");
    const auto reachFinish = [&] {
        Start();
        UseRealMessageBoxes();
        WalkNewSiteToFinish(QStringLiteral("Prova"), QStringLiteral("C:\\Sito"));
    };
    const auto quitButton = [&] {
        QTest::mouseClick(Control<QPushButton>("cmdQuit"), Qt::LeftButton);
    };

    reachFinish();
    boxes.ExpectKey(quit);
    boxes.ExpectKey(unsaved, Qt::Key_Escape);
    quitButton();
    EXPECT_TRUE(Window().isVisible()) << "Annulla stays";
    EXPECT_FALSE(std::filesystem::exists(project));
    const BoxAnswerer::Seen question = boxes.seen.back();
    EXPECT_EQ(question.icon, QMessageBox::Question);
    EXPECT_EQ(question.buttons, (QStringList{QStringLiteral("&No"), QStringLiteral("&Sì"),
                                             QStringLiteral("Annulla")}));
    EXPECT_EQ(question.defaultButton, QStringLiteral("yes"));
    EXPECT_EQ(question.escapeButton, QStringLiteral("cancel"));

    boxes.ExpectKey(quit);
    boxes.ExpectKey(unsaved); // Enter: Sì
    boxes.ExpectKey("Il progetto è stato salvato nel file C:\\Programma\\Progetti\\Prova.tvp.");
    quitButton();
    EXPECT_FALSE(Window().isVisible()) << "Sì saves and quits";
    EXPECT_TRUE(std::filesystem::is_regular_file(project));

    std::filesystem::remove(project);
    reachFinish();
    boxes.ExpectKey(quit);
    boxes.ExpectClick(unsaved, QStringLiteral("no"));
    quitButton();
    EXPECT_FALSE(Window().isVisible()) << "No quits without saving";
    EXPECT_FALSE(std::filesystem::exists(project));

    // Quitting half-way, before the pages were reached: the site is saved with its page count
    // and opens again.
    std::filesystem::remove(project);
    Start();
    UseRealMessageBoxes();
    WalkNewSiteToStyle(QStringLiteral("Prova"), 3);
    boxes.ExpectKey(quit);
    boxes.ExpectKey(unsaved); // Enter: Sì
    boxes.ExpectKey("Il progetto è stato salvato nel file C:\\Programma\\Progetti\\Prova.tvp.");
    quitButton();
    EXPECT_FALSE(Window().isVisible()) << "a site in progress is saved too";
    classSite reopened;
    reopened.SetTitle("Prova");
    ASSERT_TRUE(reopened.Load()) << "the saved site opens again";
    EXPECT_EQ(reopened.Title(), "Prova");
    EXPECT_EQ(reopened.TotalPages(), 3);

    // Changes to a site without a title (one no step of the wizard makes, but the model allows).
    Start();
    Window().Site().SetAuthorName("Anna Rossi");
    const std::string untitled =
        "Le modifiche fatte al sito non sono state salvate, e non possono esserlo perché il sito "
        "non ha ancora un titolo. Uscire comunque dal programma, perdendo le modifiche?";
    boxes.ExpectKey(quit);
    boxes.ExpectKey(untitled); // Enter: No, stay
    quitButton();
    EXPECT_TRUE(Window().isVisible());
    EXPECT_EQ(boxes.seen.back().defaultButton, QStringLiteral("no"));
    boxes.ExpectKey(quit);
    boxes.ExpectClick(untitled, QStringLiteral("yes"));
    quitButton();
    EXPECT_FALSE(Window().isVisible());
}

} // namespace
} // namespace talvena::test
