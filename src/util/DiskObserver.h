// A say before the host file system touches the disk. An observer is told of each change (a
// folder made, a file written halfway, one renamed into place, copied or removed) and of each
// read, before it happens; an error it returns makes that operation fail with it, exactly as
// if the disk had refused, so whatever watches or restricts the program's disk work (a quota,
// a read-only policy, a drill of failures) plugs in here without the callers knowing.
#pragma once

#include "util/FileError.h"

#include <string_view>

namespace talvena {

enum class DiskOperation { MakeFolder, Read, Write, Rename, Copy, Remove };

class DiskObserver {
public:
    virtual ~DiskObserver() = default;
    // `modelPath` is the path as the caller gave it (for a copy, the target).
    virtual FileError BeforeDiskOperation(DiskOperation operation, std::string_view modelPath) = 0;
};

} // namespace talvena
