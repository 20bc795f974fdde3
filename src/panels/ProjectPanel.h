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
    explicit ProjectPanel(QWidget* parent);

    // Selects an option as the user's click does, running its click handling also when the
    // option was selected already.
    void SelectCreateOption();
    void SelectOpenOption();

    void optPrjCreate_Click();
    void optPrjOpen_Click();
    // Refills the list from the projects folder (created when missing) and selects the first
    // entry.
    void LoadProjectList();

    QRadioButton* optPrjCreate;
    QLabel* lblSiteTitle;
    QLineEdit* txtSiteTitle;
    QRadioButton* optPrjOpen;
    QLabel* lblProject;
    QComboBox* cboProject;

private:
    void ApplyEnablingRule();
};

} // namespace talvena
