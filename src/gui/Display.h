// Display helpers of the window: the screen check of the start-up, centring a window, and the
// flat look of a toolbar.
#pragma once

class QToolBar;
class QWidget;

namespace talvena {

// The logical pixels per inch of the primary screen as Qt reports them after its own high-DPI
// scaling (a desktop scaled to 125 % or 200 % still reports 96). The environment variable
// TALVENA_LOGICAL_DPI, when it holds a number, takes the place of the screen's value.
int LogicalDpi();

// True when the screen runs at exactly 96 logical pixels per inch: the fixed layout of the
// window is drawn for it.
bool IsSmallFonts();

// Moves the window, keeping its size, to the centre of its screen.
void CenterForm(QWidget* form);

// Toggles the flat look of the toolbar's buttons (flat buttons show their frame only under the
// mouse); a second call restores the former look. A toolbar without buttons is left alone.
void FlattenToolbar(QToolBar* toolbar);

} // namespace talvena
