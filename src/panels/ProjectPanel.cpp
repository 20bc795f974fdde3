/*
 * Builds panel 2 of the wizard and hands the chosen project to the shared wizard state. Two radio
 * buttons switch between typing a new title and picking a saved project, and each switch ends in
 * ApplyEnablingRule, which enables only the fields of the checked option. Show refills the list of
 * saved projects each time the panel appears. Commit either stores the typed title on the site in
 * progress or reads the chosen project into a fresh site that replaces it, and in both cases the
 * resulting site then gets the state's converter.
 */
#include "panels/ProjectPanel.h"

#include "gui/AnsiValidator.h"
#include "gui/Controls.h"
#include "gui/Twips.h"
#include "model/Site.h"
#include "panels/WizardState.h"
#include "util/AppPath.h"
#include "util/Files.h"
#include "util/HostFileSystem.h"
#include "util/Interaction.h"
#include "util/Strings.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>

namespace talvena {
namespace {

// The options' widths were measured with the fonts of another system: one whose caption needs
// more room takes it, so that no letter is cut (nothing lies to their right).
void WidenToCaption(QRadioButton* option) {
    // The width only grows to at least the caption's size hint, and the height stays as placed: a
    // placed width narrower than the hint takes the hint's width, and a wider one is kept.
    option->resize(std::max(option->width(), option->sizeHint().width()), option->height());
}

} // namespace

ProjectPanel::ProjectPanel(QWidget* parent, WizardState& state)
    : Panel(2, parent, state, {.logo = true}) {
    NewHeading(this, QStringLiteral("lblLabel(21)"), QStringLiteral("Scelta del progetto"), 2520,
               180);
    NewLabel(this, QStringLiteral("lblLabel(19)"),
             QStringLiteral("Scegli a quale progetto lavorare: puoi crearne uno nuovo, "
                            "immetendone il titolo, oppure selezionarne uno dalla lista dei "
                            "progetti precedentemente salvati."),
             2580, 960, 6360, 675);

    optPrjCreate = new QRadioButton(QStringLiteral("&Crea un nuovo progetto."), this);
    optPrjCreate->setObjectName(QStringLiteral("optPrjCreate"));
    SetBackground(optPrjCreate, Qt::white);
    PlaceTwips(optPrjCreate, 2600, 1980, 2055, 255);
    WidenToCaption(optPrjCreate);
    // This is checked before the toggled handlers are connected, so no click handling runs here,
    // and the open option's label and list are disabled by hand below to match.
    optPrjCreate->setChecked(true);
    lblSiteTitle = NewLabel(this, QStringLiteral("lblSiteTitle"),
                            QStringLiteral("Titolo del sito:"), 2880, 2400);
    txtSiteTitle = NewTextBox(this, QStringLiteral("txtSiteTitle"), 2880, 2700, 5835, 315);
    AcceptAnsiOnly(txtSiteTitle);

    optPrjOpen = new QRadioButton(QStringLiteral("&Modifica un progetto già esistente."), this);
    optPrjOpen->setObjectName(QStringLiteral("optPrjOpen"));
    SetBackground(optPrjOpen, Qt::white);
    PlaceTwips(optPrjOpen, 2600, 3480, 2775, 255);
    WidenToCaption(optPrjOpen);
    lblProject = NewLabel(this, QStringLiteral("lblProject"),
                          QStringLiteral("Siti precedentemente salvati:"), 2880, 3900);
    cboProject = new QComboBox(this);
    cboProject->setObjectName(QStringLiteral("cboProject"));
    PlaceTwips(cboProject, 2880, 4260, 5835, 315);
    lblProject->setEnabled(false);
    cboProject->setEnabled(false);
    NameAfter(lblSiteTitle, txtSiteTitle);
    NameAfter(lblProject, cboProject);

    // Both buttons have this panel as parent, so Qt keeps them exclusive and one switch fires
    // toggled on both; only the button turned on runs its handling.
    connect(optPrjCreate, &QRadioButton::toggled, this, [this](bool on) {
        if (on) optPrjCreate_Click();
    });
    connect(optPrjOpen, &QRadioButton::toggled, this, [this](bool on) {
        if (on) optPrjOpen_Click();
    });
}

void ProjectPanel::Show() {
    // The handling runs even when the create option is already checked, so the enabling of the
    // fields is reapplied on every visit. The list is refilled only afterwards, so the open
    // option's empty-list check is not reached here.
    SelectCreateOption();
    optPrjCreate->setFocus();
    txtSiteTitle->setText(QString::fromStdString(State().Site().Title()));
    LoadProjectList();
}

bool ProjectPanel::Commit() {
    WizardState& state = State();
    if (optPrjCreate->isChecked()) {
        // Only the emptiness test uses the trimmed title; the stored title keeps its blanks as
        // typed.
        if (Trim(txtSiteTitle->text().toStdString()).empty())
            return Refuse(txtSiteTitle, "Per poter proseguire è necessario specificare il titolo "
                                        "da assegnare al sito Internet.");
        state.Site().SetTitle(txtSiteTitle->text().toStdString());
    } else {
        // Read into a site of its own, which takes the place of the site in progress only
        // once it has been read whole: a project that cannot be read loses nothing.
        auto site = std::make_unique<classSite>();
        site->SetTitle(cboProject->currentText().toStdString());
        if (!site->Load()) return false;
        state.ReplaceSite(std::move(site));
    }
    // This runs after ReplaceSite, so a site just read also gets the converter.
    state.Site().SetRTFControl(state.Converter());
    return true;
}

void ProjectPanel::SelectCreateOption() {
    if (optPrjCreate->isChecked())
        optPrjCreate_Click();
    else
        optPrjCreate->setChecked(true);
}

void ProjectPanel::SelectOpenOption() {
    if (optPrjOpen->isChecked())
        optPrjOpen_Click();
    else
        optPrjOpen->setChecked(true);
}

void ProjectPanel::ChooseProject(const QString& name) {
    SelectOpenOption();
    // Fixed-string matching ignores case, and when no entry matches, the entry already selected
    // stays.
    const int entry = cboProject->findText(name, Qt::MatchFixedString);
    if (entry >= 0) cboProject->setCurrentIndex(entry);
}

void ProjectPanel::ApplyEnablingRule() {
    const bool create = optPrjCreate->isChecked();
    lblSiteTitle->setEnabled(create);
    txtSiteTitle->setEnabled(create);
    lblProject->setEnabled(!create);
    cboProject->setEnabled(!create);
}

void ProjectPanel::optPrjCreate_Click() {
    ApplyEnablingRule();
}

void ProjectPanel::optPrjOpen_Click() {
    // With no saved project the open option cannot stay chosen: the create option is checked
    // again, its own toggled handling runs, and the rule below then sees create checked.
    if (cboProject->count() == 0) {
        UI().MsgBox("Non è stato ancora salvato nessun progetto!", vbExclamation);
        SelectCreateOption();
        optPrjCreate->setFocus();
    }
    ApplyEnablingRule();
}

void ProjectPanel::LoadProjectList() {
    const std::string folder = ProjectsFolder();
    // The folder is created first, so listing a folder that was missing still works and gives an
    // empty list.
    MakeFolderTree(folder);
    cboProject->clear();
    // The listing of a Windows disk comes in name order; other file systems list in an order of
    // their own, so the names are put in that order here.
    QStringList names;
    for (const std::string& file : HostFileSystem::Instance().ListFiles(folder, "*.tvp"))
        names << QString::fromStdString(file);
    // Case is ignored, so "beta" comes before "Gamma".
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    for (const QString& name : names)
        cboProject->addItem(name.left(name.size() - 4));
    if (cboProject->count() > 0) cboProject->setCurrentIndex(0);
}

} // namespace talvena
