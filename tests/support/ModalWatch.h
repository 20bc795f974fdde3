// Keeps real modal dialogs from hanging a GUI test: when an assertion fails while one is open,
// it is closed at once, so the test goes on and fails; and a dialog left open longer than a
// person-free test could need is closed with a failure naming it.
#pragma once

namespace talvena::test {

// Installs the watch for the whole test program (after the QApplication exists).
void InstallModalWatch(int longestOpenMs = 10000);

// Closes every modal dialog on screen (rejecting it).
void CloseModalDialogs();

} // namespace talvena::test
