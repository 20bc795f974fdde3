// The record of what was published, kept on the server beside the site in one small file whose
// name starts with a dot (no visitor stumbles on it, and no listing of the program counts it):
// for every file its path, size and SHA-256, and every folder made. The next upload reads it
// and sends only the files that are new or changed; it is trusted only for what it lists, and
// only when it names the same site (the same export folder, published to the same account),
// so a record of another site, or one that cannot be read whole, means sending everything.
//
// The text is plain lines ending with LF: a first line that names the format, a line with the
// site's key (a digest, so that the record shows neither a local path nor the login), a line
// for each folder and for each file, in the order of their paths, and a last line without
// which the text is taken for one cut short:
//
//   Talvena registro 1
//   sito <64 hex digits>
//   cartella images
//   file <64 hex digits> <size> images/mare.jpg
//   fine
//
// Paths run from the folder where the login lands, their names joined by "/"; a name is one
// that the upload can send (SendableName), so no line break, quote or slash can hide in it.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace talvena {

class PublishRecord {
public:
    // Its name on the server, and the name it is written under before it takes the place of
    // the old one.
    static constexpr const char* kName = ".talvena-pubblicazione";
    static constexpr const char* kNewName = ".talvena-pubblicazione.nuovo";
    // A longer file is no record of ours (a site of a hundred thousand files fits).
    static constexpr std::size_t kMaxSize = 16u << 20;

    struct File {
        std::uint64_t size = 0;
        std::string sha256; // 64 lower-case hex digits
        friend bool operator==(const File&, const File&) = default;
    };

    // What a text read from the server turned out to be.
    enum class Reading { Ours, OtherSite, Damaged };

    // The key of a site: its export folder (a model path, whose letter case does not count) and
    // the account it goes to.
    static std::string SiteKey(std::string_view exportDir, std::string_view host, int port,
                               std::string_view user);

    // Reads a record; `reading` says whether it is this site's (`siteKey`), another site's, or
    // none. The entries are read for another site's record too: they say what its next upload
    // would trust.
    static std::optional<PublishRecord> Parse(std::string_view text, std::string_view siteKey,
                                              Reading& reading);

    // The text of the record for the site `siteKey`; equal records give equal texts.
    std::string Text(std::string_view siteKey) const;

    const File* FindFile(const std::string& path) const;
    const std::map<std::string, File>& Files() const { return m_files; }
    bool HasFolder(const std::string& path) const { return m_folders.count(path) != 0; }
    void SetFile(const std::string& path, File file) { m_files[path] = std::move(file); }
    void RemoveFile(const std::string& path) { m_files.erase(path); }
    void AddFolder(const std::string& path) { m_folders.insert(path); }
    bool Empty() const { return m_files.empty() && m_folders.empty(); }

    friend bool operator==(const PublishRecord&, const PublishRecord&) = default;

private:
    std::map<std::string, File> m_files;
    std::set<std::string> m_folders;
};

} // namespace talvena
