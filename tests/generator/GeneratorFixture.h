// A program folder with one small style template and a site of a few pages, on temporary
// drives, for the generator's tests.
#pragma once

#include "generator/SiteExport.h"
#include "model/Site.h"
#include "support/TestSupport.h"

#include <string>
#include <vector>

namespace talvena::test {

class GeneratorTest : public HostTest {
protected:
    void SetUp() override;

    // Writes a template file (lines joined with CR LF, windows-1252 bytes as given).
    void WriteTemplate(const std::string& name, const std::string& bytes);
    // A page of the given structure with objects of the given kinds (0 image, 1 text).
    classPage& AddPage(const std::string& title, std::int16_t style,
                       const std::vector<int>& kinds = {});
    // A generated file of the export folder, as bytes.
    std::string Generated(const std::string& name) const;
    static std::vector<std::string> Lines(const std::string& text) { return SplitCrLf(text); }

    classSite site;
    std::vector<std::pair<std::string, int>> status;
    const std::string templateFolder = "C:\\Programma\\Modelli\\Prova\\Semplice";
};

} // namespace talvena::test
