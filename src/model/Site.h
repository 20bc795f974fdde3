// classSite: the web site the user builds: general settings, the chosen style template, the
// export folder and the pages. Loaded from and saved to project files; the generator exports it
// as HTML (SiteExport), raising its ExportStatus.
#pragma once

#include "model/Collection.h"
#include "model/Page.h"
#include "util/FileError.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace talvena {

class RichTextControl;

class classSite {
public:
    const std::string& AuthorName() const { return m_authorName; }
    void SetAuthorName(std::string_view sData);
    const std::string& AuthorEmail() const { return m_authorEmail; }
    void SetAuthorEmail(std::string_view sData);
    const std::string& Description() const { return m_description; }
    void SetDescription(std::string_view sData);
    const std::string& Title() const { return m_title; }
    void SetTitle(std::string_view sData);
    const std::string& KeyWords() const { return m_keyWords; }
    void SetKeyWords(std::string_view sData);
    // Stored unchanged.
    const std::string& SoundTrack() const { return m_soundTrack; }
    void SetSoundTrack(std::string sData) { m_soundTrack = std::move(sData); }
    std::int16_t TotalPages() const { return m_totalPages; }
    void SetTotalPages(std::int16_t iData) { m_totalPages = iData; }
    const std::string& StylePath() const { return m_stylePath; }
    void SetStylePath(std::string sData) { m_stylePath = std::move(sData); }
    const std::string& ExportDir() const { return m_exportDir; }
    void SetExportDir(std::string sData) { m_exportDir = std::move(sData); }

    // The hidden converter the generator uses for text objects; not owned.
    void SetRTFControl(RichTextControl* oControl) { m_rtfControl = oControl; }
    RichTextControl* RTFControl() const { return m_rtfControl; }

    Collection<classPage> Page;

    // Raised synchronously while the site is exported.
    std::function<void(const std::string& sStatus, std::int16_t iPercent)> ExportStatus;

    // Writes the project file of Title() in the projects folder (asking before it replaces
    // one); a failure is reported and leaves the earlier file as it was. True when the file now
    // holds the site.
    bool Save();
    // Reads the project file of Title(); false after a failure it has reported. A failed load
    // changes nothing: the site keeps only what it held before (on a fresh site, its title).
    bool Load();
    // Reads a project from the bytes of a project file, as Load does from its file; the
    // failure, which it does not report, when they hold no project. A failed read changes
    // nothing.
    FileError LoadBytes(std::string_view bytes);
    // Whether the site holds what its project file does not: it differs from what it was when
    // it was last saved or read (a site never saved, from a new one).
    bool HasUnsavedChanges() const;

    // A site before the wizard reached all of its pages has a page count but not yet the
    // pages: appends the blank pages that the structure panel would make on its way, so that a
    // project file of it holds the count it declares.
    void AddMissingPages();
    // Counts as not saved until it is next saved or read: a site that came from elsewhere than
    // its project file (a recovery copy) may differ from it.
    void MarkUnsaved() { m_savedBytes = std::string(); }
    // A copy of everything the site holds but the converter and the status handler, as another
    // thread may work on while this one goes on changing the site.
    std::unique_ptr<classSite> Copy() const;

    // The path of the project file of the current title.
    std::string ProjectFilePath() const;

private:
    friend class SiteFileAccess; // project file code: stores fields without trimming

    std::string m_authorName;
    std::string m_authorEmail;
    std::string m_description;
    std::string m_title;
    std::string m_keyWords;
    std::string m_soundTrack;
    std::int16_t m_totalPages = 3;
    std::string m_stylePath;
    std::string m_exportDir = "C:\\MioLavoro";
    RichTextControl* m_rtfControl = nullptr;
    // The project file's bytes as the site was last saved or read.
    std::optional<std::string> m_savedBytes;
};

} // namespace talvena
