#include "support/ScopedEnvironment.h"

#include <cstdlib>

namespace talvena::test {
namespace {

void Set(const std::string& name, const std::optional<std::string>& value) {
#if defined(_WIN32)
    // An empty value removes the variable, as Windows has no empty ones.
    ::_putenv_s(name.c_str(), value ? value->c_str() : "");
#else
    if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
    else
        ::unsetenv(name.c_str());
#endif
}

} // namespace

ScopedEnvironment::ScopedEnvironment(std::string name, const std::string& value)
    : m_name(std::move(name)) {
    if (const char* old = std::getenv(m_name.c_str())) m_old = old;
    Set(m_name, value);
}

ScopedEnvironment::~ScopedEnvironment() {
    Set(m_name, m_old);
}

} // namespace talvena::test
