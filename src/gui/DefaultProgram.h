// Opening a file, a folder or an Internet address with the program the desktop has for it.
//
// On Linux the desktop's opener (xdg-open) is run and its end waited for a moment: an opener
// that fails within it (no program for that kind of file, or none able to start) counts as a
// failure, which the caller tells the user about; one that ends well, or still runs when the
// moment is over (it waits for the program it started), counts as opened. A launch alone would
// count as a success even where nothing can show the page. Elsewhere Qt's desktop services
// open it.
#pragma once

class QUrl;
class QWidget;

namespace talvena {

// A local file or folder (a file URL) or an address; the owner's window takes no input while
// the opener is waited for. False when nothing could open it.
bool OpenWithDefaultProgram(QWidget* owner, const QUrl& url);

// How long the opener is waited for, in milliseconds.
inline constexpr int DefaultProgramWaitMs = 2000;

} // namespace talvena
