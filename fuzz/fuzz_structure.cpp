// A page taking its objects from an arbitrary structure definition. The first byte chooses the
// page's former objects (up to seven, kinds from its bits); the rest is the ini text. The page
// must end with as many objects as it counts, within bounds, each holding either nothing or
// the content of the next former object of its kind.
#include "model/Page.h"
#include "model/PageStructure.h"
#include "util/CodePage.h"
#include "util/IniFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace talvena;
    if (size == 0) return 0;
    classPage page;
    std::vector<std::string> former[2];
    const int count = data[0] & 7;
    for (int i = 0; i < count; ++i) {
        classObject& object = page.Object.Add();
        const int kind = (data[0] >> (3 + i % 5)) & 1;
        object.SetObjectType(kind);
        object.SetInfo("contenuto " + std::to_string(i));
        former[kind].push_back(object.Info());
    }
    const std::string text = DecodeAnsi({reinterpret_cast<const char*>(data + 1), size - 1});
    ApplyPageStructure(page, IniFile::Parse(text));

    if (page.TotalObjects() != page.Object.Count()) std::abort();
    if (page.Object.Count() < 0 || page.Object.Count() > MaxStructureObjects) std::abort();
    std::size_t next[2] = {0, 0};
    for (const auto& object : page.Object) {
        const int kind = object->ObjectType();
        if (kind != otImage && kind != otText) std::abort();
        if (object->Info().empty()) {
            if (next[kind] < former[kind].size()) std::abort(); // content left behind
            continue;
        }
        if (next[kind] >= former[kind].size() || object->Info() != former[kind][next[kind]])
            std::abort();
        ++next[kind];
    }
    return 0;
}
