/*
 * Builds the failure text by nesting: FailureMessage puts the subject before FailureSentence,
 * which ends with ErrorQuote's number and description.
 */
#include "util/FailureMessage.h"

namespace talvena {

std::string ErrorQuote(const FileError& error) {
    return "Errore " + std::to_string(error.Number) + " (" + error.Description + ")";
}

std::string FailureSentence(std::string_view sentence, const FileError& error, char end) {
    return std::string(sentence) + " " + ErrorQuote(error) + end;
}

std::string FailureMessage(std::string_view subject, std::string_view sentence,
                           const FileError& error, char end) {
    return std::string(subject) + "\r\r" + FailureSentence(sentence, error, end);
}

} // namespace talvena
