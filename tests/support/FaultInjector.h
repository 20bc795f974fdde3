// Makes chosen disk operations of the host file system fail, for as long as it lives: the rule
// answers each operation with the error it should fail with, or with none.
#pragma once

#include "util/DiskObserver.h"

#include <functional>
#include <string_view>

namespace talvena::test {

class FaultInjector : public DiskObserver {
public:
    using Rule = std::function<FileError(DiskOperation operation, std::string_view modelPath)>;

    explicit FaultInjector(Rule rule);
    ~FaultInjector() override;
    FaultInjector(const FaultInjector&) = delete;
    FaultInjector& operator=(const FaultInjector&) = delete;

    FileError BeforeDiskOperation(DiskOperation operation, std::string_view modelPath) override;

private:
    Rule m_rule;
    DiskObserver* m_previous;
};

} // namespace talvena::test
