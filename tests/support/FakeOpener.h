// A desktop opener of the test's own: an "xdg-open" script, first on PATH for the life of the
// object, that notes each target it is given and then ends as the test says (or keeps running
// a while, as one that waits for the program it started).
#pragma once

#include "support/ScopedEnvironment.h"
#include "support/TestSupport.h"

#include <memory>
#include <string>
#include <vector>

namespace talvena::test {

class FakeOpener {
public:
    // exitStatus: what the opener ends with; seconds: how long it runs first.
    explicit FakeOpener(int exitStatus, int seconds = 0);
    // No opener at all: PATH holds only an empty folder.
    static FakeOpener None();

    // Each target given to the opener, in order.
    std::vector<std::string> Targets() const;

private:
    FakeOpener() = default;

    std::unique_ptr<TempDir> m_folder;
    std::unique_ptr<ScopedEnvironment> m_path;
};

} // namespace talvena::test
