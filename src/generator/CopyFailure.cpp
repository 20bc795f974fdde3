/*
 * Reports a file that could not be copied in one exclamation message box that names it and its
 * error.
 */
#include "generator/CopyFailure.h"

#include "util/FailureMessage.h"
#include "util/Interaction.h"

namespace talvena {

void ReportCopyFailure(std::string_view subject, const FileError& error) {
    UI().MsgBox(FailureMessage(subject, "Errore nella copia del file.", error), vbExclamation);
}

} // namespace talvena
