// Project files (".tvp"): a flat run of length-prefixed windows-1252 texts and little-endian
// integers, with no header. The writer builds the whole file in memory, so nothing reaches the
// disk unless every field could be written; the reader works on the bytes of a whole file and
// never reads past their end.
#pragma once

#include "util/FileError.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace talvena {

class classSite;

// Longest text a field can hold: its count is a signed 16-bit number.
inline constexpr std::size_t MaxFieldLength = 32767;
// Most pages a project file may declare. The wizard makes at most ten; the bound keeps a
// damaged count from making the later steps walk thousands of pages.
inline constexpr int MaxProjectPages = 10000;

// Collects the bytes of a project file. The first failure is kept and every later write is
// ignored, so a caller may check once at the end.
class ProjectWriter {
public:
    bool WriteInt16(std::int16_t value);
    bool WriteInt32(std::int32_t value);
    // A text field; fails with 5 for a character windows-1252 cannot hold and with 6 for more
    // than MaxFieldLength characters.
    bool WriteText(std::string_view utf8);

    bool Ok() const { return !m_error; }
    const FileError& Error() const { return m_error; }
    void Fail(int number);
    const std::string& Bytes() const { return m_bytes; }

private:
    std::string m_bytes;
    FileError m_error;
};

// Reads the fields of a project file from its bytes (not owned: they must outlive the reader).
// A read that would pass the end fails with 62; a negative count with 321. After the first
// failure every read fails and yields zero or an empty text.
class ProjectReader {
public:
    explicit ProjectReader(std::string_view bytes) : m_bytes(bytes) {}

    bool ReadInt16(std::int16_t& value);
    bool ReadInt32(std::int32_t& value);
    bool ReadText(std::string& utf8);

    bool Ok() const { return !m_error; }
    const FileError& Error() const { return m_error; }
    void Fail(int number);
    // Bytes consumed so far.
    std::size_t Position() const { return m_pos; }

private:
    bool Take(std::size_t count, std::string_view& out);

    std::string_view m_bytes;
    std::size_t m_pos = 0;
    FileError m_error;
};

// One text field (the modUtility procedures).
bool WriteField(std::string_view sText, ProjectWriter& f);
std::string ReadField(ProjectReader& f);

// Reaches the fields of a site as a project file holds them: reading stores them without the
// trimming of the property writers.
class SiteFileAccess {
public:
    struct Record {
        std::string AuthorName;
        std::string AuthorEmail;
        std::string Description;
        std::string Title;
        std::string KeyWords;
        std::string SoundTrack;
        std::string ExportDir;
        std::int16_t TotalPages = 0;
        std::string StylePath;
    };
    static Record Get(const classSite& site);
    static void Set(classSite& site, Record record);
};

// The whole project of a site: the site record, then pages 1 to TotalPages. False with
// f.Error() set when a field cannot be written or a page is missing.
bool WriteProject(const classSite& site, ProjectWriter& f);
// Reads a whole project into `site`, which must have no pages yet; bytes behind the last
// object record are ignored. False with f.Error() set when the file is damaged: `site` may then
// hold part of what was read, so read into a site of its own and keep it only on success.
bool ReadProject(classSite& site, ProjectReader& f);

// Whether a site title can name a file inside the projects folder on every system we run on.
bool IsProjectFileName(std::string_view title);

} // namespace talvena
