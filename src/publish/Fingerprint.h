// The SHA-256 fingerprint of an SSH host key, written as OpenSSH shows it
// ("SHA256:" and the digest in base64 without padding), so that the user can compare it with
// what the provider publishes; and the digest and base64 helpers it is made of.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace talvena {

std::array<std::uint8_t, 32> Sha256(std::string_view bytes);
// The 64-byte blocks of a message as SHA-256 and SHA-1 digest them: the message, then the
// padding and the length in bits; `block` is called once for each, in order.
void ForEachDigestBlock(std::string_view bytes,
                        const std::function<void(const unsigned char*)>& block);
std::string Base64(std::string_view bytes, bool pad = true);
// The bytes of a base64 text; blanks and line ends are skipped, the padding may be left out.
// Nothing when another character is met or the text cannot be a whole encoding.
std::optional<std::string> Base64Decode(std::string_view text);
// From the key as the server sends it (the raw blob).
std::string SshFingerprint(std::string_view keyBlob);
// The key type written at the start of the blob ("ssh-ed25519", "ecdsa-sha2-nistp256"), or
// "" when the blob is too short to hold one.
std::string SshKeyType(std::string_view keyBlob);

} // namespace talvena
