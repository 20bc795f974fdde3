/*
 * Opens a URL or file with the desktop's default program, waiting briefly on Linux to learn
 * whether the opener failed.
 */
#include "gui/DefaultProgram.h"

#include "gui/InputBlock.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <optional>

namespace talvena {

bool OpenWithDefaultProgram(QWidget* owner, const QUrl& url) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) return false;
    // The opener belongs to the program, not to this call: one still running after the wait
    // goes away when it ends.
    auto* process = new QProcess(QCoreApplication::instance());
    process->setProgram(opener);
    process->setArguments({url.isLocalFile() ? url.toLocalFile() : url.toString()});
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    process->start();
    // When the opener never started there is nothing to wait for; it is deleted here because
    // finished will never arrive.
    if (!process->waitForStarted()) {
        delete process;
        return false;
    }
    QEventLoop wait;
    QTimer moment;
    moment.setSingleShot(true);
    QObject::connect(process, &QProcess::finished, &wait, &QEventLoop::quit);
    QObject::connect(&moment, &QTimer::timeout, &wait, &QEventLoop::quit);
    // The wait ends at whichever comes first, the opener's end or DefaultProgramWaitMs.
    moment.start(DefaultProgramWaitMs);
    {
        std::optional<InputBlock> block;
        // An InputBlock is held on the owner's window only while the nested loop runs, and it is
        // gone before the state is read.
        if (owner) block.emplace(owner->window());
        if (process->state() != QProcess::NotRunning) wait.exec();
    }
    // An opener still running after the wait is taken as success, since only a quick failure is
    // caught.
    if (process->state() != QProcess::NotRunning) return true;
    // An opener that ended in time succeeded only with a normal exit and code 0.
    return process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
#else
    (void)owner;
    return QDesktopServices::openUrl(url);
#endif
}

} // namespace talvena
