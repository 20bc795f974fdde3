// frmMain: the wizard's one window and the program itself. It owns the site for the whole run,
// the state the panels work on, the nine panels, the logo strip and the button strip, and the
// navigation engine; it checks the screen and loads the catalogues at start-up, reads the
// command line on its first showing, previews every key, opens the help and asks before the
// program ends.
#pragma once

#include "model/RecoveryCopy.h"
#include "model/Site.h"
#include "model/StyleCatalogue.h"
#include "panels/WizardState.h"
#include "publish/Providers.h"
#include "richtext/RichTextBox.h"
#include "wizard/Navigation.h"

#include <QMainWindow>
#include <array>
#include <memory>
#include <optional>
#include <string>

class QLabel;
class QPushButton;
class QTimer;

namespace talvena {

class HelpWindow;
class Panel;
class RecoveryStore;

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // The window's load: the screen check, centring, the help folder, the current folder, the
    // catalogues. False when the program must end (the reason has been shown).
    bool Load();
    // The start-up's step for work that a crash left behind, after Load and before the window
    // shows: a recovery copy that no running window holds is offered ("Sì" recovers it, "No"
    // removes it; a damaged one is reported and removed), and from then on this window keeps
    // its own copy. True when the work was recovered: the first showing then opens on it, not
    // on a project named on the command line.
    bool OfferRecovery();
    // How often the work is copied while it changes: every 30 seconds.
    void SetCopyInterval(int milliseconds);
    // Hands a copy of the work as it stands to the recovery writer.
    void CopyWork();
    // The recovery copies; none before OfferRecovery.
    RecoveryStore* Recovery() const { return m_recovery.get(); }

    // What followed the program's name on the command line, as one text.
    void SetCommandLine(std::string text) { m_commandLine = std::move(text); }

    classSite& Site() { return *moSite; }
    Navigation& Wizard() { return *m_navigation; }
    // Panel n, 1 to 9, made when it is first needed.
    Panel& PanelAt(int n);
    // The help window, made on first use.
    HelpWindow& Help();
    // The folder of the help pages, as a model path.
    const std::string& HelpFolder() const { return m_helpFolder; }

    void cmdHelp_Click();
    void cmdQuit_Click();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The first showing: the welcome panel, and then the project of the command line when it
    // names one.
    void Form_Activate();
    // Reads the project file named on the command line into the site in force and shows it
    // chosen on the project panel; false, with the welcome panel left on screen, when it cannot
    // be opened (the reason has been shown).
    bool OpenProjectOfCommandLine(const std::string& modelPath);
    // The window's key preview; true when the key is consumed.
    bool Form_KeyDown(QKeyEvent* key);
    // After Yes to the close question: a site with changes not saved asks whether to save them
    // first (Yes saves as Salva does, No quits without, Cancel stays). False to stay.
    bool SaveBeforeQuitting();
    // Makes the site of the window (a new one, or one read whole) the site in force.
    void TakeSite(std::unique_ptr<classSite> site);
    // The recovered work in place: its site, its panel, page and object, its typed texts.
    void ResumeRecovered();
    Panel* MakePanel(int n);

    std::unique_ptr<classSite> moSite;
    RichTextBox rchConvert;
    WizardState m_state;
    QWidget* m_client;
    std::array<Panel*, 10> m_panels{}; // by number, 1 to 9; null until made
    // What the start-up read for the panels that are made later.
    std::optional<StyleCatalogue> m_catalogue;
    ProviderTable m_providers;
    QLabel* picLogo;
    QWidget* picButtons;
    QPushButton* cmdHelp;
    QPushButton* cmdBack;
    QPushButton* cmdNext;
    QPushButton* cmdQuit;
    std::unique_ptr<Navigation> m_navigation;
    HelpWindow* m_help = nullptr;
    std::string m_helpFolder;
    std::string m_commandLine;
    bool m_activated = false;
    std::unique_ptr<RecoveryStore> m_recovery;
    QTimer* m_copyTimer;
    // Something was typed or clicked since the last copy.
    bool m_workChanged = false;
    std::unique_ptr<classSite> m_recoveredSite;
    RecoveryState m_recoveredState;
};

} // namespace talvena
