/*
 * Prepares each generator test. SetUp makes the template and export folders on the host drives and
 * points the site at them. The helpers then write template files, build pages and read exported
 * files back.
 */
#include "GeneratorFixture.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace talvena::test {

void GeneratorTest::SetUp() {
    HostTest::SetUp();
    fs::create_directories(Host(templateFolder) / "images");
    fs::create_directories(Host("C:\\Sito"));
    site.SetTitle("Sito");
    site.SetStylePath("Prova\\Semplice");
    site.SetExportDir("C:\\Sito");
    // Every progress report from the export is kept as a text and number pair, so tests can
    // inspect it.
    site.ExportStatus = [this](const std::string& s, std::int16_t p) { status.emplace_back(s, p); };
}

void GeneratorTest::WriteTemplate(const std::string& name, const std::string& bytes) {
    WriteHostFile(templateFolder + "\\" + name, bytes);
}

classPage& GeneratorTest::AddPage(const std::string& title, std::int16_t style,
                                  const std::vector<int>& kinds) {
    classPage& page = site.Page.Add();
    page.SetTitle(title);
    page.SetStyle(style);
    for (int kind : kinds)
        page.Object.Add().SetObjectType(kind);
    // The page's object count is set to the number of kinds given, so it matches the objects just
    // added.
    page.SetTotalObjects(static_cast<std::int16_t>(kinds.size()));
    return page;
}

std::string GeneratorTest::Generated(const std::string& name) const {
    return ReadFileBytes(Host("C:\\Sito\\" + name));
}

} // namespace talvena::test
