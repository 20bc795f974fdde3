// Panel 8, the end of the building: save the project, or look at the generated site in the
// default browser.
#pragma once

#include "panels/Panel.h"

#include <functional>

class QToolButton;

namespace talvena {

class classSite;

class FinishPanel : public Panel {
    Q_OBJECT
public:
    // `site` gives the site in force (the window replaces it when a project is opened).
    FinishPanel(QWidget* parent, std::function<classSite&()> site);

    void cmdSave_Click();
    void cmdTest_Click();

    QToolButton* cmdSave;
    QToolButton* cmdTest;

private:
    std::function<classSite&()> m_site;
};

} // namespace talvena
