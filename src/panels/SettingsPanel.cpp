/*
 * Builds panel 3 of the wizard, which edits the general settings of the site held in the shared
 * wizard state. Show copies the site's values into the fields, and Commit checks the e-mail and
 * the sound file before writing any field back, so a refusal leaves the site untouched. One event
 * filter, installed on the panel and on each child that exists at the end of the constructor, has
 * two jobs. It turns mouse moves into the hint shown in the information frame, and it lets Delete
 * or Backspace empty the read-only sound box. The page count is set only with the arrows, whose
 * handler keeps it between one and ten.
 */
#include "panels/SettingsPanel.h"

#include "gui/AnsiValidator.h"
#include "gui/Controls.h"
#include "gui/Fonts.h"
#include "gui/ShellDialogs.h"
#include "gui/Twips.h"
#include "gui/UpDownArrows.h"
#include "model/Site.h"
#include "panels/WizardState.h"
#include "util/Files.h"
#include "util/HostFileSystem.h"
#include "util/Interaction.h"
#include "util/Strings.h"

#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <cmath>

namespace talvena {

// It is static so that the same text serves the constructor and MouseMovedTo, which restores it
// whenever the mouse is over no child.
QString SettingsPanel::DefaultHint() {
    return QStringLiteral(
        "Sposta il mouse sopra alle varie voci per ottenere la loro descrizione.");
}

SettingsPanel::SettingsPanel(QWidget* parent, WizardState& state) : Panel(3, parent, state) {
    NewHeading(this, QStringLiteral("lblLabel(3)"),
               QStringLiteral("Impostazioni generali del sito"), 360, 120);
    NewLabel(this, QStringLiteral("lblLabel(2)"),
             QStringLiteral("Inserisci le informazioni richieste: serviranno per configurare i "
                            "parametri di base del tuo progetto. Per ulteriori chiarimenti puoi "
                            "leggere il testo che compare nel riquadro \"Informazioni\"."),
             360, 840, 8670, 495);

    lblAuthorName = NewLabel(this, QStringLiteral("lblAuthorName"),
                             QStringLiteral("Nome e cognome dell'autore:"), 1080, 1680);
    txtAuthorName = NewTextBox(this, QStringLiteral("txtAuthorName"), 3720, 1620, 4395, 315);
    lblAuthorEmail = NewLabel(this, QStringLiteral("lblAuthorEmail"),
                              QStringLiteral("Indirizzo Email dell'autore:"), 1080, 2160);
    txtAuthorEmail = NewTextBox(this, QStringLiteral("txtAuthorEmail"), 3720, 2100, 4395, 315);
    lblSiteDescription = NewLabel(this, QStringLiteral("lblSiteDescription"),
                                  QStringLiteral("Descrizione del sito:"), 1080, 2640);
    txtSiteDescription =
        NewTextBox(this, QStringLiteral("txtSiteDescription"), 3720, 2580, 4395, 315);
    lblSiteKeywords = NewLabel(this, QStringLiteral("lblSiteKeywords"),
                               QStringLiteral("Parole chiave per la ricerca:"), 1080, 3120);
    txtSiteKeywords = NewTextBox(this, QStringLiteral("txtSiteKeywords"), 3720, 3060, 4395, 315);
    lblSiteSoundTrack = NewLabel(this, QStringLiteral("lblSiteSoundTrack"),
                                 QStringLiteral("File per la colonna sonora:"), 1080, 3600);
    txtSiteSoundTrack =
        NewTextBox(this, QStringLiteral("txtSiteSoundTrack"), 3720, 3540, 3495, 315);
    // The box is read-only: it is filled by the Scegli button and emptied by Delete or Backspace,
    // which eventFilter catches.
    txtSiteSoundTrack->setReadOnly(true);
    cmdSiteSoundTrack = NewButton(this, QStringLiteral("cmdSiteSoundTrack"),
                                  QStringLiteral("&Scegli..."), 7260, 3540, 855, 315);
    lblSiteTotalPages = NewLabel(this, QStringLiteral("lblSiteTotalPages"),
                                 QStringLiteral("Numero totale di pagine del sito:"), 1080, 4065);
    txtSiteTotalPages = NewTextBox(this, QStringLiteral("txtSiteTotalPages"), 3720, 4020, 730, 285);
    txtSiteTotalPages->setReadOnly(true);
    // This matches the arrows' starting value of 3, set just below, until Show loads the site's
    // own count.
    txtSiteTotalPages->setText(QStringLiteral("3"));
    vsbSiteTotalPages = new UpDownArrows(this);
    vsbSiteTotalPages->setObjectName(QStringLiteral("vsbSiteTotalPages"));
    // The range goes past 1 and 10 on both sides, so steps to 0 or 11 reach
    // vsbSiteTotalPages_Change, which refuses them with a message.
    vsbSiteTotalPages->setRange(0, 255);
    vsbSiteTotalPages->setValue(3);
    PlaceTwips(vsbSiteTotalPages, 4200, 4050, 225, 240);
    vsbSiteTotalPages->raise();
    // The arrows cover the right end of the box: its text keeps clear of them.
    txtSiteTotalPages->setTextMargins(0, 0, TwipsToPixels(4450 - 4200), 0);

    fmeInfo = new QGroupBox(QStringLiteral("Informazioni"), this);
    fmeInfo->setObjectName(QStringLiteral("fmeInfo"));
    fmeInfo->setFont(SansSerifFont(8.25, true));
    SetBackground(fmeInfo, Qt::white);
    PlaceTwips(fmeInfo, 360, 4620, 8655, 1020);
    // The label is created inside the frame, so childAt finds it under the mouse there; it has no
    // hint of its own, so moving over it leaves the text as it is.
    lblInfo = NewLabel(fmeInfo, QStringLiteral("lblInfo"), DefaultHint(), 240, 345, 8055, 495);
    lblInfo->setFont(SansSerifFont());

    const QString name = QStringLiteral(
        "Inserisci il tuo nome e cognome in modo da poter essere identificato come l'autore del "
        "tuo sito: con questa informazione apponi la tua firma alle pagine.");
    const QString email = QStringLiteral("Inserisci il tuo indirizzo e-mail, potrai così essere "
                                         "contattato da quanti navigheranno nel tuo sito.");
    const QString description = QStringLiteral(
        "Inserisci una breve descrizione del sito a cui stai lavorando: questa servirà perché il "
        "sito possa essere correttamente riconosciuto dai motori di ricerca.");
    const QString keywords = QStringLiteral(
        "Inserisci un elenco di parole chiave (fra loro separate da una virgola) significative "
        "per il tuo sito: queste serviranno per le ricerche avanzate dei motori di ricerca.");
    const QString sound = QStringLiteral(
        "Utilizza il pulsante \"Scegli...\" per sfogliare le risorse del computer e selezionare "
        "un file sonoro (in formato MIDI) che possa essere riprodotto come colonna sonora "
        "durante la navigazione all'interno del sito.");
    const QString pages =
        QStringLiteral("Indica il numero di pagine che il tuo sito deve avere scegliendo tra un "
                       "minimo di uno e un massimo di dieci.");
    // Each field and its label map to the same text, so the hint appears whether the mouse is over
    // the caption or the box; the sound entry also covers the Scegli button.
    m_hints = {
        {txtAuthorName, name},
        {lblAuthorName, name},
        {txtAuthorEmail, email},
        {lblAuthorEmail, email},
        {txtSiteDescription, description},
        {lblSiteDescription, description},
        {txtSiteKeywords, keywords},
        {lblSiteKeywords, keywords},
        {txtSiteSoundTrack, sound},
        {lblSiteSoundTrack, sound},
        {cmdSiteSoundTrack, sound},
        {txtSiteTotalPages, pages},
        {lblSiteTotalPages, pages},
    };
    // Every move over the panel is seen, whichever control is under the mouse.
    setMouseTracking(true);
    installEventFilter(this);
    // Only children that exist at this point are watched, so this loop has to come after every
    // control above is created, including lblInfo inside the frame.
    for (QWidget* child : findChildren<QWidget*>()) {
        child->setMouseTracking(true);
        child->installEventFilter(this);
    }

    // The sound box is left out because it is read-only and filled only from the file dialog.
    for (QLineEdit* box : {txtAuthorName, txtAuthorEmail, txtSiteDescription, txtSiteKeywords})
        AcceptAnsiOnly(box);

    connect(cmdSiteSoundTrack, &QPushButton::clicked, this,
            &SettingsPanel::cmdSiteSoundTrack_Click);
    connect(vsbSiteTotalPages, &UpDownArrows::valueChanged, this,
            &SettingsPanel::vsbSiteTotalPages_Change);
}

void SettingsPanel::Show() {
    const classSite& site = State().Site();
    txtAuthorName->setFocus();
    txtAuthorName->setText(QString::fromStdString(site.AuthorName()));
    txtAuthorEmail->setText(QString::fromStdString(site.AuthorEmail()));
    txtSiteDescription->setText(QString::fromStdString(site.Description()));
    txtSiteKeywords->setText(QString::fromStdString(site.KeyWords()));
    txtSiteSoundTrack->setText(QString::fromStdString(site.SoundTrack()));
    vsbSiteTotalPages->setValue(site.TotalPages());
}

bool SettingsPanel::Commit() {
    const QString email = txtAuthorEmail->text();
    // A blank or whitespace-only address is accepted as no address; otherwise one "@" anywhere is
    // enough, so "mario@" passes and "mario.rossi" is refused.
    if (!Trim(email.toStdString()).empty() && !email.contains(QLatin1Char('@')))
        return Refuse(txtAuthorEmail,
                      "L'indirizzo di posta elettronica specificato non è corretto!");
    const std::string sound = txtSiteSoundTrack->text().toStdString();
    // An empty path means no music. Any other path must name a file that exists at commit time,
    // even one picked earlier that has since been moved.
    if (!sound.empty() && !FileExists(sound))
        return Refuse(txtSiteSoundTrack,
                      "Il file specificato per la colonna sonora non è stato trovato. Verificare "
                      "il percorso o eliminare il file.");
    // Every check is done above, so the site is written only when all of them pass.
    classSite& site = State().Site();
    site.SetAuthorName(txtAuthorName->text().toStdString());
    site.SetAuthorEmail(email.toStdString());
    site.SetDescription(txtSiteDescription->text().toStdString());
    site.SetKeyWords(txtSiteKeywords->text().toStdString());
    site.SetSoundTrack(sound);
    std::int16_t pages = 0;
    // The count is read back from the box's text, not from the arrows, and its fractional part is
    // dropped before the conversion to 16 bits.
    ToInt16(std::trunc(Val(txtSiteTotalPages->text().toStdString())), pages);
    site.SetTotalPages(pages);
    return true;
}

bool SettingsPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        // The cast holds because the filter is installed only on the panel and its child widgets.
        auto* widget = static_cast<QWidget*>(watched);
        const auto* move = static_cast<QMouseEvent*>(event);
        // The position is relative to the watched widget, so it is mapped into panel coordinates
        // before childAt looks it up.
        MouseMovedTo(widget->mapTo(this, move->position().toPoint()));
    } else if (watched == txtSiteSoundTrack && event->type() == QEvent::KeyPress) {
        // The box is read-only: Delete or Backspace empties it, the only way to remove the
        // music; other keys change nothing.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Delete || key == Qt::Key_Backspace) {
            txtSiteSoundTrack->clear();
            // Returning true consumes the key, so the line edit never sees it.
            return true;
        }
    }
    return Panel::eventFilter(watched, event);
}

void SettingsPanel::MouseMovedTo(const QPoint& panelPoint) {
    // childAt gives the deepest child, so over the information frame's text the result is lblInfo,
    // not fmeInfo; neither has a hint, so the text stays.
    const QWidget* under = childAt(panelPoint);
    if (!under) {
        lblInfo->setText(DefaultHint());
        return;
    }
    const auto hint = m_hints.constFind(under);
    // A control without a hint, such as the page arrows, leaves the last hint showing.
    if (hint != m_hints.constEnd()) lblInfo->setText(*hint);
}

void SettingsPanel::cmdSiteSoundTrack_Click() {
    // The dialog opens in the host's current folder and offers only .mid and .rmi files; an empty
    // result leaves the box unchanged.
    const std::string chosen = Dialogs().FileDialog(
        window(), FileDialogOpen, "Scegli il suono da inserire come sottofondo", "",
        {{"Sequencer MIDI (*.mid;*.rmi)", "*.mid;*.rmi"}},
        HostFileSystem::Instance().CurrentFolder(), "mid");
    if (!chosen.empty()) txtSiteSoundTrack->setText(QString::fromStdString(chosen));
}

void SettingsPanel::vsbSiteTotalPages_Change() {
    const int value = vsbSiteTotalPages->value();
    // For example, a step down from 1 to 0 shows the message and sets the arrows back to 1. The
    // box text changes only in the last branch, for values 1 to 10.
    if (value < 1) {
        UI().MsgBox("Non è possibile creare un sito con meno di una pagina!", vbExclamation);
        vsbSiteTotalPages->setValue(1);
    } else if (value > 10) {
        UI().MsgBox("Non è possibile creare un sito con più di dieci pagine!", vbExclamation);
        vsbSiteTotalPages->setValue(10);
    } else {
        txtSiteTotalPages->setText(QString::number(value));
    }
}

} // namespace talvena
