/*
 * Turns a site into the bytes of a project file and back, and saves, loads and compares sites
 * through those bytes. ProjectWriter and ProjectReader keep their first failure, so the record
 * functions can run many fields and check Ok once. The records follow one fixed order: the site
 * record, then each page with its objects. WriteProject and ReadProject keep that order for the
 * file. SiteImage serialises every page to tell whether the site changed since the last save or
 * load. Save and Load wrap these with file-name checks, the host file system and error messages.
 */
#include "model/ProjectFile.h"

#include "model/Site.h"
#include "util/CodePage.h"
#include "util/FailureMessage.h"
#include "util/Files.h"
#include "util/HostFileSystem.h"
#include "util/Interaction.h"
#include "util/Strings.h"

#include <array>

namespace talvena {

// ---------------------------------------------------------------------------------------------
// Fields

void ProjectWriter::Fail(int number) {
    // Only the first failure is kept; later ones would hide the cause.
    if (!m_error) m_error = FileError::FromCode(number);
}

bool ProjectWriter::WriteInt16(std::int16_t value) {
    if (!Ok()) return false;
    // Two's complement little-endian: -2 becomes 0xFFFE and is written as FE FF.
    const auto v = static_cast<std::uint16_t>(value);
    m_bytes += static_cast<char>(v & 0xFF);
    m_bytes += static_cast<char>(v >> 8);
    return true;
}

bool ProjectWriter::WriteInt32(std::int32_t value) {
    if (!Ok()) return false;
    const auto v = static_cast<std::uint32_t>(value);
    // Low byte first: 0x01020304 is written as 04 03 02 01.
    for (int shift = 0; shift < 32; shift += 8)
        m_bytes += static_cast<char>((v >> shift) & 0xFF);
    return true;
}

bool ProjectWriter::WriteText(std::string_view utf8) {
    if (!Ok()) return false;
    std::string ansi;
    // Never written as '?': a character the file cannot hold stops the save.
    if (!EncodeAnsi(utf8, ansi)) {
        Fail(ErrInvalidCall);
        return false;
    }
    // windows-1252 uses one byte per character, so the byte count is the character count, and
    // 32767 still fits the signed count.
    if (ansi.size() > MaxFieldLength) {
        Fail(ErrOverflow);
        return false;
    }
    WriteInt16(static_cast<std::int16_t>(ansi.size()));
    m_bytes += ansi;
    return true;
}

void ProjectReader::Fail(int number) {
    if (!m_error) m_error = FileError::FromCode(number);
}

bool ProjectReader::Take(std::size_t count, std::string_view& out) {
    if (!Ok()) return false;
    // Compared as a remainder rather than m_pos + count, which could wrap for a huge count; m_pos
    // never passes the size, so the subtraction cannot.
    if (count > m_bytes.size() - m_pos) {
        Fail(ErrInputPastEnd);
        return false;
    }
    // A view into the caller's bytes, not a copy.
    out = m_bytes.substr(m_pos, count);
    m_pos += count;
    return true;
}

bool ProjectReader::ReadInt16(std::int16_t& value) {
    value = 0;
    std::string_view b;
    if (!Take(2, b)) return false;
    // Low byte first: FE FF gives 0xFFFE, read back as -2.
    value = static_cast<std::int16_t>(static_cast<std::uint16_t>(
        static_cast<unsigned char>(b[0]) | (static_cast<unsigned char>(b[1]) << 8)));
    return true;
}

bool ProjectReader::ReadInt32(std::int32_t& value) {
    value = 0;
    std::string_view b;
    if (!Take(4, b)) return false;
    std::uint32_t v = 0;
    // Walks from b[3] down, so b[0] ends up the lowest byte.
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b[i]);
    value = static_cast<std::int32_t>(v);
    return true;
}

bool ProjectReader::ReadText(std::string& utf8) {
    utf8.clear();
    std::int16_t count = 0;
    if (!ReadInt16(count)) return false;
    // A count such as 0x8000 reads as negative and can only come from a damaged file.
    if (count < 0) {
        Fail(ErrBadFileFormat);
        return false;
    }
    std::string_view chars;
    if (!Take(static_cast<std::size_t>(count), chars)) return false;
    utf8 = DecodeAnsi(chars);
    return true;
}

bool WriteField(std::string_view sText, ProjectWriter& f) {
    return f.WriteText(sText);
}

// Gives an empty text on failure; callers check f.Ok() after a run of fields.
std::string ReadField(ProjectReader& f) {
    std::string text;
    f.ReadText(text);
    return text;
}

// ---------------------------------------------------------------------------------------------
// Records

bool classObject::PutInFile(ProjectWriter& f) const {
    // Only what a reader accepts is written.
    if (m_objectType != otImage && m_objectType != otText) f.Fail(ErrInvalidCall);
    // After a Fail these writes are ignored, so the record reports false.
    f.WriteInt32(m_objectType);
    WriteField(m_info, f);
    return f.Ok();
}

bool classObject::GetFromFile(ProjectReader& f) {
    std::int32_t type = 0;
    if (!f.ReadInt32(type)) return false;
    // Any kind other than image or text marks the file damaged.
    if (type != otImage && type != otText) {
        f.Fail(ErrBadFileFormat);
        return false;
    }
    std::string info = ReadField(f);
    if (!f.Ok()) return false;
    // Assigned only once the whole record is read, so a failed read leaves the object untouched.
    m_objectType = type;
    m_info = std::move(info);
    return true;
}

bool classPage::PutInFile(ProjectWriter& f) const {
    // Exactly m_totalObjects objects are written: fewer in the collection fails with ErrSubscript,
    // and extra ones are left out.
    if (m_totalObjects < 0) f.Fail(ErrInvalidCall);
    WriteField(m_title, f);
    f.WriteInt16(m_style);
    f.WriteInt16(m_totalObjects);
    for (int k = 1; k <= m_totalObjects && f.Ok(); ++k) {
        if (k > Object.Count()) {
            f.Fail(ErrSubscript);
            break;
        }
        Object.Item(k).PutInFile(f);
    }
    return f.Ok();
}

bool classPage::GetFromFile(ProjectReader& f) {
    std::string title = ReadField(f);
    std::int16_t style = 0, total = 0;
    // A failure here is kept in f, so the next ReadInt16 fails too and the method returns false.
    f.ReadInt16(style);
    if (!f.ReadInt16(total)) return false;
    if (total < 0) {
        f.Fail(ErrBadFileFormat);
        return false;
    }
    // Title, style and count are stored before the objects are read; a later object failure leaves
    // the page holding these and only the objects read so far.
    m_title = std::move(title);
    m_style = style;
    m_totalObjects = total;
    Object.Clear();
    for (int k = 1; k <= total; ++k) {
        auto object = std::make_unique<classObject>();
        if (!object->GetFromFile(f)) return false;
        Object.Add(std::move(object));
    }
    return true;
}

// The braces follow the member order of Record.
SiteFileAccess::Record SiteFileAccess::Get(const classSite& site) {
    return {site.m_authorName, site.m_authorEmail, site.m_description,
            site.m_title,      site.m_keyWords,    site.m_soundTrack,
            site.m_exportDir,  site.m_totalPages,  site.m_stylePath};
}

void SiteFileAccess::Set(classSite& site, Record record) {
    site.m_authorName = std::move(record.AuthorName);
    site.m_authorEmail = std::move(record.AuthorEmail);
    site.m_description = std::move(record.Description);
    site.m_title = std::move(record.Title);
    site.m_keyWords = std::move(record.KeyWords);
    site.m_soundTrack = std::move(record.SoundTrack);
    site.m_exportDir = std::move(record.ExportDir);
    site.m_totalPages = record.TotalPages;
    site.m_stylePath = std::move(record.StylePath);
}

namespace {

// The site record: the fields of the site, its page count and its style.
void WriteSiteRecord(const SiteFileAccess::Record& r, ProjectWriter& f) {
    // This order is the file format; ReadProject reads the same fields in the same order.
    WriteField(r.AuthorName, f);
    WriteField(r.AuthorEmail, f);
    WriteField(r.Description, f);
    WriteField(r.Title, f);
    WriteField(r.KeyWords, f);
    WriteField(r.SoundTrack, f);
    WriteField(r.ExportDir, f);
    f.WriteInt16(r.TotalPages);
    WriteField(r.StylePath, f);
}

// The site as a project file would hold it with every page it has, those beyond the page count
// and before all of them are made included: what tells whether the site changed. Empty when a
// text cannot be written.
std::string SiteImage(const classSite& site) {
    ProjectWriter f;
    WriteSiteRecord(SiteFileAccess::Get(site), f);
    // Covers every page in the collection, whatever TotalPages says.
    for (const auto& page : site.Page)
        page->PutInFile(f);
    // An empty string means some field could not be written.
    return f.Ok() ? f.Bytes() : std::string();
}

} // namespace

bool WriteProject(const classSite& site, ProjectWriter& f) {
    const SiteFileAccess::Record r = SiteFileAccess::Get(site);
    // An out-of-range count fails before anything is written, so the site record that follows is
    // ignored too.
    if (r.TotalPages < 0 || r.TotalPages > MaxProjectPages) f.Fail(ErrInvalidCall);
    WriteSiteRecord(r, f);
    for (int n = 1; n <= r.TotalPages && f.Ok(); ++n) {
        if (n > site.Page.Count()) {
            f.Fail(ErrSubscript);
            break;
        }
        site.Page.Item(n).PutInFile(f);
    }
    return f.Ok();
}

bool ReadProject(classSite& site, ProjectReader& f) {
    SiteFileAccess::Record r;
    r.AuthorName = ReadField(f);
    r.AuthorEmail = ReadField(f);
    r.Description = ReadField(f);
    r.Title = ReadField(f);
    r.KeyWords = ReadField(f);
    r.SoundTrack = ReadField(f);
    r.ExportDir = ReadField(f);
    f.ReadInt16(r.TotalPages);
    r.StylePath = ReadField(f);
    if (!f.Ok()) return false;
    if (r.TotalPages < 0 || r.TotalPages > MaxProjectPages) {
        f.Fail(ErrBadFileFormat);
        return false;
    }
    // Taken before r is moved away.
    const int pages = r.TotalPages;
    SiteFileAccess::Set(site, std::move(r));
    for (int n = 1; n <= pages; ++n) {
        auto page = std::make_unique<classPage>();
        if (!page->GetFromFile(f)) return false;
        site.Page.Add(std::move(page));
    }
    return true;
}

bool IsProjectFileName(std::string_view title) {
    // Rejects names that are empty, only dots, or end in a dot or a space.
    if (title.empty() || title == "." || title == "..") return false;
    if (title.back() == '.' || title.back() == ' ') return false;
    for (unsigned char c : title)
        if (c < 0x20 || c == 0x7F ||
            std::string_view("\\/:*?\"<>|").find(char(c)) != std::string_view::npos)
            return false;
    // Names that Windows keeps for devices, with or without an extension.
    std::string stem = UCase(title.substr(0, title.find('.')));
    // "con .txt" gives the stem "CON", which is then refused.
    while (!stem.empty() && stem.back() == ' ')
        stem.pop_back();
    static constexpr std::array<std::string_view, 4> kDevices = {"CON", "PRN", "AUX", "NUL"};
    for (auto device : kDevices)
        if (stem == device) return false;
    // COM1 to COM9 and LPT1 to LPT9 are refused; COM0 passes.
    if (stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) &&
        stem[3] >= '1' && stem[3] <= '9')
        return false;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Saving and loading a site

namespace {

void ReportProjectFailure(const std::string& path, const FileError& error) {
    UI().MsgBox(FailureMessage(path, "Errore durante la lettura del file.", error), vbExclamation);
}

} // namespace

bool classSite::Save() {
    const std::string path = ProjectFilePath();
    const auto fail = [&](const FileError& error) {
        ReportProjectFailure(path, error);
        return false;
    };
    // A title that is no plain file name would write elsewhere, or nowhere.
    if (!IsProjectFileName(m_title)) return fail(FileError::FromCode(ErrBadFileName));
    // Any answer but Yes cancels without a message.
    if (FileExists(path) &&
        UI().MsgBox("Il nome del progetto che si vuole salvare già esiste. Vuoi sovrascriverlo?",
                    vbYesNo + vbQuestion) != vbYes)
        return false;
    ProjectWriter f;
    // Nothing reaches the disk when a field fails.
    if (!WriteProject(*this, f)) return fail(f.Error());
    // Through a temporary file: a failed save leaves the earlier project as it was.
    if (auto e = HostFileSystem::Instance().WriteBytesAtomic(path, f.Bytes())) return fail(e);
    // This image becomes the baseline HasUnsavedChanges compares against.
    m_savedBytes = SiteImage(*this);
    return true;
}

bool classSite::HasUnsavedChanges() const {
    const std::string now = SiteImage(*this);
    // A site that no file could hold is held by none.
    if (now.empty()) return true;
    // Built once from a default site, so a site never saved or loaded counts as unchanged until it
    // differs from a new one.
    static const std::string fresh = SiteImage(classSite());
    return now != m_savedBytes.value_or(fresh);
}

bool classSite::Load() {
    const std::string path = ProjectFilePath();
    if (!IsProjectFileName(m_title)) {
        ReportProjectFailure(path, FileError::FromCode(ErrBadFileName));
        return false;
    }
    std::string bytes;
    // A returned FileError that tests true means the read failed.
    if (auto e = HostFileSystem::Instance().ReadBytes(path, bytes)) {
        ReportProjectFailure(path, e);
        return false;
    }
    if (auto e = LoadBytes(bytes)) {
        ReportProjectFailure(path, e);
        return false;
    }
    return true;
}

FileError classSite::LoadBytes(std::string_view bytes) {
    // Read into a site of its own: a damaged file leaves this site as it was, so nothing
    // half-read can be saved back later.
    classSite loaded;
    ProjectReader f(bytes);
    if (!ReadProject(loaded, f)) return f.Error();
    // Copies the fields without the property writers' trimming.
    SiteFileAccess::Set(*this, SiteFileAccess::Get(loaded));
    Page.Clear();
    for (auto& page : loaded.Page.TakeAll())
        Page.Add(std::move(page));
    // A freshly loaded site counts as having no unsaved changes.
    m_savedBytes = SiteImage(*this);
    return {};
}

} // namespace talvena
