// File and system procedures of modUtility, on Windows paths through the host file system.
#pragma once

#include <string>
#include <string_view>

namespace talvena {

// True when the path names a file that can be opened for reading (never a folder).
bool FileExists(std::string_view sPath);

// True when the file is gone afterwards (also when there was none).
bool DeleteFile(std::string_view sPath);

// With bRecycle the file goes to the desktop's trash (the freedesktop trash of the user's
// home on Linux, the Recycle Bin on Windows), otherwise it is deleted for good. Reports
// nothing.
void DeleteToRecycleBin(std::string_view sPath, bool bRecycle);

// Creates every missing folder of an absolute path ("C:\Mio Lavoro\images"); on failure shows
// the folder-creation message and returns false. The current drive and folder are restored.
bool MakeFolderTree(std::string_view sPath);

// The system folder and the Windows folder, each ending with a backslash. Off Windows: the
// folders of the drive that holds the host's system files (Z:\usr\lib\ and Z:\usr\) when
// that drive is mapped; "C:\" otherwise.
std::string SystemFolder();
std::string WindowsFolder();

// 2 (a current, NT-class system) on every platform we run on.
int WindowsVersion();

} // namespace talvena
