// How a failure is told to the user: the subject (as a rule the file concerned), a blank line,
// the sentence of the step that failed and the error, "Errore 53 (Impossibile trovare il
// file)." Message boxes break lines with CR alone, so the blank line is "\r\r".
#pragma once

#include "util/FileError.h"

#include <string>
#include <string_view>

namespace talvena {

// "Errore 53 (Impossibile trovare il file)": the error as every message quotes it.
std::string ErrorQuote(const FileError& error);

// "<sentence> Errore N (description)." The folder creation's message ends with ':' instead.
std::string FailureSentence(std::string_view sentence, const FileError& error, char end = '.');

// "<subject>\r\r<sentence> Errore N (description)."
std::string FailureMessage(std::string_view subject, std::string_view sentence,
                           const FileError& error, char end = '.');

} // namespace talvena
