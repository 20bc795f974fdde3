// The ini reader on arbitrary bytes (decoded from the code page as files are).
#include "util/CodePage.h"
#include "util/IniFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = talvena::DecodeAnsi({reinterpret_cast<const char*>(data), size});
    const auto ini = talvena::IniFile::Parse(text);
    (void)ini.Get("PageStyle", "TotalObjects", "1");
    (void)ini.Get("Object01", "ShpPosition", "0,0,15,15");
    return 0;
}
