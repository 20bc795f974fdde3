// Project files: the byte layout, saving over an earlier project, and what a damaged or
// unwritable file leaves behind.
#include "model/ProjectFile.h"
#include "model/Site.h"
#include "support/FaultInjector.h"
#include "support/TestSupport.h"
#include "util/HostFileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace talvena {
namespace {

// The file that Save and Load use for a site titled Prova: the projects folder, then the title,
// then .tvp.
const std::string kPath = "C:\\Programma\\Progetti\\Prova.tvp";

// The text of an error box: the path, two carriage returns, then the Italian sentence with the
// number and its description in brackets. Tests about other files pass their own path.
std::string Message(int number, const std::string& description, const std::string& path = kPath) {
    return path + "\r\rErrore durante la lettura del file. Errore " + std::to_string(number) +
           " (" + description + ").";
}

// Bytes from a listing of hexadecimal pairs; blanks, line breaks and "//" comments are ignored.
std::string Hex(std::string_view listing) {
    std::string out;
    // Holds the first digit of a pair until the second arrives; -1 means no digit is waiting, and
    // a lone last digit is dropped.
    int high = -1;
    for (std::size_t i = 0; i < listing.size(); ++i) {
        const char c = listing[i];
        // A slash skips to the end of its line, so the text after // never counts as digits.
        if (c == '/') {
            i = listing.find('\n', i);
            // A comment on the last line with no line break after it ends the listing.
            if (i == std::string_view::npos) break;
            continue;
        }
        // Only digits and upper-case A to F count; lower-case letters, blanks and anything else
        // are skipped. For example, 7 and F give 7 * 16 + 15 = 127.
        const int v = (c >= '0' && c <= '9') ? c - '0' : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
        if (v < 0) continue;
        if (high < 0) {
            high = v;
        } else {
            out += char(high * 16 + v);
            high = -1;
        }
    }
    return out;
}

// The small site of the byte listing below.
void FillSmallSite(classSite& site) {
    // Only these fields are set. AuthorEmail, Description, SoundTrack and ExportDir keep a new
    // site's values, which is why the listing holds an ExportDir this function never sets. The
    // picture keeps the default object type, which is written as 0.
    site.SetAuthorName("Anna");
    site.SetTitle("Prova");
    site.SetKeyWords("città");
    site.SetTotalPages(1);
    site.SetStylePath("Arte\\Blu");
    classPage& page = site.Page.Add();
    page.SetTitle("Home");
    page.SetStyle(3);
    page.SetTotalObjects(2);
    classObject& picture = page.Object.Add();
    picture.SetInfo("C:\\m.jpg");
    classObject& text = page.Object.Add();
    text.SetObjectType(otText);
    text.SetInfo("{\\rtf1 Ciao}");
}

// Each text is a two-byte little-endian count followed by that many bytes, so 0C 00 gives 12, the
// length of C:\MioLavoro. Counts and numbers are two bytes, except ObjectType, which takes four.
// No rectangle is stored anywhere in the record.
const std::string kSmallSiteBytes = Hex(R"(
    04 00 41 6E 6E 61                             // AuthorName 'Anna'
    00 00                                         // AuthorEmail ''
    00 00                                         // Description ''
    05 00 50 72 6F 76 61                          // Title 'Prova'
    05 00 63 69 74 74 E0                          // KeyWords 'città' (windows-1252)
    00 00                                         // SoundTrack ''
    0C 00 43 3A 5C 4D 69 6F 4C 61 76 6F 72 6F     // ExportDir 'C:\MioLavoro'
    01 00                                         // TotalPages 1
    08 00 41 72 74 65 5C 42 6C 75                 // StylePath 'Arte\Blu'
    04 00 48 6F 6D 65                             // page 1: Title 'Home'
    03 00                                         //         Style 3
    02 00                                         //         TotalObjects 2
    00 00 00 00                                   // object 1: ObjectType 0
    08 00 43 3A 5C 6D 2E 6A 70 67                 //           Info 'C:\m.jpg'
    01 00 00 00                                   // object 2: ObjectType 1
    0C 00 7B 5C 72 74 66 31 20 43 69 61 6F 7D     //           Info '{\rtf1 Ciao}'
)");

class ProjectFileTest : public test::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        // Runs after the base SetUp, so the folder is created inside the host tree it prepared;
        // the missing-folder test removes it again.
        std::filesystem::create_directories(Host("C:\\Programma\\Progetti"));
    }

    // A fresh site that loads the project "Prova", as the project panel does.
    bool LoadProva(classSite& site) {
        // Load finds the file through the title, so the title must be set before the call.
        site.SetTitle("Prova");
        return site.Load();
    }
};

TEST_F(ProjectFileTest, ASmallSiteIsWrittenFieldByField) {
    classSite site;
    FillSmallSite(site);
    site.Save();
    EXPECT_TRUE(ui.shown.empty()); // a new file: no question, no message
    const std::string bytes = ReadHostFile(kPath);
    // The first field is checked on its own, so a wrong byte order or count width fails with a
    // short, readable difference.
    EXPECT_EQ(bytes.substr(0, 6), Hex("04 00 41 6E 6E 61"));
    EXPECT_EQ(bytes, kSmallSiteBytes);
}

TEST_F(ProjectFileTest, ASmallSiteIsReadFieldByField) {
    WriteHostFile(kPath, kSmallSiteBytes);
    classSite site;
    ASSERT_TRUE(LoadProva(site));
    EXPECT_EQ(site.AuthorName(), "Anna");
    EXPECT_EQ(site.AuthorEmail(), "");
    EXPECT_EQ(site.KeyWords(), "città");
    EXPECT_EQ(site.ExportDir(), "C:\\MioLavoro");
    EXPECT_EQ(site.StylePath(), "Arte\\Blu");
    ASSERT_EQ(site.Page.Count(), 1);
    const classPage& page = site.Page.Item(1);
    EXPECT_EQ(page.Title(), "Home");
    EXPECT_EQ(page.Style(), 3);
    ASSERT_EQ(page.Object.Count(), 2);
    EXPECT_EQ(page.Object.Item(1).ObjectType(), otImage);
    EXPECT_EQ(page.Object.Item(1).Info(), "C:\\m.jpg");
    EXPECT_EQ(page.Object.Item(2).ObjectType(), otText);
    EXPECT_EQ(page.Object.Item(2).Info(), "{\\rtf1 Ciao}");
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(ProjectFileTest, ThreePagesComeBackAsTheyWereWithoutRectangles) {
    // Gives ReadPropFromFile structure files to read; styles 5 and 15 yield the 4 and 6 objects
    // checked at the end.
    InstallProgramData();
    classSite site;
    // The nine fields go in record order, from AuthorName to StylePath, with blanks around the
    // author name kept on purpose.
    SiteFileAccess::Set(site, {"  Anna Rossi ", "anna@esempio.it", "Un sito", "Prova",
                               "gatti, cani", "C:\\Musica\\a.mid", "D:\\Web", 3, "Arte\\Blu"});
    const std::int16_t styles[] = {1, 5, 15};
    for (std::int16_t style : styles) {
        classPage& page = site.Page.Add();
        page.SetTitle(" Pagina " + std::to_string(style));
        page.SetStyle(style);
        page.ReadPropFromFile();
        int k = 0;
        for (auto& object : page.Object)
            object->SetInfo("contenuto " + std::to_string(style) + "." + std::to_string(++k));
    }
    site.Save();

    classSite loaded;
    ASSERT_TRUE(LoadProva(loaded));
    EXPECT_EQ(loaded.AuthorName(), "  Anna Rossi "); // stored as read, not trimmed
    EXPECT_EQ(loaded.AuthorEmail(), "anna@esempio.it");
    EXPECT_EQ(loaded.Description(), "Un sito");
    EXPECT_EQ(loaded.KeyWords(), "gatti, cani");
    EXPECT_EQ(loaded.SoundTrack(), "C:\\Musica\\a.mid");
    EXPECT_EQ(loaded.ExportDir(), "D:\\Web");
    EXPECT_EQ(loaded.StylePath(), "Arte\\Blu");
    EXPECT_EQ(loaded.TotalPages(), 3);
    ASSERT_EQ(loaded.Page.Count(), 3);
    for (int n = 1; n <= 3; ++n) {
        const classPage& want = site.Page.Item(n);
        const classPage& got = loaded.Page.Item(n);
        EXPECT_EQ(got.Title(), want.Title());
        EXPECT_EQ(got.Style(), want.Style());
        EXPECT_EQ(got.TotalObjects(), want.TotalObjects());
        ASSERT_EQ(got.Object.Count(), want.Object.Count());
        for (int k = 1; k <= got.Object.Count(); ++k) {
            const classObject& o = got.Object.Item(k);
            EXPECT_EQ(o.ObjectType(), want.Object.Item(k).ObjectType());
            EXPECT_EQ(o.Info(), want.Object.Item(k).Info());
            // Every saved object had a real size from its structure, yet the loaded one has none,
            // because rectangles are not in the file; OR-ing the four sides gives 0 only when all
            // four are 0.
            EXPECT_NE(want.Object.Item(k).ShpWidth, 0);
            EXPECT_EQ(o.ShpLeft | o.ShpTop | o.ShpWidth | o.ShpHeight, 0);
        }
    }
    EXPECT_EQ(loaded.Page.Item(2).Object.Count(), 4);
    EXPECT_EQ(loaded.Page.Item(3).Object.Count(), 6);
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(ProjectFileTest, OnlyTheCountedPagesAreSaved) {
    classSite site;
    FillSmallSite(site);
    // TotalPages stays 1, so pages 2 to 5 exist in memory but must not reach the file.
    for (int n = 2; n <= 5; ++n)
        site.Page.Add().SetTitle("Oltre " + std::to_string(n));
    site.Save();
    EXPECT_EQ(ReadHostFile(kPath), kSmallSiteBytes);
    classSite loaded;
    ASSERT_TRUE(LoadProva(loaded));
    EXPECT_EQ(loaded.Page.Count(), 1);
}

TEST_F(ProjectFileTest, BytesBehindTheLastRecordAreIgnored) {
    // Reading stops after the last object of the last counted page, so the trailing text makes no
    // difference and shows no box.
    WriteHostFile(kPath, kSmallSiteBytes + "resto di una versione più lunga");
    classSite site;
    ASSERT_TRUE(LoadProva(site));
    EXPECT_EQ(site.Page.Item(1).Object.Item(2).Info(), "{\\rtf1 Ciao}");
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(ProjectFileTest, SavingOverAProjectAsksFirst) {
    WriteHostFile(kPath, "il progetto di prima");
    classSite site;
    FillSmallSite(site);

    // The fake ui hands this answer to the next box and records every box it shows. No leaves the
    // old file as it was and makes Save return false.
    ui.Answer(vbNo);
    EXPECT_FALSE(site.Save());
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text,
              "Il nome del progetto che si vuole salvare già esiste. Vuoi sovrascriverlo?");
    EXPECT_EQ(ui.shown[0].style, vbYesNo + vbQuestion);
    EXPECT_EQ(ReadHostFile(kPath), "il progetto di prima");

    ui.Answer(vbYes);
    EXPECT_TRUE(site.Save());
    EXPECT_EQ(ui.shown.size(), 2u); // the question again, nothing else
    EXPECT_EQ(ReadHostFile(kPath), kSmallSiteBytes);
}

// What a site holds that its file does not: a new site has nothing to lose until a field
// changes; saving or reading makes the site and its file agree; a failed save leaves the
// changes unsaved.
TEST_F(ProjectFileTest, UnsavedChangesAreWhatTheProjectFileDoesNotHold) {
    classSite site;
    EXPECT_FALSE(site.HasUnsavedChanges());
    FillSmallSite(site);
    EXPECT_TRUE(site.HasUnsavedChanges());
    ASSERT_TRUE(site.Save());
    EXPECT_FALSE(site.HasUnsavedChanges());
    site.Page.Item(1).SetTitle("Altro titolo");
    EXPECT_TRUE(site.HasUnsavedChanges());
    // A new site's title differs from the saved Home, so the check compares against the file, not
    // against default values.
    site.Page.Item(1).SetTitle(classSite().Title()); // not what was saved either
    EXPECT_TRUE(site.HasUnsavedChanges());

    classSite read;
    ASSERT_TRUE(LoadProva(read));
    EXPECT_FALSE(read.HasUnsavedChanges());
    read.SetAuthorEmail("altro@esempio.it");
    EXPECT_TRUE(read.HasUnsavedChanges());
    read.SetTitle("CON"); // no file can have this name
    // The failed save must not clear the unsaved state.
    EXPECT_FALSE(read.Save());
    EXPECT_TRUE(read.HasUnsavedChanges());
}

// Which disk operation fails in a run, with the name ctest shows for it.
struct SaveFault {
    const char* name;
    DiskOperation operation;
};

// ctest lists the case by its name, not by the bytes of the struct.
void PrintTo(const SaveFault& c, std::ostream* os) {
    *os << c.name;
}

class SaveFaultTest : public ProjectFileTest, public ::testing::WithParamInterface<SaveFault> {};

TEST_P(SaveFaultTest, AFailedSaveLeavesTheEarlierProjectAsItWas) {
    WriteHostFile(kPath, kSmallSiteBytes);
    const DiskOperation operation = GetParam().operation;
    int faults = 0;
    {
        // Every other operation gets an empty FileError and goes ahead; only the chosen one fails
        // with the disk-full code. The injector exists only inside this block, so the checks and
        // the final load below run without it.
        test::FaultInjector fault([&](DiskOperation op, std::string_view) {
            if (op != operation) return FileError{};
            ++faults;
            return FileError::FromCode(ErrDiskFull);
        });
        classSite site;
        FillSmallSite(site);
        // A longer record means a partly written file could not be mistaken for the earlier one.
        site.SetDescription(std::string(5000, 'x')); // a file twice as long as the earlier one
        // The earlier file exists, so Save first asks about overwriting; Yes lets it reach the
        // failing operation.
        ui.Answer(vbYes);
        site.Save();
    }

    // One fault shows the chosen operation was tried once and the save went no further; the two
    // boxes are the question and then the error.
    EXPECT_EQ(faults, 1);
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_EQ(ui.shown[1].text, Message(61, "Disco pieno"));
    EXPECT_EQ(ui.shown[1].style, vbExclamation);
    EXPECT_EQ(ReadHostFile(kPath), kSmallSiteBytes);
    // No temporary file is left behind either.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Host("C:\\Programma\\Progetti"))) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1);
    classSite loaded;
    // The earlier project must still load after the failed save.
    EXPECT_TRUE(LoadProva(loaded));
}

INSTANTIATE_TEST_SUITE_P(Operations, SaveFaultTest,
                         ::testing::Values(SaveFault{"Write", DiskOperation::Write},
                                           SaveFault{"Rename", DiskOperation::Rename}),
                         [](const auto& info) { return std::string(info.param.name); });

// number is the error expected for the case; its description is taken from FileError::FromCode, so
// only the number is fixed here.
struct SaveRefusal {
    const char* name;
    std::string title;
    std::string description;
    int number;
};

// ctest lists the case by its name, not by the bytes of the struct.
void PrintTo(const SaveRefusal& c, std::ostream* os) {
    *os << c.name;
}

class SaveRefusalTest : public ProjectFileTest,
                        public ::testing::WithParamInterface<SaveRefusal> {};

TEST_P(SaveRefusalTest, NothingIsWrittenAndTheMessageSaysWhy) {
    const SaveRefusal& c = GetParam();
    classSite site;
    FillSmallSite(site);
    // Title and description go in through the record, while every other field stays as
    // FillSmallSite set it.
    SiteFileAccess::Record record = SiteFileAccess::Get(site);
    record.Title = c.title;
    record.Description = c.description;
    SiteFileAccess::Set(site, record);
    site.Save();

    // The message shows the path built from the title as given, even when the title is not a valid
    // file name.
    const std::string path = "C:\\Programma\\Progetti\\" + c.title + ".tvp";
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, Message(c.number, FileError::FromCode(c.number).Description, path));
    EXPECT_EQ(ui.shown[0].style, vbExclamation);
    // Nothing in the projects folder, nothing beside it.
    EXPECT_TRUE(std::filesystem::is_empty(Host("C:\\Programma\\Progetti")));
    // The projects folder is the only entry in C:\Programma, so a title such as ..\Fuori created
    // nothing beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Host("C:\\Programma")),
                            std::filesystem::directory_iterator()),
              1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveRefusalTest,
    ::testing::Values(
        SaveRefusal{"TextTooLong", "Prova", std::string(32768, 'a'), 6},
        SaveRefusal{"LongestTextThenNonAnsi", "Prova", std::string(32767, 'a') + "ő", 5},
        SaveRefusal{"CharacterOutsideTheCodePage", "Prova", "Ελλάδα", 5},
        SaveRefusal{"TitleWithBackslash", "..\\Fuori", "", 52},
        SaveRefusal{"TitleWithSlash", "a/b", "", 52}, SaveRefusal{"TitleWithColon", "C:x", "", 52},
        SaveRefusal{"TitleWithWildcard", "a*b?", "", 52},
        SaveRefusal{"TitleWithQuoteAndBrackets", "\"<a>|", "", 52},
        SaveRefusal{"TitleWithControlCharacter", "a\tb", "", 52},
        SaveRefusal{"TitleDot", ".", "", 52}, SaveRefusal{"TitleDotDot", "..", "", 52},
        SaveRefusal{"TitleEndingWithDot", "Sito.", "", 52},
        SaveRefusal{"TitleEndingWithBlank", "Sito ", "", 52}, SaveRefusal{"TitleEmpty", "", "", 52},
        SaveRefusal{"TitleDeviceName", "con", "", 52},
        SaveRefusal{"TitleNonAnsiButAFileName", "Ελλάδα", "", 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProjectFileTest, AMissingProjectsFolderFailsWithTheMessage) {
    // Without its folder the save cannot even start, and only the error box is shown, with no
    // question first.
    std::filesystem::remove(Host("C:\\Programma\\Progetti"));
    classSite site;
    FillSmallSite(site);
    site.Save();
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, Message(76, "Impossibile trovare il percorso"));
}

struct Damage {
    const char* name;
    std::string bytes;
    int number;
};

// ctest lists the case by its name, not by the bytes of the struct.
void PrintTo(const Damage& c, std::ostream* os) {
    *os << c.name;
}

// A site record up to TotalPages, then the given tail.
std::string SiteRecord(std::string_view totalPagesAndRest) {
    return Hex("04 00 41 6E 6E 61 00 00 00 00 05 00 50 72 6F 76 61 00 00 00 00 00 00") +
           Hex(totalPagesAndRest);
}

class DamagedFileTest : public ProjectFileTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedFileTest, IsReportedOnceAndLeavesTheSiteEmpty) {
    const Damage& c = GetParam();
    WriteHostFile(kPath, c.bytes);
    classSite site;
    EXPECT_FALSE(LoadProva(site));
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, Message(c.number, FileError::FromCode(c.number).Description));
    EXPECT_EQ(ui.shown[0].style, vbExclamation);
    // Nothing half-read stays behind for a later save to write back.
    EXPECT_EQ(site.Title(), "Prova");
    EXPECT_EQ(site.AuthorName(), "");
    EXPECT_EQ(site.TotalPages(), 3);
    EXPECT_EQ(site.ExportDir(), "C:\\MioLavoro");
    EXPECT_EQ(site.Page.Count(), 0);
}

// FF 7F asks for 32767 bytes where one follows, giving 62, and FE FF reads as -2, giving 321. 11
// 27 is 10001 pages, which is refused. In MissingPage, page 1 ends with a count of 0 objects and
// then the bytes for page 2 run out. An object type of 2 or -1 is refused; only 0 and 1 are read.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedFileTest,
    ::testing::Values(
        Damage{"Empty", "", 62}, Damage{"HalfACount", Hex("04"), 62},
        Damage{"TextShorterThanItsCount", Hex("04 00 41 6E 6E"), 62},
        Damage{"CountBeyondTheEnd", Hex("FF 7F 41"), 62},
        Damage{"NegativeCount", Hex("FE FF 41 41"), 321},
        Damage{"NoTotalPages", SiteRecord(""), 62},
        Damage{"NegativeTotalPages", SiteRecord("FF FF 00 00"), 321},
        Damage{"TooManyPages", SiteRecord("11 27 00 00"), 321},
        Damage{"MissingPage", SiteRecord("02 00 00 00  00 00 01 00 00 00"), 62},
        Damage{"NegativeTotalObjects", SiteRecord("01 00 00 00  00 00 01 00 FF FF"), 321},
        Damage{"ObjectTypeTwo", SiteRecord("01 00 00 00  00 00 01 00 01 00  02 00 00 00 00 00"),
               321},
        Damage{"ObjectTypeNegative",
               SiteRecord("01 00 00 00  00 00 01 00 01 00  FF FF FF FF 00 00"), 321},
        Damage{"MissingObject", SiteRecord("01 00 00 00  00 00 01 00 02 00  01 00 00 00 00 00"),
               62},
        Damage{"InfoCutShort", SiteRecord("01 00 00 00  00 00 01 00 01 00  01 00 00 00 05 00 41"),
               62},
        Damage{"ObjectTypeCutShort", SiteRecord("01 00 00 00  00 00 01 00 01 00  01 00"), 62}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProjectFileTest, AMissingFileIsReported) {
    classSite site;
    // No file is written here, so Load reports the missing file with 53.
    EXPECT_FALSE(LoadProva(site));
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, Message(53, "Impossibile trovare il file"));
}

TEST_F(ProjectFileTest, ATitleThatIsNoFileNameIsNotLookedFor) {
    // A file really exists where ..\Segreto points, so a count of zero pages shows it was never
    // read.
    WriteHostFile("C:\\Programma\\Segreto.tvp", kSmallSiteBytes);
    classSite site;
    site.SetTitle("..\\Segreto");
    EXPECT_FALSE(site.Load());
    ASSERT_EQ(ui.shown.size(), 1u);
    // The path in the message is left exactly as it was built from the title.
    EXPECT_EQ(ui.shown[0].text, Message(52, "Nome o numero di file non valido",
                                        "C:\\Programma\\Progetti\\..\\Segreto.tvp"));
    EXPECT_EQ(site.Page.Count(), 0);
}

TEST_F(ProjectFileTest, ALoadedSiteTakesTheTitleStoredInTheFile) {
    WriteHostFile("C:\\Programma\\Progetti\\Copia.tvp", kSmallSiteBytes);
    classSite site;
    site.SetTitle("Copia");
    ASSERT_TRUE(site.Load());
    // The title read from the file replaces Copia, so the Save below writes to Prova.tvp.
    EXPECT_EQ(site.Title(), "Prova");
    site.Save();
    EXPECT_EQ(ReadHostFile(kPath), kSmallSiteBytes);
}

TEST(ProjectFields, FieldsAtTheLimitsOfTheirCounts) {
    ProjectWriter w;
    const std::string longest(32767, 'z');
    ASSERT_TRUE(WriteField(longest, w));
    ASSERT_TRUE(WriteField("", w));
    // 32767 is written as FF 7F in little-endian order, the largest count two bytes can hold here.
    EXPECT_EQ(w.Bytes().substr(0, 2), Hex("FF 7F"));
    EXPECT_EQ(w.Bytes().size(), 2u + 32767u + 2u);
    ProjectReader r(w.Bytes());
    EXPECT_EQ(ReadField(r), longest);
    EXPECT_EQ(ReadField(r), "");
    EXPECT_TRUE(r.Ok());
    // Reading past the end sets error 62 and leaves the position at the end rather than beyond it.
    EXPECT_EQ(ReadField(r), ""); // past the end: fails, reads nothing
    EXPECT_EQ(r.Error().Number, 62);
    EXPECT_EQ(r.Position(), w.Bytes().size());
}

TEST(ProjectFields, EveryByteOfTheCodePageReadsBackToItself) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += char(b);
    // 00 01 is a count of 256, so the field holds every byte value once; writing the text read
    // back must give the same bytes.
    const std::string bytes = Hex("00 01") + all;
    ProjectReader r(bytes);
    const std::string text = ReadField(r);
    ProjectWriter w;
    ASSERT_TRUE(WriteField(text, w));
    EXPECT_EQ(w.Bytes(), bytes);
}

} // namespace
} // namespace talvena
