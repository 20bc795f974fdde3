// Panel 1, the welcome panel: fixed texts only, beside the logo strip.
#pragma once

#include "panels/Panel.h"

namespace talvena {

class WelcomePanel : public Panel {
    Q_OBJECT
public:
    WelcomePanel(QWidget* parent, WizardState& state);
};

} // namespace talvena
