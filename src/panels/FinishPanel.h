// Panel 8, the end of the building: save the project, or look at the generated site in the
// default browser.
#pragma once

#include "panels/Panel.h"

class QToolButton;

namespace talvena {

class FinishPanel : public Panel {
    Q_OBJECT
public:
    FinishPanel(QWidget* parent, WizardState& state);

private:
    void cmdSave_Click();
    void cmdTest_Click();

    QToolButton* cmdSave;
    QToolButton* cmdTest;
};

} // namespace talvena
