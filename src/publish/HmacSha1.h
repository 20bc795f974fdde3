// HMAC-SHA1, with which OpenSSH hides the host names of a hashed known-hosts entry
// ("|1|salt|digest"): the only use of SHA-1 in the program, never for anything it signs.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace talvena {

std::array<std::uint8_t, 20> Sha1(std::string_view bytes);
std::array<std::uint8_t, 20> HmacSha1(std::string_view key, std::string_view message);

} // namespace talvena
