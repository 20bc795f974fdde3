/*
 * Implements the shell dialogs on Qt. Model paths go to the host through HostFileSystem's ToHost
 * before a dialog opens. Each dialog runs with a DialogScope for its owner alive. A chosen host
 * path comes back through ToModel, which warns the user when the path lies on no configured drive
 * and then yields "", the same value a cancel gives. Colours travel as a 32-bit integer with red
 * in the lowest byte, both in and out.
 */
#include "gui/QtShellDialogs.h"

#include "gui/DefaultProgram.h"
#include "gui/DialogScope.h"
#include "util/HostFileSystem.h"
#include "util/Interaction.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <filesystem>

namespace talvena {
namespace {

QString Q(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// The host folder of a model path, or "" when it names no drive.
QString HostFolder(const std::string& modelPath) {
    // An empty model path gives an empty folder without asking the host file system, so the dialog
    // keeps Qt's default directory.
    if (modelPath.empty()) return {};
    const auto host = HostFileSystem::Instance().ToHost(modelPath);
    return host ? QString::fromStdString(PathToUtf8(*host)) : QString();
}

// A host path picked in a dialog as a model path; every host path lies on a drive unless the
// drive map leaves it out, which the user is told.
std::string ToModel(const QString& hostPath) {
    // An empty host path, meaning nothing was picked, gives "" without any message.
    if (hostPath.isEmpty()) return {};
    const std::string model =
        HostFileSystem::Instance().ToModel(Utf8ToPath(hostPath.toStdString()));
    // ToModel returns empty for a path outside every configured drive. The user is warned with an
    // exclamation box, and the empty result reaches the caller as if the dialog had been
    // cancelled.
    if (model.empty())
        UI().MsgBox(hostPath.toStdString() +
                        "\rLa cartella scelta non appartiene a nessuna delle unità impostate in "
                        "TALVENA_DRIVES: sceglierne una su un'unità.",
                    vbExclamation);
    return model;
}

} // namespace

QStringList QtShellDialogs::NameFilters(const std::vector<FileFilter>& filter) {
    // Matches a parenthesised group at the very end of a description, with the spaces around it.
    // For example, "Sequencer MIDI (*.mid;*.rmi)" loses " (*.mid;*.rmi)" before the patterns are
    // appended again. The regular expression is a static local, so it is built once.
    static const QRegularExpression trailingPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    QStringList filters;
    for (const FileFilter& entry : filter) {
        QString description = Q(entry.description);
        description.remove(trailingPatterns);
        QString patterns = Q(entry.patterns);
        // QFileDialog separates patterns with spaces, so "*.mid;*.rmi" becomes "*.mid *.rmi".
        // simplified() then collapses any doubled or edge spaces.
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << description + QStringLiteral(" (") + patterns.simplified() + QLatin1Char(')');
    }
    return filters;
}

std::string QtShellDialogs::FileDialog(QWidget* owner, int mode, const std::string& title,
                                       const std::string& fileName,
                                       const std::vector<FileFilter>& filter,
                                       const std::string& initialFolder,
                                       const std::string& defaultExtension) {
    QFileDialog dialog(owner, Q(title));
    dialog.setObjectName(QStringLiteral("dlgFile"));
    if (const QString folder = HostFolder(initialFolder); !folder.isEmpty())
        dialog.setDirectory(folder);
    if (!filter.empty()) dialog.setNameFilters(NameFilters(filter));
    dialog.setDefaultSuffix(Q(defaultExtension));
    if (mode == FileDialogOpen) {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
    }
    if (!fileName.empty()) {
        // A name containing a colon or backslash is taken as a model path and mapped to the host.
        // A bare name is preselected as it stands. A path with no host counterpart preselects
        // nothing.
        const bool isPath = fileName.find_first_of(":\\") != std::string::npos;
        const QString host = isPath ? HostFolder(fileName) : Q(fileName);
        if (!host.isEmpty()) dialog.selectFile(host);
    }
    const DialogScope scope(owner);
    // A rejected dialog, or an accepted one with no selected file, gives "" just as a cancel does.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return ToModel(dialog.selectedFiles().constFirst());
}

std::string QtShellDialogs::BrowseFolder(QWidget* owner, const std::string& prompt) {
    // The trimmed prompt becomes the window title. The dialog starts in the host folder of the
    // file system's current folder when that folder maps to one.
    QFileDialog dialog(owner, Q(prompt).trimmed());
    dialog.setObjectName(QStringLiteral("dlgFolder"));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    const QString current = HostFolder(HostFileSystem::Instance().CurrentFolder());
    if (!current.isEmpty()) dialog.setDirectory(current);
    const DialogScope scope(owner);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return ToModel(dialog.selectedFiles().constFirst());
}

bool QtShellDialogs::PickColor(QWidget* owner, std::int32_t& color) {
    const QColor initial(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
    const DialogScope scope(owner);
    const QColor chosen = QColorDialog::getColor(initial, owner, QStringLiteral("Colore"));
    // getColor returns an invalid colour when the user cancels, so `color` is left exactly as it
    // was.
    if (!chosen.isValid()) return false;
    color = std::int32_t(chosen.red() | (chosen.green() << 8) | (chosen.blue() << 16));
    return true;
}

bool QtShellDialogs::OpenDocument(QWidget* owner, const std::string& modelPath) {
    const auto host = HostFileSystem::Instance().ToHost(modelPath);
    std::error_code ec;
    // A model path with no host counterpart fails before any program starts. So does a host path
    // that does not exist or whose existence cannot be checked; the error_code overload reports
    // false in that case.
    if (!host || !std::filesystem::exists(*host, ec)) return false;
    return OpenWithDefaultProgram(owner,
                                  QUrl::fromLocalFile(QString::fromStdString(PathToUtf8(*host))));
}

bool QtShellDialogs::OpenAddress(QWidget* owner, const std::string& address) {
    // fromUserInput also accepts an address written without a scheme. An invalid result fails
    // without calling the default program.
    const QUrl url = QUrl::fromUserInput(Q(address));
    return url.isValid() && OpenWithDefaultProgram(owner, url);
}

} // namespace talvena
