/*
 * Returns the installed dialog service when one is set, otherwise a QtShellDialogs created on
 * first use and kept for the whole run.
 */
#include "gui/ShellDialogs.h"

#include "gui/QtShellDialogs.h"

namespace talvena {
namespace {
ShellDialogs* g_dialogs = nullptr;
} // namespace

ShellDialogs& Dialogs() {
    static QtShellDialogs qt;
    return g_dialogs ? *g_dialogs : qt;
}

void SetDialogs(ShellDialogs* dialogs) {
    g_dialogs = dialogs;
}

} // namespace talvena
