// dump and pack: a project file as JSON and back. The JSON holds every field of the file, in the
// file's order, under the names of the model; texts are UTF-8 and paths stay Windows paths.
#include "cli/Commands.h"
#include "model/ProjectFile.h"
#include "model/Site.h"
#include "util/CodePage.h"
#include "util/FailureMessage.h"
#include "util/HostFileSystem.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <iostream>
#include <stdexcept>

namespace talvena::cli {
namespace {

using Json = nlohmann::ordered_json;

// These are the exact members each JSON object must have, no more and no fewer, in the order
// SiteToJson writes them.
constexpr const char* kSiteKeys[] = {"AuthorName", "AuthorEmail", "Description", "Title",
                                     "KeyWords",   "SoundTrack",  "ExportDir",   "TotalPages",
                                     "StylePath",  "Pages"};
constexpr const char* kPageKeys[] = {"Title", "Style", "TotalObjects", "Objects"};
constexpr const char* kObjectKeys[] = {"ObjectType", "Info"};

// ordered_json keeps insertion order, so the output lists fields in the project file's order.
// Pages are counted from 1 through Item, and objects come in their stored order.
Json SiteToJson(const classSite& site) {
    // The site's file fields are read through SiteFileAccess as one record.
    const SiteFileAccess::Record r = SiteFileAccess::Get(site);
    Json pages = Json::array();
    for (int n = 1; n <= site.Page.Count(); ++n) {
        const classPage& page = site.Page.Item(n);
        Json objects = Json::array();
        for (const auto& object : page.Object)
            objects.push_back(Json{{"ObjectType", object->ObjectType()}, {"Info", object->Info()}});
        pages.push_back(Json{{"Title", page.Title()},
                             {"Style", page.Style()},
                             {"TotalObjects", page.TotalObjects()},
                             {"Objects", std::move(objects)}});
    }
    return Json{{"AuthorName", r.AuthorName},   {"AuthorEmail", r.AuthorEmail},
                {"Description", r.Description}, {"Title", r.Title},
                {"KeyWords", r.KeyWords},       {"SoundTrack", r.SoundTrack},
                {"ExportDir", r.ExportDir},     {"TotalPages", r.TotalPages},
                {"StylePath", r.StylePath},     {"Pages", std::move(pages)}};
}

// A JSON that does not fit the project file, with the place that does not.
struct Refusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Unknown keys are checked before missing ones, so {"Title":"x","Extra":1} is reported as an
// unknown field. It returns j so a call can be used directly.
template <std::size_t N>
const Json& Members(const Json& j, const std::string& where, const char* const (&keys)[N]) {
    if (!j.is_object()) throw Refusal(where + ": atteso un oggetto");
    for (const auto& [key, value] : j.items()) {
        bool known = false;
        for (const char* k : keys)
            known = known || key == k;
        if (!known) throw Refusal(where + ": campo sconosciuto \"" + key + "\"");
    }
    for (const char* k : keys)
        if (!j.contains(k)) throw Refusal(where + ": manca il campo \"" + k + "\"");
    return j;
}

// Only strings pass. A character outside windows-1252 is named by code point, for example
// "U+2713". The length limit counts characters, not UTF-8 bytes.
std::string Text(const Json& j, const std::string& where) {
    if (!j.is_string()) throw Refusal(where + ": atteso un testo");
    const std::string& text = j.get_ref<const std::string&>();
    if (const char32_t c = FirstNonAnsi(text)) {
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
        throw Refusal(where + ": il carattere " + code + " non esiste nella codifica windows-1252");
    }
    if (CharCount(text) > MaxFieldLength)
        throw Refusal(where + ": " + std::to_string(CharCount(text)) + " caratteri, al massimo " +
                      std::to_string(MaxFieldLength));
    return text;
}

// Only JSON integers pass, so 3.0 is refused. An unsigned value above max becomes max+1 and fails
// the range check instead of wrapping in get<long long>: 18446744073709551615 gives a refusal. The
// message quotes the number as written through dump().
long long Number(const Json& j, const std::string& where, long long min, long long max) {
    if (!j.is_number_integer()) throw Refusal(where + ": atteso un numero intero");
    const long long value =
        j.is_number_unsigned() && j.get<unsigned long long>() > static_cast<unsigned long long>(max)
            ? max + 1
            : j.get<long long>();
    if (value < min || value > max)
        throw Refusal(where + ": " + j.dump() + " non sta tra " + std::to_string(min) + " e " +
                      std::to_string(max));
    return value;
}

// The list's length must equal the count field already read: TotalPages 2 with three pages is
// refused.
const Json& Array(const Json& j, const std::string& where, long long count, const char* countName) {
    if (!j.is_array()) throw Refusal(where + ": attesa una lista");
    if (static_cast<long long>(j.size()) != count)
        throw Refusal(where + ": " + std::to_string(j.size()) + " elementi, ma " + countName +
                      " dice " + std::to_string(count));
    return j;
}

// Fills a fresh site from its JSON, or throws a Refusal.
void JsonToSite(const Json& j, classSite& site) {
    // The checks run in the file's order. TotalPages is read before Pages because the list's
    // length is checked against it, and the record is stored before any page is added.
    Members(j, "progetto", kSiteKeys);
    SiteFileAccess::Record r;
    r.AuthorName = Text(j["AuthorName"], "AuthorName");
    r.AuthorEmail = Text(j["AuthorEmail"], "AuthorEmail");
    r.Description = Text(j["Description"], "Description");
    r.Title = Text(j["Title"], "Title");
    r.KeyWords = Text(j["KeyWords"], "KeyWords");
    r.SoundTrack = Text(j["SoundTrack"], "SoundTrack");
    r.ExportDir = Text(j["ExportDir"], "ExportDir");
    r.TotalPages =
        static_cast<std::int16_t>(Number(j["TotalPages"], "TotalPages", 0, MaxProjectPages));
    r.StylePath = Text(j["StylePath"], "StylePath");
    const Json& pages = Array(j["Pages"], "Pages", r.TotalPages, "TotalPages");
    SiteFileAccess::Set(site, std::move(r));

    for (std::size_t n = 0; n < pages.size(); ++n) {
        const std::string where = "Pages[" + std::to_string(n) + "]";
        const Json& p = Members(pages[n], where, kPageKeys);
        classPage& page = site.Page.Add();
        page.SetTitle(Text(p["Title"], where + ".Title"));
        // Style takes the whole 16-bit range, TotalObjects must not be negative, and ObjectType is
        // 0 or 1.
        page.SetStyle(
            static_cast<std::int16_t>(Number(p["Style"], where + ".Style", -32768, 32767)));
        page.SetTotalObjects(static_cast<std::int16_t>(
            Number(p["TotalObjects"], where + ".TotalObjects", 0, 32767)));
        const Json& objects =
            Array(p["Objects"], where + ".Objects", page.TotalObjects(), "TotalObjects");
        for (std::size_t k = 0; k < objects.size(); ++k) {
            const std::string at = where + ".Objects[" + std::to_string(k) + "]";
            const Json& o = Members(objects[k], at, kObjectKeys);
            classObject& object = page.Object.Add();
            object.SetObjectType(
                static_cast<std::int32_t>(Number(o["ObjectType"], at + ".ObjectType", 0, 1)));
            object.SetInfo(Text(o["Info"], at + ".Info"));
        }
    }
}

// The quoted error, closed with a full stop, for the end of a message line.
std::string Describe(const FileError& e) {
    return ErrorQuote(e) + ".";
}

// The model path of a host path given on the command line; empty (and said) when no drive
// holds it.
std::string ModelPath(const std::string& hostPath) {
    // The path goes through the drive map; when no drive holds it, the reason is printed here, so
    // callers only return 1.
    const std::string model = HostFileSystem::Instance().ToModel(Utf8ToPath(hostPath));
    if (model.empty())
        std::cerr << "talvena-cli: " << hostPath
                  << ": il percorso non sta su nessuna unità (vedi TALVENA_DRIVES)\n";
    return model;
}

} // namespace

// Takes exactly one argument. The file is read by its model path, and the JSON is printed with
// two-space indents. The stream is checked after the flush, so a failed write to standard output
// gives 1.
int RunDump(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        std::cerr << "Uso: talvena-cli dump PROGETTO.tvp\n";
        return 2;
    }
    const std::string path = ModelPath(args[0]);
    if (path.empty()) return 1;
    std::string bytes;
    if (auto e = HostFileSystem::Instance().ReadBytes(path, bytes)) {
        std::cerr << "talvena-cli: " << args[0] << ": " << Describe(e) << "\n";
        return 1;
    }
    classSite site;
    ProjectReader reader(bytes);
    if (!ReadProject(site, reader)) {
        std::cerr << "talvena-cli: " << args[0] << ": il file del progetto è danneggiato. "
                  << Describe(reader.Error()) << "\n";
        return 1;
    }
    std::cout << SiteToJson(site).dump(2) << "\n";
    std::cout.flush();
    return std::cout ? 0 : 1;
}

// Both paths are resolved before anything is read. The output is written only after the whole JSON
// has passed every check and WriteProject has succeeded; before that, nothing is written.
int RunPack(const std::vector<std::string>& args) {
    if (args.size() != 2) {
        std::cerr << "Uso: talvena-cli pack SITO.json USCITA.tvp\n";
        return 2;
    }
    const std::string input = ModelPath(args[0]);
    if (input.empty()) return 1;
    const std::string output = ModelPath(args[1]);
    if (output.empty()) return 1;
    auto& hfs = HostFileSystem::Instance();

    std::string text;
    if (auto e = hfs.ReadBytes(input, text)) {
        std::cerr << "talvena-cli: " << args[0] << ": " << Describe(e) << "\n";
        return 1;
    }
    classSite site;
    try {
        // A syntax error throws Json::exception and a field that does not fit throws Refusal; each
        // is reported with the input's name.
        JsonToSite(Json::parse(text), site);
    } catch (const Refusal& refusal) {
        std::cerr << "talvena-cli: " << args[0] << ": " << refusal.what() << "\n";
        return 1;
    } catch (const Json::exception& e) {
        std::cerr << "talvena-cli: " << args[0] << ": JSON non valido: " << e.what() << "\n";
        return 1;
    }
    ProjectWriter writer;
    // WriteProject can still refuse a site that passed the checks above, and its error is reported
    // against the input.
    if (!WriteProject(site, writer)) {
        std::cerr << "talvena-cli: " << args[0] << ": " << Describe(writer.Error()) << "\n";
        return 1;
    }
    if (auto e = hfs.WriteBytesAtomic(output, writer.Bytes())) {
        std::cerr << "talvena-cli: " << args[1] << ": " << Describe(e) << "\n";
        return 1;
    }
    return 0;
}

} // namespace talvena::cli
