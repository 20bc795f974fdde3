/*
 * Stands in for the shell dialogs with a queue of scripted answers: each override first records
 * its arguments in calls, then takes the next answer through Next, which accepts it only when it
 * is of the kind asked. A missing or mismatched answer fails the test and acts as a cancel, giving
 * an empty path, false, or an unchanged colour. VerifyAllAsked reports answers left over.
 */
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace talvena::test {
namespace {

const char* Name(ScriptedDialogs::Kind kind) {
    switch (kind) {
    case ScriptedDialogs::Kind::File:
        return "file dialog";
    case ScriptedDialogs::Kind::Folder:
        return "folder browser";
    case ScriptedDialogs::Kind::Color:
        return "colour chooser";
    case ScriptedDialogs::Kind::Document:
        return "opening of a document";
    case ScriptedDialogs::Kind::Address:
        return "opening of an address";
    }
    // Reached only for a value outside the named kinds.
    return "dialog";
}

} // namespace

void ScriptedDialogs::AnswerColor(std::optional<std::int32_t> color) {
    Answer answer;
    answer.kind = Kind::Color;
    answer.color = color;
    m_answers.push_back(answer);
}

void ScriptedDialogs::VerifyAllAsked() {
    for (const Answer& a : m_answers)
        ADD_FAILURE() << Name(a.kind) << " announced but not asked";
    m_answers.clear();
}

std::optional<ScriptedDialogs::Answer> ScriptedDialogs::Next(Kind kind, const std::string& what) {
    // A wrong kind at the front is not consumed, so it stays for a later dialog of its own kind.
    if (m_answers.empty() || m_answers.front().kind != kind) {
        ADD_FAILURE() << "unexpected " << Name(kind) << ": " << what;
        return std::nullopt;
    }
    Answer answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

std::string ScriptedDialogs::FileDialog(QWidget*, int mode, const std::string& title,
                                        const std::string& fileName,
                                        const std::vector<FileFilter>& filter,
                                        const std::string& initialFolder,
                                        const std::string& defaultExtension) {
    Call call;
    call.kind = Kind::File;
    call.mode = mode;
    call.title = title;
    call.fileName = fileName;
    call.filter = filter;
    call.initialFolder = initialFolder;
    call.defaultExtension = defaultExtension;
    calls.push_back(call);
    const auto answer = Next(Kind::File, title);
    // An empty path is the cancel answer, both when scripted and when no answer matched.
    return answer ? answer->path : std::string();
}

std::string ScriptedDialogs::BrowseFolder(QWidget*, const std::string& prompt) {
    Call call;
    call.kind = Kind::Folder;
    call.title = prompt;
    calls.push_back(call);
    const auto answer = Next(Kind::Folder, prompt);
    return answer ? answer->path : std::string();
}

bool ScriptedDialogs::PickColor(QWidget*, std::int32_t& color) {
    Call call;
    call.kind = Kind::Color;
    // The colour passed in is recorded; it is overwritten only when the answer holds a colour, so
    // cancelling leaves it as it was.
    call.color = color;
    calls.push_back(call);
    const auto answer = Next(Kind::Color, std::to_string(color));
    if (!answer || !answer->color) return false;
    color = *answer->color;
    return true;
}

bool ScriptedDialogs::OpenDocument(QWidget*, const std::string& modelPath) {
    Call call;
    call.kind = Kind::Document;
    call.target = modelPath;
    calls.push_back(call);
    const auto answer = Next(Kind::Document, modelPath);
    // False both when the script said the opening failed and when no document answer was queued.
    return answer && answer->opened;
}

bool ScriptedDialogs::OpenAddress(QWidget*, const std::string& address) {
    Call call;
    call.kind = Kind::Address;
    call.target = address;
    calls.push_back(call);
    const auto answer = Next(Kind::Address, address);
    return answer && answer->opened;
}

} // namespace talvena::test
