/*
 * Computes SHA-1 and HMAC-SHA1 over whole in-memory strings. Sha1 uses ForEachDigestBlock for the
 * same padding and length layout as SHA-256 and folds each block into a five-word state through
 * Block. HmacSha1 hashes twice with Sha1, first under the inner pad and then under the outer pad.
 */
#include "publish/HmacSha1.h"

#include "publish/Fingerprint.h"

#include <string>

namespace talvena {
namespace {

constexpr std::uint32_t Rotl(std::uint32_t x, int n) {
    return (x << n) | (x >> (32 - n));
}

// The block's 16 big-endian words are widened to 80, each new word being a one-bit left rotation
// of four earlier ones; the mixing function and constant change every 20 rounds.
void Block(std::uint32_t h[5], const unsigned char* p) {
    std::uint32_t w[80];
    for (int i = 0; i < 16; ++i)
        w[i] = std::uint32_t(p[4 * i]) << 24 | std::uint32_t(p[4 * i + 1]) << 16 |
               std::uint32_t(p[4 * i + 2]) << 8 | std::uint32_t(p[4 * i + 3]);
    for (int i = 16; i < 80; ++i)
        w[i] = Rotl(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);
    std::uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4];
    for (int i = 0; i < 80; ++i) {
        std::uint32_t f, k;
        if (i < 20) {
            f = (b & c) | (~b & d);
            k = 0x5a827999;
        } else if (i < 40) {
            f = b ^ c ^ d;
            k = 0x6ed9eba1;
        } else if (i < 60) {
            f = (b & c) | (b & d) | (c & d);
            k = 0x8f1bbcdc;
        } else {
            f = b ^ c ^ d;
            k = 0xca62c1d6;
        }
        const std::uint32_t t = Rotl(a, 5) + f + e + k + w[i];
        e = d;
        d = c;
        c = Rotl(b, 30);
        b = a;
        a = t;
    }
    h[0] += a;
    h[1] += b;
    h[2] += c;
    h[3] += d;
    h[4] += e;
}

} // namespace

std::array<std::uint8_t, 20> Sha1(std::string_view bytes) {
    std::uint32_t h[5] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476, 0xc3d2e1f0};
    ForEachDigestBlock(bytes, [&h](const unsigned char* block) { Block(h, block); });
    std::array<std::uint8_t, 20> digest{};
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 4; ++j)
            digest[std::size_t(4 * i + j)] = std::uint8_t(h[i] >> (24 - 8 * j));
    return digest;
}

std::array<std::uint8_t, 20> HmacSha1(std::string_view key, std::string_view message) {
    std::string block(64, '\0');
    // A key over 64 bytes is replaced by its 20-byte digest, shorter keys and digests are
    // zero-filled to 64 bytes, and a key of exactly 64 bytes is used as it is.
    if (key.size() > 64) {
        const auto hashed = Sha1(key);
        block.replace(0, hashed.size(), reinterpret_cast<const char*>(hashed.data()),
                      hashed.size());
    } else {
        block.replace(0, key.size(), key);
    }
    std::string inner(64, '\0'), outer(64, '\0');
    for (std::size_t i = 0; i < 64; ++i) {
        inner[i] = char(block[i] ^ 0x36);
        outer[i] = char(block[i] ^ 0x5c);
    }
    // The inner hash covers the key XOR 0x36 followed by the message; the outer hash covers the
    // key XOR 0x5c followed by the inner 20-byte digest.
    const auto innerDigest = Sha1(inner + std::string(message));
    return Sha1(outer +
                std::string(reinterpret_cast<const char*>(innerDigest.data()), innerDigest.size()));
}

} // namespace talvena
