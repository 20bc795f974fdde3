// The shell's dialogs and the opening of a document with its default program, behind one
// interface: the wizard shows Qt's dialogs, the tests answer from a script. Paths go in and out
// as model paths (Windows paths through the host file system).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class QWidget;

namespace talvena {

// One entry of a file dialog's type list: a description ("Sequencer MIDI (*.mid;*.rmi)") and
// its patterns separated by semicolons ("*.mid;*.rmi").
struct FileFilter {
    std::string description;
    std::string patterns;
};

inline constexpr int FileDialogOpen = 1; // any other mode saves

class ShellDialogs {
public:
    virtual ~ShellDialogs() = default;

    // Mode FileDialogOpen accepts only an existing file; any other mode saves and asks before
    // an existing file is chosen. The chosen file's full path, or "" when the user cancels.
    virtual std::string FileDialog(QWidget* owner, int mode, const std::string& title,
                                   const std::string& fileName,
                                   const std::vector<FileFilter>& filter,
                                   const std::string& initialFolder,
                                   const std::string& defaultExtension) = 0;
    // The chosen folder's path, or "" when the user cancels.
    virtual std::string BrowseFolder(QWidget* owner, const std::string& prompt) = 0;
    // Starts from `color` (red in the lowest byte); true and the chosen colour in `color` when
    // the user confirms, false with `color` unchanged otherwise.
    virtual bool PickColor(QWidget* owner, std::int32_t& color) = 0;
    // Opens a file or folder with its default program; false when that cannot start.
    virtual bool OpenDocument(QWidget* owner, const std::string& modelPath) = 0;
    // Opens an Internet address in the default browser; false when that cannot start.
    virtual bool OpenAddress(QWidget* owner, const std::string& address) = 0;
};

// The service in force: Qt's dialogs unless another one is installed.
ShellDialogs& Dialogs();
// Installs a service (not owned); nullptr brings back Qt's.
void SetDialogs(ShellDialogs* dialogs);

} // namespace talvena
