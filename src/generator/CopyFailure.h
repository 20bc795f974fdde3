// A file the export could not copy (the sound track, a template picture, a page's picture):
// told once, and the export goes on with the next one.
#pragma once

#include "util/FileError.h"

#include <string_view>

namespace talvena {

void ReportCopyFailure(std::string_view subject, const FileError& error);

} // namespace talvena
