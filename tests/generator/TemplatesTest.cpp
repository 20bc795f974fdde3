// The shipped style catalogue and style templates: the catalogue reads into a tree of
// categories and models, every model has its folder, and every template keeps to what the page
// writers recognise, so that the site generated from it carries no placeholder, no marker and
// no broken picture.
#include "generator/SiteExport.h"
#include "model/Site.h"
#include "model/StyleCatalogue.h"
#include "support/TestSupport.h"
#include "util/CodePage.h"
#include "util/HostFileSystem.h"
#include "util/Strings.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdint>
#include <regex>
#include <set>

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

namespace talvena::test {
namespace {

const fs::path kData = fs::path(TALVENA_SOURCE_DIR) / "data";

// ---------------------------------------------------------------------------------------------
// The catalogue, read as the wizard reads it

StyleCatalogue ShippedCatalogue() {
    return StyleCatalogue::Parse(DecodeAnsi(ReadFileBytes(kData / "ModelStyle.ini")),
                                 "ModelStyle.ini");
}

std::vector<std::string> ShippedModels() {
    const StyleCatalogue cat = ShippedCatalogue();
    std::vector<std::string> models;
    for (const int i : cat.Models())
        models.push_back(cat.FullPath(i));
    return models;
}

fs::path ModelFolder(const std::string& modelPath) {
    fs::path folder = kData / "Modelli";
    for (std::size_t start = 0;;) {
        const std::size_t end = modelPath.find('\\', start);
        folder /= modelPath.substr(start, end - start);
        if (end == std::string::npos) return folder;
        start = end + 1;
    }
}

// ---------------------------------------------------------------------------------------------
// Text helpers

std::string TrimAll(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// Indexes of the lines that hold the text (exact case).
std::vector<int> LinesWith(const std::vector<std::string>& lines, std::string_view text) {
    std::vector<int> found;
    for (int i = 0; i < int(lines.size()); ++i)
        if (lines[i].find(text) != std::string::npos) found.push_back(i);
    return found;
}

// What goes wrong in a file of windows-1252 text with CR LF line ends, or "" when nothing does.
std::string EncodingFault(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b == 0 || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D)
            return "byte " + std::to_string(b) + " that windows-1252 does not define at " +
                   std::to_string(i);
        if (b == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))
            return "a CR without LF at " + std::to_string(i);
        if (b == '\n' && (i == 0 || bytes[i - 1] != '\r'))
            return "an LF without CR at " + std::to_string(i);
    }
    if (bytes.size() < 2 || bytes.substr(bytes.size() - 2) != "\r\n")
        return "no CR LF after the last line";
    // UTF-8 bytes read as windows-1252 show up as these letters before a second character.
    const std::string text = DecodeAnsi(bytes);
    if (text.find("\xC3\x83") != std::string::npos || text.find("\xC3\x82") != std::string::npos)
        return "UTF-8 text stored as windows-1252";
    return "";
}

// ---------------------------------------------------------------------------------------------
// Pictures

std::uint32_t Le32(const std::string& b, std::size_t at) {
    return std::uint32_t(static_cast<unsigned char>(b[at])) |
           std::uint32_t(static_cast<unsigned char>(b[at + 1])) << 8 |
           std::uint32_t(static_cast<unsigned char>(b[at + 2])) << 16 |
           std::uint32_t(static_cast<unsigned char>(b[at + 3])) << 24;
}
std::uint16_t Le16(const std::string& b, std::size_t at) {
    return std::uint16_t(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1])
                                                                 << 8);
}

// What keeps the bytes from being an uncompressed 24-bit Windows bitmap of the preview area's
// size (349 x 269 pixels), or "" when they are one.
std::string PreviewFault(const std::string& b) {
    if (b.size() < 54 || b.compare(0, 2, "BM") != 0) return "not a BMP file";
    if (Le32(b, 2) != b.size()) return "the size in the header differs from the file's";
    if (Le32(b, 14) < 40) return "an old-style info header";
    const auto width = std::int32_t(Le32(b, 18)), height = std::int32_t(Le32(b, 22));
    if (width != 349 || (height != 269 && height != -269))
        return "size " + std::to_string(width) + " x " + std::to_string(height) +
               " instead of 349 x 269";
    if (Le16(b, 26) != 1 || Le16(b, 28) != 24 || Le32(b, 30) != 0)
        return "not an uncompressed 24-bit picture";
    const std::size_t stride = (349 * 3 + 3) / 4 * 4;
    if (Le32(b, 10) < 54 || Le32(b, 10) + stride * 269 > b.size())
        return "the pixels do not fit the file";
    return "";
}

bool IsWebPicture(const std::string& b) {
    return b.starts_with("GIF87a") || b.starts_with("GIF89a") || b.starts_with("\xFF\xD8\xFF") ||
           b.starts_with("\x89PNG\r\n\x1A\n");
}

// The names of the pictures that a template text refers to inside its "images" folder.
std::set<std::string> PicturesNamed(const std::string& text) {
    static const std::regex ref(R"(images[/\\]([^"'()\s>]+))", std::regex::icase);
    std::set<std::string> names;
    for (std::sregex_iterator it(text.begin(), text.end(), ref), end; it != end; ++it)
        names.insert((*it)[1]);
    return names;
}

// ---------------------------------------------------------------------------------------------
// The catalogue

TEST(StyleCatalogue, ReadsIntoCategoriesOfModels) {
    const StyleCatalogue cat = ShippedCatalogue();
    ASSERT_TRUE(cat.Ok()) << cat.Message();
    int categories = 0;
    for (const StyleNode& node : cat.Nodes()) {
        SCOPED_TRACE(node.Key);
        if (node.Parent < 0) ++categories;
        // A folder record without models would show as a model without a preview; a model
        // record with children would show as a folder.
        EXPECT_EQ(node.IsFolder(), node.Image == StyleImageFolder);
        EXPECT_EQ(node.Text, Trim(node.Text)) << "blanks around a folder name";
        EXPECT_EQ(node.Text.find_first_of("\\/:*?\"<>|"), std::string::npos) << "not a folder name";
        EXPECT_FALSE(node.Text.empty());
    }
    EXPECT_GE(categories, 4);
    EXPECT_GE(cat.Models().size(), 10u);
}

TEST(StyleCatalogue, EveryLineIsOneRecordOfWindows1252WithCrLf) {
    const std::string bytes = ReadFileBytes(kData / "ModelStyle.ini");
    ASSERT_EQ(EncodingFault(bytes), "");
    const auto lines = test::SplitCrLf(bytes);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "[ModelStyle]");
    // A comma or a quote would split or swallow a record without a word; every line counts.
    EXPECT_EQ(ShippedCatalogue().Nodes().size() + 1, lines.size());
    for (const auto& line : lines)
        EXPECT_EQ(line.find_first_of(",\""), std::string::npos) << line;
}

TEST(StyleCatalogue, EveryModelFolderOnDiskIsListed) {
    std::set<fs::path> listed;
    for (const auto& m : ShippedModels())
        listed.insert(ModelFolder(m));
    for (const auto& entry : fs::recursive_directory_iterator(kData / "Modelli"))
        if (entry.is_regular_file() && entry.path().filename() == "Index.html") {
            EXPECT_TRUE(listed.count(entry.path().parent_path()))
                << entry.path() << " is in no catalogue record";
        }
}

// ---------------------------------------------------------------------------------------------
// Every model

class StyleTemplate : public HostTest, public ::testing::WithParamInterface<std::string> {
protected:
    fs::path Folder() const { return ModelFolder(GetParam()); }
    std::string File(const std::string& name) const { return ReadFileBytes(Folder() / name); }
    std::vector<std::string> Lines(const std::string& name) const {
        return test::SplitCrLf(File(name));
    }
};

TEST_P(StyleTemplate, HasItsFilesPicturesAndPreview) {
    ASSERT_TRUE(fs::is_directory(Folder())) << Folder();
    for (const char* name : {"Index.html", "menu.htm", "Page001.htm"})
        EXPECT_TRUE(fs::is_regular_file(Folder() / name)) << name;
    ASSERT_TRUE(fs::is_directory(Folder() / "images"));
    int pictures = 0;
    for (const auto& entry : fs::directory_iterator(Folder() / "images")) {
        EXPECT_TRUE(entry.is_regular_file()) << entry.path();
        EXPECT_TRUE(IsWebPicture(ReadFileBytes(entry.path())))
            << entry.path() << " is no GIF, JPEG or PNG";
        ++pictures;
    }
    EXPECT_GT(pictures, 0);
    EXPECT_EQ(PreviewFault(File("pPreview.bmp")), "");
}

TEST_P(StyleTemplate, TextsAreWindows1252WithCrLfAndUpperCaseHeadTags) {
    for (const char* name : {"Index.html", "menu.htm", "Page001.htm"}) {
        SCOPED_TRACE(name);
        const std::string bytes = File(name);
        EXPECT_EQ(EncodingFault(bytes), "");
        const auto lines = test::SplitCrLf(bytes);
        // Index and menu writers see only the exact upper-case tags: each stands on a line of
        // its own, once, and no other spelling hides elsewhere.
        std::vector<int> head, headEnd;
        for (int i = 0; i < int(lines.size()); ++i) {
            const std::string upper = UCase(lines[i]);
            if (upper.find("<HEAD>") != std::string::npos) head.push_back(i);
            if (upper.find("</HEAD>") != std::string::npos) headEnd.push_back(i);
        }
        ASSERT_EQ(head.size(), 1u);
        ASSERT_EQ(headEnd.size(), 1u);
        EXPECT_EQ(TrimAll(lines[head[0]]), "<HEAD>");
        EXPECT_EQ(TrimAll(lines[headEnd[0]]), "</HEAD>");
        EXPECT_LT(head[0], headEnd[0]);
    }
}

TEST_P(StyleTemplate, IndexHoldsTheMenuAndThePageFramesAndNoPlaceholder) {
    const std::string index = DecodeAnsi(File("Index.html"));
    static const std::regex menuFrame(R"(<FRAME\s[^>]*SRC="menu\.htm")", std::regex::icase);
    static const std::regex pageFrame(R"(<FRAME\s[^>]*SRC="page001\.htm"[^>]*NAME="main")",
                                      std::regex::icase);
    EXPECT_TRUE(std::regex_search(index, menuFrame));
    EXPECT_TRUE(std::regex_search(index, pageFrame));
    // The index writer fills in nothing: a placeholder there would reach the visitor as it is.
    for (const char* token :
         {"SITE_TITLE", "PAGE_TITLE", "PAGE_NUMBER", "PAGE_CONTENT", "AUTHOR_NAME", "AUTHOR_EMAIL"})
        EXPECT_THAT(index, Not(HasSubstr(token)));
}

TEST_P(StyleTemplate, MenuHasOneBlockOfLinksIntoThePageFrame) {
    const auto lines = Lines("menu.htm");
    const auto start = LinesWith(lines, "<!--PageTitle Start-->");
    const auto end = LinesWith(lines, "<!--PageTitle End-->");
    ASSERT_EQ(start.size(), 1u);
    ASSERT_EQ(end.size(), 1u);
    ASSERT_LT(start[0], end[0]);
    EXPECT_EQ(TrimAll(lines[start[0]]), "<!--PageTitle Start-->");
    EXPECT_EQ(TrimAll(lines[end[0]]), "<!--PageTitle End-->");

    std::string block, outside;
    for (int i = 0; i < int(lines.size()); ++i)
        (i > start[0] && i < end[0] ? block : outside) += DecodeAnsi(lines[i]) + "\n";
    static const std::regex link(R"(<A\s[^>]*HREF="PAGE_NUMBER"[^>]*TARGET="main")",
                                 std::regex::icase);
    EXPECT_TRUE(std::regex_search(block, link)) << block;
    EXPECT_THAT(block, HasSubstr("PAGE_TITLE"));
    // The block is written without the site's placeholders being filled, and the page
    // placeholders are filled only in the block.
    for (const char* token : {"SITE_TITLE", "AUTHOR_NAME", "AUTHOR_EMAIL"})
        EXPECT_THAT(block, Not(HasSubstr(token)));
    for (const char* token : {"PAGE_TITLE", "PAGE_NUMBER", "PAGE_CONTENT"})
        EXPECT_THAT(outside, Not(HasSubstr(token)));
    EXPECT_THAT(outside, HasSubstr("SITE_TITLE"));
}

TEST_P(StyleTemplate, PageSetsItsTextColourBeforeItsBody) {
    const auto lines = Lines("Page001.htm");
    const auto content = LinesWith(lines, "PAGE_CONTENT");
    const auto marker = LinesWith(lines, "<!--DEFAULT_COLOR=");
    ASSERT_EQ(content.size(), 1u);
    ASSERT_EQ(marker.size(), 1u);
    EXPECT_LT(marker[0], content[0]);
    // Written exactly so, the writer takes the colour and removes the marker, leaving an empty
    // line; any other form would leave an unclosed comment in the page.
    static const std::regex wellFormed(R"(<!--DEFAULT_COLOR="#[0-9A-Fa-f]{6}">)");
    EXPECT_TRUE(std::regex_match(lines[marker[0]], wellFormed)) << lines[marker[0]];
    const std::string page = DecodeAnsi(File("Page001.htm"));
    EXPECT_THAT(page, HasSubstr("PAGE_TITLE"));
    for (const char* token : {"PAGE_NUMBER", "AUTHOR_NAME", "<!--PageTitle"})
        EXPECT_THAT(page, Not(HasSubstr(token)));
}

TEST_P(StyleTemplate, EveryPictureNamedIsInItsImagesFolderAndUsed) {
    std::set<std::string> named;
    for (const char* name : {"Index.html", "menu.htm", "Page001.htm"})
        for (const auto& picture : PicturesNamed(DecodeAnsi(File(name))))
            named.insert(picture);
    std::set<std::string> present;
    for (const auto& entry : fs::directory_iterator(Folder() / "images"))
        present.insert(PathToUtf8(entry.path().filename()));
    for (const auto& picture : named) {
        // The export copies the pictures under their names in lower case.
        EXPECT_EQ(picture, LCase(picture)) << "a reference that the lower-case copy does not match";
        EXPECT_TRUE(present.count(picture)) << "images/" << picture << " is missing";
    }
    for (const auto& picture : present)
        EXPECT_TRUE(named.count(picture)) << "images/" << picture << " is never used";
}

TEST_P(StyleTemplate, GeneratesASiteWithoutPlaceholdersOrMessages) {
    InstallProgramData();
    WriteHostFile("D:\\Foto\\Mare.JPG", ReadFileBytes(fs::path(TALVENA_SOURCE_DIR) / "tools" /
                                                      "preview-sample" / "tramonto.jpg"));
    classSite site;
    site.SetTitle("Il mio sito");
    site.SetAuthorName("Anna Rossi");
    site.SetAuthorEmail("anna@esempio.it");
    site.SetStylePath(GetParam());
    site.SetExportDir("C:\\Sito");
    site.SetTotalPages(3);
    for (const std::int16_t style : {3, 15, 14}) {
        classPage& page = site.Page.Add();
        page.SetTitle("Pagina " + std::to_string(style));
        page.SetStyle(style);
        page.ReadPropFromFile(); // the shipped structure: its picture slots get the photo
        for (int k = 1; k <= page.Object.Count(); ++k)
            if (page.Object.Item(k).ObjectType() == otImage)
                page.Object.Item(k).SetInfo("D:\\Foto\\Mare.JPG");
    }
    Export(site);
    EXPECT_TRUE(ui.shown.empty()) << ui.shown.front().text;

    const std::string menu = DecodeAnsi(ReadHostFile("C:\\Sito\\menu.htm"));
    for (int i = 1; i <= 3; ++i)
        EXPECT_THAT(menu, HasSubstr("page00" + std::to_string(i) + ".htm\r\n\""));
    EXPECT_THAT(menu, HasSubstr("Il mio sito"));
    EXPECT_THAT(menu, HasSubstr("Pagina 15"));
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        const std::string page =
            DecodeAnsi(ReadHostFile("C:\\Sito\\page00" + std::to_string(i) + ".htm"));
        EXPECT_THAT(page, HasSubstr("<IMG SRC=\"images\\mare.jpg\""));
        for (const char* token :
             {"SITE_TITLE", "PAGE_TITLE", "PAGE_CONTENT", "AUTHOR_EMAIL", "DEFAULT_COLOR"})
            EXPECT_THAT(page, Not(HasSubstr(token)));
    }
    for (const char* token :
         {"SITE_TITLE", "AUTHOR_NAME", "AUTHOR_EMAIL", "PAGE_TITLE", "PAGE_NUMBER"})
        EXPECT_THAT(menu, Not(HasSubstr(token)));
    for (const auto& entry : fs::directory_iterator(Folder() / "images"))
        EXPECT_TRUE(
            fs::is_regular_file(driveC.path() / "Sito" / "images" / entry.path().filename()));
    EXPECT_TRUE(fs::is_regular_file(driveC.path() / "Sito" / "images" / "mare.jpg"));
}

INSTANTIATE_TEST_SUITE_P(Shipped, StyleTemplate, ::testing::ValuesIn(ShippedModels()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '\\', '_');
                             return name;
                         });

} // namespace
} // namespace talvena::test
