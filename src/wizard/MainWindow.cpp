#include "wizard/MainWindow.h"

#include "gui/Controls.h"
#include "gui/Display.h"
#include "gui/Fonts.h"
#include "gui/HelpWindow.h"
#include "gui/InputBlock.h"
#include "gui/Pictures.h"
#include "gui/Twips.h"
#include "model/PageStructure.h"
#include "panels/CreationPanel.h"
#include "panels/FinishPanel.h"
#include "panels/ObjectPanel.h"
#include "panels/ProjectPanel.h"
#include "panels/ProjectSaving.h"
#include "panels/PublishPanel.h"
#include "panels/SettingsPanel.h"
#include "panels/StructurePanel.h"
#include "panels/StylePanel.h"
#include "panels/WelcomePanel.h"
#include "util/AppPath.h"
#include "util/HostFileSystem.h"
#include "util/Interaction.h"
#include "util/ProductNames.h"
#include "util/Strings.h"
#include "util/UserSettings.h"
#include "wizard/CommandLine.h"
#include "wizard/CommandLineProject.h"
#include "wizard/RecoveryStore.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <stdexcept>

namespace talvena {

frmMain::frmMain(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                              Qt::MSWindowsFixedSizeDialogHint),
      m_state([this]() -> classSite& { return *moSite; },
              [this](std::unique_ptr<classSite> site) { TakeSite(std::move(site)); }, &rchConvert) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QString::fromUtf8(ProductName));
    setFont(SansSerifFont());
    TakeSite(std::make_unique<classSite>());

    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("frmMainClient"));
    const QSize size(TwipsToPixels(9480), TwipsToPixels(6600));
    m_client->setFixedSize(size);
    setCentralWidget(m_client);
    setFixedSize(size);

    // The panels are made when first needed; the welcome panel shows at once.
    PanelAt(1);

    picLogo = new QLabel(m_client);
    picLogo->setObjectName(QStringLiteral("picLogo"));
    picLogo->setAutoFillBackground(true);
    picLogo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picLogo->setPixmap(ArtPicture(QStringLiteral("logo.ppm")));
    PlaceTwips(picLogo, 0, 0, 2285, 6050);

    picButtons = new QWidget(m_client);
    picButtons->setObjectName(QStringLiteral("picButtons"));
    PlaceTwips(picButtons, 60, 6060, 9375, 495);
    cmdHelp = NewButton(picButtons, QStringLiteral("cmdHelp"), QStringLiteral("Ai&uto"), 60, 90,
                        1130, 360);
    cmdBack = NewButton(picButtons, QStringLiteral("cmdBack"), QStringLiteral("< &Indietro"), 5820,
                        90, 1130, 360);
    cmdBack->setEnabled(false);
    cmdNext = NewButton(picButtons, QStringLiteral("cmdNext"), QStringLiteral("&Avanti >"), 6945,
                        90, 1130, 360);
    cmdNext->setDefault(true);
    cmdQuit = NewButton(picButtons, QStringLiteral("cmdQuit"), QStringLiteral("&Esci"), 8205, 90,
                        1130, 360);

    WizardFrame frame;
    frame.picLogo = picLogo;
    frame.picButtons = picButtons;
    frame.cmdNext = cmdNext;
    frame.cmdBack = cmdBack;
    frame.panel = [this](int n) -> Panel& { return PanelAt(n); };
    // Whatever a commit stored is copied at once; the rest every half minute while it changes.
    frame.committed = [this] { CopyWork(); };
    m_navigation = std::make_unique<Navigation>(frame, m_state);

    connect(cmdNext, &QPushButton::clicked, this, [this] { m_navigation->cmdNext_Click(); });
    connect(cmdBack, &QPushButton::clicked, this, [this] { m_navigation->cmdBack_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, &frmMain::cmdHelp_Click);
    connect(cmdQuit, &QPushButton::clicked, this, &frmMain::cmdQuit_Click);

    m_copyTimer = new QTimer(this);
    m_copyTimer->setInterval(30000);
    connect(m_copyTimer, &QTimer::timeout, this, [this] {
        if (m_workChanged || (m_recovery && m_recovery->LastFailed())) CopyWork();
    });
    // A saved project keeps the work: its copy goes until the work changes again.
    m_state.ProjectSaved = [this] {
        m_workChanged = false;
        if (m_recovery) m_recovery->Remove();
    };

    qApp->installEventFilter(this);
}

frmMain::~frmMain() {
    qApp->removeEventFilter(this);
}

Panel& frmMain::PanelAt(int n) {
    if (n < 1 || n > 9) throw std::out_of_range("no panel " + std::to_string(n));
    Panel*& panel = m_panels[std::size_t(n)];
    if (!panel) panel = MakePanel(n);
    return *panel;
}

Panel* frmMain::MakePanel(int n) {
    switch (n) {
    case 1:
        return new WelcomePanel(m_client, m_state);
    case 2:
        return new ProjectPanel(m_client, m_state);
    case 3:
        return new SettingsPanel(m_client, m_state);
    case 4:
        // A window that was not loaded has no catalogue: its tree stays empty.
        return new StylePanel(m_client, m_state,
                              m_catalogue ? *m_catalogue : StyleCatalogue::Parse({}, {}));
    case 5:
        return new StructurePanel(m_client, m_state);
    case 6:
        return new ObjectPanel(m_client, m_state);
    case 7:
        return new CreationPanel(m_client, m_state);
    case 8:
        return new FinishPanel(m_client, m_state);
    default: { // 9
        auto* publish = new PublishPanel(m_client, m_state);
        publish->LoadProviders(m_providers);
        // An error state of the transfer gives the buttons back while the step of Next still
        // runs.
        connect(publish, &PublishPanel::transferFailed, picButtons,
                [this] { picButtons->setEnabled(true); });
        return publish;
    }
    }
}

void frmMain::TakeSite(std::unique_ptr<classSite> site) {
    moSite = std::move(site);
    moSite->ExportStatus = [this](const std::string& status, std::int16_t percent) {
        static_cast<CreationPanel&>(PanelAt(7)).moSite_ExportStatus(status, percent);
    };
}

bool frmMain::Load() {
    if (!IsSmallFonts()) {
        UI().MsgBoxWithTitle(
            "Questo programma non può essere eseguito in modalità \"Caratteri Grandi\": scegliere "
            "\"Caratteri piccoli\" dalle impostazioni dello schermo accessibili dal Pannello di "
            "Controllo di Windows.",
            vbCritical, "Errore di caricamento");
        return false;
    }
    CenterForm(this);
    m_helpFolder = AppPath() + "\\Guida";
    HostFileSystem::Instance().ChangeFolder("\\");
    picLogo->raise();
    picButtons->raise();
    // What the start-up must refuse to run without is read now; the panels that show it are
    // made when first needed.
    m_catalogue = StyleCatalogue::Load();
    if (!m_catalogue->Ok()) {
        UI().MsgBox(m_catalogue->Message(), vbCritical);
        return false;
    }
    if (!StructurePanel::CheckPageStructures()) return false;
    m_providers = ProviderTable::LoadProviders();
    return true;
}

bool frmMain::OfferRecovery() {
    const std::filesystem::path data = UserDataFolder();
    if (data.empty()) return false;
    m_recovery = std::make_unique<RecoveryStore>(data / "Recupero");
    bool recovered = false;
    if (m_recovery->FindAbandoned()) {
        auto site = std::make_unique<classSite>();
        RecoveryState state;
        if (m_recovery->ReadFound(*site, state) == RecoveryStore::Found::Damaged) {
            UI().MsgBox("Il lavoro non salvato non si può recuperare perché la sua copia è "
                        "danneggiata, ed è stata eliminata.",
                        vbExclamation);
            m_recovery->DiscardFound();
        } else if (UI().MsgBox("Talvena non è stato chiuso correttamente. Vuoi recuperare il "
                               "lavoro non salvato?",
                               vbYesNo + vbQuestion) == vbYes) {
            m_recovery->AdoptFound();
            m_recoveredSite = std::move(site);
            m_recoveredState = std::move(state);
            recovered = true;
        } else {
            m_recovery->DiscardFound();
        }
    }
    m_recovery->Open();
    m_copyTimer->start();
    return recovered;
}

void frmMain::SetCopyInterval(int milliseconds) {
    m_copyTimer->setInterval(milliseconds);
}

void frmMain::CopyWork() {
    if (!m_recovery || !m_recovery->IsOpen()) return;
    m_workChanged = false;
    RecoveryState state;
    state.Panel = m_navigation->CurrentPanel();
    state.Page = m_state.CurrentPage;
    state.Object = m_state.CurrentObject;
    state.History = m_navigation->PanelHistory();
    state.ProjectName = moSite->Title();
    state.Drafts = PanelAt(state.Panel).Draft();
    m_recovery->Write(moSite->Copy(), std::move(state));
}

void frmMain::ResumeRecovered() {
    RecoveryState state = std::move(m_recoveredState);
    m_state.ReplaceSite(std::move(m_recoveredSite));
    classSite& site = Site();
    site.SetRTFControl(&rchConvert);
    // The copy may differ from the project file of its name, if it has one.
    site.MarkUnsaved();
    // The objects' places on their structure pictures are kept by no file.
    for (const auto& page : site.Page)
        PlacePageObjects(*page);
    m_navigation->Resume(state.Panel, state.History, state.Page, state.Object);
    PanelAt(state.Panel).RestoreDraft(state.Drafts);
    if (state.Panel == 1) cmdNext->setFocus();
}

void frmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!m_activated) {
        m_activated = true;
        // After the showing is done, so that a message of the project panel has its window.
        QMetaObject::invokeMethod(this, &frmMain::Form_Activate, Qt::QueuedConnection);
    }
}

void frmMain::Form_Activate() {
    // The icon's large picture costs more to read than anything the first panel shows: it
    // comes once the panel has been painted.
    QTimer::singleShot(0, this, [this] { setWindowIcon(ArtIcon(QStringLiteral("talvena.png"))); });
    const std::string file = CommandLineFile(m_commandLine);
    if (m_recoveredSite) {
        ResumeRecovered();
        if (!file.empty())
            UI().MsgBox("Il progetto indicato all'avvio non è stato aperto, perché è stato "
                        "recuperato il lavoro non salvato.",
                        vbInformation);
        return;
    }
    PanelAt(1).show();
    // The welcome panel has no control of its own: the focus starts on the default button, so
    // that Enter goes on (Help, the first button of the strip, would take it otherwise).
    cmdNext->setFocus();
    if (!file.empty()) OpenProjectOfCommandLine(file);
}

bool frmMain::OpenProjectOfCommandLine(const std::string& modelPath) {
    std::optional<CommandLineProject> project = OpenCommandLineProject(modelPath);
    if (!project) return false;
    m_state.ReplaceSite(std::move(project->site));
    m_navigation->GoNext();
    static_cast<ProjectPanel&>(PanelAt(2)).ChooseProject(QString::fromStdString(project->name));
    return true;
}

HelpWindow& frmMain::Help() {
    if (!m_help) {
        m_help = new HelpWindow(this);
        m_help->SetHelpFolder(m_helpFolder);
    }
    return *m_help;
}

void frmMain::cmdHelp_Click() {
    Help().ShowTopic(Panel::HelpTopicOf(m_navigation->CurrentPanel()));
}

void frmMain::cmdQuit_Click() {
    close();
}

void frmMain::closeEvent(QCloseEvent* event) {
    // While the site is generated the window takes no close request.
    if (InputBlock::Blocks(this) ||
        UI().MsgBox("Sei sicuro di voler uscire dal programma?", vbYesNo + vbQuestion) != vbYes ||
        !SaveBeforeQuitting()) {
        event->ignore();
        return;
    }
    if (m_panels[9]) static_cast<PublishPanel*>(m_panels[9])->CancelTransfer();
    if (m_help) m_help->close();
    // A normal end: nothing is left to recover.
    if (m_recovery) m_recovery->Close();
    event->accept();
}

bool frmMain::SaveBeforeQuitting() {
    classSite& site = Site();
    if (!site.HasUnsavedChanges()) return true;
    if (Trim(site.Title()).empty())
        return UI().MsgBox("Le modifiche fatte al sito non sono state salvate, e non possono "
                           "esserlo perché il sito non ha ancora un titolo. Uscire comunque dal "
                           "programma, perdendo le modifiche?",
                           vbYesNo + vbQuestion + vbDefaultButton2) == vbYes;
    switch (UI().MsgBox("Le modifiche fatte al sito \"" + site.Title() +
                            "\" non sono state salvate. Salvarle prima di uscire?",
                        vbYesNoCancel + vbQuestion)) {
    case vbYes:
        // As Salva does; a project that was not saved keeps the program open.
        return SaveProject(site);
    case vbNo:
        return true;
    default:
        return false;
    }
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonRelease:
    case QEvent::InputMethod:
    case QEvent::Drop:
        if (watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == this)
            m_workChanged = true;
        break;
    default:
        break;
    }
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        // A key press climbs from the focused control to its parents: the preview takes it
        // once, where it starts.
        QWidget* focus = QApplication::focusWidget();
        const QWidget* start = focus && focus->window() == this ? focus : this;
        if (widget == start && widget->window() == this)
            return Form_KeyDown(static_cast<QKeyEvent*>(event));
    }
    return QMainWindow::eventFilter(watched, event);
}

bool frmMain::Form_KeyDown(QKeyEvent* key) {
    const int code = key->key();
    const Qt::KeyboardModifiers mods =
        key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const int panel = m_navigation->CurrentPanel();

    if (code == Qt::Key_F1 && mods == Qt::NoModifier) {
        cmdHelp_Click();
        return true;
    }
    const bool enter = code == Qt::Key_Return || code == Qt::Key_Enter;
    Panel& shown = PanelAt(panel);
    if (shown.isVisible() && shown.KeyDown(key)) return true;

    // Enter presses the default button, unless the editor takes it as a new paragraph or a
    // button has the focus (that button is pressed).
    if (enter && !(mods & (Qt::ControlModifier | Qt::AltModifier))) {
        QWidget* focus = QApplication::focusWidget();
        if (qobject_cast<QTextEdit*>(focus)) return false;
        if (auto* button = qobject_cast<QAbstractButton*>(focus);
            button && !button->isCheckable()) {
            button->click();
            return true;
        }
        if (cmdNext->isVisible() && cmdNext->isEnabled() && picButtons->isEnabled())
            cmdNext->click();
        return true;
    }
    return false;
}

} // namespace talvena
