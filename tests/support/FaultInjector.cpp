/*
 * Installs itself as the host file system's disk observer for its lifetime, answering each
 * operation with its rule, and puts the previous observer back when destroyed, so nested injectors
 * must end in reverse order of creation.
 */
#include "support/FaultInjector.h"

#include "util/HostFileSystem.h"

namespace talvena::test {

FaultInjector::FaultInjector(Rule rule)
    : m_rule(std::move(rule)), m_previous(HostFileSystem::Instance().Observer()) {
    HostFileSystem::Instance().SetObserver(this);
}

FaultInjector::~FaultInjector() {
    HostFileSystem::Instance().SetObserver(m_previous);
}

FileError FaultInjector::BeforeDiskOperation(DiskOperation operation, std::string_view modelPath) {
    return m_rule(operation, modelPath);
}

} // namespace talvena::test
