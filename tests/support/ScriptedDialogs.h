// The shell dialogs answered from a script: a test announces each dialog it expects with its
// answer, and reads back what each dialog was asked. A dialog the test did not announce fails
// the test and is cancelled.
#pragma once

#include "gui/ShellDialogs.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace talvena::test {

class ScriptedDialogs : public ShellDialogs {
public:
    enum class Kind { File, Folder, Color, Document, Address };

    struct Call {
        Kind kind = Kind::File;
        int mode = 0;
        std::string title; // the prompt of a folder browser
        std::string fileName;
        std::vector<FileFilter> filter;
        std::string initialFolder;
        std::string defaultExtension;
        std::string target; // the document or address opened
        std::int32_t color = 0;
    };

    // Answers the next file dialog or folder browser with a path ("" cancels).
    void AnswerFile(std::string modelPath) {
        m_answers.push_back({Kind::File, modelPath, {}, false});
    }
    void AnswerFolder(std::string modelPath) {
        m_answers.push_back({Kind::Folder, modelPath, {}, false});
    }
    // Answers the next colour chooser: a colour confirms, nullopt cancels.
    void AnswerColor(std::optional<std::int32_t> color);
    // Answers the next opening of a document or an address: whether it could start.
    void AnswerDocument(bool opened) { m_answers.push_back({Kind::Document, {}, {}, opened}); }
    void AnswerAddress(bool opened) { m_answers.push_back({Kind::Address, {}, {}, opened}); }
    void VerifyAllAsked();

    std::string FileDialog(QWidget* owner, int mode, const std::string& title,
                           const std::string& fileName, const std::vector<FileFilter>& filter,
                           const std::string& initialFolder,
                           const std::string& defaultExtension) override;
    std::string BrowseFolder(QWidget* owner, const std::string& prompt) override;
    bool PickColor(QWidget* owner, std::int32_t& color) override;
    bool OpenDocument(QWidget* owner, const std::string& modelPath) override;
    bool OpenAddress(QWidget* owner, const std::string& address) override;

    std::vector<Call> calls;

private:
    struct Answer {
        Kind kind = Kind::File;
        std::string path;
        std::optional<std::int32_t> color;
        bool opened = false;
    };
    // The next answer when it is of the kind asked; fails the test otherwise.
    std::optional<Answer> Next(Kind kind, const std::string& what);
    std::deque<Answer> m_answers;
};

} // namespace talvena::test
