// The shell dialogs on Qt: QFileDialog, QColorDialog, and the desktop's default programs.
#pragma once

#include "gui/ShellDialogs.h"

#include <QString>
#include <QStringList>

namespace talvena {

class QtShellDialogs final : public ShellDialogs {
public:
    std::string FileDialog(QWidget* owner, int mode, const std::string& title,
                           const std::string& fileName, const std::vector<FileFilter>& filter,
                           const std::string& initialFolder,
                           const std::string& defaultExtension) override;
    std::string BrowseFolder(QWidget* owner, const std::string& prompt) override;
    bool PickColor(QWidget* owner, std::int32_t& color) override;
    bool OpenDocument(QWidget* owner, const std::string& modelPath) override;
    bool OpenAddress(QWidget* owner, const std::string& address) override;

    // The type list as QFileDialog takes it: "Tutti i file (*.jpg *.gif)"; a pattern list
    // already written in parentheses at the end of a description is not repeated.
    static QStringList NameFilters(const std::vector<FileFilter>& filter);
};

} // namespace talvena
