// Panel 7, the creation of the site: the folder that receives it, a folder browser, and the
// progress of the generation.
#pragma once

#include "panels/Panel.h"

#include <cstdint>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace talvena {

class CreationPanel : public Panel {
    Q_OBJECT
public:
    CreationPanel(QWidget* parent, WizardState& state);

    // The site's export folder in the field, the progress hidden, the focus on the browser.
    void Show() override;
    // The folder text, cleaned, must start with a drive and a folder, and the folder must be
    // there or be made; then it is the site's export folder.
    bool Commit() override;
    // Generates the site, showing the progress while the window takes no input; a generation
    // that failed keeps the wizard on the panel. The pictures become web copies when the box
    // says so; their location goes in any case.
    Onward LeaveForward() override;

    // The progress of the generation (the site's ExportStatus): the status text and the bar,
    // repainted at once; percentages above 100 change nothing.
    void moSite_ExportStatus(const std::string& sStatus, std::int16_t iPercent);

private:
    void cmdExportDir_Click();

    QLineEdit* txtExportDir;
    QPushButton* cmdExportDir;
    // Kept in the user's settings, not in the project: a choice about this user's photos, not
    // about one site.
    QCheckBox* chkWebPhotos;
    QLabel* lblProgress;
    QProgressBar* pgbProgress;
};

} // namespace talvena
