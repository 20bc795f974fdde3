/*
 * Builds panel 8, the end of the wizard, with two large picture buttons: Save hands the wizard's
 * site to SaveProject, and Test opens the index.html of the site's export folder through the shell
 * dialogs. The panel shows the logo strip. Its Back button, captioned for the start, begins a new
 * pass at panel 1 instead of stepping back one panel. The constructor wires the buttons' clicks to
 * the two handlers, which share only the wizard state.
 */
#include "panels/FinishPanel.h"

#include "gui/Controls.h"
#include "gui/Fonts.h"
#include "gui/Pictures.h"
#include "gui/ShellDialogs.h"
#include "gui/Twips.h"
#include "model/Site.h"
#include "panels/ProjectSaving.h"
#include "panels/WizardState.h"
#include "util/Interaction.h"

#include <QApplication>
#include <QLabel>
#include <QToolButton>

namespace talvena {
namespace {

// A tool button with a 48-pixel icon above its caption, placed in twips. The light grey goes into
// the background roles and also into the Button role, so the button's face matches the grey of the
// other graphical buttons.
QToolButton* GraphicalButton(QWidget* parent, const QString& name, const QString& caption,
                             const QString& picture, int left, int top, int width, int height) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setIcon(ArtIcon(picture));
    button->setIconSize(QSize(48, 48));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setFont(SansSerifFont(8.25, true));
    button->setFocusPolicy(Qt::StrongFocus);
    button->setAutoRaise(false);
    SetBackground(button, LightGrey());
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, LightGrey());
    button->setPalette(palette);
    PlaceTwips(button, left, top, width, height);
    return button;
}

} // namespace

FinishPanel::FinishPanel(QWidget* parent, WizardState& state)
    : Panel(8, parent, state,
            {.logo = true, .back = QStringLiteral("<< &Inizio"), .backRestarts = true}) {
    NewHeading(this, QStringLiteral("lblLabel(13)"), QStringLiteral("Complimenti!"), 2520, 120);
    NewLabel(this, QStringLiteral("lblLabel(12)"),
             QStringLiteral("Hai completato la realizzazione del sito. Puoi salvare il tuo "
                            "progetto oppure lanciare il browser Internet per visualizzarlo in "
                            "anteprima."),
             2520, 840, 6555, 435);
    cmdSave = GraphicalButton(this, QStringLiteral("cmdSave"), QStringLiteral("&Salva"),
                              QStringLiteral("save.png"), 3120, 1980, 1275, 1215);
    NewLabel(this, QStringLiteral("lblLabel(22)"),
             QStringLiteral("Premendo il pulsante \"Salva\" il progetto verrà automaticamente "
                            "salvato all'interno della sotto- cartella \"Progetti\" e potrà essere "
                            "caricato alla prossima apertura del programma."),
             4740, 2100, 3450, 795);
    cmdTest = GraphicalButton(this, QStringLiteral("cmdTest"), QStringLiteral("&Prova"),
                              QStringLiteral("test.png"), 3120, 3480, 1275, 1155);
    NewLabel(this, QStringLiteral("lblLabel(23)"),
             QStringLiteral("Premendo il pulsante \"Prova\" verrà avviato il browser Internet "
                            "predefinito per poter visualiz- zare il sito creato."),
             4680, 3600, 3450, 675);

    connect(cmdSave, &QToolButton::clicked, this, &FinishPanel::cmdSave_Click);
    connect(cmdTest, &QToolButton::clicked, this, &FinishPanel::cmdTest_Click);
}

void FinishPanel::cmdSave_Click() {
    SaveProject(State().Site());
}

void FinishPanel::cmdTest_Click() {
    // The wait cursor covers both the page and the fallback. There is no early return, so the
    // restore at the end always balances it.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::string folder = State().Site().ExportDir();
    // When the page cannot be opened, the message is shown and the export folder itself is opened
    // instead, so the generated files can still be reached.
    if (!Dialogs().OpenDocument(window(), folder + "\\index.html")) {
        UI().MsgBox("Impossibile avviare il browser Internet per visualizzare il sito.",
                    vbExclamation);
        Dialogs().OpenDocument(window(), folder);
    }
    QApplication::restoreOverrideCursor();
}

} // namespace talvena
