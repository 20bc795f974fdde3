// Panel 7, the creation of the site: the folder that receives it, a folder browser, and the
// progress of the generation.
#pragma once

#include "panels/Panel.h"

#include <cstdint>
#include <string>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace talvena {

class CreationPanel : public Panel {
    Q_OBJECT
public:
    explicit CreationPanel(QWidget* parent);

    void cmdExportDir_Click();
    // The progress of the generation (the site's ExportStatus): the status text and the bar,
    // repainted at once; percentages above 100 change nothing.
    void moSite_ExportStatus(const std::string& sStatus, std::int16_t iPercent);

    QLineEdit* txtExportDir;
    QPushButton* cmdExportDir;
    QLabel* lblProgress;
    QProgressBar* pgbProgress;
};

} // namespace talvena
