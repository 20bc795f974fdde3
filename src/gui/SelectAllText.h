// Selects the whole text of a text-entry control, so that typing replaces it (used when a
// panel refuses a value and gives the control the focus back).
#pragma once

class QWidget;

namespace talvena {

// Works with line edits, text edits, plain-text edits, spin boxes and editable combo boxes;
// other widgets are left alone.
void SelectAllText(QWidget* control);

} // namespace talvena
