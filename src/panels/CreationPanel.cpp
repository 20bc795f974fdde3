#include "panels/CreationPanel.h"

#include "generator/SiteExport.h"
#include "gui/AnsiValidator.h"
#include "gui/Controls.h"
#include "gui/InputBlock.h"
#include "gui/ShellDialogs.h"
#include "gui/Twips.h"
#include "model/Site.h"
#include "panels/WizardState.h"
#include "util/Files.h"
#include "util/Interaction.h"
#include "util/Strings.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>

namespace talvena {
namespace {

// The wizard's remembered choices: Talvena.conf beside the user's Talvena.ini, which is the
// user's to write and stays as the user wrote it.
QSettings RememberedChoices() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Talvena"),
                     QStringLiteral("Talvena"));
}

const QString WebPhotosKey = QStringLiteral("Foto/PerIlWeb");

} // namespace

CreationPanel::CreationPanel(QWidget* parent, WizardState& state)
    : Panel(7, parent, state, {.logo = true, .next = QStringLiteral("&Avvia")}) {
    NewHeading(this, QStringLiteral("lblLabel(11)"), QStringLiteral("Creazione del sito"), 2520,
               120);
    NewLabel(this, QStringLiteral("lblLabel(10)"),
             QStringLiteral("Sono stati raccolti tutti i dati necessari per la creazione del sito. "
                            "Inserisci ora il nome della cartella dentro la quale vuoi che vengano "
                            "salvati tutti i file: se la cartella non esiste verrà creata "
                            "automaticamente."),
             2520, 840, 6315, 615);
    QLabel* folderCaption =
        NewLabel(this, QStringLiteral("lblLabel(25)"),
                 QStringLiteral("Nome della cartella dove registrare i file:"), 3540, 2280);
    txtExportDir = NewTextBox(this, QStringLiteral("txtExportDir"), 3540, 2580, 3975, 315);
    NameAfter(folderCaption, txtExportDir);
    AcceptAnsiOnly(txtExportDir);
    cmdExportDir = NewButton(this, QStringLiteral("cmdExportDir"), QStringLiteral("&Sfoglia..."),
                             7560, 2580, 855, 315);
    chkWebPhotos = new QCheckBox(
        QStringLiteral("&Prepara le foto per il web (più leggere, senza la posizione)"), this);
    chkWebPhotos->setObjectName(QStringLiteral("chkWebPhotos"));
    PlaceTwips(chkWebPhotos, 3540, 3060, 5700, 255);
    lblProgress = NewLabel(this, QStringLiteral("lblProgress"),
                           QStringLiteral("Creazione del sito in corso..."), 3540, 3600);
    lblProgress->hide();
    pgbProgress = new QProgressBar(this);
    pgbProgress->setObjectName(QStringLiteral("pgbProgress"));
    pgbProgress->setRange(0, 100);
    pgbProgress->setValue(0);
    pgbProgress->setTextVisible(false);
    // The label above it says each step (no buddy of the bar: a file name with "&" in a step
    // would lose it to a mnemonic); the bar, read with its value, says what it measures.
    pgbProgress->setAccessibleName(QStringLiteral("Creazione del sito"));
    PlaceTwips(pgbProgress, 3540, 3900, 4815, 255);
    pgbProgress->hide();

    connect(cmdExportDir, &QPushButton::clicked, this, &CreationPanel::cmdExportDir_Click);
    connect(chkWebPhotos, &QCheckBox::toggled, this,
            [](bool on) { RememberedChoices().setValue(WebPhotosKey, on); });
}

void CreationPanel::Show() {
    lblProgress->hide();
    pgbProgress->hide();
    cmdExportDir->setFocus();
    txtExportDir->setText(QString::fromStdString(State().Site().ExportDir()));
    const QSignalBlocker quiet(chkWebPhotos);
    chkWebPhotos->setChecked(RememberedChoices().value(WebPhotosKey, true).toBool());
}

bool CreationPanel::Commit() {
    // The cleaned text stays in the field, also when it is refused.
    const std::string folder = FixTrailingSlash(txtExportDir->text().toStdString(), true);
    txtExportDir->setText(QString::fromStdString(folder));
    if (folder.size() < 3 || folder[1] != ':' || folder[2] != '\\')
        return Refuse(nullptr, "E' necessario specificare correttamente sia il nome del disco "
                               "che della cartella da creare (es: C:\\MioLavoro).");
    if (!MakeFolderTree(folder)) return false;
    State().Site().SetExportDir(folder);
    return true;
}

Panel::Onward CreationPanel::LeaveForward() {
    lblProgress->show();
    pgbProgress->show();
    bool generated = false;
    {
        // The whole window takes no input while the site is written; only the progress moves.
        const InputBlock block(window());
        generated = Export(State().Site(),
                           {.webCopies = chkWebPhotos->isChecked(), .removePrivateData = true});
    }
    if (generated) return Onward::Next;
    // The generator has said what failed: the panel stays, so that the folder can be put right
    // and the site made again.
    lblProgress->hide();
    pgbProgress->hide();
    txtExportDir->setFocus();
    return Onward::Refused;
}

void CreationPanel::cmdExportDir_Click() {
    const std::string folder = Dialogs().BrowseFolder(
        window(), "\rSeleziona la cartella dove vuoi che vengano registrati i file:");
    if (!folder.empty()) txtExportDir->setText(QString::fromStdString(folder));
}

void CreationPanel::moSite_ExportStatus(const std::string& sStatus, std::int16_t iPercent) {
    if (iPercent > 100) return;
    lblProgress->setText(QString::fromStdString(sStatus));
    lblProgress->adjustSize();
    pgbProgress->setValue(iPercent);
    UI().DoEvents();
}

} // namespace talvena
