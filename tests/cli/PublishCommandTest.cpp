// talvena-cli publish against real servers on loopback. Each run has no controlling terminal
// (setsid), as in a script, so nothing can wait for an answer.
#include "CliRunner.h"
#include "TestServers.h"

#include <gmock/gmock.h>

namespace fs = std::filesystem;

namespace talvena::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* kPassword = "Segreta-42";

class PublishCommandTest : public CliTest {
protected:
    void SetUp() override {
        Write("sito/index.html", "<HTML>indice</HTML>\r\n");
        Write("sito/images/foto.jpg", std::string("\r\n\0\xff\x1a", 5) + std::string(5000, 'x'));
        fs::create_directories(serverRoot.path());
    }
    // Runs the command with the password in the environment (or none), without a terminal.
    Outcome Publish(const std::string& args, const char* password = kPassword) {
        std::string environment =
            "HOME=" + Quote(At("casa")) + " XDG_CONFIG_HOME=" + Quote(At("impostazioni"));
        if (password) environment += " TALVENA_FTP_PASSWORD=" + Quote(password);
        return Run("publish " + args, "", environment + " setsid -w");
    }
    TempDir serverRoot;
};

TEST_F(PublishCommandTest, PublishesAFolderPrintingEachCommandAndAnswer) {
    FtpServer server(serverRoot.path(), At("ftp.log"));
    const Outcome o = Publish(Quote(At("sito")) + " --host 127.0.0.1 --port " +
                                  std::to_string(server.Port()) + " --user anna",
                              "segreta");
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_THAT(o.out, HasSubstr("PWD\n257 \"/\" is the current directory.\n"));
    EXPECT_THAT(o.out, HasSubstr("SEND \"C:\\sito\\index.html\" \"index.html\"\n226 "));
    EXPECT_THAT(o.out, HasSubstr("MKDIR \"images\"\n"));
    EXPECT_THAT(o.out, HasSubstr("CDUP\n250 "));
    EXPECT_THAT(o.out, HasSubstr("\n2 file inviati.\n"));
    EXPECT_THAT(o.err, HasSubstr("Esportazione dei file completata con successo!"));
    EXPECT_THAT(o.err, HasSubstr("passati in chiaro"));
    EXPECT_EQ(ReadFileBytes(serverRoot.path() / "images/foto.jpg"),
              ReadFileBytes(At("sito/images/foto.jpg")));
}

TEST_F(PublishCommandTest, AFailedTransferExitsWithOneAndNeverPrintsThePassword) {
    FtpServer server(serverRoot.path(), At("ftp.log"));
    const Outcome o = Publish(Quote(At("sito")) + " --host " + server.Address() + " --user anna");
    EXPECT_EQ(o.status, 1);
    EXPECT_THAT(o.err, HasSubstr("Errore nella trasmissione."));
    EXPECT_THAT(o.err, HasSubstr("login o la password"));
    EXPECT_THAT(o.out, HasSubstr("0 file inviati."));
    EXPECT_THAT(o.out + o.err, Not(HasSubstr(kPassword)));
}

TEST_F(PublishCommandTest, TrustsAServerCertificateGivenWithCaFile) {
    MakeCertificate(At("cert.pem"), At("key.pem"), "IP:127.0.0.1");
    FtpServer server(serverRoot.path(), At("ftp.log"),
                     {FtpTls::Explicit, At("cert.pem"), At("key.pem"), ""});
    const std::string args = Quote(At("sito")) + " --host " + server.Address() + " --user anna";

    const Outcome refused = Publish(args, "segreta");
    EXPECT_EQ(refused.status, 1);
    EXPECT_THAT(refused.err, HasSubstr("non ha superato la verifica"));

    const Outcome trusted = Publish(args + " --ca-file " + Quote(At("cert.pem")), "segreta");
    EXPECT_EQ(trusted.status, 0) << trusted.err;
    EXPECT_THAT(trusted.err, Not(HasSubstr("in chiaro")));
    EXPECT_EQ(ReadFileBytes(serverRoot.path() / "index.html"), "<HTML>indice</HTML>\r\n");
}

// The pin of the user's settings file serves the command as it serves the wizard.
TEST_F(PublishCommandTest, TakesAServerWhoseKeyThePinInTheUserSettingsNames) {
    MakeCertificate(At("cert.pem"), At("key.pem"), "DNS:server.example");
    FtpServer server(serverRoot.path(), At("ftp.log"),
                     {FtpTls::Explicit, At("cert.pem"), At("key.pem"), ""});
    const std::string pin = PublicKeyPinOf(At("cert.pem"));
    const std::string args = Quote(At("sito")) + " --host " + server.Address() + " --user anna";

    const Outcome refused = Publish(args, "segreta");
    EXPECT_EQ(refused.status, 1);
    EXPECT_THAT(refused.err, HasSubstr("Impronta della chiave pubblica del server: " + pin));

    Write("impostazioni/Talvena/Talvena.ini",
          "[Certificato]\r\nServer=" + server.Address() + "\r\nImpronta=" + pin + "\r\n");
    const Outcome pinned = Publish(args, "segreta");
    EXPECT_EQ(pinned.status, 0) << pinned.err;
    EXPECT_EQ(ReadFileBytes(serverRoot.path() / "images/foto.jpg"),
              ReadFileBytes(At("sito/images/foto.jpg")));
}

TEST_F(PublishCommandTest, AnUnknownHostKeyWithoutATerminalIsRefusedShowingItsFingerprint) {
    SftpServer server(serverRoot.path(), At("hostkey"));
    const Outcome o =
        Publish(Quote(At("sito")) + " --host " + server.Address() + " --user anna", "segreta");
    EXPECT_EQ(o.status, 1);
    EXPECT_THAT(o.err, HasSubstr(server.Fingerprint()));
    EXPECT_THAT(o.err, HasSubstr("non è stata accettata"));
    EXPECT_FALSE(fs::exists(serverRoot.path() / "index.html"));
    EXPECT_FALSE(fs::exists(At("casa/.ssh/known_hosts")));

    // Once the key is in the user's known hosts, the same command goes through.
    Write("casa/.ssh/known_hosts",
          "[127.0.0.1]:" + std::to_string(server.Port()) + " " + server.PublicKey() + "\n");
    const Outcome known =
        Publish(Quote(At("sito")) + " --host " + server.Address() + " --user anna", "segreta");
    EXPECT_EQ(known.status, 0) << known.err;
    EXPECT_EQ(ReadFileBytes(serverRoot.path() / "index.html"), "<HTML>indice</HTML>\r\n");
}

TEST_F(PublishCommandTest, WrongUsageExitsWithTwo) {
    const std::string folder = Quote(At("sito"));
    const struct {
        std::string args;
        const char* password;
        std::string said;
    } cases[] = {
        {"", kPassword, "servono CARTELLA"},
        {folder + " --host h.example", kPassword, "servono CARTELLA"},
        {folder + " --user anna", kPassword, "servono CARTELLA"},
        {folder + " --host h.example --user anna --password x", kPassword, "riga di comando"},
        {folder + " --host h.example --user anna --password=x", kPassword, "riga di comando"},
        {folder + " --host h.example --user anna --port 0", kPassword, "porta"},
        {folder + " --host h.example:21 --user anna --port 22", kPassword, "già indicata"},
        {folder + " --host 'h x' --user anna", kPassword, "non è valido"},
        {Quote(At("manca")) + " --host h.example --user anna", kPassword, "non esiste"},
        {folder + " --host h.example --user anna --ca-file " + Quote(At("manca.pem")), kPassword,
         "non esiste"},
        {folder + " --host h.example --user anna --verbose", kPassword, "non previsto"},
        {folder + " --host h.example --user anna", nullptr, "TALVENA_FTP_PASSWORD"},
    };
    for (const auto& c : cases) {
        const Outcome o = Publish(c.args, c.password);
        EXPECT_EQ(o.status, 2) << c.args;
        EXPECT_THAT(o.err, HasSubstr(c.said)) << c.args;
        EXPECT_THAT(o.err, HasSubstr("Uso: talvena-cli publish")) << c.args;
    }
}

} // namespace
} // namespace talvena::test
