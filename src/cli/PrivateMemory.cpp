/*
 * Makes the process's memory hard to get at before it holds a password. Outside Windows, it marks
 * the process as not dumpable and sets the core file size limit to zero; on Windows it does
 * nothing.
 */
#include "cli/PrivateMemory.h"

#if !defined(_WIN32)
#include <sys/prctl.h>
#include <sys/resource.h>
#endif

namespace talvena::cli {

void KeepMemoryPrivate() {
#if !defined(_WIN32)
    ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
    // A limit of zero, both soft and hard, means no core file.
    const rlimit none{0, 0};
    ::setrlimit(RLIMIT_CORE, &none);
#endif
}

} // namespace talvena::cli
