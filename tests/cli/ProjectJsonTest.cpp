// talvena-cli dump and pack, run as the real program on real files.
#include "CliRunner.h"
#include "model/ProjectFile.h"
#include "model/Site.h"
#include "util/HostFileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace talvena {
namespace {

namespace fs = std::filesystem;
using test::Outcome;
using test::Quote;

// The canonical form: what dump prints.
const std::string kSiteJson = R"({
  "AuthorName": " Anna Rossi ",
  "AuthorEmail": "anna@esempio.it",
  "Description": "Il sito di una città \"bella\"",
  "Title": "Prova",
  "KeyWords": "",
  "SoundTrack": "C:\\Musica\\sottofondo.mid",
  "ExportDir": "C:\\MioLavoro",
  "TotalPages": 2,
  "StylePath": "Arte\\Blu",
  "Pages": [
    {
      "Title": "Home",
      "Style": 3,
      "TotalObjects": 2,
      "Objects": [
        {
          "ObjectType": 0,
          "Info": "C:\\Foto\\mare.jpg"
        },
        {
          "ObjectType": 1,
          "Info": "{\\rtf1\\ansi Ciao\\par\r\n}"
        }
      ]
    },
    {
      "Title": "Vuota",
      "Style": 15,
      "TotalObjects": 0,
      "Objects": []
    }
  ]
}
)";

class CliProjectTest : public test::CliTest {};

// Round trip: pack turns the canonical JSON into a project file and prints nothing on either
// stream. Dump of that file must then give back kSiteJson byte for byte, so escaped quotes and
// backslashes, the CR LF inside the RTF text, the spaces around the author name and the empty
// Objects of the second page all survive both steps.
TEST_F(CliProjectTest, DumpOfPackGivesTheSameJson) {
    Write("sito.json", kSiteJson);
    const Outcome pack = Run("pack " + Quote(At("sito.json")) + " " + Quote(At("Prova.tvp")));
    ASSERT_EQ(pack.status, 0) << pack.err;
    EXPECT_EQ(pack.out, "");
    EXPECT_EQ(pack.err, "");
    const Outcome dump = Run("dump " + Quote(At("Prova.tvp")));
    ASSERT_EQ(dump.status, 0) << dump.err;
    EXPECT_EQ(dump.out, kSiteJson);
    EXPECT_EQ(dump.err, "");
}

TEST_F(CliProjectTest, PackWritesTheProjectFileTheProgramReads) {
    Write("sito.json", kSiteJson);
    ASSERT_EQ(Run("pack " + Quote(At("sito.json")) + " " + Quote(At("Prova.tvp"))).status, 0);
    const std::string bytes = test::ReadFileBytes(At("Prova.tvp"));
    // The author name comes first in the file, with its leading and trailing spaces kept. The two
    // bytes before it, 0x0C and 0x00, equal its twelve characters when read low byte first.
    EXPECT_EQ(bytes.substr(0, 14), std::string("\x0C\x00 Anna Rossi ", 14));
    classSite site;
    // The file is read back with the program's own reader rather than through dump. Ending exactly
    // at bytes.size() proves that pack wrote nothing after the last object.
    ProjectReader reader(bytes);
    ASSERT_TRUE(ReadProject(site, reader));
    EXPECT_EQ(reader.Position(), bytes.size());
    EXPECT_EQ(site.Description(), "Il sito di una città \"bella\"");
    EXPECT_EQ(site.SoundTrack(), "C:\\Musica\\sottofondo.mid");
    ASSERT_EQ(site.Page.Count(), 2);
    // Item is 1-based here: Item(1).Object.Item(2) is the second object of the first page, the RTF
    // text.
    EXPECT_EQ(site.Page.Item(1).Object.Item(2).Info(), "{\\rtf1\\ansi Ciao\\par\r\n}");
    EXPECT_EQ(site.Page.Item(2).Style(), 15);
}

// The input is packed onto a few lines with its keys in reverse order. Dump must still start with
// AuthorName and give back the non-ASCII è unchanged. Packing dump's own output a second time must
// give the same bytes, so the canonical form loses nothing.
TEST_F(CliProjectTest, PackTakesAnyLayoutAndKeyOrder) {
    Write("sito.json",
          R"({"Pages":[{"Objects":[],"TotalObjects":0,"Style":1,"Title":"P"}],"TotalPages":1,
        "StylePath":"","ExportDir":"C:\\W","SoundTrack":"","KeyWords":"","Title":"T","Description":"",
        "AuthorEmail":"","AuthorName":"è"})");
    ASSERT_EQ(Run("pack " + Quote(At("sito.json")) + " " + Quote(At("a.tvp"))).status, 0);
    const Outcome first = Run("dump " + Quote(At("a.tvp")));
    ASSERT_EQ(first.status, 0);
    EXPECT_EQ(first.out.rfind("{\n  \"AuthorName\": \"è\",\n", 0), 0u) << first.out;
    Write("again.json", first.out);
    ASSERT_EQ(Run("pack " + Quote(At("again.json")) + " " + Quote(At("b.tvp"))).status, 0);
    EXPECT_EQ(test::ReadFileBytes(At("b.tvp")), test::ReadFileBytes(At("a.tvp")));
}

// One refusal case: the first occurrence of from in kSiteJson is replaced by to, and says must
// appear in pack's error output.
struct Refused {
    const char* name;
    std::string from, to; // replaced in the canonical JSON
    std::string says;
};

// ctest lists the case by its name, not by the bytes of the struct.
void PrintTo(const Refused& c, std::ostream* os) {
    *os << c.name;
}

class CliRefusalTest : public CliProjectTest, public ::testing::WithParamInterface<Refused> {};

// A file with other content already stands at the target, so the test can prove that a refused
// pack leaves it untouched.
TEST_P(CliRefusalTest, JsonThatDoesNotFitIsRefusedAndNothingIsWritten) {
    const Refused& c = GetParam();
    std::string json = kSiteJson;
    const auto at = json.find(c.from);
    ASSERT_NE(at, std::string::npos) << c.from;
    json.replace(at, c.from.size(), c.to);
    Write("sito.json", json);
    Write("Prova.tvp", "il progetto di prima");
    const Outcome o = Run("pack " + Quote(At("sito.json")) + " " + Quote(At("Prova.tvp")));
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find(c.says), std::string::npos) << o.err;
    EXPECT_EQ(test::ReadFileBytes(At("Prova.tvp")), "il progetto di prima");
    // Any extra file left in the folder, such as a temporary, would raise the count above four.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()),
              4); // no temporary file
}

// Each case breaks one rule: an ObjectType outside the known values or written as text, totals
// that disagree with the array lengths, a negative count, 18446744073709551615 (the largest
// unsigned 64-bit value) or 1.5 where an integer is needed, a misspelt or missing key, a character
// the project file can't hold, a string of 32768 characters (one over the limit), broken JSON, and
// a lone byte E0 that isn't valid UTF-8. MissingKey also removes the comma and newline so that the
// rest stays valid JSON.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliRefusalTest,
    ::testing::Values(
        Refused{"UnknownObjectType", "\"ObjectType\": 1", "\"ObjectType\": 2",
                "Pages[0].Objects[1].ObjectType"},
        Refused{"ObjectTypeAsText", "\"ObjectType\": 1", "\"ObjectType\": \"testo\"",
                "atteso un numero intero"},
        Refused{"MorePagesCounted", "\"TotalPages\": 2", "\"TotalPages\": 3",
                "Pages: 2 elementi, ma TotalPages dice 3"},
        Refused{"FewerObjectsCounted", "\"TotalObjects\": 2", "\"TotalObjects\": 1",
                "Pages[0].Objects"},
        Refused{"NegativeCount", "\"TotalObjects\": 0", "\"TotalObjects\": -1",
                "Pages[1].TotalObjects"},
        Refused{"HugeStyle", "\"Style\": 15", "\"Style\": 18446744073709551615", "Pages[1].Style"},
        Refused{"FractionalStyle", "\"Style\": 15", "\"Style\": 1.5", "Pages[1].Style"},
        Refused{"UnknownKey", "\"KeyWords\": \"\"", "\"Keywords\": \"\"",
                "campo sconosciuto \"Keywords\""},
        Refused{"MissingKey", "\"KeyWords\": \"\",\n", "", "manca il campo \"KeyWords\""},
        Refused{"NotAnsi", "\"Title\": \"Home\"", "\"Title\": \"Ελλάδα\"", "U+0395"},
        Refused{"TooLong", "\"KeyWords\": \"\"",
                "\"KeyWords\": \"" + std::string(32768, 'k') + "\"",
                "KeyWords: 32768 caratteri, al massimo 32767"},
        Refused{"NotJson", "\"Pages\": [", "\"Pages\": [[", "JSON non valido"},
        Refused{"NotUtf8", "\"KeyWords\": \"\"", "\"KeyWords\": \"\xE0\"", "JSON non valido"}),
    [](const auto& info) { return std::string(info.param.name); });

// The file written by pack, cut short by one byte, must fail with error 62 and print nothing on
// standard output. A file that doesn't exist gives error 53.
TEST_F(CliProjectTest, DamagedAndMissingFilesAreReported) {
    Write("sito.json", kSiteJson);
    ASSERT_EQ(Run("pack " + Quote(At("sito.json")) + " " + Quote(At("Prova.tvp"))).status, 0);
    const std::string bytes = test::ReadFileBytes(At("Prova.tvp"));
    Write("corto.tvp", bytes.substr(0, bytes.size() - 1));
    const Outcome cut = Run("dump " + Quote(At("corto.tvp")));
    EXPECT_EQ(cut.status, 1);
    EXPECT_EQ(cut.out, "");
    EXPECT_NE(cut.err.find("Errore 62 (Input oltre la fine del file)"), std::string::npos)
        << cut.err;

    const Outcome missing = Run("dump " + Quote(At("nessuno.tvp")));
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("Errore 53"), std::string::npos) << missing.err;
}

// The drive map gives C: a folder named unità, which is non-ASCII and so goes through Utf8ToPath,
// and gives Z: a folder of its own. The test folder holding sito.json and Prova.tvp then lies on
// neither drive.
TEST_F(CliProjectTest, AHostPathOnNoDriveIsRefused) {
    Write("sito.json", kSiteJson);
    const fs::path drive = dir.path() / Utf8ToPath("unità");
    fs::create_directories(drive);
    fs::create_directories(dir.path() / "zeta");
    // Z: is the root of the file system unless the map gives it a folder of its own.
    const Outcome o = Run("pack " + Quote(At("sito.json")) + " " + Quote(At("Prova.tvp")),
                          "C=" + drive.string() + ";Z=" + At("zeta"));
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find("non sta su nessuna unità"), std::string::npos) << o.err;
    // The refusal comes before anything is written, so the target must not exist.
    EXPECT_FALSE(fs::exists(At("Prova.tvp")));
}

// Too few or too many arguments for either command give exit status 2 and the usage text.
TEST_F(CliProjectTest, WrongUsageExitsWithTwo) {
    for (const char* args : {"dump", "dump a b", "pack", "pack a"}) {
        const Outcome o = Run(args);
        EXPECT_EQ(o.status, 2) << args;
        EXPECT_NE(o.err.find("Uso: talvena-cli"), std::string::npos) << args;
    }
}

} // namespace
} // namespace talvena
