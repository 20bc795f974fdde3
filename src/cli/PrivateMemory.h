// What a process of ours does before it holds a password.
#pragma once

namespace talvena::cli {

// No other process of the user may read this one's memory, and no core file is written.
void KeepMemoryPrivate();

} // namespace talvena::cli
