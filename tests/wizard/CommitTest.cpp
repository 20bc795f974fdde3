// The commit of each panel: every refusal with its message and the control that gets the focus,
// and what an accepted commit stores.
#include "WizardFixture.h"

#include "model/Page.h"
#include "support/TestPictures.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeWidget>

namespace talvena::test {
namespace {

// Adds to the wizard fixture one check that is shared by every refusal in the tests below.
class CommitTest : public WizardTest {
protected:
    // Next is refused with the message; the wizard stays and the focus is on `focus` (by name;
    // empty: the commit moves it nowhere, so it stays on the Next button that was clicked).
    void ExpectRefused(const std::string& message, const QString& focus) {
        // The panel and its history are read before Next, so the check can show that a refusal
        // neither moves to another panel nor adds an entry to the history.
        const int panel = Wizard().CurrentPanel();
        const std::string history = Wizard().PanelHistory();
        // This queues the expected text. Pending() turning false after Next shows that the message
        // was actually raised during the commit.
        messages.Expect(message);
        Next();
        EXPECT_FALSE(messages.Pending()) << message;
        // The step runs under the hourglass, which is gone once it ends.
        EXPECT_EQ(messages.shown.back().cursor, Qt::WaitCursor) << message;
        // After the step, no override cursor may be left in place. A refusal that left the wait
        // cursor behind would fail here.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << message;
        EXPECT_EQ(Shown(), panel);
        EXPECT_EQ(Wizard().PanelHistory(), history);
        QWidget* after = QApplication::focusWidget();
        // A null focus widget yields an empty name. That name never equals cmdNext, so a refusal
        // that drops the focus fails this check.
        EXPECT_EQ(after ? after->objectName() : QString(),
                  focus.isEmpty() ? QStringLiteral("cmdNext") : focus)
            << message;
    }
};

// Walks panels 2 to 9 in order. On each panel it hits every refusal first, then makes the commit
// that is accepted.
TEST_F(CommitTest, EveryRefusalShowsItsMessageAndPutsTheFocusOnItsField) {
    Start();
    Next();
    ASSERT_EQ(Shown(), 2);
    // A title made only of blanks is trimmed to nothing before the check, so it counts as missing.
    Type(QStringLiteral("txtSiteTitle"), QStringLiteral("   "));
    ExpectRefused("Per poter proseguire è necessario specificare il titolo da assegnare al sito "
                  "Internet.",
                  QStringLiteral("txtSiteTitle"));
    // The blanks around the title are trimmed away, so the site stores "Prova".
    Type(QStringLiteral("txtSiteTitle"), QStringLiteral("  Prova  "));
    Next();
    ASSERT_EQ(Shown(), 3);
    EXPECT_EQ(Window().Site().Title(), "Prova");

    Type(QStringLiteral("txtAuthorEmail"), QStringLiteral("anna.esempio.it"));
    ExpectRefused("L'indirizzo di posta elettronica specificato non è corretto!",
                  QStringLiteral("txtAuthorEmail"));
    // A sound file chosen, then deleted before Next.
    WriteHostFile("C:\\Musica\\tema.mid", "MThd");
    dialogs.AnswerFile("C:\\Musica\\tema.mid");
    QTest::mouseClick(Find<QPushButton>(QStringLiteral("cmdSiteSoundTrack")), Qt::LeftButton);
    // The file is removed after the dialog has put its path in the field. The refusal therefore
    // comes from a check made at commit time, not when the file was chosen.
    std::filesystem::remove(Host("C:\\Musica\\tema.mid"));
    Type(QStringLiteral("txtAuthorEmail"), QString());
    ExpectRefused("Il file specificato per la colonna sonora non è stato trovato. Verificare il "
                  "percorso o eliminare il file.",
                  QStringLiteral("txtSiteSoundTrack"));
    // The focus is already on txtSiteSoundTrack after the refusal, so Delete empties the field and
    // the commit goes through with no sound file.
    Key(Qt::Key_Delete);
    EXPECT_EQ(Find<QLineEdit>(QStringLiteral("txtSiteSoundTrack"))->text(), QString());
    Next();
    ASSERT_EQ(Shown(), 4);
    EXPECT_EQ(Window().Site().AuthorEmail(), "");

    // Nothing selected, then a category: both refused; a model is taken.
    QTreeWidget* tree = Find<QTreeWidget>(QStringLiteral("tvwSiteStyle"));
    // The tree is emptied so it holds only the one category and the one model added below.
    tree->clear();
    QTreeWidgetItem* arte = AddStyleCategory(QStringLiteral("Arte"));
    QTreeWidgetItem* galleria = AddStyleModel(arte, QStringLiteral("Galleria"));
    const std::string styleMessage =
        "E' necessario scegliere lo stile del proprio sito prima di procedere.";
    ExpectRefused(styleMessage, QStringLiteral("tvwSiteStyle"));
    SelectStyle(arte);
    // Choosing a category alone is refused with the same message as choosing nothing. Only a model
    // entry is accepted.
    ExpectRefused(styleMessage, QStringLiteral("tvwSiteStyle"));
    SelectStyle(galleria);
    Next();
    ASSERT_EQ(Shown(), 5);
    // The stored style joins the category and the model with a backslash.
    EXPECT_EQ(Window().Site().StylePath(), "Arte\\Galleria");

    Type(QStringLiteral("txtPageTitle"), QStringLiteral(" "));
    ExpectRefused("Per poter proseguire è necessario specificare il titolo della pagina.",
                  QStringLiteral("txtPageTitle"));
    PassStructurePanel(QStringLiteral("Casa"), 2); // one picture
    ASSERT_EQ(Shown(), 6);
    // The path is written into the field directly, without the file dialog, and no file exists at
    // it.
    Find<QLineEdit>(QStringLiteral("txtObjImage"))->setText(QStringLiteral("C:\\Foto\\manca.jpg"));
    ExpectRefused("Il file specificato come immagine non è stato trovato. Verificare il percorso "
                  "o eliminare il file.",
                  QStringLiteral("txtObjImage"));
    WriteHostFile("C:\\Foto\\c'è.jpg", FlatJpeg(16, 16));
    Find<QLineEdit>(QStringLiteral("txtObjImage"))->setText(QStringLiteral("C:\\Foto\\c'è.jpg"));
    WalkToCreation();
    EXPECT_EQ(Window().Site().Page.Item(1).Object.Item(1).Info(), "C:\\Foto\\c'è.jpg");

    // The folder text is cleaned before the checks and stays cleaned when refused.
    const std::string driveMessage = "E' necessario specificare correttamente sia il nome del "
                                     "disco che della cartella da creare (es: C:\\MioLavoro).";
    Type(QStringLiteral("txtExportDir"), QStringLiteral(" C:\\ "));
    ExpectRefused(driveMessage, QString());
    EXPECT_EQ(Find<QLineEdit>(QStringLiteral("txtExportDir"))->text(), QStringLiteral("C:"));
    // A folder name with no drive is refused with the same message.
    Type(QStringLiteral("txtExportDir"), QStringLiteral("MioLavoro"));
    ExpectRefused(driveMessage, QString());
    WriteHostFile("C:\\documento.txt", "testo");
    // An existing file stands where a folder must be created. The creation fails, and the message
    // starts with the folder path, a trailing backslash and two carriage returns.
    Type(QStringLiteral("txtExportDir"), QStringLiteral("C:\\documento.txt\\Sito"));
    messages.ExpectStartingWith("C:\\documento.txt\\Sito\\\r\rErrore nel tentativo di creare la "
                                "cartella. Specificare correttamente il nome. Errore ");
    Next();
    EXPECT_EQ(Shown(), 7);
    // The trailing backslash is dropped from the stored folder, and the site's index.html is
    // written inside it.
    Type(QStringLiteral("txtExportDir"), QStringLiteral("C:\\Siti\\Prova\\"));
    Next();
    ASSERT_EQ(Shown(), 8);
    EXPECT_EQ(Window().Site().ExportDir(), "C:\\Siti\\Prova");
    EXPECT_TRUE(std::filesystem::is_regular_file(Host("C:\\Siti\\Prova\\index.html")));

    Next();
    ASSERT_EQ(Shown(), 9);
    // The login first: each change of it writes the provider's address into the FTP field.
    Type(QStringLiteral("txtLogin"), QStringLiteral(" "));
    // The FTP field is set after the login, because changing the login overwrites the FTP field.
    Type(QStringLiteral("txtFTP"), QStringLiteral(" "));
    Type(QStringLiteral("txtPassword"), QString());
    // The checks run in order: FTP address, then login, then password. Each step below fixes only
    // the field that was just refused.
    ExpectRefused("L'indirizzo FTP specificato non è corretto.", QString());
    // A loopback port where nothing listens: the accepted commit starts an upload that fails.
    Type(QStringLiteral("txtFTP"), QStringLiteral("127.0.0.1:1"));
    ExpectRefused("Il login specificato non è corretto.", QString());
    Type(QStringLiteral("txtLogin"), QStringLiteral("anna"));
    Type(QStringLiteral("txtFTP"), QStringLiteral("127.0.0.1:1"));
    ExpectRefused("La password specificato non è corretta.", QString());
    Type(QStringLiteral("txtPassword"), QStringLiteral("segreta"));
    messages.ExpectStartingWith("Errore nella trasmissione.\r\rImpossibile collegarsi al server "
                                "127.0.0.1 sulla porta 1");
    // The failed upload raises its message, yet the wizard stays on panel 9, and panel 9 is the
    // last entry of its history.
    Next();
    EXPECT_FALSE(messages.Pending());
    EXPECT_EQ(Shown(), 9);
    EXPECT_EQ(Wizard().PanelHistory().back(), '9');
}

// The author's name is trimmed, while the email, description, keywords and sound file are stored
// as typed. One click on the up arrow raises the page count from 3 to 4.
TEST_F(CommitTest, SettingsAreStoredAsTyped) {
    Start();
    Next();
    Type(QStringLiteral("txtSiteTitle"), QStringLiteral("Prova"));
    Next();
    Type(QStringLiteral("txtAuthorName"), QStringLiteral("  Anna Rossi "));
    Type(QStringLiteral("txtAuthorEmail"), QStringLiteral("anna@esempio.it"));
    Type(QStringLiteral("txtSiteDescription"), QStringLiteral("Il mio sito"));
    Type(QStringLiteral("txtSiteKeywords"), QStringLiteral("casa, città"));
    WriteHostFile("C:\\Musica\\tema.mid", "MThd");
    dialogs.AnswerFile("C:\\Musica\\tema.mid");
    QTest::mouseClick(Find<QPushButton>(QStringLiteral("cmdSiteSoundTrack")), Qt::LeftButton);
    ClickPageArrow(true);
    Next();
    ASSERT_EQ(Shown(), 4);
    const classSite& site = Window().Site();
    EXPECT_EQ(site.AuthorName(), "Anna Rossi");
    EXPECT_EQ(site.AuthorEmail(), "anna@esempio.it");
    EXPECT_EQ(site.Description(), "Il mio sito");
    EXPECT_EQ(site.KeyWords(), "casa, città");
    EXPECT_EQ(site.SoundTrack(), "C:\\Musica\\tema.mid");
    EXPECT_EQ(site.TotalPages(), 4);
}

} // namespace
} // namespace talvena::test
