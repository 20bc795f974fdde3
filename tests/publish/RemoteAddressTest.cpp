/*
 * Checks how RemoteAddress::Parse turns the text of the FTP field into a protocol, host and port,
 * and how a parsed address builds folder and file URLs and quoted SFTP paths. It also checks the
 * SHA-256, Base64 and SSH key-type helpers used for host-key fingerprints. Each text that is
 * rejected must also leave a reason in the out-string.
 */
#include "publish/RemoteAddress.h"
#include "publish/Fingerprint.h"

#include <gmock/gmock.h>

namespace talvena {
namespace {

using Protocol = RemoteAddress::Protocol;

TEST(RemoteAddressTest, ReadsTheFormsOfTheFtpField) {
    struct Case {
        std::string text;
        Protocol protocol;
        std::string host;
        int port;
    };
    // Traced defaults: with no scheme the protocol is FTP on port 21, ftps gives 990 and sftp 22,
    // and the scheme matches in any case. Surrounding spaces and a trailing slash are dropped, and
    // a bracketed IPv6 host loses its brackets.
    const Case cases[] = {
        {"ftp.esempio.example", Protocol::Ftp, "ftp.esempio.example", 21},
        {"  ftp.esempio.example  ", Protocol::Ftp, "ftp.esempio.example", 21},
        {"ftp://ftp.esempio.example/", Protocol::Ftp, "ftp.esempio.example", 21},
        {"127.0.0.1:2121", Protocol::Ftp, "127.0.0.1", 2121},
        {"FTPS://sicuro.example", Protocol::Ftps, "sicuro.example", 990},
        {"ftps://sicuro.example:2990", Protocol::Ftps, "sicuro.example", 2990},
        {"sftp://ssh.example", Protocol::Sftp, "ssh.example", 22},
        {"sftp://[::1]:2222", Protocol::Sftp, "::1", 2222},
    };
    for (const Case& c : cases) {
        std::string why;
        const auto a = RemoteAddress::Parse(c.text, why);
        // ASSERT rather than EXPECT, because the next lines dereference the result; a failed parse
        // stops the loop with its reason printed.
        ASSERT_TRUE(a) << c.text << ": " << why;
        EXPECT_EQ(a->protocol, c.protocol) << c.text;
        EXPECT_EQ(a->host, c.host) << c.text;
        EXPECT_EQ(a->port, c.port) << c.text;
    }
    // Rejected: empty or blank text, a sentence with spaces, port 0 or 99999, an empty port,
    // another scheme, a path after the host, and an unclosed IPv6 bracket.
    for (const char* bad : {"", "   ", "Immettere qui il proprio indirizzo FTP", "host:0",
                            "host:99999", "host:", "http://x/y", "a/b", "sftp://[::1"}) {
        std::string why;
        EXPECT_FALSE(RemoteAddress::Parse(bad, why)) << bad;
        EXPECT_FALSE(why.empty()) << bad;
    }
}

TEST(RemoteAddressTest, UrlsAreRelativeToTheLoginFolderWithNamesEncoded) {
    std::string why;
    const auto ftp = RemoteAddress::Parse("127.0.0.1:2121", why);
    // An empty folder list gives the login folder itself, with the explicit port kept in the URL.
    EXPECT_EQ(ftp->FolderUrl({}), "ftp://127.0.0.1:2121/");
    // Each folder and the file name are percent-encoded byte by byte as UTF-8, spaces, '#' and '?'
    // included, while the slashes between them are not.
    EXPECT_EQ(ftp->FileUrl({"images", "le mie foto"}, "città #1?.jpg"),
              "ftp://127.0.0.1:2121/images/le%20mie%20foto/citt%C3%A0%20%231%3F.jpg");
    const auto sftp = RemoteAddress::Parse("sftp://[::1]:22", why);
    // SFTP URLs go through "~/" so paths stay relative to the login folder, and the IPv6 host gets
    // its brackets back.
    EXPECT_EQ(sftp->FolderUrl({"images"}), "sftp://[::1]:22/~/images/");
    // Folders and name are joined with '/' inside one pair of double quotes, so a space does not
    // split the path.
    EXPECT_EQ(RemoteAddress::SftpQuotePath({"a b"}, "c"), "\"a b/c\"");
    EXPECT_EQ(RemoteAddress::SftpQuotePath({}, "c"), "\"c\"");
}

TEST(FingerprintTest, MatchesTheKnownDigestsAndOpenSshForm) {
    const auto digest = Sha256("abc");
    // Sha256 gives raw bytes, which are put into a string for Base64; Base64 pads with '=' unless
    // told otherwise.
    const std::string raw(reinterpret_cast<const char*>(digest.data()), digest.size());
    EXPECT_EQ(Base64(raw), "ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0=");
    const auto empty = Sha256("");
    EXPECT_EQ(empty[0], 0xe3);
    EXPECT_EQ(empty[31], 0x55);
    // 56 bytes: the padding spills into a second block.
    const auto two = Sha256("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq");
    EXPECT_EQ(two[0], 0x24);
    EXPECT_EQ(two[31], 0xc1);
    EXPECT_EQ(Base64("f"), "Zg==");
    // With false the padding is left off, as in OpenSSH's "SHA256:" fingerprints.
    EXPECT_EQ(Base64("fo", false), "Zm8");
    // The explicit length keeps the embedded NUL bytes that a C string would cut short; a blob too
    // short to hold a type gives an empty string.
    EXPECT_EQ(SshKeyType(std::string("\0\0\0\x0bssh-ed25519\0\0\0\x20", 19)), "ssh-ed25519");
    EXPECT_EQ(SshKeyType("xx"), "");
}

} // namespace
} // namespace talvena
