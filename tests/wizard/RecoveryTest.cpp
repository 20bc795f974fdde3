// The recovery copy on the real wizard: a child process (this very test program, running the
// disabled case below) builds work in the real window offscreen and is killed with SIGKILL;
// the next start offers the work, restores it where it was or removes it.
#include "WizardFixture.h"

#include "model/Site.h"
#include "support/ScopedEnvironment.h"
#include "util/HostFileSystem.h"
#include "wizard/RecoveryStore.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QTextEdit>
#include <QToolButton>
#include <csignal>
#include <fstream>
#include <iostream>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace talvena::test {
namespace {

const std::string kQuestion =
    "Talvena non è stato chiuso correttamente. Vuoi recuperare il lavoro non salvato?";
const QString kPage2Text = QStringLiteral("Arriviamo a sera, stanchi e felici.");

class RecoveryTest : public WizardTest {
protected:
    void SetUp() override {
        WizardTest::SetUp();
        // The child works in the folders of the test that started it.
        const QByteArray parentC = qgetenv("TALVENA_RECOVERY_C");
        if (!parentC.isEmpty()) {
            HostFileSystem::Instance().SetDriveMap(
                {{'C', fs::path(parentC.toStdString())},
                 {'D', fs::path(qgetenv("TALVENA_RECOVERY_D").toStdString())}});
            return;
        }
        m_data = std::make_unique<ScopedEnvironment>("XDG_DATA_HOME", dataDir.path().string());
    }
    void TearDown() override {
        for (auto& child : m_children)
            Kill(*child);
        WizardTest::TearDown();
    }

    fs::path Root() const { return dataDir.path() / "talvena" / "Recupero"; }
    // The copies on disk: every folder under the root holding a state file.
    int CopiesOnDisk() const {
        int count = 0;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(Root(), ec))
            if (fs::exists(entry.path() / RecoveryStateFileName)) ++count;
        return count;
    }
    // Everything under the root, lock files included.
    int EntriesUnderRoot() const {
        std::error_code ec;
        int count = 0;
        for (fs::directory_iterator it(Root(), ec), end; !ec && it != end; it.increment(ec))
            ++count;
        return count;
    }

    // Runs the disabled case `Child` in a process of its own, doing `scenario`; returns once it
    // says its copy is on disk.
    QProcess& StartChild(const char* scenario) {
        auto child = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TALVENA_RECOVERY_CHILD"), QString::fromLatin1(scenario));
        env.insert(QStringLiteral("TALVENA_RECOVERY_C"), QString::fromStdString(driveC.path()));
        env.insert(QStringLiteral("TALVENA_RECOVERY_D"), QString::fromStdString(driveD.path()));
        child->setProcessEnvironment(env);
        child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child->start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--gtest_filter=RecoveryTest.DISABLED_Child"),
                      QStringLiteral("--gtest_also_run_disabled_tests")});
        EXPECT_TRUE(child->waitForStarted(10000));
        QByteArray out;
        for (int wait = 0;
             wait < 600 && !out.contains("READY") && child->state() == QProcess::Running; ++wait) {
            child->waitForReadyRead(100);
            out += child->readAllStandardOutput();
        }
        EXPECT_TRUE(out.contains("READY")) << out.toStdString();
        m_children.push_back(std::move(child));
        return *m_children.back();
    }
    static void Kill(QProcess& child) {
        if (child.state() == QProcess::NotRunning) return;
        ::kill(pid_t(child.processId()), SIGKILL);
        child.waitForFinished(10000);
    }
    void KillChild(const char* scenario) {
        QProcess& child = StartChild(scenario);
        Kill(child);
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
    }

    // From the welcome panel to the text of page 2 of 2, typed and not committed.
    void WorkUpToPage2() {
        WalkNewSiteToStyle(QStringLiteral("Gita"), 2);
        PassStylePanel();
        PassStructurePanel(QStringLiteral("Partenza"), 1);
        TypeKeys(Control("rchText"), QStringLiteral("Si parte all'alba."));
        Next();
        PassStructurePanel(QStringLiteral("Arrivo"), 1);
        ASSERT_EQ(Shown(), 6);
        TypeKeys(Control("rchText"), kPage2Text);
    }
    // A new site's settings typed on panel 3 and not committed.
    void WorkOnSettings() {
        Next();
        Type(QStringLiteral("txtSiteTitle"), QStringLiteral("Festa"));
        Next();
        ASSERT_EQ(Shown(), 3);
        Type(QStringLiteral("txtAuthorName"), QStringLiteral("Lucia Bianchi"));
        Type(QStringLiteral("txtSiteDescription"), QStringLiteral("La festa del paese"));
        ClickPageArrow(true);
        ClickPageArrow(true);
    }
    void ExpectSettingsRestored() {
        ASSERT_EQ(Shown(), 3);
        EXPECT_EQ(Control<QLineEdit>("txtAuthorName")->text(), QStringLiteral("Lucia Bianchi"));
        EXPECT_EQ(Control<QLineEdit>("txtSiteDescription")->text(),
                  QStringLiteral("La festa del paese"));
        EXPECT_EQ(Control<QLineEdit>("txtSiteTotalPages")->text(), QStringLiteral("5"));
        EXPECT_EQ(Window().Site().Title(), "Festa");
        EXPECT_TRUE(Window().Site().HasUnsavedChanges());
    }

    TempDir dataDir;

private:
    std::unique_ptr<ScopedEnvironment> m_data;
    std::vector<std::unique_ptr<QProcess>> m_children;
};

// The child's side: the work of a scenario, copied by the real timer (made short), then
// "READY" and nothing more until it is killed.
TEST_F(RecoveryTest, DISABLED_Child) {
    const std::string scenario = qgetenv("TALVENA_RECOVERY_CHILD").toStdString();
    ASSERT_FALSE(scenario.empty());
    Start("", true);
    Window().SetCopyInterval(100);
    if (scenario == "page2")
        WorkUpToPage2();
    else if (scenario == "panel3")
        WorkOnSettings();
    ASSERT_FALSE(HasFailure());
    // The timer's copy of the last change, written whole.
    QTest::qWait(500);
    Window().Recovery()->WaitIdle();
    std::cout << "READY" << std::endl;
    for (;;)
        QTest::qWait(1000);
}

TEST_F(RecoveryTest, KilledOnPage2TheTextTypedThereComesBackAndBuildsTheSamePages) {
    // The same work finished without a crash: the pages it was to become.
    Start();
    WorkUpToPage2();
    Next();
    Type(QStringLiteral("txtExportDir"), QStringLiteral("C:\\Atteso"));
    Next();
    ASSERT_EQ(Shown(), 8);
    const auto expected = FolderContents(Host("C:\\Atteso"));
    ASSERT_FALSE(expected.empty());

    KillChild("page2");
    ASSERT_EQ(CopiesOnDisk(), 1);
    messages.Expect(kQuestion, vbYes);
    Start("", true);
    ASSERT_EQ(Shown(), 6);
    EXPECT_EQ(Heading(), QStringLiteral("Pagina 2/2: Inserimento oggetto 1"));
    EXPECT_EQ(Control<QTextEdit>("rchText")->toPlainText(), kPage2Text);
    EXPECT_EQ(QApplication::focusWidget(), Control("rchText"));
    // The frame on the structure picture, which no file keeps, is where the structure puts it.
    ASSERT_NE(Wizard().EditObject(), nullptr);
    EXPECT_EQ(Wizard().EditObject()->ShpWidth, 4470);
    EXPECT_TRUE(Window().Site().HasUnsavedChanges());
    EXPECT_EQ(Window().Site().Title(), "Gita");
    // Back walks the pass that was made before the crash.
    Back();
    ASSERT_EQ(Shown(), 5);
    EXPECT_EQ(Control<QLineEdit>("txtPageTitle")->text(), QStringLiteral("Arrivo"));
    Back();
    ASSERT_EQ(Shown(), 6);
    EXPECT_EQ(Control<QTextEdit>("rchText")->toPlainText(), QStringLiteral("Si parte all'alba."));
    Next();
    Next();
    ASSERT_EQ(Shown(), 6);
    // The text typed is gone once Back left it, as Back always does; typed again, it builds the
    // pages of the work that was not killed.
    EXPECT_TRUE(Control<QTextEdit>("rchText")->toPlainText().isEmpty());
    TypeKeys(Control("rchText"), kPage2Text);
    Next();
    Type(QStringLiteral("txtExportDir"), QStringLiteral("C:\\Recuperato"));
    Next();
    ASSERT_EQ(Shown(), 8);
    EXPECT_EQ(FolderContents(Host("C:\\Recuperato")), expected);
}

TEST_F(RecoveryTest, TheRecoveredTextBuildsThePagesWithoutBeingTypedAgain) {
    Start();
    WorkUpToPage2();
    Next();
    Type(QStringLiteral("txtExportDir"), QStringLiteral("C:\\Atteso"));
    Next();
    ASSERT_EQ(Shown(), 8);
    const auto expected = FolderContents(Host("C:\\Atteso"));

    KillChild("page2");
    messages.Expect(kQuestion, vbYes);
    Start("", true);
    ASSERT_EQ(Shown(), 6);
    Next();
    ASSERT_EQ(Shown(), 7);
    Type(QStringLiteral("txtExportDir"), QStringLiteral("C:\\Recuperato"));
    Next();
    ASSERT_EQ(Shown(), 8);
    EXPECT_EQ(FolderContents(Host("C:\\Recuperato")), expected);
}

TEST_F(RecoveryTest, KilledOnTheSettingsPanelRestoresThemBeforeAProjectOfTheCommandLine) {
    KillChild("panel3");
    WriteHostFile("C:\\Progetti\\Altro.tvp", "qualunque cosa");
    messages.Expect(kQuestion, vbYes);
    messages.Expect("Il progetto indicato all'avvio non è stato aperto, perché è stato "
                    "recuperato il lavoro non salvato.");
    Start("C:\\Progetti\\Altro.tvp", true);
    ExpectSettingsRestored();
    EXPECT_EQ(QApplication::focusWidget(), Control("txtAuthorName"));
    Back();
    ASSERT_EQ(Shown(), 2);
    EXPECT_EQ(Control<QLineEdit>("txtSiteTitle")->text(), QStringLiteral("Festa"));
}

TEST_F(RecoveryTest, NoRemovesTheCopyAndTheStartGoesOnAsUsual) {
    KillChild("panel3");
    UseRealMessageBoxes();
    boxes.ExpectClick(kQuestion, QStringLiteral("no"));
    Start("", true);
    ASSERT_EQ(Shown(), 1);
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(boxes.seen[0].icon, QMessageBox::Question);
    EXPECT_EQ(boxes.seen[0].defaultButton, QStringLiteral("yes"));
    EXPECT_EQ(boxes.seen[0].buttons, (QStringList{QStringLiteral("&No"), QStringLiteral("&Sì")}));
    EXPECT_EQ(CopiesOnDisk(), 0);
    // Nothing is offered again.
    Start("", true);
    EXPECT_EQ(Shown(), 1);
}

TEST_F(RecoveryTest, ACopyThatARunningWizardHoldsIsNotOffered) {
    QProcess& first = StartChild("panel3");
    ASSERT_EQ(CopiesOnDisk(), 1);
    // No question: the script fails the test on any message.
    Start("", true);
    ASSERT_EQ(Shown(), 1);
    WorkOnSettings();
    Window().CopyWork();
    Window().Recovery()->WaitIdle();
    EXPECT_EQ(CopiesOnDisk(), 2);

    // Once the first is gone its copy is offered, and only its own: the second still runs.
    Kill(first);
    auto second = std::make_unique<frmMain>();
    ASSERT_TRUE(second->Load());
    messages.Expect(kQuestion, vbYes);
    EXPECT_TRUE(second->OfferRecovery());
    EXPECT_EQ(second->Site().AuthorName(), "");
    second.reset();
    // The window destroyed without a close keeps its copy, as a crash does.
    EXPECT_EQ(CopiesOnDisk(), 2);
}

TEST_F(RecoveryTest, ADamagedCopyIsReportedInOneSentenceAndRemoved) {
    fs::create_directories(Root() / "vecchia");
    WriteFileBytes(Root() / "vecchia" / RecoveryProjectFileName, std::string("\x05\x00Ann", 5));
    WriteFileBytes(Root() / "vecchia" / RecoveryStateFileName,
                   "Talvena copia di recupero 1\nPannello=3\n");
    UseRealMessageBoxes();
    boxes.ExpectKey("Il lavoro non salvato non si può recuperare perché la sua copia è "
                    "danneggiata, ed è stata eliminata.");
    Start("", true);
    ASSERT_EQ(Shown(), 1);
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(boxes.seen[0].icon, QMessageBox::Warning);
    EXPECT_FALSE(fs::exists(Root() / "vecchia"));
}

TEST_F(RecoveryTest, AFifoInPlaceOfTheStateIsADamagedCopyNotAWait) {
    fs::create_directories(Root() / "strana");
    WriteFileBytes(Root() / "strana" / RecoveryProjectFileName, "");
    ASSERT_EQ(::mkfifo((Root() / "strana" / RecoveryStateFileName).c_str(), 0600), 0);
    messages.ExpectStartingWith("Il lavoro non salvato non si può recuperare");
    Start("", true);
    ASSERT_EQ(Shown(), 1);
    EXPECT_FALSE(fs::exists(Root() / "strana"));
}

// A wizard killed before it had anything to copy leaves nothing that the next start asks about
// or keeps: its lock goes with its empty folder.
TEST_F(RecoveryTest, AWizardKilledBeforeItsFirstCopyLeavesNothingBehind) {
    KillChild("idle");
    Start("", true);
    EXPECT_EQ(CopiesOnDisk(), 0);
    int locks = 0;
    std::error_code ec;
    for (fs::directory_iterator it(Root(), ec), end; !ec && it != end; it.increment(ec))
        locks += it->path().extension() == ".lock";
    EXPECT_EQ(locks, 1); // the running wizard's own
}

// What is typed on the upload panel is no work to keep: no copy holds the server, the login or
// the password.
TEST_F(RecoveryTest, NoCopyHoldsTheUploadPanelsFields) {
    Start("", true);
    WalkNewSiteToFinish(QStringLiteral("Prova"), QStringLiteral("C:\\Sito"));
    Next();
    ASSERT_EQ(Shown(), 9);
    Type(QStringLiteral("txtFTP"), QStringLiteral("ftp.server-segreto.example"));
    Type(QStringLiteral("txtLogin"), QStringLiteral("login-segreto"));
    Type(QStringLiteral("txtPassword"), QStringLiteral("Parola-Segreta-7"));
    Window().CopyWork();
    Window().Recovery()->WaitIdle();
    ASSERT_EQ(CopiesOnDisk(), 1);
    for (const auto& entry : fs::recursive_directory_iterator(Root())) {
        if (!entry.is_regular_file()) continue;
        const std::string bytes = ReadFileBytes(entry.path());
        for (const char* secret : {"server-segreto", "login-segreto", "Parola-Segreta-7"})
            EXPECT_EQ(bytes.find(secret), std::string::npos) << entry.path() << " " << secret;
    }
}

TEST_F(RecoveryTest, SalvaAndANormalQuitLeaveNoCopy) {
    Start("", true);
    WalkNewSiteToFinish(QStringLiteral("Prova"), QStringLiteral("C:\\Sito"));
    Window().Recovery()->WaitIdle();
    EXPECT_EQ(CopiesOnDisk(), 1);
    messages.Expect("Il progetto è stato salvato nel file C:\\Programma\\Progetti\\Prova.tvp.");
    QTest::mouseClick(Control<QToolButton>("cmdSave"), Qt::LeftButton);
    Window().Recovery()->WaitIdle();
    EXPECT_EQ(CopiesOnDisk(), 0);

    // A new pass makes a copy again; quitting without saving, as asked, removes it all.
    Back();
    Next();
    Type(QStringLiteral("txtSiteTitle"), QStringLiteral("Prova due"));
    Next();
    ASSERT_EQ(Shown(), 3);
    Window().Recovery()->WaitIdle();
    EXPECT_EQ(CopiesOnDisk(), 1);
    messages.Expect("Sei sicuro di voler uscire dal programma?", vbYes);
    messages.Expect("Le modifiche fatte al sito \"Prova due\" non sono state salvate. Salvarle "
                    "prima di uscire?",
                    vbNo);
    EXPECT_TRUE(Window().close());
    EXPECT_EQ(EntriesUnderRoot(), 0);
}

TEST_F(RecoveryTest, AFailedWriteShowsNoBoxAndIsTriedAgainAtTheNextCopy) {
    Start("", true);
    const fs::path own = Window().Recovery()->Folder();
    // A file where the folder of the copy must go: the disk refuses every write into it.
    fs::remove_all(own);
    WriteFileBytes(own, "");
    Next();
    Type(QStringLiteral("txtSiteTitle"), QStringLiteral("Prova"));
    Next();
    Window().Recovery()->WaitIdle();
    EXPECT_TRUE(Window().Recovery()->LastFailed());
    EXPECT_EQ(CopiesOnDisk(), 0);

    fs::remove(own);
    Window().SetCopyInterval(50);
    // Nothing changed since: the failure alone makes the timer try again.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        Window().Recovery()->WaitIdle();
        return CopiesOnDisk() == 1;
    }));
    EXPECT_FALSE(Window().Recovery()->LastFailed());
}

} // namespace
} // namespace talvena::test
