// Sets an environment variable of the test process for the lifetime of an object and puts the
// old value (or its absence) back afterwards, with the C library's calls of each system.
#pragma once

#include <optional>
#include <string>

namespace talvena::test {

class ScopedEnvironment {
public:
    // The value is in the encoding that getenv() returns: UTF-8 on Linux, the ANSI code page
    // on Windows (std::filesystem::path::string() gives it).
    ScopedEnvironment(std::string name, const std::string& value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_old;
};

} // namespace talvena::test
