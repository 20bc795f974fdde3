#include "panels/CreationPanel.h"

#include "gui/AnsiValidator.h"
#include "gui/Controls.h"
#include "gui/ShellDialogs.h"
#include "gui/Twips.h"
#include "util/Interaction.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace talvena {

CreationPanel::CreationPanel(QWidget* parent) : Panel(7, parent) {
    NewHeading(this, QStringLiteral("lblLabel(11)"), QStringLiteral("Creazione del sito"), 2520,
               120);
    NewLabel(this, QStringLiteral("lblLabel(10)"),
             QStringLiteral("Sono stati raccolti tutti i dati necessari per la creazione del sito. "
                            "Inserisci ora il nome della cartella dentro la quale vuoi che vengano "
                            "salvati tutti i file: se la cartella non esiste verrà creata "
                            "automaticamente."),
             2520, 840, 6315, 615);
    NewLabel(this, QStringLiteral("lblLabel(25)"),
             QStringLiteral("Nome della cartella dove registrare i file:"), 3540, 2280);
    txtExportDir = NewTextBox(this, QStringLiteral("txtExportDir"), 3540, 2580, 3975, 315);
    AcceptAnsiOnly(txtExportDir);
    cmdExportDir = NewButton(this, QStringLiteral("cmdExportDir"), QStringLiteral("&Sfoglia..."),
                             7560, 2580, 855, 315);
    lblProgress = NewLabel(this, QStringLiteral("lblProgress"),
                           QStringLiteral("Creazione del sito in corso..."), 3540, 3600);
    lblProgress->hide();
    pgbProgress = new QProgressBar(this);
    pgbProgress->setObjectName(QStringLiteral("pgbProgress"));
    pgbProgress->setRange(0, 100);
    pgbProgress->setValue(0);
    pgbProgress->setTextVisible(false);
    PlaceTwips(pgbProgress, 3540, 3900, 4815, 255);
    pgbProgress->hide();

    connect(cmdExportDir, &QPushButton::clicked, this, &CreationPanel::cmdExportDir_Click);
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
