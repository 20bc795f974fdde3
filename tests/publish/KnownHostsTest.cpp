// The known hosts as the program reads them: every form of entry that OpenSSH writes, a line it
// cannot read hiding nothing, letter case ignored, and a changed key of any type told apart
// from an unknown host.
#include "publish/KnownHosts.h"
#include "publish/Fingerprint.h"
#include "publish/HmacSha1.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace talvena {
namespace {

using KnownHosts::Match;

// An SSH wire string: the length as four big-endian bytes, then the bytes, so "ssh-rsa" becomes 00
// 00 00 07 followed by its seven letters.
std::string Field(const std::string& bytes) {
    const std::uint32_t n = std::uint32_t(bytes.size());
    return std::string{char(n >> 24), char(n >> 16), char(n >> 8), char(n)} + bytes;
}

// A key blob as a server sends it: its type, then key material.
std::string Blob(const std::string& type, char seed) {
    // Blobs that differ only in seed are distinct keys of the same type, which is how the tests
    // make a changed key.
    return Field(type) + Field(std::string(32, seed));
}

std::string Line(const std::string& hosts, const std::string& blob) {
    // The type word is taken from the blob itself, so the entry names the type its key holds.
    return hosts + " " + SshKeyType(blob) + " " + Base64(blob);
}

// A hashed entry as `ssh-keygen -H` writes it, with a salt of our own.
std::string Hashed(const std::string& name, const std::string& blob) {
    // Twenty bytes. The entry is "|1|", the Base64 salt, "|", then the Base64 HMAC of the name
    // keyed by the salt.
    const std::string salt = "sale-di-venti-byte!!";
    const auto mac = HmacSha1(salt, name);
    return Line("|1|" + Base64(salt) + "|" +
                    Base64(std::string(reinterpret_cast<const char*>(mac.data()), mac.size())),
                blob);
}

TEST(KnownHosts, EveryFormOfEntryIsReadAndNoBadLineHidesAGoodOne) {
    const std::string key = Blob("ssh-ed25519", 'k');
    const std::string other = Blob("ssh-ed25519", 'o');
    const std::string rsa = Blob("ssh-rsa", 'r');
    // Port 22 is written plainly and any other as "[host]:port". A hashed entry for
    // "server.example" still matches "SERVER.example", so the name is lowered before hashing. A
    // negated name on the same line cancels the pattern's match. A line declaring ssh-rsa over an
    // ed25519 blob is skipped and is not taken as a changed key. In the revoked case, substr(1)
    // drops the space Line leaves for an empty host list, and revocation outweighs the good entry
    // below it.
    const struct {
        const char* what;
        std::string file, host;
        int port;
        Match expected;
    } cases[] = {
        {"plain", Line("server.example", key) + "\n", "server.example", 22, Match::Known},
        {"one of several names", Line("altro.example,server.example,10.0.0.1", key),
         "server.example", 22, Match::Known},
        {"another port", Line("[server.example]:2222", key) + "\n", "server.example", 2222,
         Match::Known},
        {"the usual port's entry does not serve another", Line("server.example", key),
         "server.example", 2222, Match::Unknown},
        {"letter case", Line("Server.EXAMPLE", key), "sErver.example", 22, Match::Known},
        {"hashed", Hashed("server.example", key), "SERVER.example", 22, Match::Known},
        {"hashed with a port", Hashed("[server.example]:2222", key), "server.example", 2222,
         Match::Known},
        {"a pattern", Line("*.example", key), "server.example", 22, Match::Known},
        {"a negated name", Line("*.example,!server.example", key), "server.example", 22,
         Match::Unknown},
        {"bad lines above",
         "garbage\n@marker x y z\nserver.example ssh-ed25519 !!!notbase64\n"
         "server.example ssh-rsa " +
             Base64(key) + "\n|1|broken " + Line("", key) + "\n\n# commento\n" +
             Line("server.example", key) + "\r\n",
         "server.example", 22, Match::Known},
        {"the last line without a line break", "# commento\n" + Line("server.example", key),
         "server.example", 22, Match::Known},
        {"another key of the same type", Line("server.example", other), "server.example", 22,
         Match::Changed},
        {"a key of another type", Line("server.example", rsa), "server.example", 22,
         Match::Changed},
        {"changed among several",
         Line("server.example", rsa) + "\n" + Hashed("server.example", other), "server.example", 22,
         Match::Changed},
        {"revoked", "@revoked * " + Line("", key).substr(1) + "\n" + Line("server.example", key),
         "server.example", 22, Match::Revoked},
        {"a certificate authority is no host key", "@cert-authority " + Line("*.example", key),
         "server.example", 22, Match::Unknown},
        {"another host", Line("altro.example", key), "server.example", 22, Match::Unknown},
        {"an empty file", "", "server.example", 22, Match::Unknown},
    };
    // Check is given the file's text, not a path, plus the key blob the server offered.
    for (const auto& c : cases)
        EXPECT_EQ(KnownHosts::Check(c.file, c.host, c.port, key), c.expected) << c.what;
}

TEST(KnownHosts, ANewEntryStartsOnALineOfItsOwnUnderTheNameInLowerCase) {
    const std::string key = Blob("ssh-ed25519", 'k');
    // An empty file gets no leading line break, and the name is written in lower case.
    EXPECT_EQ(KnownHosts::Addition("", "LocalHost", 22, "ssh-ed25519", key),
              "localhost ssh-ed25519 " + Base64(key) + "\n");
    // Text that does not end in a line break gets one first, and a port other than 22 is
    // bracketed.
    EXPECT_EQ(KnownHosts::Addition("a b c", "Server.Example", 2222, "ssh-ed25519", key),
              "\n[server.example]:2222 ssh-ed25519 " + Base64(key) + "\n");
    const std::string file = "a b c\n";
    const std::string added = KnownHosts::Addition(file, "Server.Example", 22, "ssh-ed25519", key);
    // The file is appended with the addition as it would be on disk, and the same host and key
    // then read as known.
    EXPECT_EQ(KnownHosts::Check(file + added, "server.example", 22, key), Match::Known);
}

// The digest under the hashed entries, against RFC 2202's vectors.
TEST(KnownHosts, HmacSha1MatchesTheStandardVectors) {
    const auto hex = [](const std::array<std::uint8_t, 20>& d) {
        std::string out;
        // Room for two hex digits and the terminating NUL.
        char buffer[3];
        for (const auto b : d) {
            std::snprintf(buffer, sizeof buffer, "%02x", b);
            out += buffer;
        }
        return out;
    };
    EXPECT_EQ(hex(Sha1("abc")), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(hex(HmacSha1("Jefe", "what do ya want for nothing?")),
              "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79");
    // The 80-byte key is longer than SHA-1's 64-byte block, so this vector covers the path where
    // the key is hashed first.
    EXPECT_EQ(hex(HmacSha1(std::string(80, '\xaa'),
                           "Test Using Larger Than Block-Size Key - Hash Key First")),
              "aa4ae5e15272d00e95705637ce8a3b55ed402112");
}

} // namespace
} // namespace talvena
