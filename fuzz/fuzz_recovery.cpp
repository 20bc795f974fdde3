// The recovery copy's reader on arbitrary state files, against a fixed project file. A state it
// accepts must read back the same from what it writes; the project's site must then hold the
// page and object it names.
#include "model/ProjectFile.h"
#include "model/RecoveryCopy.h"
#include "model/Site.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace talvena;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // One page of one text object, as a project file, made once.
    static const std::string project = [] {
        classSite made;
        made.SetTotalPages(1);
        classPage& page = made.Page.Add();
        page.SetTotalObjects(1);
        page.Object.Add().SetObjectType(otText);
        ProjectWriter writer;
        if (!WriteProject(made, writer)) std::abort();
        return writer.Bytes();
    }();

    classSite site;
    RecoveryState state;
    if (!ReadRecoveryFiles(project, text, site, state)) return 0;
    if (state.Panel < 1 || state.Panel > 9 || state.Page < 1 || state.Object < 1) std::abort();
    if ((state.Panel == 5 || state.Panel == 6) && state.Page > site.Page.Count()) std::abort();
    if (state.Panel == 6 && state.Object > site.Page.Item(state.Page).Object.Count()) std::abort();
    RecoveryState again;
    if (!ParseRecoveryState(FormatRecoveryState(state, project), project, again) ||
        !(again == state))
        std::abort();
    return 0;
}
