// The known-hosts reader on arbitrary bytes: a user's file may hold anything.
#include "publish/KnownHosts.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // An ed25519 key blob, as a server sends it.
    const std::string blob =
        std::string("\0\0\0\x0bssh-ed25519\0\0\0\x20", 19) + std::string(32, 'k');
    (void)talvena::KnownHosts::Check(text, "server.example", 22, blob);
    (void)talvena::KnownHosts::Check(text, "Server.Example", 2222, blob);
    (void)talvena::KnownHosts::Addition(text, "server.example", 2222, "ssh-ed25519", blob);
    return 0;
}
