// The upload against real servers on loopback: pyftpdlib for FTP and FTPS, asyncssh for SFTP.
#include "TestServers.h"
#include "publish/CurlTransferClient.h"
#include "publish/Fingerprint.h"
#include "publish/Publisher.h"
#include "support/FolderLink.h"
#include "support/TestSupport.h"

#include <gmock/gmock.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <functional>

namespace fs = std::filesystem;

namespace talvena {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using ::testing::UnorderedElementsAre;

// Stands in for the upload window. Each call is recorded in a public field, so a test can check
// afterwards what the user would have seen. OpenSite reports success, so a request to open the
// browser always counts as handled.
class RecordingDisplay : public UploadDisplay {
public:
    void ShowProgress() override { shown = true; }
    // Every label is kept in order, commands and server answers mixed together. Commands and the
    // tests that read labels.back() depend on that order.
    void SetLabel(std::string_view text) override { labels.emplace_back(text); }
    void SetProgressMax(int m) override { max = m; }
    void SetProgressValue(int v) override { values.push_back(v); }
    bool OpenSite(std::string_view url) override {
        opened.emplace_back(url);
        return true;
    }
    void TransferError() override { ++errors; }

    // The labels that are commands (the others are the server's answers).
    std::vector<std::string> Commands() const {
        std::vector<std::string> out;
        // Takes the labels at even indexes, so it holds only while each command label is followed
        // by exactly one answer label. For the labels PWD, 257 …, SEND …, 226 … it returns PWD and
        // SEND ….
        for (std::size_t i = 0; i < labels.size(); i += 2)
            out.push_back(labels[i]);
        return out;
    }

    // shown turns true once ShowProgress is called. opened keeps each URL passed to OpenSite, and
    // values keeps each progress value in the order set.
    bool shown = false;
    std::vector<std::string> labels, opened;
    std::vector<int> values;
    // max starts at -1 so a test can tell a progress maximum never set from one set to 0. errors
    // counts TransferError calls.
    int max = -1, errors = 0;
};

// The scripted service whose DoEvents can run something in the middle of an upload, as a
// window's pending events would.
class EventfulInteraction : public test::ScriptedInteraction {
public:
    // The scripted behaviour runs first, then the hook. The hook gets the base's events value, so
    // a test can act on a chosen call. With no hook set, this is just the base's DoEvents.
    void DoEvents() override {
        test::ScriptedInteraction::DoEvents();
        if (onEvents) onEvents(events);
    }
    // A test sets this to run code from inside the upload's event pump, such as a nested publish,
    // a cancel or a file swap.
    std::function<void(int)> onEvents;
};

// Bytes that a text-mode transfer would change: line ends of every kind, NUL, high bytes.
std::string Picture(std::size_t size, int seed) {
    // Every seventh byte, from index 0, comes from cycle, and the rest from (i * 31 + seed) &
    // 0xff, so the same size and seed always give the same bytes. With seed 1, byte 0 is '\r',
    // byte 1 is 32 and byte 2 is 63. The loop stops once size bytes exist, so size 0 gives an
    // empty string.
    std::string bytes;
    const std::string cycle = "\r\n\n\r\0\xff\x80\x1a";
    for (std::size_t i = 0; bytes.size() < size; ++i)
        bytes += (i % 7 == 0) ? cycle[(i / 7) % cycle.size()] : char((i * 31 + seed) & 0xff);
    return bytes;
}

// Counts the lines that begin with prefix, since rfind at position 0 can only match there. For
// example, CountOf({"STOR a", "USER x", "STOR b"}, "STOR ") is 2. Server logs are checked this way
// so that no argument ever has to be matched.
int CountOf(const std::vector<std::string>& lines, const std::string& prefix) {
    return int(std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
}

// Fixture for each upload test. It writes a site folder on the host, keeps a server root and a
// work folder in temporary directories, and wires one client, display and publisher together.
class UploadTest : public test::HostTest {
protected:
    // The base is set up first, then the scripted interaction is installed. Known hosts are kept
    // in the work folder, so no test touches the user's own file, and each request gets ten
    // seconds before it fails.
    void SetUp() override {
        HostTest::SetUp();
        ScopedEvents();
        client.SetKnownHostsFile((work.path() / "known_hosts").string());
        client.SetRequestTimeout(std::chrono::seconds(10));
    }
    // The interaction scope is dropped before the base is torn down, the reverse of the order in
    // SetUp.
    void TearDown() override {
        m_events.reset();
        HostTest::TearDown();
    }
    // Also callable from a test to install a fresh scope; the previous one is released when the
    // pointer is replaced.
    void ScopedEvents() { m_events = std::make_unique<ScopedUI>(events); }

    // Keys are site paths with backslashes, as the publisher names them. Each file is written
    // under C:\MioLavoro through the host mapping.
    void Site(const std::map<std::string, std::string>& files) {
        for (const auto& [path, bytes] : files)
            WriteHostFile("C:\\MioLavoro\\" + path, bytes);
    }
    // The URL given here is the one that a successful upload passes to OpenSite. position defaults
    // to 10; the first test passes 0 and expects the final message to ask OK/Cancel before opening
    // the URL.
    PublishOutcome Publish(const std::string& address, int position = 10,
                           const std::string& password = "segreta") {
        PublishFields fields{address, "anna", password, "http://anna.esempio.example/index.html",
                             position};
        return publisher.PublishSite(fields, "C:\\MioLavoro");
    }
    // Reads a file as it arrived on the server, by a forward-slash path relative to the server
    // root.
    std::string Remote(const std::string& path) const {
        return test::ReadFileBytes(serverRoot.path() / path);
    }
    fs::path LogFile() const { return work.path() / "ftp.log"; }
    // Explicit TLS with a certificate that the client trusts, as a provider's server has.
    test::FtpServerOptions Tls(const std::string& fault = "") {
        // The certificate is made once per test and trusted only at that moment, so repeated calls
        // reuse it and set the client's extra CA file just once. Its name is the loopback IP that
        // the servers' addresses use. fault goes to the server unchanged.
        const fs::path cert = work.path() / "cert.pem", key = work.path() / "key.pem";
        if (!fs::exists(cert)) {
            test::MakeCertificate(cert, key, "IP:127.0.0.1");
            client.SetExtraCAFile(cert.string());
        }
        return {test::FtpTls::Explicit, cert, key, fault};
    }
    // The messages shown, as the user reads them.
    std::vector<std::string> Messages() const {
        // Returns the texts in the order shown. Tests print them on failure, so a broken assertion
        // shows what the user was told.
        std::vector<std::string> out;
        for (const auto& s : events.shown)
            out.push_back(s.text);
        return out;
    }

    // Members are built in declaration order, so client and display exist before publisher, which
    // is handed both at construction.
    test::TempDir serverRoot, work;
    EventfulInteraction events;
    CurlTransferClient client;
    RecordingDisplay display;
    Publisher publisher{client, display};

private:
    std::unique_ptr<ScopedUI> m_events;
};

// Five files at position 0: three in the root and two in images. The expected commands are PWD,
// the root files in any order, MKDIR and CD into images, its two files, then CDUP back: nine in
// all.
TEST_F(UploadTest, TheExampleSiteGoesInTheExampleOrder) {
    Site({{"index.html", "<HTML>indice</HTML>\r\n"},
          {"menu.htm", "menu\r\n"},
          {"page001.htm", "pagina\r\n"},
          {"images\\mare.jpg", Picture(70000, 1)},
          {"images\\sole.gif", Picture(1234, 2)}});
    test::FtpServer server(serverRoot.path(), LogFile(), Tls());

    EXPECT_EQ(Publish(server.Address(), 0), PublishOutcome::Done);

    EXPECT_TRUE(display.shown);
    const auto commands = display.Commands();
    ASSERT_EQ(commands.size(), 9u) << ::testing::PrintToString(display.labels);
    EXPECT_EQ(commands[0], "PWD");
    EXPECT_THAT(std::vector<std::string>(commands.begin() + 1, commands.begin() + 4),
                UnorderedElementsAre("SEND \"C:\\MioLavoro\\index.html\" \"index.html\"",
                                     "SEND \"C:\\MioLavoro\\menu.htm\" \"menu.htm\"",
                                     "SEND \"C:\\MioLavoro\\page001.htm\" \"page001.htm\""));
    EXPECT_EQ(commands[4], "MKDIR \"images\"");
    EXPECT_EQ(commands[5], "CD \"images\"");
    EXPECT_THAT(std::vector<std::string>(commands.begin() + 6, commands.begin() + 8),
                UnorderedElementsAre("SEND \"C:\\MioLavoro\\images\\mare.jpg\" \"mare.jpg\"",
                                     "SEND \"C:\\MioLavoro\\images\\sole.gif\" \"sole.gif\""));
    EXPECT_EQ(commands[8], "CDUP");
    // Each command is followed by the server's answer.
    EXPECT_THAT(display.labels[1], StartsWith("257 "));
    // The last label is the server's answer to the final transfer, as every command is followed by
    // its answer.
    EXPECT_THAT(display.labels.back(), StartsWith("226 "));

    // There is one progress step per file: max is 5, and values run from the initial 0 up to 5.
    EXPECT_EQ(display.max, 5);
    EXPECT_THAT(display.values, ElementsAre(0, 1, 2, 3, 4, 5));
    // Three beeps, counted as in the tree test below: the images folder, the export folder and the
    // end.
    EXPECT_EQ(events.beeps, 3);
    ASSERT_EQ(events.shown.size(), 1u);
    EXPECT_EQ(events.shown[0].text, "Esportazione dei file completata con successo!\r\r"
                                    "Vuoi navigare all'interno del tuo nuovo sito Internet ?");
    EXPECT_EQ(events.shown[0].style, vbOKCancel + vbQuestion);
    EXPECT_THAT(display.opened, ElementsAre("http://anna.esempio.example/index.html"));
    EXPECT_EQ(Remote("images/mare.jpg"), Picture(70000, 1));
    EXPECT_EQ(display.errors, 0);
    // Explicit TLS with a trusted certificate, so neither the login nor any file went in the
    // clear.
    EXPECT_EQ(client.SentInClear(), TransferClient::ClearText::Nothing);
}

// The scripted Cancel answers the final question. The upload still counts as done; only the
// browser is skipped.
TEST_F(UploadTest, WithCancelOnTheFinalQuestionNoBrowserOpens) {
    Site({{"index.html", "x"}});
    test::FtpServer server(serverRoot.path(), LogFile(), Tls());
    events.Answer(vbCancel);
    EXPECT_EQ(Publish(server.Address(), 1), PublishOutcome::Done);
    EXPECT_TRUE(display.opened.empty());
}

// The kinds of server the parametrised test runs against, one instance of the test for each.
enum class Kind { Ftp, ExplicitTls, ImplicitTls, Sftp };

class UploadEveryProtocolTest : public UploadTest, public ::testing::WithParamInterface<Kind> {};

// Four files at three depths, including a name with spaces and a 300000-byte binary, plus two dot
// files that must not reach the server.
TEST_P(UploadEveryProtocolTest, ATreeArrivesByteForByteWithoutHiddenFiles) {
    const std::map<std::string, std::string> files{
        {"index.html", "<HTML>\r\nindice\r\n</HTML>\r\n"},
        {"images\\foto di mare.jpg", Picture(300000, 3)},
        {"images\\mini\\icona.png", Picture(5000, 4)},
        {"suoni\\musica.mid", Picture(999, 5)},
    };
    Site(files);
    WriteHostFile("C:\\MioLavoro\\.nascosto", "segreto");
    WriteHostFile("C:\\MioLavoro\\images\\mini\\.anche", "segreto");

    test::FtpServerOptions options;
    std::unique_ptr<test::FtpServer> ftp;
    std::unique_ptr<test::SftpServer> sftp;
    std::string address;
    // For SFTP, the server's key is written to known hosts in the "[host]:port key" form before
    // the upload, so no question about an unknown key is asked.
    if (GetParam() == Kind::Sftp) {
        sftp = std::make_unique<test::SftpServer>(serverRoot.path(), work.path() / "hostkey");
        address = sftp->Address();
        test::WriteFileBytes(work.path() / "known_hosts",
                             "[127.0.0.1]:" + std::to_string(sftp->Port()) + " " +
                                 sftp->PublicKey() + "\n");
    } else {
        // Both TLS kinds get a fresh certificate that the client trusts. Plain FTP keeps the
        // default options, so its server offers no TLS.
        if (GetParam() != Kind::Ftp) {
            test::MakeCertificate(work.path() / "cert.pem", work.path() / "key.pem",
                                  "IP:127.0.0.1");
            options = {GetParam() == Kind::ExplicitTls ? test::FtpTls::Explicit
                                                       : test::FtpTls::Implicit,
                       work.path() / "cert.pem", work.path() / "key.pem", ""};
            client.SetExtraCAFile((work.path() / "cert.pem").string());
        }
        ftp = std::make_unique<test::FtpServer>(serverRoot.path(), LogFile(), options);
        address = ftp->Address();
    }

    // ASSERT, so the checks below never run on a failed upload; the messages are printed if it
    // fails.
    ASSERT_EQ(Publish(address), PublishOutcome::Done) << ::testing::PrintToString(Messages());

    for (const auto& [path, bytes] : files) {
        std::string remote = path;
        // Site paths use backslashes and the server tree uses forward slashes, so each path is
        // converted before reading.
        std::replace(remote.begin(), remote.end(), '\\', '/');
        EXPECT_EQ(Remote(remote), bytes) << remote;
    }
    EXPECT_FALSE(fs::exists(serverRoot.path() / ".nascosto"));
    EXPECT_FALSE(fs::exists(serverRoot.path() / "images/mini/.anche"));
    // Four files were counted; the dot files were left out.
    EXPECT_EQ(display.max, 4);
    EXPECT_EQ(display.values.back(), 4);
    // images\mini, images, suoni, the export folder, the end.
    EXPECT_EQ(events.beeps, 5);
    std::vector<std::string> messages = Messages();
    if (GetParam() == Kind::Ftp) {
        // A server without TLS: asked first, and the script's Yes lets it go in the clear.
        ASSERT_FALSE(messages.empty());
        EXPECT_THAT(messages[0], HasSubstr("Continuare senza cifratura?"));
        messages.erase(messages.begin());
        EXPECT_EQ(client.SentInClear(), TransferClient::ClearText::Everything);
    }
    EXPECT_THAT(messages, ElementsAre("Esportazione dei file completata con successo!\r\r"
                                      "Ora puoi navigare all'interno del tuo nuovo sito "
                                      "Internet."));
    // The nested folder is entered from its parent and left before the parent is.
    const auto commands = display.Commands();
    // Returns the index of a command in the list, or the list's size when the command is absent,
    // so a missing command compares as the latest.
    const auto at = [&](const std::string& c) {
        return std::find(commands.begin(), commands.end(), c) - commands.begin();
    };
    // CD into images comes before MKDIR of mini, so mini is made inside images.
    EXPECT_LT(at("CD \"images\""), at("MKDIR \"mini\""));
    // Only explicit TLS is checked for AUTH TLS in the server's log; implicit TLS starts the
    // connection encrypted.
    if (GetParam() == Kind::ExplicitTls) {
        EXPECT_THAT(ftp->Commands(), ::testing::Contains("AUTH TLS"));
        EXPECT_EQ(client.SentInClear(), TransferClient::ClearText::Nothing);
    }
}

INSTANTIATE_TEST_SUITE_P(Protocols, UploadEveryProtocolTest,
                         ::testing::Values(Kind::Ftp, Kind::ExplicitTls, Kind::ImplicitTls,
                                           Kind::Sftp));

// "refuse:2" makes the server refuse the second upload with a 550, and the publish must stop
// there.
TEST_F(UploadTest, AFailureOnTheSecondOfThreeFilesStopsEverything) {
    Site({{"a.htm", "a"}, {"b.htm", "b"}, {"c.htm", "c"}});
    test::FtpServer server(serverRoot.path(), LogFile(), Tls("refuse:2"));

    EXPECT_EQ(Publish(server.Address()), PublishOutcome::Failed);

    ASSERT_EQ(events.shown.size(), 1u);
    EXPECT_EQ(events.shown[0].text,
              "Errore nella trasmissione.\r\r"
              "Il server ha rifiutato il comando: 550 Spazio esaurito sul "
              "server.\r\r"
              "L'operazione verrà interrotta: ritentare in un secondo tempo.");
    EXPECT_EQ(events.shown[0].style, vbExclamation);
    // Progress went only from 0 to 1: the first file counted, the second never did.
    EXPECT_THAT(display.values, ElementsAre(0, 1));
    EXPECT_EQ(events.beeps, 0);
    EXPECT_EQ(display.errors, 1);
    const auto log = server.Commands();
    // Two STORs reached the server, the second being last in its log, so the third file was never
    // tried.
    EXPECT_EQ(CountOf(log, "STOR "), 2);
    EXPECT_THAT(log.back(), StartsWith("STOR ")); // nothing after the refused file
    // The refusal is also the last label, after the command that provoked it.
    EXPECT_EQ(display.labels.back(), "Il server ha rifiutato il comando: 550 Spazio esaurito sul "
                                     "server.");
}

// A wrong password fails at the login. The message carries the server's 530 but never the password
// itself.
TEST_F(UploadTest, AWrongPasswordSendsNothing) {
    Site({{"index.html", "x"}});
    test::FtpServer server(serverRoot.path(), LogFile(), Tls());

    EXPECT_EQ(Publish(server.Address(), 10, "sbagliata"), PublishOutcome::Failed);

    ASSERT_EQ(events.shown.size(), 1u);
    EXPECT_THAT(events.shown[0].text, HasSubstr("non ha accettato il login o la password (530 "));
    EXPECT_THAT(events.shown[0].text, ::testing::Not(HasSubstr("sbagliata")));
    EXPECT_EQ(CountOf(server.Commands(), "STOR"), 0);
    // The only command label is PWD, the first command, so no SEND was attempted.
    EXPECT_THAT(display.Commands(), ElementsAre("PWD"));
}

// Two certificates that fail: a self-signed one the client does not trust, and a trusted one
// issued for another name, whose failure names 127.0.0.1. Each case has its own client and display
// but shares events, so the messages are cleared per case.
TEST_F(UploadTest, ACertificateThatFailsVerificationIsRefusedBeforeTheLogin) {
    struct Case {
        std::string altName;
        bool trusted;
        std::string reason;
    };
    const Case cases[] = {
        {"IP:127.0.0.1", false, "self-signed certificate"},
        {"DNS:altro.example", true, "127.0.0.1"},
    };
    for (const Case& c : cases) {
        const fs::path cert = work.path() / "cert.pem", key = work.path() / "key.pem";
        test::MakeCertificate(cert, key, c.altName);
        CurlTransferClient strict;
        if (c.trusted) strict.SetExtraCAFile(cert.string());
        RecordingDisplay shown;
        Publisher p(strict, shown);
        Site({{"index.html", "x"}});
        // The log is removed before each server starts, so the USER and PASS counts cover this
        // case alone.
        fs::remove(LogFile());
        test::FtpServer server(serverRoot.path(), LogFile(),
                               {test::FtpTls::Explicit, cert, key, ""});
        events.shown.clear();

        EXPECT_EQ(p.PublishSite({server.Address(), "anna", "segreta", "", 10}, "C:\\MioLavoro"),
                  PublishOutcome::Failed);
        ASSERT_EQ(events.shown.size(), 1u) << c.altName;
        EXPECT_THAT(events.shown[0].text, HasSubstr("non ha superato la verifica")) << c.altName;
        EXPECT_THAT(events.shown[0].text, HasSubstr(c.reason)) << c.altName;
        // Neither USER nor PASS is in the log: the refusal came before any credentials were sent.
        EXPECT_EQ(CountOf(server.Commands(), "USER"), 0) << c.altName;
        EXPECT_EQ(CountOf(server.Commands(), "PASS"), 0) << c.altName;
    }
}

// A server of one's own with a self-signed certificate (for a name that is not even its own):
// refused as any server whose certificate fails, naming the pin of its key; taken when the
// pin of that key is set for that host and port, and only then. The cases share one server and
// one client, so nothing of one case's connection may carry over to the next.
TEST_F(UploadTest, APinnedKeyTakesThePlaceOfTheVerificationForItsOneServer) {
    // cert is issued for a name the server does not have and is never trusted by default.
    // otherCert only supplies a different pin, checked to differ so the wrong-pin cases really are
    // wrong.
    const fs::path cert = work.path() / "cert.pem", key = work.path() / "key.pem";
    const fs::path otherCert = work.path() / "altro.pem", otherKey = work.path() / "altro.key";
    test::MakeCertificate(cert, key, "DNS:server.example");
    test::MakeCertificate(otherCert, otherKey, "IP:127.0.0.1");
    const std::string right = test::PublicKeyPinOf(cert), wrong = test::PublicKeyPinOf(otherCert);
    ASSERT_NE(right, wrong);
    const std::map<std::string, std::string> files{
        {"index.html", "<HTML>\r\nindice\r\n</HTML>\r\n"},
        {"menu.htm", "menu\r\n"},
        {"images\\mare.jpg", Picture(200000, 7)},
    };
    Site(files);
    test::FtpServer server(serverRoot.path(), LogFile(), {test::FtpTls::Explicit, cert, key, ""});
    const std::string port = std::to_string(server.Port());
    const std::string refused = "non ha superato la verifica";
    // On refusal, the message names the pin of the key presented, which is the value a user would
    // set.
    const std::string named = "Impronta della chiave pubblica del server: " + right;

    struct Case {
        const char* what;
        std::optional<CertificatePin> pin;
        bool trustCa;
        std::vector<std::string> said; // in the message; none when the upload is done
    };
    // Order matters. "The right pin again" after a wrong one, and "no pin after a pin", check that
    // nothing of an earlier case survives in the client. The trusted CA comes last because
    // SetExtraCAFile is never undone here.
    const Case cases[] = {
        {"no pin", std::nullopt, false, {refused, named}},
        {"the right pin", CertificatePin{"127.0.0.1", server.Port(), right}, false, {}},
        {"a wrong pin",
         CertificatePin{"127.0.0.1", server.Port(), wrong},
         false,
         {"127.0.0.1 ha presentato una chiave diversa", "Impronta attesa: " + wrong,
          "Impronta presentata: " + right}},
        {"the right pin for another host",
         CertificatePin{"localhost", server.Port(), right},
         false,
         {refused, named}},
        {"the right pin for the usual port",
         CertificatePin{"127.0.0.1", 21, right},
         false,
         {refused, named}},
        {"the right pin again", CertificatePin{"127.0.0.1", server.Port(), right}, false, {}},
        {"no pin after a pin", std::nullopt, false, {refused, named}},
        // Once the server is pinned its key is a must, trusted certificate or not.
        {"a trusted certificate with a wrong pin",
         CertificatePin{"127.0.0.1", server.Port(), wrong},
         true,
         {"ha presentato una chiave diversa"}},
    };
    for (const Case& c : cases) {
        // Empties the server root, so each case's files, or its emptiness after a refusal, reflect
        // that case only.
        for (const auto& entry : fs::directory_iterator(serverRoot.path()))
            fs::remove_all(entry.path());
        events.shown.clear();
        // The server's log grows across cases, so logins are counted before the upload and
        // compared after it.
        const int logins = CountOf(server.Commands(), "USER");
        client.SetCertificatePin(c.pin);
        if (c.trustCa) client.SetExtraCAFile(cert.string());

        const PublishOutcome outcome = Publish(server.Address());

        // An empty said list marks a case that must succeed, with every file intact and nothing
        // sent in the clear.
        if (c.said.empty()) {
            ASSERT_EQ(outcome, PublishOutcome::Done)
                << c.what << ::testing::PrintToString(Messages());
            for (const auto& [path, bytes] : files) {
                std::string remote = path;
                std::replace(remote.begin(), remote.end(), '\\', '/');
                EXPECT_EQ(Remote(remote), bytes) << c.what << ": " << remote;
            }
            EXPECT_EQ(client.SentInClear(), TransferClient::ClearText::Nothing) << c.what;
            continue;
        }
        EXPECT_EQ(outcome, PublishOutcome::Failed) << c.what;
        ASSERT_EQ(events.shown.size(), 1u) << c.what;
        for (const std::string& part : c.said)
            EXPECT_THAT(events.shown[0].text, HasSubstr(part)) << c.what;
        // The USER count is unchanged: the refused case sent no login.
        EXPECT_EQ(CountOf(server.Commands(), "USER"), logins) << c.what << ": no login went out";
        EXPECT_TRUE(fs::is_empty(serverRoot.path())) << c.what;
    }
}

// Implicit TLS with a certificate the client does not trust: the pin for this host and port alone
// lets the upload through.
TEST_F(UploadTest, APinnedKeyServesImplicitTlsToo) {
    const fs::path cert = work.path() / "cert.pem", key = work.path() / "key.pem";
    test::MakeCertificate(cert, key, "IP:127.0.0.1");
    Site({{"index.html", "x"}, {"images\\sole.gif", Picture(3000, 8)}});
    test::FtpServer server(serverRoot.path(), LogFile(), {test::FtpTls::Implicit, cert, key, ""});
    client.SetCertificatePin(
        CertificatePin{"127.0.0.1", server.Port(), test::PublicKeyPinOf(cert)});
    ASSERT_EQ(Publish(server.Address()), PublishOutcome::Done)
        << ::testing::PrintToString(Messages());
    EXPECT_EQ(Remote("images/sole.gif"), Picture(3000, 8));
}

// Three uploads against one SFTP server whose key starts unknown. No refuses and remembers
// nothing, Yes uploads and appends the key, and the third upload asks nothing.
TEST_F(UploadTest, AnUnknownHostKeyIsAskedAboutOnceThenRemembered) {
    Site({{"index.html", "x"}});
    test::SftpServer server(serverRoot.path(), work.path() / "hostkey");
    const fs::path knownHosts = work.path() / "known_hosts";

    events.Answer(vbNo);
    EXPECT_EQ(Publish(server.Address()), PublishOutcome::Failed);
    ASSERT_EQ(events.shown.size(), 2u);
    // The question's default is its second button, No.
    EXPECT_EQ(events.shown[0].style, vbYesNo + vbQuestion + vbDefaultButton2);
    EXPECT_THAT(events.shown[0].text, HasSubstr(server.Fingerprint()));
    EXPECT_THAT(events.shown[1].text, HasSubstr("non è stata accettata"));
    EXPECT_THAT(events.shown[1].text, HasSubstr(server.Fingerprint()));
    EXPECT_FALSE(fs::exists(serverRoot.path() / "index.html"));
    // After No, known_hosts holds nothing.
    EXPECT_EQ(test::ReadFileBytes(knownHosts), "");

    events.shown.clear();
    events.Answer(vbYes);
    EXPECT_EQ(Publish(server.Address()), PublishOutcome::Done);
    EXPECT_EQ(events.shown.size(), 2u); // the question, the completion message
    EXPECT_EQ(Remote("index.html"), "x");
    EXPECT_EQ(test::ReadFileBytes(knownHosts),
              "[127.0.0.1]:" + std::to_string(server.Port()) + " " + server.PublicKey() + "\n");

    events.shown.clear();
    EXPECT_EQ(Publish(server.Address()), PublishOutcome::Done);
    EXPECT_EQ(events.shown.size(), 1u); // no question this time
}

// The first server is built in its own scope only to obtain a key, then destroyed. The new
// server's port is paired with that old key in known hosts, so the key it presents differs from
// the recorded one.
TEST_F(UploadTest, AChangedHostKeyIsRefusedWithoutAsking) {
    Site({{"index.html", "x"}});
    std::string oldKey;
    {
        test::SftpServer before(serverRoot.path(), work.path() / "oldkey");
        oldKey = before.PublicKey();
    }
    test::SftpServer server(serverRoot.path(), work.path() / "newkey");
    test::WriteFileBytes(work.path() / "known_hosts",
                         "[127.0.0.1]:" + std::to_string(server.Port()) + " " + oldKey + "\n");

    EXPECT_EQ(Publish(server.Address()), PublishOutcome::Failed);

    ASSERT_EQ(events.shown.size(), 1u);
    EXPECT_THAT(events.shown[0].text, HasSubstr("è cambiata"));
    // The message points to ssh-keygen -R, the command that drops the stale entry.
    EXPECT_THAT(events.shown[0].text, HasSubstr("ssh-keygen -R"));
    EXPECT_THAT(events.shown[0].text, HasSubstr(server.Fingerprint()));
    EXPECT_FALSE(fs::exists(serverRoot.path() / "index.html"));
}

TEST_F(UploadTest, AServerThatDropsTheConnectionMidFileStopsTheUpload) {
    // An 8 MiB file (8 << 20 bytes), so "drop:1" cuts the connection while the first file is still
    // in transit. The second file, in images, is never started.
    Site({{"grande.jpg", Picture(8 << 20, 6)}, {"images\\z.htm", "z"}});
    test::FtpServer server(serverRoot.path(), LogFile(), Tls("drop:1"));

    EXPECT_EQ(Publish(server.Address()), PublishOutcome::Failed);

    ASSERT_EQ(events.shown.size(), 1u);
    EXPECT_THAT(events.shown[0].text, StartsWith("Errore nella trasmissione.\r\r"));
    EXPECT_THAT(events.shown[0].text, HasSubstr("interrotto"));
    EXPECT_EQ(CountOf(server.Commands(), "STOR"), 1);
}

TEST_F(UploadTest, AServerThatStopsAnsweringFailsWithinTheTimeOut) {
    Site({{"a.htm", "a"}, {"b.htm", "b"}});
    test::FtpServer server(serverRoot.path(), LogFile(), Tls("hang:1"));
    // Overrides the ten seconds from SetUp, so the hang fails within two, the number the message
    // states.
    client.SetRequestTimeout(std::chrono::seconds(2));

    EXPECT_EQ(Publish(server.Address()), PublishOutcome::Failed);

    ASSERT_EQ(events.shown.size(), 1u);
    EXPECT_THAT(events.shown[0].text, HasSubstr("Il server non ha risposto entro 2 secondi"));
    EXPECT_EQ(CountOf(server.Commands(), "STOR"), 1);
}

// The refusal falls after the first upload has entered images. The second upload must still start
// from the login folder, so neither images/index.html nor images/images may appear.
TEST_F(UploadTest, ASecondUploadAfterAFailureStartsFromTheLoginFolder) {
    Site({{"index.html", "indice"},
          {"images\\a.jpg", Picture(100, 7)},
          {"images\\b.jpg", Picture(200, 8)}});
    // The second file sent is the first one inside images.
    test::FtpServer server(serverRoot.path(), LogFile(), Tls("refuse:2"));
    ASSERT_EQ(Publish(server.Address()), PublishOutcome::Failed);
    ASSERT_TRUE(fs::is_directory(serverRoot.path() / "images"));

    events.shown.clear();
    EXPECT_EQ(Publish(server.Address()), PublishOutcome::Done)
        << ::testing::PrintToString(Messages());
    EXPECT_EQ(Remote("index.html"), "indice");
    EXPECT_EQ(Remote("images/a.jpg"), Picture(100, 7));
    EXPECT_EQ(Remote("images/b.jpg"), Picture(200, 8));
    EXPECT_FALSE(fs::exists(serverRoot.path() / "images/index.html"));
    EXPECT_FALSE(fs::exists(serverRoot.path() / "images/images"));
}

TEST_F(UploadTest, OneUploadAtATime) {
    Site({{"a.htm", "a"}, {"b.htm", "b"}});
    test::FtpServer server(serverRoot.path(), LogFile(), Tls());
    std::vector<PublishOutcome> nested;
    // On the third DoEvents call, a second PublishSite runs on the same publisher while the first
    // is under way; it must return Busy.
    events.onEvents = [&](int count) {
        if (count == 3)
            nested.push_back(publisher.PublishSite({server.Address(), "anna", "segreta", "", 10},
                                                   "C:\\MioLavoro"));
    };

    EXPECT_EQ(Publish(server.Address()), PublishOutcome::Done);

    EXPECT_THAT(nested, ElementsAre(PublishOutcome::Busy));
    // One login and two files: the nested call never reached the server.
    EXPECT_EQ(CountOf(server.Commands(), "USER"), 1);
    EXPECT_EQ(CountOf(server.Commands(), "STOR"), 2);
}

TEST_F(UploadTest, CancelStopsTheUploadWithoutAMessage) {
    Site({{"a.htm", "a"}, {"b.htm", "b"}, {"c.htm", "c"}});
    test::FtpServer server(serverRoot.path(), LogFile(), Tls());
    bool cancelled = false;
    // Cancels once, when values holds 0 and 1, that is, after the first file. The flag keeps later
    // pumps from cancelling again.
    events.onEvents = [&](int) {
        if (!cancelled && display.values.size() == 2) { // after the first file
            publisher.Cancel();
            cancelled = true;
        }
    };

    EXPECT_EQ(Publish(server.Address()), PublishOutcome::Failed);

    // A cancel shows no message and no beep. Fewer than three STORs shows that the upload stopped
    // before the last file.
    EXPECT_TRUE(events.shown.empty());
    EXPECT_EQ(events.beeps, 0);
    EXPECT_LT(CountOf(server.Commands(), "STOR"), 3);
}

// Every name that the client could not send is refused before the first command, all of them
// at once, the name shown with its control characters visible.
TEST_F(UploadTest, ANameTheClientCannotSendStopsBeforeAnythingIsSent) {
    // Each name is paired with the text expected for it. Control characters appear as \xNN with
    // two hex digits, a newline as \x0A; a quote, a backslash and a tab appear as they are.
    const struct {
        std::string name, shown;
    } cases[] = {
        {"a\nb.htm", "a\\x0Ab.htm"}, {"a\rb.htm", "a\\x0Db.htm"},         {"a\"b.htm", "a\"b.htm"},
        {"a\\b.htm", "a\\b.htm"},    {"a\x1b[2Jb.htm", "a\\x1B[2Jb.htm"}, {"a\tb.htm", "a\tb.htm"},
    };
    for (const auto& c : cases) {
        // Each case rebuilds the site from scratch, so only one bad name is present at a time.
        fs::remove_all(Host("C:\\MioLavoro"));
        Site({{"index.html", "x"}});
        // Written by its host name: a backslash is a separator of model paths.
        fs::create_directories(Host("C:\\MioLavoro\\images"));
        // The file is written through the host path joined with the raw name; going through Site
        // would split a name containing a backslash into folders.
        test::WriteFileBytes(Host("C:\\MioLavoro\\images") / c.name, "y");
        fs::remove(LogFile());
        test::FtpServer server(serverRoot.path(), LogFile(), Tls());
        events.shown.clear();

        EXPECT_EQ(Publish(server.Address()), PublishOutcome::Failed) << c.shown;

        ASSERT_EQ(events.shown.size(), 1u) << c.shown;
        EXPECT_THAT(events.shown[0].text, HasSubstr("\rC:\\MioLavoro\\images\\" + c.shown + "\r"))
            << c.shown;
        EXPECT_THAT(events.shown[0].text, HasSubstr("non è stato inviato nulla")) << c.shown;
        // The server's log is empty: the names were checked before any connection.
        EXPECT_TRUE(server.Commands().empty()) << c.shown; // not even a connection
    }
}

// There is no Site call, so the export folder does not exist. The publish still logs in and
// finishes, with max 0, PWD as its one command, and two beeps: the export folder and the end.
TEST_F(UploadTest, AMissingExportFolderStillLogsInAndCompletes) {
    test::FtpServer server(serverRoot.path(), LogFile(), Tls());
    EXPECT_EQ(Publish(server.Address()), PublishOutcome::Done);
    EXPECT_THAT(display.Commands(), ElementsAre("PWD"));
    EXPECT_EQ(display.max, 0);
    EXPECT_EQ(events.beeps, 2);
    EXPECT_EQ(events.shown.size(), 1u);
}

// Drives the client directly, without the publisher, to check which commands it refuses.
TEST_F(UploadTest, TheClientRefusesWhatItCannotSendSafely) {
    test::FtpServer server(serverRoot.path(), LogFile(), Tls());
    client.SetURL(server.Address());
    client.SetUserName("anna");
    client.SetPassword("segreta");
    // A SEND before any PWD is refused, and the reason names PWD.
    EXPECT_FALSE(client.Execute("SEND \"C:\\x\" \"x\""));
    EXPECT_THAT(client.ResponseInfo(), HasSubstr("PWD"));
    ASSERT_TRUE(client.Execute("PWD"));
    // Spins until PWD has finished before the next command is given.
    while (client.StillExecuting()) {
    }
    ASSERT_FALSE(client.LastCommandFailed()) << client.ResponseInfo();
    // A folder name carrying CR LF followed by a second command is refused, the reason naming the
    // line break.
    EXPECT_FALSE(client.Execute("MKDIR \"a\r\nDELE index.html\""));
    EXPECT_THAT(client.ResponseInfo(), HasSubstr("ritorno a capo"));
    // Going up with "..", CDUP at this point and DELETE are refused as well.
    EXPECT_FALSE(client.Execute("CD \"..\""));
    EXPECT_FALSE(client.Execute("CDUP"));
    EXPECT_FALSE(client.Execute("DELETE \"x\""));
    // The placeholder text is not a valid address, so PWD is refused on it.
    client.SetURL("Immettere qui il proprio indirizzo FTP");
    EXPECT_FALSE(client.Execute("PWD"));
    EXPECT_THAT(client.ResponseInfo(), HasSubstr("non è valido"));
    // No MKD reached the server, so the refused MKDIR never went out.
    EXPECT_EQ(CountOf(server.Commands(), "MKD"), 0);
}

// A server that will not encrypt gets neither the password nor a file in the clear before the
// user agrees (its own log proves it); with Yes the upload goes on as agreed.
TEST_F(UploadTest, WithoutTlsNothingGoesInTheClearBeforeTheUserAgrees) {
    // loginEncrypted separates the PROT P case, where the login went over TLS before the question,
    // from the plain servers, where the question comes before any PASS.
    struct Case {
        const char* what;
        bool tls;
        std::string fault, password;
        const char* question; // the end of the question
        bool loginEncrypted;  // the login went out before the question, encrypted
        TransferClient::ClearText agreed;
    };
    // Each case runs twice, with No and then Yes. With a wrong password and Yes, nothing counts as
    // sent in the clear, and the login failure is the last message.
    const Case cases[] = {
        {"TLS refused", false, "", "segreta", "Continuare senza cifratura?", false,
         TransferClient::ClearText::Everything},
        {"a 234 answer on a plain server", false, "pwd234", "segreta",
         "Continuare senza cifratura?", false, TransferClient::ClearText::Everything},
        {"a wrong password on a plain server", false, "", "sbagliata",
         "Continuare senza cifratura?", false, TransferClient::ClearText::Everything},
        {"PROT P refused", true, "noprot", "segreta", "Inviare i file senza cifratura?", true,
         TransferClient::ClearText::Files},
    };
    Site({{"index.html", "<HTML>indice</HTML>"}, {"images\\mare.jpg", Picture(40000, 9)}});
    for (const Case& c : cases) {
        for (const int answer : {vbNo, vbYes}) {
            const std::string what = std::string(c.what) + (answer == vbYes ? ", Yes" : ", No");
            // The server root and the log are reset, so each run's files and log belong to that
            // run alone.
            fs::remove_all(serverRoot.path());
            fs::create_directories(serverRoot.path());
            fs::remove(LogFile());
            test::FtpServerOptions options;
            // Only the PROT P case gets TLS. The fault is set either way, so the plain servers get
            // theirs too.
            if (c.tls) options = Tls(c.fault);
            options.fault = c.fault;
            test::FtpServer server(serverRoot.path(), LogFile(), options);
            events.shown.clear();
            events.Answer(answer);

            const PublishOutcome outcome = Publish(server.Address(), 10, c.password);

            ASSERT_FALSE(events.shown.empty()) << what;
            EXPECT_THAT(events.shown[0].text, HasSubstr(c.question)) << what;
            EXPECT_THAT(events.shown[0].text, HasSubstr("127.0.0.1")) << what;
            EXPECT_EQ(events.shown[0].style, vbYesNo + vbQuestion + vbDefaultButton2) << what;
            const auto log = server.Commands();
            // Every run tried AUTH TLS first, even on the plain servers.
            EXPECT_THAT(log, Contains("AUTH TLS")) << what;
            if (answer == vbNo) {
                EXPECT_EQ(outcome, PublishOutcome::Failed) << what;
                EXPECT_EQ(events.shown.size(), 1u) << what << ": the question, no error on top";
                // With No, a PASS exists only where the login had already gone encrypted, and
                // never one the server logged as in the clear. No file went out, and the publisher
                // records the refusal as ClearText.
                EXPECT_EQ(CountOf(log, "PASS"), c.loginEncrypted ? 1 : 0) << what;
                EXPECT_THAT(log, ::testing::Not(Contains("PASS **** (in chiaro)"))) << what;
                EXPECT_EQ(CountOf(log, "STOR"), 0) << what;
                EXPECT_EQ(publisher.Refused(), RiskRefused::ClearText) << what;
                continue;
            }
            EXPECT_EQ(client.SentInClear(),
                      c.password == "segreta" ? c.agreed : TransferClient::ClearText::Nothing)
                << what;
            if (c.password != "segreta") {
                EXPECT_EQ(outcome, PublishOutcome::Failed) << what;
                EXPECT_THAT(events.shown.back().text, HasSubstr("login o la password")) << what;
                continue;
            }
            ASSERT_EQ(outcome, PublishOutcome::Done) << what << testing::PrintToString(Messages());
            EXPECT_EQ(Remote("images/mare.jpg"), Picture(40000, 9)) << what;
            EXPECT_EQ(CountOf(log, "STOR"), 2) << what;
            // With Yes, the plain servers log one clear-text PASS. The PROT P case logs none,
            // since its login was encrypted.
            EXPECT_EQ(CountOf(log, "PASS **** (in chiaro)"), c.loginEncrypted ? 0 : 1) << what;
        }
    }
}

// What is not a regular file of the site folder is listed before the first command and never
// sent: nothing outside the folder reaches the server, a FIFO blocks nothing.
TEST_F(UploadTest, LinksAndSpecialFilesAreListedFirstAndNeverSent) {
    // Private data outside the site, a file and a folder, reachable only through links placed
    // inside the site.
    test::WriteFileBytes(work.path() / "privato.txt", "dati privati");
    fs::create_directories(work.path() / "altrove");
    test::WriteFileBytes(work.path() / "altrove" / "segreto.htm", "dati privati");
    Site({{"index.html", "indice"}, {"images\\mare.jpg", Picture(3000, 5)}});
    const fs::path site = Host("C:\\MioLavoro");
    // Links to a file outside, to a file inside, to a folder and to /dev/zero, plus a FIFO: none
    // of them is a regular file of the folder.
    ASSERT_TRUE(test::MakeFileLink(work.path() / "privato.txt", site / "fuori.txt"));
    ASSERT_TRUE(test::MakeFileLink(site / "index.html", site / "copia.html"));
    ASSERT_TRUE(test::MakeFolderLink(work.path() / "altrove", site / "cartella"));
    ASSERT_TRUE(test::MakeFileLink("/dev/zero", site / "images" / "zeri.jpg"));
    ASSERT_EQ(::mkfifo((site / "images" / "coda.jpg").c_str(), 0600), 0);
    // In the question, each listed entry follows a "\r" and carries its kind in parentheses.
    const std::vector<std::string> listed = {
        "C:\\MioLavoro\\fuori.txt (collegamento)", "C:\\MioLavoro\\copia.html (collegamento)",
        "C:\\MioLavoro\\cartella (collegamento)", "C:\\MioLavoro\\images\\zeri.jpg (collegamento)",
        "C:\\MioLavoro\\images\\coda.jpg (file speciale (FIFO))"};

    for (const int answer : {vbNo, vbYes}) {
        fs::remove_all(serverRoot.path());
        fs::create_directories(serverRoot.path());
        fs::remove(LogFile());
        test::FtpServer server(serverRoot.path(), LogFile(), Tls());
        events.shown.clear();
        events.Answer(answer);
        const auto start = std::chrono::steady_clock::now();

        const PublishOutcome outcome = Publish(server.Address());

        // The run must finish within thirty seconds, since none of the listed items may be read.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
        ASSERT_FALSE(events.shown.empty());
        EXPECT_EQ(events.shown[0].style, vbYesNo + vbQuestion + vbDefaultButton2);
        for (const std::string& entry : listed)
            EXPECT_THAT(events.shown[0].text, HasSubstr("\r" + entry)) << entry;
        EXPECT_THAT(events.shown[0].text, ::testing::EndsWith("Continuare senza questi elementi?"));
        if (answer == vbNo) {
            EXPECT_EQ(outcome, PublishOutcome::Failed);
            // With No, the server's log is empty: the question came before any command.
            EXPECT_TRUE(server.Commands().empty()) << "asked before the first command";
            EXPECT_EQ(publisher.Refused(), RiskRefused::LeaveOut);
            continue;
        }
        ASSERT_EQ(outcome, PublishOutcome::Done) << testing::PrintToString(Messages());
        // With Yes, only the two regular files arrive, and max counts them alone.
        EXPECT_EQ(test::FolderContents(serverRoot.path()),
                  (std::map<std::string, std::string>{{"index.html", "indice"},
                                                      {"images/mare.jpg", Picture(3000, 5)}}));
        EXPECT_EQ(display.max, 2);
    }
}

// A file, or a folder above it, swapped for a link while the upload runs is refused when its
// turn comes: what the link leads to never reaches the server.
TEST_F(UploadTest, ALinkSwappedInWhileTheUploadRunsIsNotFollowed) {
    // privato.txt and gemella/mare.jpg hold the private data that the swapped links point to.
    test::WriteFileBytes(work.path() / "privato.txt", "dati privati");
    fs::create_directories(work.path() / "gemella");
    test::WriteFileBytes(work.path() / "gemella" / "mare.jpg", "dati privati");
    const fs::path site = Host("C:\\MioLavoro");
    struct Case {
        const char* what;
        std::function<void()> swap;
    } cases[] = {
        {"the file",
         [&] {
             // The first case replaces the file itself with a link to privato.txt.
             fs::remove(site / "images" / "mare.jpg");
             fs::create_symlink(work.path() / "privato.txt", site / "images" / "mare.jpg");
         }},
        {"its folder",
         [&] {
             // The second case moves images aside and puts in its place a link to gemella, which
             // holds its own mare.jpg.
             fs::rename(site / "images", site / "vecchie");
             fs::create_directory_symlink(work.path() / "gemella", site / "images");
         }},
    };
    for (const Case& c : cases) {
        // The site and the server root are rebuilt per case, and values is cleared so the swap
        // fires after the first file again.
        fs::remove_all(site);
        fs::remove_all(serverRoot.path());
        fs::create_directories(serverRoot.path());
        Site({{"index.html", "indice"}, {"images\\mare.jpg", "il mare"}});
        test::FtpServer server(serverRoot.path(), LogFile(), Tls());
        events.shown.clear();
        display.values.clear();
        bool swapped = false;
        // When values holds 0 and 1, index.html has been sent and images\mare.jpg is next.
        events.onEvents = [&](int) {
            if (!swapped && display.values.size() == 2) { // the first file is sent
                c.swap();
                swapped = true;
            }
        };

        EXPECT_EQ(Publish(server.Address()), PublishOutcome::Failed)
            << c.what << testing::PrintToString(Messages());

        EXPECT_TRUE(swapped) << c.what;
        ASSERT_EQ(events.shown.size(), 1u) << c.what;
        // The message begins with the refused file's site path.
        EXPECT_THAT(events.shown[0].text, StartsWith("C:\\MioLavoro\\images\\mare.jpg\r\r"));
        EXPECT_THAT(events.shown[0].text, HasSubstr("non è più quello trovato")) << c.what;
        // Only index.html reached the server; the link's target did not.
        EXPECT_EQ(test::FolderContents(serverRoot.path()),
                  (std::map<std::string, std::string>{{"index.html", "indice"}}))
            << c.what;
        // The hook captures swapped and c, which live only for this iteration, so it is cleared
        // before they go out of scope.
        events.onEvents = nullptr;
    }
}

// However a server words its answer to PWD, no folder of the server is changed: every path is
// named from the login folder, so the files land where they belong.
TEST_F(UploadTest, AnUnquotedAnswerToPwdMisplacesNothing) {
    // Six files down to three folders deep, with "pwd257" making the server word its answer to PWD
    // differently.
    const std::map<std::string, std::string> files{
        {"index.html", "i"},       {"a\\uno.htm", "1"},     {"a\\b\\due.htm", "2"},
        {"a\\b\\c\\tre.htm", "3"}, {"d\\quattro.htm", "4"}, {"cinque.htm", "5"}};
    Site(files);
    test::FtpServer server(serverRoot.path(), LogFile(), Tls("pwd257"));
    ASSERT_EQ(Publish(server.Address()), PublishOutcome::Done)
        << testing::PrintToString(Messages());
    std::map<std::string, std::string> expected;
    for (const auto& [path, bytes] : files) {
        std::string remote = path;
        std::replace(remote.begin(), remote.end(), '\\', '/');
        expected[remote] = bytes;
    }
    EXPECT_EQ(test::FolderContents(serverRoot.path()), expected);
    // No CWD appears in the log: every path was named from the login folder.
    EXPECT_EQ(CountOf(server.Commands(), "CWD"), 0);
}

// The server speaks only TLS 1.3, and the upload must still reach it.
TEST_F(UploadTest, AServerThatSpeaksOnlyTls13IsReached) {
    Site({{"index.html", "indice"}, {"images\\mare.jpg", Picture(20000, 3)}});
    test::FtpServerOptions options = Tls();
    options.tls13Only = true;
    test::FtpServer server(serverRoot.path(), LogFile(), options);
    ASSERT_EQ(Publish(server.Address()), PublishOutcome::Done)
        << testing::PrintToString(Messages());
    EXPECT_EQ(Remote("images/mare.jpg"), Picture(20000, 3));
}

// What a server says is shown with its control characters visible and the password masked.
TEST_F(UploadTest, AServersEscapesAndEchoedPasswordNeverReachTheLabels) {
    Site({{"index.html", "indice"}});
    // "noisy" makes the server's answers carry escape sequences and echo the password.
    test::FtpServer server(serverRoot.path(), LogFile(), Tls("noisy"));
    ASSERT_EQ(Publish(server.Address()), PublishOutcome::Done)
        << testing::PrintToString(Messages());
    std::string all;
    for (const auto& label : display.labels)
        all += label + "\n";
    // The expected label shows each control character in escaped form and the password as
    // asterisks.
    EXPECT_THAT(all,
                HasSubstr("226 \\x1B[2J\\x1B[1;1H226 Tutto bene, ********\\x07\\x9B2J\\u202E"));
    // None of those characters in raw form, nor the password, appears in any label.
    for (const char* bad : {"\x1b", "\x07", "\xc2\x9b", "\xe2\x80\xae", "segreta"})
        EXPECT_EQ(all.find(bad), std::string::npos) << testing::PrintToString(bad);
}

// The user's known hosts against a real SSH server: every form OpenSSH writes is read, a line
// that cannot be read hides nothing, a key of another type is a changed key, and what is
// remembered starts on a line of its own.
TEST_F(UploadTest, KnownHostsAsTheUserHasThem) {
    // The cases share one SFTP server; each one rewrites known_hosts and removes the uploaded file
    // first.
    Site({{"index.html", "x"}});
    test::SftpServer server(serverRoot.path(), work.path() / "hostkey");
    const std::string port = std::to_string(server.Port());
    const std::string entry = "[127.0.0.1]:" + port + " " + server.PublicKey();
    const fs::path file = work.path() / "known_hosts";
    // An RSA key blob: its type, an exponent and a modulus.
    const auto field = [](const std::string& bytes) {
        // Each field is a four-byte big-endian length followed by its bytes: field("ssh-rsa") is
        // 0, 0, 0, 7, then the seven letters.
        const auto n = std::uint32_t(bytes.size());
        return std::string{char(n >> 24), char(n >> 16), char(n >> 8), char(n)} + bytes;
    };
    // A well-formed key blob of another type than the server's key, so its entry for this host and
    // port reads as a changed key.
    const std::string rsa = field("ssh-rsa") + field("\x01\x00\x01") + field(std::string(129, 'r'));
    struct Case {
        const char* what;
        std::string before, address;
        bool hash;           // hashed with ssh-keygen -H first
        bool asked;          // the unknown key is asked about (and Yes answered)
        const char* refused; // in the refusal; none when the upload is done
        // An empty after means the file must stay exactly as the upload found it, after any
        // hashing.
        std::string after;   // the file afterwards; "" for unchanged
    };
    // The capitals case pairs "[localhost]" with an address typed "LocalHost", so host names must
    // match regardless of case. The last case needs Yes because "# le mie chiavi" holds no key,
    // and the added entry must start on a new line.
    const Case cases[] = {
        {"plain", entry + "\n", server.Address(), false, false, nullptr, ""},
        {"hashed by ssh-keygen", entry + "\n", server.Address(), true, false, nullptr, ""},
        {"below lines that cannot be read",
         "rubbish\n@strano x\n[127.0.0.1]:" + port + " ssh-ed25519 non-base64!\n" + entry,
         server.Address(), false, false, nullptr, ""},
        {"the host typed in capitals", "[localhost]:" + port + " " + server.PublicKey() + "\n",
         "sftp://LocalHost:" + port, false, false, nullptr, ""},
        {"a key of another type", "[127.0.0.1]:" + port + " ssh-rsa " + Base64(rsa) + "\n",
         server.Address(), false, false, "è cambiata", ""},
        {"a file without a final line break", "# le mie chiavi", server.Address(), false, true,
         nullptr, "# le mie chiavi\n" + entry + "\n"},
    };
    for (const Case& c : cases) {
        fs::remove_all(file);
        fs::remove_all(serverRoot.path() / "index.html");
        test::WriteFileBytes(file, c.before);
        // ssh-keygen -H rewrites the file with hashed host names; the check below that the file
        // starts with "|1|" shows it did.
        if (c.hash) {
            const std::string command =
                "ssh-keygen -q -H -f '" + file.string() + "' >/dev/null 2>&1";
            ASSERT_EQ(std::system(command.c_str()), 0);
        }
        // hashed holds the file as the upload finds it, the baseline for the cases that leave it
        // unchanged.
        const std::string hashed = test::ReadFileBytes(file);
        if (c.hash) {
            ASSERT_EQ(hashed.rfind("|1|", 0), 0u) << hashed;
        }
        events.shown.clear();
        if (c.asked) events.Answer(vbYes);

        const PublishOutcome outcome = Publish(c.address);

        if (c.refused) {
            EXPECT_EQ(outcome, PublishOutcome::Failed) << c.what;
            // A refusal comes alone, with no question before it.
            ASSERT_EQ(events.shown.size(), 1u) << c.what << ": refused without a question";
            EXPECT_THAT(events.shown[0].text, HasSubstr(c.refused)) << c.what;
            EXPECT_THAT(events.shown[0].text, HasSubstr(server.Fingerprint())) << c.what;
        } else {
            EXPECT_EQ(outcome, PublishOutcome::Done)
                << c.what << testing::PrintToString(Messages());
            // One message when the key was already known, two when it was asked about.
            EXPECT_EQ(events.shown.size(), c.asked ? 2u : 1u) << c.what;
            EXPECT_EQ(Remote("index.html"), "x") << c.what;
        }
        EXPECT_EQ(test::ReadFileBytes(file), c.after.empty() ? hashed : c.after) << c.what;
    }

    // A file that cannot be written: the key serves this upload, and the user is told where it
    // could not be remembered.
    fs::remove_all(file);
    // known_hosts is made a directory so it cannot be written. Yes is answered, the upload
    // completes, and the middle of three messages names the path where the key could not be
    // remembered.
    fs::create_directories(file);
    events.shown.clear();
    events.Answer(vbYes);
    EXPECT_EQ(Publish(server.Address()), PublishOutcome::Done);
    ASSERT_EQ(events.shown.size(), 3u) << testing::PrintToString(Messages());
    EXPECT_THAT(events.shown[1].text, HasSubstr("Impossibile ricordare la chiave SSH"));
    EXPECT_THAT(events.shown[1].text, HasSubstr(file.string()));
}

} // namespace
} // namespace talvena
