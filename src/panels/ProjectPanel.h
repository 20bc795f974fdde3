// Panel 2, the project choice: a new project with its title, or a project saved earlier, from
// the list of the projects folder.
#pragma once

#include "panels/Panel.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace talvena {

class ProjectPanel : public Panel {
    Q_OBJECT
public:
    ProjectPanel(QWidget* parent, WizardState& state);

    // The create option with the site's title, and the list of saved projects.
    void Show() override;
    // The create option takes the title; the open option reads the chosen project into a new
    // site, which replaces the site in progress once it has been read.
    bool Commit() override;

    // Selects an option as the user's click does, running its click handling also when the
    // option was selected already.
    void SelectCreateOption();
    void SelectOpenOption();
    // The open option with the saved project of that name chosen in the list.
    void ChooseProject(const QString& name);

private:
    void optPrjCreate_Click();
    void optPrjOpen_Click();
    // Refills the list from the projects folder (created when missing) and selects the first
    // entry.
    void LoadProjectList();
    void ApplyEnablingRule();

    QRadioButton* optPrjCreate;
    QLabel* lblSiteTitle;
    QLineEdit* txtSiteTitle;
    QRadioButton* optPrjOpen;
    QLabel* lblProject;
    QComboBox* cboProject;
};

} // namespace talvena
