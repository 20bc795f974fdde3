// The certificate pin: the key pin of a certificate (checked against the openssl command), the
// forms of a pin a person may write, the settings that name the pinned server and the hosts it
// applies to, and the user's settings file as found on disk.
#include "publish/CertificatePin.h"
#include "TestServers.h"
#include "publish/Fingerprint.h"
#include "publish/PublicKeyPin.h"
#include "support/ScopedEnvironment.h"
#include "support/TestSupport.h"
#include "util/UserSettings.h"

#include <gmock/gmock.h>

namespace fs = std::filesystem;

namespace talvena {
namespace {

using Protocol = RemoteAddress::Protocol;

// A pin of 32 bytes of one value, as libcurl writes it.
std::string PinOf(char byte) {
    // 32 bytes encode to 44 Base64 characters, with the last group holding two bytes and so one
    // '=' of padding; with the eight-character prefix the pin is 52 characters long.
    return "sha256//" + Base64(std::string(32, byte));
}

// The expected pin comes from the openssl command through the test helper, so the function is
// checked against a separate computation over a freshly made certificate.
TEST(PublicKeyPinTest, TheKeyOfACertificateIsPinnedAsOpensslComputesIt) {
    test::TempDir dir;
    const fs::path cert = dir.path() / "cert.pem", key = dir.path() / "key.pem";
    test::MakeCertificate(cert, key, "DNS:altro.example");
    const std::string pem = test::ReadFileBytes(cert);
    const std::string expected = test::PublicKeyPinOf(cert);

    EXPECT_EQ(PublicKeyPinOfCertificate(pem), expected);
    // As libcurl's certificate information gives it: a label in front, other fields around.
    EXPECT_EQ(PublicKeyPinOfCertificate("Cert:" + pem + "Subject:CN=x\n"), expected);

    // Skips the BEGIN line, so begin is the first Base64 character of the body.
    const auto begin = pem.find('\n') + 1;
    std::string damaged = pem;
    // PEM body lines hold 64 characters plus a newline, so 7 * 65 skips seven whole lines and the
    // extra 10 lands inside the eighth.
    const std::size_t inKey = begin + 7 * 65 + 10; // a byte of the RSA modulus, well inside
    // Swapping between 'A' and 'B' keeps the body valid Base64, so the certificate still decodes
    // and only the key it yields differs, as the last check shows.
    damaged[inKey] = damaged[inKey] == 'A' ? 'B' : 'A';
    // Truncates after 200 body characters but adds a proper end line, so well-formed markers alone
    // are not enough: the decoded contents must be whole.
    const std::string cut = pem.substr(0, begin + 200) + "\n-----END CERTIFICATE-----\n";
    // Each of these must give an empty string rather than a pin: nothing, a label with no
    // certificate, a truncated body, a missing end marker, and a buffer of one repeated letter.
    for (const std::string& bad :
         {std::string(), std::string("Cert:niente"), cut, pem.substr(0, pem.find("-----END")),
          std::string(pem.size(), 'A')})
        EXPECT_EQ(PublicKeyPinOfCertificate(bad), "") << bad;
    EXPECT_NE(PublicKeyPinOfCertificate(damaged), expected);
}

TEST(PublicKeyPinTest, APinIsTakenInTheFormsAPersonWritesIt) {
    const std::string pin = PinOf('\x5a');
    // Drops the eight-character "sha256//" prefix, leaving the 44 Base64 digits.
    const std::string digits = pin.substr(8);
    struct Case {
        std::string text;
        std::optional<std::string> normal;
    };
    // 31 and 33 bytes also encode to 44 characters (the first ending "==", the second with no
    // padding), so those cases show that decoded bytes are counted, not characters. The last case
    // has the right length but characters outside the alphabet.
    const Case cases[] = {
        {pin, pin},
        {"SHA256//" + digits, pin},
        {digits, pin},
        {"  " + pin + "  ", pin},
        {pin.substr(0, pin.size() - 1), pin}, // without the padding
        {"", std::nullopt},
        {"sha256//", std::nullopt},
        {"sha256//" + Base64(std::string(31, 'x')), std::nullopt},
        {"sha256//" + Base64(std::string(33, 'x')), std::nullopt},
        {pin + ";" + PinOf('\x01'), std::nullopt}, // one key, not a list
        {"sha1//" + digits, std::nullopt},
        {"sha256//" + digits.substr(0, 20) + " " + digits.substr(20), std::nullopt},
        {"sha256//" + std::string(43, '-') + "=", std::nullopt},
    };
    // Every accepted form comes back as the lower-case prefixed, padded pin; nullopt means the
    // text was refused.
    for (const Case& c : cases)
        EXPECT_EQ(NormalisePublicKeyPin(c.text), c.normal) << c.text;
}

TEST(CertificatePinTest, TheSettingsNameOneServerAndItsKey) {
    const std::string pin = PinOf('\x11');
    struct Case {
        std::string ini;
        std::optional<std::string> host;
        int port;
    };
    const Case cases[] = {
        {"[Certificato]\r\nServer=ftp.mio.example\r\nImpronta=" + pin + "\r\n", "ftp.mio.example",
         21},
        {"[certificato]\nserver = Ftp.Mio.Example:2121\nIMPRONTA=" + pin.substr(8),
         "Ftp.Mio.Example", 2121},
        {"[Certificato]\nServer=ftps://ftp.mio.example\nImpronta=" + pin, "ftp.mio.example", 990},
        {"", std::nullopt, 0},
        {"[Altro]\nServer=ftp.mio.example\nImpronta=" + pin, std::nullopt, 0},
        {"[Certificato]\nImpronta=" + pin, std::nullopt, 0},
        {"[Certificato]\nServer=ftp.mio.example", std::nullopt, 0},
        {"[Certificato]\nServer=\nImpronta=" + pin, std::nullopt, 0},
        {"[Certificato]\nServer=ftp.mio.example\nImpronta=AB:CD:EF", std::nullopt, 0},
        {"[Certificato]\nServer=sftp://ftp.mio.example\nImpronta=" + pin, std::nullopt, 0},
        {"[Certificato]\nServer=ftp mio\nImpronta=" + pin, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        const auto read = CertificatePin::FromSettings(IniFile::Parse(c.ini));
        // Stops the test before a case expecting no pin could have its empty host dereferenced
        // below.
        ASSERT_EQ(read.has_value(), c.host.has_value()) << c.ini;
        if (!read) continue;
        EXPECT_EQ(read->host, *c.host) << c.ini;
        EXPECT_EQ(read->port, c.port) << c.ini;
        // The stored key is the prefixed pin even when the file gave only the digits.
        EXPECT_EQ(read->key, pin) << c.ini;
    }
}

TEST(CertificatePinTest, ItAppliesToItsOwnHostAndPortOnly) {
    // The host keeps its capitals here, so the matches below show that the comparison ignores
    // case.
    const CertificatePin pin{"Ftp.Mio.Example", 21, PinOf('\x22')};
    struct Case {
        std::string address;
        bool applies;
    };
    const Case cases[] = {
        {"ftp.mio.example", true},
        {"FTP.MIO.EXAMPLE:21", true},
        {"ftp://ftp.mio.example/", true},
        {"ftps://ftp.mio.example:21", true},
        {"ftp.mio.example:2121", false},
        {"ftps://ftp.mio.example", false},
        {"mio.example", false},
        {"ftp.mio.example.altro.example", false},
        {"sftp://ftp.mio.example:21", false},
    };
    for (const Case& c : cases) {
        std::string why;
        const auto address = RemoteAddress::Parse(c.address, why);
        // Every address in the table must parse, so each false result comes from AppliesTo and not
        // from a parse failure.
        ASSERT_TRUE(address) << c.address << ": " << why;
        EXPECT_EQ(pin.AppliesTo(*address), c.applies) << c.address;
    }
}

class UserSettingsTest : public test::HostTest {};

TEST_F(UserSettingsTest, AMissingOrDamagedFileLeavesThePinOff) {
    const fs::path config = driveC.path() / "config";
    // With XDG_CONFIG_HOME inside the test drive, the file this test writes is the one
    // UserSettingsFile points to.
    test::ScopedEnvironment xdg("XDG_CONFIG_HOME", config.string());
    const fs::path file = config / "Talvena" / "Talvena.ini";
    ASSERT_EQ(UserSettingsFile(), file);

    const std::string pin = PinOf('\x33');
    const std::string right = "[Certificato]\r\nServer=ftp.mio.example\r\nImpronta=" + pin + "\r\n";
    struct Case {
        const char* what;
        std::optional<std::string> bytes; // none: no file
        bool pinned;
    };
    // "cut short" drops the final 10 bytes, the CRLF and eight pin characters, leaving 36 Base64
    // digits that no longer normalise. The binary case gives its length, 30, so its NUL bytes stay
    // in the string. The last case repeats Server in the same section, and the first value is
    // kept.
    const Case cases[] = {
        {"missing", std::nullopt, false},
        {"empty", std::string(), false},
        {"binary", std::string("\0\xff\x1b[Certificato\0Server=\x81\x8d\r\r\n=", 30), false},
        {"cut short", right.substr(0, right.size() - 10), false},
        {"right", right, true},
        {"right, then the same keys again", right + "Server=altro.example\r\n", true},
    };
    for (const Case& c : cases) {
        // Clears the folder every time so no case sees the file left by the one before.
        fs::remove_all(config);
        if (c.bytes) {
            fs::create_directories(file.parent_path());
            test::WriteFileBytes(file, *c.bytes);
        }
        const auto read = UserCertificatePin();
        ASSERT_EQ(read.has_value(), c.pinned) << c.what;
        if (read) {
            EXPECT_EQ(read->host, "ftp.mio.example") << c.what;
            EXPECT_EQ(read->key, pin) << c.what;
        }
    }

    // A folder in place of the file reads as no file.
    fs::remove_all(config);
    fs::create_directories(file);
    EXPECT_FALSE(UserCertificatePin());
}

TEST_F(UserSettingsTest, TheFileLiesInTheUsersConfigurationFolder) {
    const std::string home = (driveC.path() / "casa").string();
    test::ScopedEnvironment homeVariable("HOME", home);
    struct Case {
        std::string xdg;
        fs::path file;
    };
    // An empty or relative XDG_CONFIG_HOME is passed over in favour of HOME/.config; only an
    // absolute one is used directly.
    const Case cases[] = {
        {"", fs::path(home) / ".config/Talvena/Talvena.ini"},
        {"relativa/config", fs::path(home) / ".config/Talvena/Talvena.ini"},
        {(driveC.path() / "xdg").string(), driveC.path() / "xdg/Talvena/Talvena.ini"},
    };
    for (const Case& c : cases) {
        test::ScopedEnvironment xdg("XDG_CONFIG_HOME", c.xdg);
        EXPECT_EQ(UserSettingsFile(), c.file) << c.xdg;
    }
}

} // namespace
} // namespace talvena
