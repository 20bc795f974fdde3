// The project file reader on arbitrary bytes. A file it accepts must write back to exactly the
// bytes it was read from; one it refuses must be refused as cut short or as damaged.
#include "model/ProjectFile.h"
#include "model/Site.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace talvena;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    classSite site;
    ProjectReader reader(bytes);
    const bool read = ReadProject(site, reader);
    if (reader.Position() > size) std::abort();
    if (!read) {
        const int number = reader.Error().Number;
        if (number != ErrInputPastEnd && number != ErrBadFileFormat) std::abort();
        return 0;
    }
    if (site.Page.Count() != site.TotalPages()) std::abort();
    ProjectWriter writer;
    if (!WriteProject(site, writer)) std::abort();
    if (writer.Bytes() != bytes.substr(0, reader.Position())) std::abort();
    return 0;
}
