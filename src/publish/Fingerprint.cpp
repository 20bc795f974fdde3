/*
 * Computes SHA-256, base64 in both directions and OpenSSH's text form of a host-key fingerprint,
 * with no outside library and no state kept between calls. ForEachDigestBlock cuts a message into
 * padded 64-byte blocks, Sha256 folds each block into an eight-word state through Block, and
 * SshFingerprint writes that digest in unpadded Base64. Base64Decode reads base64 back, and
 * SshKeyType reads the type name at the head of a key blob.
 */
#include "publish/Fingerprint.h"

namespace talvena {
namespace {

constexpr std::uint32_t kRound[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// Every call passes an n from 2 to 25, so neither shift reaches 32 bits.
constexpr std::uint32_t Rotr(std::uint32_t x, int n) {
    return (x >> n) | (x << (32 - n));
}

// Folds one 64-byte block into h: the block's 16 big-endian words are widened to 64, mixed through
// 64 rounds in eight working values (k is the eighth), and each result is added back onto its word
// of h.
void Block(std::uint32_t h[8], const unsigned char* p) {
    std::uint32_t w[64];
    for (int i = 0; i < 16; ++i)
        w[i] = std::uint32_t(p[4 * i]) << 24 | std::uint32_t(p[4 * i + 1]) << 16 |
               std::uint32_t(p[4 * i + 2]) << 8 | std::uint32_t(p[4 * i + 3]);
    for (int i = 16; i < 64; ++i) {
        const std::uint32_t s0 = Rotr(w[i - 15], 7) ^ Rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const std::uint32_t s1 = Rotr(w[i - 2], 17) ^ Rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    std::uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4], f = h[5], g = h[6], k = h[7];
    for (int i = 0; i < 64; ++i) {
        const std::uint32_t t1 =
            k + (Rotr(e, 6) ^ Rotr(e, 11) ^ Rotr(e, 25)) + ((e & f) ^ (~e & g)) + kRound[i] + w[i];
        const std::uint32_t t2 =
            (Rotr(a, 2) ^ Rotr(a, 13) ^ Rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
        k = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    h[0] += a;
    h[1] += b;
    h[2] += c;
    h[3] += d;
    h[4] += e;
    h[5] += f;
    h[6] += g;
    h[7] += k;
}

} // namespace

void ForEachDigestBlock(std::string_view bytes,
                        const std::function<void(const unsigned char*)>& block) {
    // Full blocks are passed straight from the input, and only the partial tail is copied. The
    // tail gets a 0x80 byte, zeros up to 56 mod 64, and the length in bits as 8 big-endian bytes.
    // So 60 leftover bytes grow to 128 (two blocks), 55 grow to exactly 64, and a 64-byte message
    // yields one input block plus a block of padding alone.
    std::string tail(bytes.substr(bytes.size() / 64 * 64));
    for (std::size_t i = 0; i + 64 <= bytes.size(); i += 64)
        block(reinterpret_cast<const unsigned char*>(bytes.data() + i));
    const std::uint64_t bits = std::uint64_t(bytes.size()) * 8;
    tail += char(0x80);
    while (tail.size() % 64 != 56)
        tail += char(0);
    for (int i = 7; i >= 0; --i)
        tail += char((bits >> (8 * i)) & 0xff);
    for (std::size_t i = 0; i < tail.size(); i += 64)
        block(reinterpret_cast<const unsigned char*>(tail.data() + i));
}

std::array<std::uint8_t, 32> Sha256(std::string_view bytes) {
    std::uint32_t h[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                          0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    ForEachDigestBlock(bytes, [&h](const unsigned char* block) { Block(h, block); });
    // Each state word goes out most significant byte first, so h[0] becomes digest bytes 0 to 3.
    std::array<std::uint8_t, 32> digest{};
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 4; ++j)
            digest[4 * i + j] = std::uint8_t(h[i] >> (24 - 8 * j));
    return digest;
}

std::string Base64(std::string_view bytes, bool pad) {
    static const char* alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t v = std::uint32_t(std::uint8_t(bytes[i])) << 16 |
                                std::uint32_t(std::uint8_t(bytes[i + 1])) << 8 |
                                std::uint8_t(bytes[i + 2]);
        for (int s = 18; s >= 0; s -= 6)
            out += alphabet[(v >> s) & 63];
    }
    // One leftover byte gives two characters and two give three. "M" (0x4D) gives "TQ", since its
    // top six bits are 19 and its last two bits, shifted up, are 16; with pad it becomes "TQ==".
    const std::size_t left = bytes.size() - i;
    if (left) {
        std::uint32_t v = std::uint32_t(std::uint8_t(bytes[i])) << 16;
        if (left == 2) v |= std::uint32_t(std::uint8_t(bytes[i + 1])) << 8;
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        if (left == 2) out += alphabet[(v >> 6) & 63];
        if (pad) out += left == 2 ? "=" : "==";
    }
    return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
    std::string out;
    std::uint32_t bits = 0;
    int held = 0, padding = 0;
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        int v;
        if (c >= 'A' && c <= 'Z')
            v = c - 'A';
        else if (c >= 'a' && c <= 'z')
            v = c - 'a' + 26;
        else if (c >= '0' && c <= '9')
            v = c - '0' + 52;
        else if (c == '+')
            v = 62;
        else if (c == '/')
            v = 63;
        else if (c == '=') {
            // Pads are only counted here, and at the end they must match the bits left over. Two
            // characters leave 4 bits and allow 2 pads or none, three leave 2 bits and allow 1 or
            // none, and a pad after a full group of four is refused.
            ++padding;
            continue;
        } else
            return std::nullopt;
        if (padding) return std::nullopt; // data after the padding
        // held falls back to 0, 2 or 4 after each byte, so at most the low 12 bits of bits are
        // ever read.
        bits = (bits << 6) | std::uint32_t(v);
        held += 6;
        if (held >= 8) {
            held -= 8;
            out += char((bits >> held) & 0xff);
        }
    }
    // Six bits alone cannot end an encoding, nor can more padding than the last group needs.
    if (held >= 6 || padding > 2 || (padding && (held / 2 != padding))) return std::nullopt;
    return out;
}

// The 32 digest bytes are ten groups of three and two left over, so 43 characters follow
// "SHA256:".
std::string SshFingerprint(std::string_view keyBlob) {
    const auto digest = Sha256(keyBlob);
    return "SHA256:" +
           Base64(std::string_view(reinterpret_cast<const char*>(digest.data()), digest.size()),
                  false);
}

std::string SshKeyType(std::string_view keyBlob) {
    if (keyBlob.size() < 4) return {};
    const std::uint32_t length = std::uint32_t(std::uint8_t(keyBlob[0])) << 24 |
                                 std::uint32_t(std::uint8_t(keyBlob[1])) << 16 |
                                 std::uint32_t(std::uint8_t(keyBlob[2])) << 8 |
                                 std::uint8_t(keyBlob[3]);
    // The blob opens with a 4-byte big-endian length and that many bytes of name: 00 00 00 0b
    // followed by "ssh-ed25519" gives that name. A length of 0, over 64 or past the blob's end
    // gives "".
    if (length == 0 || length > 64 || keyBlob.size() < 4 + length) return {};
    return std::string(keyBlob.substr(4, length));
}

} // namespace talvena
