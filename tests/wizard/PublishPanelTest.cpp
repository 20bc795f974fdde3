// Panel 9 against real servers on loopback: the provider list and the addresses that follow the
// login, the checks of Next, a whole upload with its progress and its last question, a failed
// login, the close question in the middle of an upload, and the security questions of the
// transfer as the user meets them.
#include "TestServers.h"
#include "WizardFixture.h"

#include "gui/QtInteraction.h"
#include "support/ScopedEnvironment.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <functional>

namespace fs = std::filesystem;

namespace talvena::test {
namespace {

// The closing question of an upload: the answer decides whether the address in txtURL is opened,
// as the tests check through dialogs.calls.
const std::string kDoneAsk = "Esportazione dei file completata con successo!\r\rVuoi navigare "
                             "all'interno del tuo nuovo sito Internet ?";
// The closing message when no question is asked, so no opener call follows it; the second upload
// of the first test and the "Altro..." test expect it.
const std::string kDoneTell = "Esportazione dei file completata con successo!\r\rOra puoi "
                              "navigare all'interno del tuo nuovo sito Internet.";
// The shared start of transfer error messages; tests add the cause after it and match with
// ExpectStartingWith, since the end of the message comes from the server or the TLS layer.
const std::string kTransferError = "Errore nella trasmissione.\r\r";
// Asked when the window is closed while an upload runs; the answer decides whether the upload goes
// on.
const std::string kCloseQuestion = "Sei sicuro di voler uscire dal programma?";
// Asked after Yes to the close question, because the site made by ReachPublishPanel was never
// saved.
const std::string kUnsavedQuestion = "Le modifiche fatte al sito \"Il mio sito\" non sono state "
                                     "salvate. Salvarle prima di uscire?";

// A picture whose bytes a text-mode transfer would change.
std::string PictureBytes(int seed) {
    // Four fixed leading bytes, then 5000 more, so the picture is 5004 bytes long.
    std::string bytes = "\xff\xd8\xff\xe0";
    // Every ninth byte cycles through CR, LF, NUL and 0x1a by i / 9 % 4 (i = 0 gives CR, 9 gives
    // LF, 18 gives NUL, 27 gives 0x1a, 36 gives CR again). These are the bytes a text-mode
    // transfer would rewrite. The rest depend on seed, so mare.jpg and monti.jpg differ.
    for (int i = 0; i < 5000; ++i)
        bytes += (i % 9 == 0) ? "\r\n\0\x1a"[i / 9 % 4] : char((i * 37 + seed) & 0xff);
    return bytes;
}

// Counts the lines that begin with prefix: rfind(prefix, 0) == 0 matches only at position 0. So
// "STOR " counts "STOR index.html" but not a line with STOR later in it, and "PASS" without a
// space also counts "PASS ..." lines.
int Count(const std::vector<std::string>& lines, const std::string& prefix) {
    return int(std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
}

// Each test builds its own site, servers and temporary folders, so no state carries from one test
// to the next.
class PublishPanelTest : public WizardTest {
protected:
    // The publish panel itself, for its transfer client and its Uploading and TransferError
    // members.
    PublishPanel& Panel9() { return PanelNo<PublishPanel>(9); }
    // The button strip of the window; tests read whether it is enabled to see if the user can move
    // while an upload runs.
    QWidget* Strip() { return Find<QWidget>(QStringLiteral("picButtons")); }

    // A new site of one page generated into C:\MioLavoro, with one more folder inside its
    // pictures folder, and the wizard on panel 9.
    void ReachPublishPanel() {
        // Starts the wizard with the fixture's scripted messages and dialogs.
        Start();
        WalkNewSiteToStyle(QStringLiteral("Il mio sito"), 1);
        PassStylePanel();
        // The site gets one page, as asked above, and is walked to the creation panel.
        WalkToCreation();
        Type(QStringLiteral("txtExportDir"), QStringLiteral("C:\\MioLavoro"));
        Next();
        ASSERT_EQ(Shown(), 8);
        // The two pictures are written after generation and before entering panel 9, so they are
        // part of what gets uploaded. They add the nested images/album folder that the beep count
        // and the MKD checks rely on.
        WriteHostFile("C:\\MioLavoro\\images\\album\\mare.jpg", PictureBytes(1));
        WriteHostFile("C:\\MioLavoro\\images\\album\\monti.jpg", PictureBytes(2));
        Next();
        ASSERT_EQ(Shown(), 9);
    }

    // The account as a person types it: the login first (it rewrites the FTP field), then the
    // FTP address and the password.
    void FillAccount(const std::string& ftp, const QString& password = QStringLiteral("segreta")) {
        // The order matters: a keystroke in the login can rewrite txtFTP, as the "Altro..." case
        // shows, so typing the login after the address would lose the address.
        Type(QStringLiteral("txtLogin"), QStringLiteral("anna"));
        Type(QStringLiteral("txtFTP"), QString::fromStdString(ftp));
        Type(QStringLiteral("txtPassword"), password);
    }

    // Runs `during` once, from the window's pending events in the middle of the upload, as
    // soon as `when` holds.
    void During(std::function<bool()> when, std::function<void()> during) {
        // The timer is parented to the window, so it goes away with the window if when never
        // holds.
        auto* watch = new QTimer(&Window());
        // With interval 0 the check runs on each pass of whatever event loop the upload keeps
        // turning, so the state is caught while Next has not yet returned.
        watch->setInterval(0);
        QObject::connect(watch, &QTimer::timeout, watch, [=] {
            if (!when()) return;
            // Stopping before during() runs means a nested event loop inside it, such as the close
            // question, cannot fire this slot a second time; deleteLater defers the delete until
            // the slot has returned.
            watch->stop();
            watch->deleteLater();
            during();
        });
        watch->start();
    }
    // The panel's status label starts with "SEND " while a file is being sent; tests use this to
    // act in the middle of a transfer.
    bool Sending() {
        return Control<QLabel>("lblInet")->text().startsWith(QStringLiteral("SEND "));
    }

    // Explicit TLS with a certificate that the panel's client trusts, as a provider's server.
    FtpServerOptions TrustedTls(const std::string& fault = "") {
        // The certificate is made once per work folder and reused if TrustedTls is called again in
        // the same test. Each call still registers it as an extra CA with the panel's client, so
        // the server is trusted.
        FtpServerOptions tls;
        tls.tls = FtpTls::Explicit;
        tls.cert = work.path() / "trusted.pem";
        tls.key = work.path() / "trusted.key";
        // Passed through to the server; YesToTheCloseQuestion uses "hang:1" so the first file is
        // never answered.
        tls.fault = fault;
        if (!fs::exists(tls.cert)) MakeCertificate(tls.cert, tls.key, "IP:127.0.0.1");
        Panel9().inetFTP.SetExtraCAFile(tls.cert.string());
        return tls;
    }

    // Explicit TLS with a self-signed certificate for 127.0.0.1, which no one trusts.
    FtpServerOptions SelfSignedTls() {
        // Unlike TrustedTls, this certificate is never handed to SetExtraCAFile, so the client's
        // verification refuses it unless a pin in the user settings admits it.
        FtpServerOptions tls;
        tls.tls = FtpTls::Explicit;
        tls.cert = work.path() / "cert.pem";
        tls.key = work.path() / "key.pem";
        MakeCertificate(tls.cert, tls.key, "IP:127.0.0.1");
        return tls;
    }

    void Render(const QString& name) {
        // Creates the render folder if needed; a failed save only records a non-fatal expectation,
        // so the test goes on.
        QDir().mkpath(QStringLiteral(TALVENA_RENDER_DIR));
        const QString file = QStringLiteral(TALVENA_RENDER_DIR "/") + name + QStringLiteral(".png");
        EXPECT_TRUE(Window().grab().save(file)) << file.toStdString();
    }

    // The generated site as a map from relative path (for example images/album/mare.jpg) to bytes;
    // comparing it with the server root's map checks names and contents together.
    std::map<std::string, std::string> SiteFiles() { return FolderContents(Host("C:\\MioLavoro")); }
    // The texts of every message shown so far, in order, for checks that a string never reached
    // the user.
    std::vector<std::string> Texts() {
        std::vector<std::string> out;
        for (const auto& s : messages.shown)
            out.push_back(s.text);
        return out;
    }

    // serverRoot is where the test servers write what they receive; work holds logs, keys,
    // certificates and the settings folder, so neither mixes with the site.
    TempDir serverRoot, work;
};

// Uploads the site over FTP with TLS, checks the state of the panel during and after the upload,
// then sends it again through a different provider.
TEST_F(PublishPanelTest, AWholeUploadFromThePanelArrivesByteForByte) {
    ReachPublishPanel();
    FtpServer server(serverRoot.path(), work.path() / "ftp.log", TrustedTls());
    PublishPanel& p = Panel9();
    // Before any upload the progress widgets are hidden; they appear only once Next starts a
    // transfer.
    EXPECT_FALSE(Control<QLabel>("lblInet")->isVisible());
    EXPECT_FALSE(Control<QProgressBar>("pgsUpload")->isVisible());
    EXPECT_FALSE(Control<QLabel>("lblUpload")->isVisible());
    // On panel 9 Next reads Avvia and Back reads Inizio; later tests show Back going to panel 1.
    EXPECT_EQ(Find<QPushButton>(QStringLiteral("cmdNext"))->text(), QStringLiteral("&Avvia"));
    EXPECT_EQ(Find<QPushButton>(QStringLiteral("cmdBack"))->text(), QStringLiteral("<< &Inizio"));
    FillAccount(server.Address());
    // Seven asterisks, one for each letter of "segreta".
    EXPECT_EQ(Control<QLineEdit>("txtPassword")->displayText(), QStringLiteral("*******"));
    // The URL combines the login with the domain of the first provider.
    EXPECT_EQ(Control<QLineEdit>("txtURL")->text(),
              QStringLiteral("http://anna.interfree.example/index.html"));
    Render(QStringLiteral("panel9-account"));

    // In the middle of the upload: the window is alive, the strip waits, the progress moves.
    struct {
        bool seen = false, stripEnabled = true, progressShown = false;
        int cursor = -1, value = -1;
    } middle;
    // Fires as soon as the first file is counted on the bar, so the snapshot is taken mid-upload
    // and not at the end.
    During([&] { return Control<QProgressBar>("pgsUpload")->value() >= 1; },
           [&] {
               middle.seen = true;
               middle.stripEnabled = Strip()->isEnabled();
               middle.progressShown = Control<QProgressBar>("pgsUpload")->isVisible() &&
                                      Control<QLabel>("lblInet")->isVisible() &&
                                      Control<QLabel>("lblUpload")->isVisible();
               middle.cursor = QApplication::overrideCursor()
                                   ? int(QApplication::overrideCursor()->shape())
                                   : -1;
               middle.value = Control<QProgressBar>("pgsUpload")->value();
               Render(QStringLiteral("panel9-uploading"));
           });
    // OK to the closing question, and the opener is told to succeed, so opening the address can be
    // checked.
    messages.Expect(kDoneAsk, vbOK);
    dialogs.AnswerAddress(true);
    // Taken before Next, to show that the whole upload adds exactly one "9" to the panel history.
    const std::string history = Wizard().PanelHistory();
    // Clicked through the queue so the upload runs inside qWaitFor's event loop, which gives a 60
    // second limit instead of blocking here.
    QMetaObject::invokeMethod(Find<QPushButton>(QStringLiteral("cmdNext")), &QPushButton::click,
                              Qt::QueuedConnection);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.Pending(); }, 60000));
    // The messages can be done before the panel clears its Uploading flag, hence a second wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !p.Uploading(); }));

    EXPECT_TRUE(middle.seen);
    EXPECT_FALSE(middle.stripEnabled);
    EXPECT_TRUE(middle.progressShown);
    // During the upload the override cursor is the wait cursor; at the end it is gone.
    EXPECT_EQ(middle.cursor, int(Qt::WaitCursor));
    EXPECT_GE(middle.value, 1);
    // OK to the last question opens the address shown.
    EXPECT_EQ(messages.shown.back().style, vbOKCancel + vbQuestion);
    // Exactly one opener call, made with the address from txtURL.
    ASSERT_EQ(dialogs.calls.size(), 1u);
    EXPECT_EQ(dialogs.calls[0].target, "http://anna.interfree.example/index.html");

    const auto files = SiteFiles();
    EXPECT_EQ(FolderContents(serverRoot.path()), files);
    EXPECT_TRUE(files.count("images/album/mare.jpg"));
    // The bar counts files: its maximum and final value both equal the number of site files.
    EXPECT_EQ(Control<QProgressBar>("pgsUpload")->maximum(), int(files.size()));
    EXPECT_EQ(Control<QProgressBar>("pgsUpload")->value(), int(files.size()));
    // One beep per folder sent (the site, images, album) and one at the end.
    EXPECT_EQ(messages.beeps, 4);
    const auto commands = server.Commands();
    // One STOR for each file, so nothing is sent twice and nothing is skipped.
    EXPECT_EQ(Count(commands, "STOR "), int(files.size()));
    EXPECT_EQ(Count(commands, "PASS "), 1) << "one connection for the whole upload";
    // After the end the label keeps its last text and the bar stays visible; the wizard stays on
    // panel 9 and the strip and the cursor are back.
    EXPECT_FALSE(Control<QLabel>("lblInet")->text().isEmpty());
    EXPECT_TRUE(Control<QProgressBar>("pgsUpload")->isVisible());
    EXPECT_EQ(Shown(), 9);
    EXPECT_EQ(Wizard().PanelHistory(), history + "9");
    EXPECT_TRUE(Strip()->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // Again with a provider that gives no sub-domain: the files go again, the end only informs.
    Control<QComboBox>("cboProvider")->setFocus();
    // Three Down presses from index 0 reach index 3.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(Control<QComboBox>("cboProvider"), Qt::Key_Down);
    EXPECT_EQ(Control<QComboBox>("cboProvider")->currentIndex(), 3);
    EXPECT_EQ(Control<QLineEdit>("txtFTP")->text(), QStringLiteral("ftp.libero.example"));
    // The provider's host is replaced by the loopback server's address, since choosing a provider
    // rewrites txtFTP.
    Type(QStringLiteral("txtFTP"), QString::fromStdString(server.Address()));
    // Removing the images folder on the server makes the second upload create it again, and the
    // final comparison shows it did.
    fs::remove_all(serverRoot.path() / "images");
    messages.Expect(kDoneTell);
    Next();
    EXPECT_FALSE(messages.Pending());
    EXPECT_EQ(messages.shown.back().style, vbInformation);
    EXPECT_EQ(FolderContents(serverRoot.path()), files);
    // Still one opener call: the informing message offers no browser.
    EXPECT_EQ(dialogs.calls.size(), 1u);
}

// With nothing in the site folder the upload still logs in, sends no file and ends with the usual
// question.
TEST_F(PublishPanelTest, AnEmptySiteFolderStillConnectsAndEnds) {
    ReachPublishPanel();
    FtpServer server(serverRoot.path(), work.path() / "ftp.log", TrustedTls());
    // Empties the site folder but keeps the folder itself.
    for (const auto& entry : fs::directory_iterator(Host("C:\\MioLavoro")))
        fs::remove_all(entry.path());
    FillAccount(server.Address());
    messages.Expect(kDoneAsk, vbCancel);
    Next();
    EXPECT_FALSE(messages.Pending());
    EXPECT_EQ(Count(server.Commands(), "PASS "), 1);
    EXPECT_EQ(Count(server.Commands(), "STOR "), 0);
    // An empty bar, not a busy indicator that would never stop.
    EXPECT_GT(Control<QProgressBar>("pgsUpload")->maximum(),
              Control<QProgressBar>("pgsUpload")->minimum());
    EXPECT_EQ(Control<QProgressBar>("pgsUpload")->value(), 0);
}

// Whitespace-only fields count as empty; each is refused with its own message before any
// connection is made.
TEST_F(PublishPanelTest, EachEmptyFieldIsRefusedBeforeTheServerIsReached) {
    ReachPublishPanel();
    FtpServer server(serverRoot.path(), work.path() / "ftp.log", TrustedTls());
    const QString address = QString::fromStdString(server.Address());
    struct Case {
        QString ftp, login, password;
        std::string message;
    };
    // Each case leaves exactly one field blank (spaces only), in the order address, login,
    // password.
    const Case cases[] = {
        {QStringLiteral("  "), QStringLiteral("anna"), QStringLiteral("segreta"),
         "L'indirizzo FTP specificato non è corretto."},
        {address, QStringLiteral(" "), QStringLiteral("segreta"),
         "Il login specificato non è corretto."},
        {address, QStringLiteral("anna"), QStringLiteral("   "),
         "La password specificato non è corretta."},
    };
    for (const Case& c : cases) {
        // Typed in FillAccount's order, so the login does not overwrite the address of the case.
        Type(QStringLiteral("txtLogin"), c.login);
        Type(QStringLiteral("txtFTP"), c.ftp);
        Type(QStringLiteral("txtPassword"), c.password);
        const std::string history = Wizard().PanelHistory();
        messages.Expect(c.message);
        Next();
        EXPECT_FALSE(messages.Pending()) << c.message;
        EXPECT_EQ(messages.shown.back().style, vbExclamation) << c.message;
        // The history is unchanged, so the refused Next neither moved nor started an upload.
        EXPECT_EQ(Wizard().PanelHistory(), history) << c.message;
        EXPECT_FALSE(Control<QProgressBar>("pgsUpload")->isVisible()) << c.message;
    }
    // The server received no command at all in the three cases, and nothing was written to it.
    EXPECT_EQ(server.Commands(), std::vector<std::string>{});
    EXPECT_TRUE(fs::is_empty(serverRoot.path()));
}

// A wrong password is reported with the server's 530 reply, and afterwards the same panel can
// still complete the upload.
TEST_F(PublishPanelTest, AFailedLoginIsReportedAndThePanelStaysUsable) {
    ReachPublishPanel();
    FtpServer server(serverRoot.path(), work.path() / "ftp.log", TrustedTls());
    FillAccount(server.Address(), QStringLiteral("sbagliata"));
    // The message starts with the transfer error prefix followed by the server's refusal and its
    // 530 reply code.
    messages.ExpectStartingWith(kTransferError + "Il server non ha accettato il login o la "
                                                 "password (530");
    Next();
    EXPECT_FALSE(messages.Pending());
    // The error state gave the arrow back before the message showed.
    EXPECT_EQ(messages.shown.back().cursor, int(Qt::ArrowCursor));
    EXPECT_EQ(messages.shown.back().style, vbExclamation);
    EXPECT_TRUE(messages.shown.back().text.find(
                    "\r\rL'operazione verrà interrotta: ritentare in un secondo tempo.") !=
                std::string::npos);
    // No beeps, since no folder was sent.
    EXPECT_EQ(messages.beeps, 0);
    EXPECT_TRUE(fs::is_empty(serverRoot.path()));
    EXPECT_EQ(Shown(), 9);
    EXPECT_TRUE(Strip()->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The label shows the answer (shortened to its room), its tooltip the whole of it.
    EXPECT_TRUE(Control<QLabel>("lblInet")->text().startsWith(QStringLiteral("Il server non")));
    EXPECT_TRUE(Control<QLabel>("lblInet")->toolTip().contains(
        QStringLiteral("Il server non ha accettato")));
    // The label is cut to end no more than one pixel past the right edge of the progress bar.
    EXPECT_LE(Control<QLabel>("lblInet")->geometry().right(),
              Control<QProgressBar>("pgsUpload")->geometry().right() + 1);
    // The password is nowhere the user or a log can read it.
    for (const std::string& text : Texts())
        EXPECT_EQ(text.find("sbagliata"), std::string::npos) << text;
    EXPECT_FALSE(Control<QLabel>("lblInet")->toolTip().contains(QStringLiteral("sbagliata")));
    for (const std::string& line : server.Commands())
        EXPECT_EQ(line.find("sbagliata"), std::string::npos) << line;

    // The right password, and the same Next starts the whole upload again.
    Type(QStringLiteral("txtPassword"), QStringLiteral("segreta"));
    // Cancel to the closing question, so no opener call is expected.
    messages.Expect(kDoneAsk, vbCancel);
    Next();
    EXPECT_FALSE(messages.Pending());
    EXPECT_EQ(FolderContents(serverRoot.path()), SiteFiles());
    EXPECT_TRUE(dialogs.calls.empty()) << "Cancel opens no browser";
}

// Closing during a transfer asks first; No lets the upload go on to its normal end with the window
// still open.
TEST_F(PublishPanelTest, NoToTheCloseQuestionLetsTheUploadFinish) {
    ReachPublishPanel();
    FtpServer server(serverRoot.path(), work.path() / "ftp.log", TrustedTls());
    FillAccount(server.Address());
    bool asked = false;
    // As soon as a file is being sent, the window is asked to close while the upload is in the
    // middle.
    During([&] { return Sending(); },
           [&] {
               asked = true;
               Window().close();
           });
    // The scripted messages are expected in order: first the close question, then the end of the
    // upload.
    messages.Expect(kCloseQuestion, vbNo);
    messages.Expect(kDoneAsk, vbCancel);
    Next();
    EXPECT_TRUE(asked);
    EXPECT_FALSE(messages.Pending());
    EXPECT_TRUE(Window().isVisible());
    EXPECT_EQ(FolderContents(serverRoot.path()), SiteFiles());
}

// A stalled upload: an error state in the middle, a second Next that is ignored, then Yes to
// closing cancels the transfer without waiting for its time-out.
TEST_F(PublishPanelTest, YesToTheCloseQuestionCancelsAStalledUploadAndCloses) {
    ReachPublishPanel();
    const FtpServerOptions stall = TrustedTls("hang:1"); // the first file is never answered
    FtpServer server(serverRoot.path(), work.path() / "ftp.log", stall);
    FillAccount(server.Address());
    // Taken before Next, so the stalled check can show that the first Next added one "9" and the
    // second added nothing.
    const std::string history = Wizard().PanelHistory();
    bool closed = false;
    struct {
        int cursor = -1;
        bool stripEnabled = false;
        std::string historyAfterNext;
    } stalled;
    // Waits until exactly one STOR is logged, which is the file the server never answers.
    During([&] { return Sending() && Count(server.Commands(), "STOR ") == 1; },
           [&] {
               // An error state in the middle gives the arrow and the buttons back; a second
               // Next then does nothing while the first upload still waits.
               Panel9().TransferError();
               stalled.cursor = int(QApplication::overrideCursor()->shape());
               stalled.stripEnabled = Strip()->isEnabled();
               Find<QPushButton>(QStringLiteral("cmdNext"))->click();
               stalled.historyAfterNext = Wizard().PanelHistory();
               closed = true;
               Window().close();
           });
    // Yes to closing, then No to saving the unsaved site; any other message would break the strict
    // script.
    messages.Expect(kCloseQuestion, vbYes);
    messages.Expect(kUnsavedQuestion, vbNo);
    Next();
    EXPECT_TRUE(closed);
    EXPECT_FALSE(messages.Pending());
    EXPECT_EQ(stalled.cursor, int(Qt::ArrowCursor));
    EXPECT_TRUE(stalled.stripEnabled);
    EXPECT_EQ(stalled.historyAfterNext, history + "9");
    // Closed without the time-out's message (the strict script fails on any other message).
    EXPECT_FALSE(Window().isVisible());
    EXPECT_FALSE(Panel9().Uploading());
    // Only the stalled file was attempted, and no folder was created on the server, so nothing
    // went on after the cancel.
    EXPECT_EQ(Count(server.Commands(), "STOR "), 1);
    EXPECT_EQ(Count(server.Commands(), "MKD "), 0);
    EXPECT_EQ(messages.beeps, 0);
}

// The provider list, the typed login and the chosen provider together fill the FTP and URL fields;
// the account survives a new pass through the wizard.
TEST_F(PublishPanelTest, TheAddressesFollowTheProviderAndTheLogin) {
    ReachPublishPanel();
    // Eleven entries; index 10, the last, is "Altro...", which has no fixed addresses.
    ASSERT_EQ(Control<QComboBox>("cboProvider")->count(), 11);
    EXPECT_EQ(Control<QComboBox>("cboProvider")->itemText(0),
              QStringLiteral("InterFree (interfree.example)"));
    EXPECT_EQ(Control<QComboBox>("cboProvider")->itemText(9),
              QStringLiteral("Infinito (infinito.example)"));
    EXPECT_EQ(Control<QComboBox>("cboProvider")->itemText(10),
              QStringLiteral("Altro... (Tuo spazio personale)"));
    EXPECT_EQ(Control<QComboBox>("cboProvider")->currentIndex(), 0);
    EXPECT_TRUE(Control<QLineEdit>("txtURL")->isReadOnly());
    // The login's design text is the address's placeholder.
    EXPECT_EQ(Control<QLineEdit>("txtLogin")->text(), QStringLiteral("LOGIN"));
    EXPECT_EQ(Control<QLineEdit>("txtFTP")->text(), QStringLiteral("ftp.interfree.example"));
    EXPECT_EQ(Control<QLineEdit>("txtURL")->text(),
              QStringLiteral("http://LOGIN.interfree.example/index.html"));

    // Every keystroke of the login rewrites the address.
    QSignalSpy addresses(Control<QLineEdit>("txtURL"), &QLineEdit::textChanged);
    // Typing one character at a time gives five rewrites for the five characters of "an na"; the
    // space is kept as typed.
    Type(QStringLiteral("txtLogin"), QStringLiteral("an na"));
    QStringList seen;
    for (const auto& args : addresses)
        seen << args.at(0).toString();
    EXPECT_EQ(seen, (QStringList{QStringLiteral("http://a.interfree.example/index.html"),
                                 QStringLiteral("http://an.interfree.example/index.html"),
                                 QStringLiteral("http://an .interfree.example/index.html"),
                                 QStringLiteral("http://an n.interfree.example/index.html"),
                                 QStringLiteral("http://an na.interfree.example/index.html")}));
    // An empty login brings back the LOGIN placeholder in the URL.
    Type(QStringLiteral("txtLogin"), QString());
    EXPECT_EQ(Control<QLineEdit>("txtURL")->text(),
              QStringLiteral("http://LOGIN.interfree.example/index.html"));
    Type(QStringLiteral("txtLogin"), QStringLiteral("anna"));

    // The choice by keyboard, as the list takes it.
    Control<QComboBox>("cboProvider")->setFocus();
    // One Down from index 0 selects index 1, and both addresses follow it.
    QTest::keyClick(Control<QComboBox>("cboProvider"), Qt::Key_Down);
    EXPECT_EQ(Control<QLineEdit>("txtFTP")->text(), QStringLiteral("ftp.monrif.example"));
    EXPECT_EQ(Control<QLineEdit>("txtURL")->text(),
              QStringLiteral("http://anna.monrif.example/index.html"));
    // Three more Down presses reach index 4, whose URL is a www host with the login as a path
    // segment instead of a sub-domain.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(Control<QComboBox>("cboProvider"), Qt::Key_Down);
    EXPECT_EQ(Control<QLineEdit>("txtFTP")->text(), QStringLiteral("ftp.clubnet.example"));
    EXPECT_EQ(Control<QLineEdit>("txtURL")->text(),
              QStringLiteral("http://www.clubnet.example/clubnet/anna/index.html"));
    QTest::keyClick(Control<QComboBox>("cboProvider"), Qt::Key_Down);
    EXPECT_EQ(Control<QLineEdit>("txtFTP")->text(), QStringLiteral("www.italiaonline.example"));
    // End selects "Altro...": the FTP field gets the prompt text and the URL is left empty.
    QTest::keyClick(Control<QComboBox>("cboProvider"), Qt::Key_End);
    EXPECT_EQ(Control<QLineEdit>("txtFTP")->text(),
              QStringLiteral("Immettere qui il proprio indirizzo FTP"));
    EXPECT_EQ(Control<QLineEdit>("txtURL")->text(), QString());
    // With "Altro..." one more keystroke in the login puts the prompt back over the address.
    Type(QStringLiteral("txtFTP"), QStringLiteral("ftp.mio.example"));
    // The cursor goes to the end of "anna" so the x is appended, making the login "annax", which
    // is checked after the new pass.
    Control<QLineEdit>("txtLogin")->setFocus();
    Control<QLineEdit>("txtLogin")->end(false);
    QTest::keyClick(Control<QLineEdit>("txtLogin"), 'x');
    EXPECT_EQ(Control<QLineEdit>("txtFTP")->text(),
              QStringLiteral("Immettere qui il proprio indirizzo FTP"));

    // A new pass: panel 9 starts again from the first provider, the account stays.
    Type(QStringLiteral("txtPassword"), QStringLiteral("segreta"));
    // Back on panel 9 returns to panel 1.
    Back();
    ASSERT_EQ(Shown(), 1);
    // At most 20 steps; it also stops on a failure, so a broken walk does not keep pressing Next.
    for (int guard = 0; guard < 20 && Wizard().CurrentPanel() != 9 && !HasFailure(); ++guard)
        Next();
    ASSERT_EQ(Shown(), 9);
    // A new entry to panel 9 resets the provider to index 0, while the login and password stay as
    // typed.
    EXPECT_EQ(Control<QComboBox>("cboProvider")->currentIndex(), 0);
    EXPECT_EQ(Control<QLineEdit>("txtLogin")->text(), QStringLiteral("annax"));
    EXPECT_EQ(Control<QLineEdit>("txtURL")->text(),
              QStringLiteral("http://annax.interfree.example/index.html"));
    EXPECT_EQ(Control<QLineEdit>("txtPassword")->text(), QStringLiteral("segreta"));
}

// A provider file with no usable address is reported once; its provider keeps its list entry with
// empty fields, and "Altro..." still publishes.
TEST_F(PublishPanelTest, ADamagedProviderFileIsSaidAndAltroStillPublishes) {
    // The only section has an FTP host containing a space and a semicolon, and the other providers
    // are missing, so the message names InterFree, Monrif and more.
    WriteHostFile("C:\\Programma\\Provider.ini",
                  "[Provider1]\r\nDominio=interfree.example\r\n"
                  "FTP=ftp inter;free\r\nSito=interfree.example\r\n");
    // Queued before ReachPublishPanel because the message is shown somewhere in that walk, before
    // panel 9 is reached.
    messages.ExpectStartingWith("C:\\Programma\\Provider.ini\r\rIl file con gli indirizzi dei "
                                "provider è danneggiato: mancano indirizzi validi per InterFree, "
                                "Monrif");
    ReachPublishPanel();
    FtpServer server(serverRoot.path(), work.path() / "ftp.log", TrustedTls());
    ASSERT_EQ(Control<QComboBox>("cboProvider")->count(), 11);
    // The entry from the file shows only its name, without the domain in parentheses.
    EXPECT_EQ(Control<QComboBox>("cboProvider")->itemText(0), QStringLiteral("InterFree"));
    EXPECT_EQ(Control<QComboBox>("cboProvider")->itemText(10),
              QStringLiteral("Altro... (Tuo spazio personale)"));
    // A provider without a usable host leaves the fields empty, so Next says so.
    EXPECT_EQ(Control<QLineEdit>("txtFTP")->text(), QString());
    EXPECT_EQ(Control<QLineEdit>("txtURL")->text(), QString());
    Control<QComboBox>("cboProvider")->setFocus();
    // End selects "Altro...", index 10, where the typed address is used as it stands.
    QTest::keyClick(Control<QComboBox>("cboProvider"), Qt::Key_End);
    ASSERT_EQ(Control<QComboBox>("cboProvider")->currentIndex(), 10);
    FillAccount(server.Address());
    // This time the end only informs, so no answer and no opener call are involved.
    messages.Expect(kDoneTell);
    Next();
    EXPECT_FALSE(messages.Pending());
    EXPECT_EQ(FolderContents(serverRoot.path()), SiteFiles());
}

// A self-signed certificate is refused with an Italian explanation, before any login is sent.
TEST_F(PublishPanelTest, AnUntrustedCertificateIsRefusedInPlainItalian) {
    ReachPublishPanel();
    const FtpServerOptions tls = SelfSignedTls();
    FtpServer server(serverRoot.path(), work.path() / "ftp.log", tls);
    FillAccount(server.Address());
    messages.ExpectStartingWith(kTransferError + "Il certificato del server 127.0.0.1 non ha "
                                                 "superato la verifica, quindi il collegamento "
                                                 "è stato rifiutato");
    Next();
    EXPECT_FALSE(messages.Pending());
    // No PASS reached the server: the refusal happens before the login.
    EXPECT_EQ(Count(server.Commands(), "PASS"), 0) << "the password never went out";
    EXPECT_TRUE(fs::is_empty(serverRoot.path()));
    EXPECT_TRUE(Strip()->isEnabled());
}

// The pin of the user's settings file, read when Next is pressed: the refused server of one's
// own is taken once the settings name its key, with no restart.
TEST_F(PublishPanelTest, APinInTheUserSettingsLetsTheServerOfOnesOwnIn) {
    ReachPublishPanel();
    const FtpServerOptions tls = SelfSignedTls();
    FtpServer server(serverRoot.path(), work.path() / "ftp.log", tls);
    const fs::path config = work.path() / "config";
    // For this test's scope the user settings are looked up under work/config, so the file written
    // below is the one read.
    ScopedEnvironment xdg("XDG_CONFIG_HOME", config.string());
    FillAccount(server.Address());
    const std::string pin = PublicKeyPinOf(tls.cert);

    // First attempt without settings: refused, and the text carries the pin the user would need.
    messages.ExpectStartingWith(kTransferError + "Il certificato del server 127.0.0.1");
    Next();
    EXPECT_FALSE(messages.Pending());
    EXPECT_NE(messages.shown.back().text.find(pin), std::string::npos)
        << messages.shown.back().text;

    // The settings are written between the two Next presses, which shows that they are read again
    // on each Next.
    fs::create_directories(config / "Talvena");
    WriteFileBytes(config / "Talvena" / "Talvena.ini",
                   "[Certificato]\r\nServer=" + server.Address() + "\r\nImpronta=" + pin + "\r\n");
    messages.Expect(kDoneAsk, vbCancel);
    Next();
    EXPECT_FALSE(messages.Pending());
    EXPECT_EQ(FolderContents(serverRoot.path()), SiteFiles());
}

// The host key question is a real message box, opened from inside the transfer while the
// upload waits: answered by a person (here a timer), the upload goes on.
TEST_F(PublishPanelTest, AnUnknownHostKeyIsAskedInARealMessageBox) {
    ReachPublishPanel();
    // An SFTP server with its host key kept under work; the client's known_hosts file starts out
    // absent.
    SftpServer server(serverRoot.path(), work.path() / "hostkey");
    Panel9().inetFTP.SetKnownHostsFile((work.path() / "known_hosts").string());
    FillAccount(server.Address());

    // For this scope the panel's questions go through real Qt message boxes instead of the
    // scripted messages.
    QtInteraction real(&Window());
    ScopedUI scoped(real);
    QStringList boxes;
    // Every 50 ms the timer looks for an active modal message box and answers it, as a person
    // would.
    auto* answerer = new QTimer(&Window());
    QObject::connect(answerer, &QTimer::timeout, answerer, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        boxes << box->text();
        // Yes to the key, Cancel to the browser's offer.
        const char* answer = box->findChild<QPushButton*>(QStringLiteral("yes")) ? "yes" : "cancel";
        box->findChild<QPushButton*>(QLatin1String(answer))->click();
    });
    answerer->start(50);
    Next();
    answerer->stop();

    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[0].toStdString(),
              "Il server 127.0.0.1 non è ancora conosciuto. L'impronta della sua chiave SSH "
              "è:\n\n" +
                  server.Fingerprint() +
                  "\n\nConfrontarla con quella indicata dal provider. Collegarsi e ricordare "
                  "questa chiave per le prossime volte?");
    // The real box shows each \r of kDoneAsk as \n.
    EXPECT_EQ(boxes[1].toStdString(), QString::fromStdString(kDoneAsk)
                                          .replace(QStringLiteral("\r"), QStringLiteral("\n"))
                                          .toStdString());
    EXPECT_EQ(FolderContents(serverRoot.path()), SiteFiles());
    // The accepted key is stored as a single line: the bracketed host, a colon, the server's port,
    // then the public key.
    EXPECT_EQ(ReadFileBytes(work.path() / "known_hosts"),
              "[127.0.0.1]:" + std::to_string(server.Port()) + " " + server.PublicKey() + "\n");
}

// A server without TLS: the question is a real message box whose default is No, so Enter keeps
// the password home; the server's log shows no login at all.
TEST_F(PublishPanelTest, AServerWithoutTlsIsAskedAboutAndEnterSaysNo) {
    ReachPublishPanel();
    // No TLS options, so the server offers plain FTP only.
    FtpServer server(serverRoot.path(), work.path() / "ftp.log");
    FillAccount(server.Address());

    QtInteraction real(&Window());
    ScopedUI scoped(real);
    struct {
        QString text, defaultButton;
        Qt::TextFormat format = Qt::AutoText;
    } seen;
    auto* answerer = new QTimer(&Window());
    QObject::connect(answerer, &QTimer::timeout, answerer, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Only the first box is recorded; later ticks return early, so Return is pressed once.
        if (!box || !seen.text.isEmpty()) return;
        seen.text = box->text();
        seen.format = box->textFormat();
        seen.defaultButton = box->defaultButton() ? box->defaultButton()->objectName() : QString();
        EXPECT_TRUE(box->grab().save(QStringLiteral(TALVENA_RENDER_DIR "/panel9-clear-text.png")));
        // Return triggers the default button, which is No, so the connection is dropped before the
        // login.
        QTest::keyClick(box, Qt::Key_Return);
    });
    answerer->start(50);
    Next();
    answerer->stop();

    EXPECT_TRUE(seen.text.startsWith(QStringLiteral("Il server 127.0.0.1 non consente un "
                                                    "collegamento cifrato (TLS).")))
        << seen.text.toStdString();
    EXPECT_TRUE(seen.text.endsWith(QStringLiteral("Continuare senza cifratura?")));
    EXPECT_EQ(seen.defaultButton, QStringLiteral("no"));
    // Shown as plain text, so the server address cannot be read as markup.
    EXPECT_EQ(seen.format, Qt::PlainText);
    // Neither USER nor PASS reached the server, so the login never went out in clear.
    EXPECT_EQ(Count(server.Commands(), "USER"), 0);
    EXPECT_EQ(Count(server.Commands(), "PASS"), 0);
    EXPECT_TRUE(fs::is_empty(serverRoot.path()));
    EXPECT_EQ(Shown(), 9);
    EXPECT_TRUE(Strip()->isEnabled());
}

// A link in the site folder: listed in the question before anything is sent; Yes sends the
// rest, never what the link leads to.
TEST_F(PublishPanelTest, ALinkInTheSiteFolderIsListedAndLeftOut) {
    ReachPublishPanel();
    FtpServer server(serverRoot.path(), work.path() / "ftp.log", TrustedTls());
    // Taken before the link exists, so it is the expected result of sending everything except the
    // link.
    const auto files = SiteFiles(); // what is sent: the files, without the link
    WriteFileBytes(work.path() / "privato.txt", "dati privati");
    // A link inside the site folder pointing to a file outside it, under work.
    fs::create_symlink(work.path() / "privato.txt", Host("C:\\MioLavoro\\images\\foto.jpg"));
    FillAccount(server.Address());
    // The first answer is No, so nothing is sent.
    messages.ExpectStartingWith("Nella cartella del sito ci sono elementi che non sono file "
                                "normali",
                                vbNo);
    Next();
    EXPECT_FALSE(messages.Pending());
    EXPECT_NE(messages.shown.back().text.find("C:\\MioLavoro\\images\\foto.jpg (collegamento)"),
              std::string::npos);
    // Yes/No question whose default is the second button.
    EXPECT_EQ(messages.shown.back().style, vbYesNo + vbQuestion + vbDefaultButton2);
    // The question comes before any connection: the server logged no command.
    EXPECT_TRUE(server.Commands().empty());

    // Yes this time; the upload then goes on and ends with the closing question, answered Cancel.
    messages.ExpectStartingWith("Nella cartella del sito", vbYes);
    messages.Expect(kDoneAsk, vbCancel);
    Next();
    EXPECT_FALSE(messages.Pending());
    // The server has the site files and nothing behind the link.
    EXPECT_EQ(FolderContents(serverRoot.path()), files);
}

} // namespace
} // namespace talvena::test
