#include "wizard/MainWindow.h"

#include "gui/Controls.h"
#include "gui/Display.h"
#include "gui/Fonts.h"
#include "gui/HelpWindow.h"
#include "gui/InputBlock.h"
#include "gui/Pictures.h"
#include "gui/Twips.h"
#include "panels/CreationPanel.h"
#include "panels/FinishPanel.h"
#include "panels/ObjectPanel.h"
#include "panels/ProjectPanel.h"
#include "panels/PublishPanel.h"
#include "panels/SettingsPanel.h"
#include "panels/StructurePanel.h"
#include "panels/StylePanel.h"
#include "panels/WelcomePanel.h"
#include "util/AppPath.h"
#include "util/HostFileSystem.h"
#include "util/Interaction.h"
#include "util/ProductNames.h"
#include "wizard/CommandLine.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>

namespace talvena {

frmMain::frmMain(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                              Qt::MSWindowsFixedSizeDialogHint),
      moSite(std::make_unique<classSite>()) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QString::fromUtf8(ProductName));
    setWindowIcon(ArtIcon(QStringLiteral("talvena.png")));
    setFont(SansSerifFont());

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("frmMainClient"));
    const QSize size(TwipsToPixels(9480), TwipsToPixels(6600));
    client->setFixedSize(size);
    setCentralWidget(client);
    setFixedSize(size);

    m_panels.welcome = new WelcomePanel(client);
    m_panels.project = new ProjectPanel(client);
    m_panels.settings = new SettingsPanel(client);
    m_panels.style = new StylePanel(client);
    m_panels.structure = new StructurePanel(client);
    m_panels.object = new ObjectPanel(client);
    m_panels.creation = new CreationPanel(client);
    m_panels.finish = new FinishPanel(client, [this]() -> classSite& { return *moSite; });
    m_panels.publish = new PublishPanel(client, [this]() -> classSite& { return *moSite; });

    picLogo = new QLabel(client);
    picLogo->setObjectName(QStringLiteral("picLogo"));
    picLogo->setAutoFillBackground(true);
    picLogo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picLogo->setPixmap(ArtPicture(QStringLiteral("logo.png")));
    PlaceTwips(picLogo, 0, 0, 2285, 6050);

    picButtons = new QWidget(client);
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

    moSite->ExportStatus = [this](const std::string& status, std::int16_t percent) {
        m_panels.creation->moSite_ExportStatus(status, percent);
    };

    WizardFrame frame;
    frame.form = this;
    frame.picLogo = picLogo;
    frame.picButtons = picButtons;
    frame.cmdNext = cmdNext;
    frame.cmdBack = cmdBack;
    frame.rchConvert = &rchConvert;
    frame.site = [this]() -> classSite& { return *moSite; };
    frame.newSite = [this]() -> classSite& { return NewSite(); };
    m_navigation = std::make_unique<Navigation>(frame, m_panels);

    // An error state of the transfer gives the buttons back while the step of Next still runs.
    connect(m_panels.publish, &PublishPanel::transferFailed, picButtons,
            [this] { picButtons->setEnabled(true); });
    connect(cmdNext, &QPushButton::clicked, this, [this] { m_navigation->cmdNext_Click(); });
    connect(cmdBack, &QPushButton::clicked, this, [this] { m_navigation->cmdBack_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, &frmMain::cmdHelp_Click);
    connect(cmdQuit, &QPushButton::clicked, this, &frmMain::cmdQuit_Click);

    qApp->installEventFilter(this);
}

frmMain::~frmMain() {
    qApp->removeEventFilter(this);
}

classSite& frmMain::NewSite() {
    moSite = std::make_unique<classSite>();
    moSite->ExportStatus = [this](const std::string& status, std::int16_t percent) {
        m_panels.creation->moSite_ExportStatus(status, percent);
    };
    return *moSite;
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
    if (!m_panels.style->LoadStyleCatalogue()) return false;
    if (!m_panels.structure->LoadPageStructures()) return false;
    m_panels.publish->LoadProviders();
    FlattenToolbar(m_panels.object->tlbText);
    return true;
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
    if (CommandLineNamesFile(m_commandLine)) {
        m_navigation->GoNext();
        m_panels.project->SelectOpenOption();
    } else {
        m_panels.welcome->show();
    }
}

HelpWindow& frmMain::Help() {
    if (!m_help) {
        m_help = new HelpWindow(this);
        m_help->SetHelpFolder(m_helpFolder);
    }
    return *m_help;
}

void frmMain::cmdHelp_Click() {
    Help().ShowTopic(m_panels.Get(m_navigation->CurrentPanel())->HelpTopic());
}

void frmMain::cmdQuit_Click() {
    close();
}

void frmMain::closeEvent(QCloseEvent* event) {
    // While the site is generated the window takes no close request.
    if (InputBlock::Blocks(this) ||
        UI().MsgBox("Sei sicuro di voler uscire dal programma?", vbYesNo + vbQuestion) != vbYes) {
        event->ignore();
        return;
    }
    m_panels.publish->CancelTransfer();
    if (m_help) m_help->close();
    event->accept();
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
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
    if (panel == 4 && m_panels.style->isVisible()) {
        if (mods == Qt::ControlModifier && code == Qt::Key_E) {
            m_panels.style->ExpandAll();
        } else if (mods == Qt::ControlModifier && code == Qt::Key_R) {
            m_panels.style->CollapseAll();
        } else if (code == Qt::Key_Space) {
            m_panels.style->ToggleSelected();
        }
        // Every other key is taken from the tree, so its selection changes by mouse only;
        // moving between the controls, the default button and the accelerators stay.
        const bool passes =
            code == Qt::Key_Tab || code == Qt::Key_Backtab || enter || (mods & Qt::AltModifier);
        if (!passes) return true;
    } else if (panel == 5 && m_panels.structure->isVisible()) {
        QScrollBar* bar = m_panels.structure->vsbPageStyle;
        if (code == Qt::Key_Down && bar->value() + 1 <= bar->maximum())
            bar->setValue(bar->value() + 1);
        else if (code == Qt::Key_Up && bar->value() - 1 >= bar->minimum())
            bar->setValue(bar->value() - 1);
    }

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
