// Publishing again against real servers on loopback: the record on the server, what is sent
// again and what is not, uploads cut short, and the two connections.
#include "UploadFixture.h"

namespace fs = std::filesystem;

namespace talvena {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::UnorderedElementsAre;

enum class Kind { ExplicitTls, ImplicitTls, Sftp };

class RepublishTest : public UploadTest {
protected:
    const std::map<std::string, std::string> kFiles{
        {"index.html", "<HTML>indice</HTML>\r\n"},
        {"menu.htm", "menu\r\n"},
        {"images\\mare.jpg", Picture(150000, 1)},
        {"images\\album\\sole.jpg", Picture(9000, 2)},
    };
    // The servers' own files: nothing of the upload may take them away.
    void ServerOwnFile() { test::WriteFileBytes(serverRoot.path() / "vecchia.htm", "vecchia"); }
    // The site as it is on the server, its own file aside.
    std::map<std::string, std::string> SiteOnServer() const {
        auto files = OnServer();
        files.erase("vecchia.htm");
        return files;
    }
    PublishOutcome Again(const std::string& address) {
        display.labels.clear();
        events.shown.clear();
        return Publish(address);
    }
    std::string address; // of the server in use
    bool cancelled = false;

    std::vector<std::string> Sent() const {
        std::vector<std::string> sent;
        for (const std::string& c : display.Commands())
            if (c.rfind("SEND ", 0) == 0) sent.push_back(c.substr(c.rfind(" \"") + 2));
        return sent;
    }
};

class RepublishEveryProtocolTest : public RepublishTest,
                                   public ::testing::WithParamInterface<Kind> {};

// The first upload sends everything; the same site again sends nothing; a page changed (its
// size the same) sends that page; a new picture sends the picture. The tree on the server is
// the folder's after every upload, and what the server had of its own stays.
TEST_P(RepublishEveryProtocolTest, OnlyWhatChangedIsSentAgain) {
    Site(kFiles);
    ServerOwnFile();
    std::unique_ptr<test::FtpServer> ftp;
    std::unique_ptr<test::SftpServer> sftp;
    std::string address;
    if (GetParam() == Kind::Sftp) {
        sftp = std::make_unique<test::SftpServer>(serverRoot.path(), work.path() / "hostkey");
        address = sftp->Address();
        test::WriteFileBytes(work.path() / "known_hosts",
                             "[127.0.0.1]:" + std::to_string(sftp->Port()) + " " +
                                 sftp->PublicKey() + "\n");
    } else {
        test::FtpServerOptions options = Tls();
        if (GetParam() == Kind::ImplicitTls) options.tls = test::FtpTls::Implicit;
        ftp = std::make_unique<test::FtpServer>(serverRoot.path(), LogFile(), options);
        address = ftp->Address();
    }

    ASSERT_EQ(Publish(address), PublishOutcome::Done) << testing::PrintToString(Messages());
    EXPECT_EQ(publisher.FilesSent(), 4);
    EXPECT_EQ(SiteOnServer(), SiteFiles());
    EXPECT_THAT(Recorded(), UnorderedElementsAre("index.html", "menu.htm", "images/mare.jpg",
                                                 "images/album/sole.jpg"));
    if (ftp) {
        EXPECT_EQ(CountOf(ftp->Commands(), "USER"), 2) << "two connections at once";
    }

    // The same site: no file, and not even the record, which says the same.
    ASSERT_EQ(Again(address), PublishOutcome::Done) << testing::PrintToString(Messages());
    EXPECT_THAT(Sent(), ElementsAre());
    EXPECT_THAT(display.Commands(), Not(Contains(HasSubstr("PUT "))));
    EXPECT_EQ(publisher.FilesUpToDate(), 4);
    EXPECT_EQ(display.labels.back(), "0 file inviati, 4 già aggiornati sul server.");
    EXPECT_EQ(display.values.back(), 4);
    EXPECT_EQ(SiteOnServer(), SiteFiles());

    // One page changed, its size the same: that page, and the record.
    WriteHostFile("C:\\MioLavoro\\index.html", "<HTML>INDICE</HTML>\r\n");
    ASSERT_EQ(Again(address), PublishOutcome::Done) << testing::PrintToString(Messages());
    EXPECT_THAT(Sent(), ElementsAre("index.html\""));
    EXPECT_EQ(display.labels.back(), "1 file inviato, 3 già aggiornati sul server.");
    EXPECT_EQ(SiteOnServer(), SiteFiles());

    // A new picture: the record that lists the others stays until the new one takes its place
    // (over SFTP, whose server renames over no file, it is removed first).
    WriteHostFile("C:\\MioLavoro\\images\\nuova.jpg", Picture(3000, 3));
    ASSERT_EQ(Again(address), PublishOutcome::Done) << testing::PrintToString(Messages());
    EXPECT_THAT(Sent(), ElementsAre("nuova.jpg\""));
    EXPECT_THAT(display.Commands(), Not(Contains(HasSubstr("DELETE "))));
    EXPECT_THAT(Recorded(), Contains("images/nuova.jpg"));
    EXPECT_EQ(SiteOnServer(), SiteFiles());
    EXPECT_EQ(test::ReadFileBytes(serverRoot.path() / "vecchia.htm"), "vecchia");

    // A file taken away from the folder stays on the server.
    fs::remove(Host("C:\\MioLavoro\\menu.htm"));
    ASSERT_EQ(Again(address), PublishOutcome::Done) << testing::PrintToString(Messages());
    EXPECT_EQ(Remote("menu.htm"), "menu\r\n");
}

INSTANTIATE_TEST_SUITE_P(Protocols, RepublishEveryProtocolTest,
                         ::testing::Values(Kind::ExplicitTls, Kind::ImplicitTls, Kind::Sftp));

// A record that is missing, damaged, cut short, of another site, or that names a file out of
// the folder: everything is sent again, and the new record is this site's.
TEST_F(RepublishTest, ARecordThatCannotBeTrustedMeansEverythingAgain) {
    const fs::path record = serverRoot.path() / PublishRecord::kName;
    const struct {
        const char* what;
        std::function<void()> spoil;
    } cases[] = {
        {"missing", [&] { fs::remove(record); }},
        {"damaged", [&] { test::WriteFileBytes(record, "\x89PNG\r\n\x1a\n"); }},
        {"cut short",
         [&] {
             const std::string text = test::ReadFileBytes(record);
             test::WriteFileBytes(record, text.substr(0, text.size() - 5));
         }},
        {"longer than a record may be",
         [&] {
             test::WriteFileBytes(record, std::string(CurlTransferClient::kMaxReceived + 1, 'f'));
         }},
        {"naming a file out of the folder",
         [&] {
             std::string text = test::ReadFileBytes(record);
             text.insert(text.size() - 5, "file " + std::string(64, 'a') + " 1 ../fuori.htm\n");
             test::WriteFileBytes(record, text);
         }},
        {"of another site",
         [&] {
             // Another folder, published to the same account, with the very same files.
             fs::create_directories(Host("C:\\Altro"));
             fs::copy(Host("C:\\MioLavoro"), Host("C:\\Altro"), fs::copy_options::recursive);
             ASSERT_EQ(publisher.PublishSite({address, "anna", "segreta", "", 10}, "C:\\Altro"),
                       PublishOutcome::Done);
         }},
    };
    Site(kFiles);
    test::FtpServer server(serverRoot.path(), LogFile(), Tls());
    address = server.Address();
    for (const auto& c : cases) {
        ASSERT_EQ(Again(address), PublishOutcome::Done) << c.what;
        c.spoil();
        ASSERT_EQ(Again(address), PublishOutcome::Done) << c.what;
        EXPECT_EQ(publisher.FilesSent(), 4) << c.what;
        EXPECT_EQ(publisher.FilesUpToDate(), 0) << c.what;
        EXPECT_EQ(SiteOnServer(), SiteFiles()) << c.what;
        PublishRecord::Reading reading;
        EXPECT_TRUE(PublishRecord::Parse(
            test::ReadFileBytes(record),
            PublishRecord::SiteKey("C:\\MioLavoro", "127.0.0.1", server.Port(), "anna"), reading))
            << c.what;
        EXPECT_EQ(reading, PublishRecord::Reading::Ours) << c.what;
    }
    EXPECT_FALSE(fs::exists(serverRoot.path() / ".." / "fuori.htm"));
}

// An upload cut after the second of five files, by a refusal or by a dropped connection, over
// one connection: the record says which two arrived, and the next upload sends the other three.
TEST_F(RepublishTest, AnUploadCutAfterTwoOfFiveSendsTheOtherThreeNextTime) {
    for (const std::string fault : {"refuse:3", "drop:3"}) {
        fs::remove_all(Host("C:\\MioLavoro"));
        fs::remove_all(serverRoot.path());
        fs::create_directories(serverRoot.path());
        fs::remove(LogFile());
        Site({{"a.htm", Picture(20000, 1)},
              {"b.htm", Picture(20000, 2)},
              {"c.htm", Picture(200000, 3)},
              {"d.htm", Picture(20000, 4)},
              {"e.htm", Picture(20000, 5)}});
        test::FtpServer server(serverRoot.path(), LogFile(), OneLogin(fault));
        events.shown.clear();

        ASSERT_EQ(Publish(server.Address()), PublishOutcome::Failed) << fault;
        ASSERT_EQ(events.shown.size(), 1u) << fault;
        EXPECT_THAT(events.shown[0].text, HasSubstr("Errore nella trasmissione.")) << fault;
        EXPECT_EQ(Recorded().size(), 2u) << fault;

        ASSERT_EQ(Again(server.Address()), PublishOutcome::Done)
            << fault << testing::PrintToString(Messages());
        EXPECT_EQ(publisher.FilesSent(), 3) << fault;
        EXPECT_EQ(publisher.FilesUpToDate(), 2) << fault;
        EXPECT_EQ(OnServer(), SiteFiles()) << fault;
    }
}

// The two connections share the work; a server that takes one login gets it all over one,
// FTP and SFTP alike.
TEST_F(RepublishTest, ASecondLoginRefusedLeavesTheWholeUploadToOneConnection) {
    std::map<std::string, std::string> files;
    for (int i = 0; i < 16; ++i)
        files["pagina" + std::to_string(i) + ".htm"] = Picture(100000, i);
    Site(files);
    for (const int logins : {0, 1}) {
        fs::remove_all(serverRoot.path());
        fs::create_directories(serverRoot.path());
        fs::remove(LogFile());
        test::FtpServerOptions options = Tls();
        options.maxLogins = logins;
        options.logConnections = true;
        test::FtpServer server(serverRoot.path(), LogFile(), options);
        display.labels.clear();

        ASSERT_EQ(Publish(server.Address()), PublishOutcome::Done) << logins;
        EXPECT_EQ(OnServer(), SiteFiles()) << logins;
        const auto log = server.Commands();
        const int first = CountOf(log, "[1] STOR pagina"), second = CountOf(log, "[2] STOR pagina");
        EXPECT_EQ(first + second, 16) << logins;
        if (logins == 1) {
            EXPECT_EQ(second, 0);
            EXPECT_THAT(display.labels, Contains(HasSubstr("non accetta un secondo collegamento")));
        } else {
            EXPECT_GT(first, 0);
            EXPECT_GT(second, 0);
        }
    }

    fs::remove_all(serverRoot.path());
    fs::create_directories(serverRoot.path());
    test::SftpServer server(serverRoot.path(), work.path() / "hostkey", 1);
    test::WriteFileBytes(work.path() / "known_hosts",
                         "[127.0.0.1]:" + std::to_string(server.Port()) + " " + server.PublicKey() +
                             "\n");
    display.labels.clear();
    ASSERT_EQ(Publish(server.Address()), PublishOutcome::Done)
        << testing::PrintToString(Messages());
    EXPECT_EQ(OnServer(), SiteFiles());
    EXPECT_THAT(display.labels, Contains(HasSubstr("non accetta un secondo collegamento")));
}

// While one connection waits for the server to tell the size of a file it stored, the other
// goes on sending: the question is a request of its own, not one of libcurl's commands after a
// transfer, which would hold both connections until the answer came.
TEST_F(RepublishTest, AConnectionWaitingForAnAnswerHoldsUpNotTheOther) {
    std::map<std::string, std::string> files;
    for (int i = 0; i < 12; ++i)
        files["pagina" + std::to_string(i) + ".htm"] = "pagina " + std::to_string(i);
    Site(files);
    test::FtpServerOptions options = Tls("slowsize:1");
    options.logConnections = true;
    test::FtpServer server(serverRoot.path(), LogFile(), options);

    ASSERT_EQ(Publish(server.Address()), PublishOutcome::Done)
        << testing::PrintToString(Messages());
    EXPECT_EQ(OnServer(), SiteFiles());
    const auto log = server.Commands();
    const auto firstStor = std::find_if(log.begin(), log.end(), [](const std::string& line) {
        return line.find("] STOR ") != std::string::npos;
    });
    ASSERT_NE(firstStor, log.end());
    const std::string slow = firstStor->substr(0, firstStor->find(']') + 1);
    const auto size = std::find_if(firstStor, log.end(), [&](const std::string& line) {
        return line.rfind(slow + " SIZE ", 0) == 0;
    });
    ASSERT_NE(size, log.end());
    const auto next = std::find_if(
        size + 1, log.end(), [&](const std::string& line) { return line.rfind(slow, 0) == 0; });
    const int meanwhile = int(std::count_if(size + 1, next, [&](const std::string& line) {
        return line.rfind(slow, 0) != 0 && line.find("] STOR pagina") != std::string::npos;
    }));
    // Most of the other eleven (all of them unless the machine is very slow); none if the wait
    // held both connections.
    EXPECT_GE(meanwhile, 6) << testing::PrintToString(log);
}

// A server that answers 226 to a file it kept only in part (as one that lost the end of the
// data): the size it reports gives it away, the upload stops, and the record does not vouch for
// the file, which goes again the next time.
TEST_F(RepublishTest, AFileTheServerKeptOnlyInPartIsNeverRecordedAsSent) {
    Site({{"a.htm", Picture(20000, 1)}, {"b.htm", Picture(20000, 2)}, {"c.htm", "c"}});
    test::FtpServer server(serverRoot.path(), LogFile(), OneLogin("truncate:2"));

    ASSERT_EQ(Publish(server.Address()), PublishOutcome::Failed);
    ASSERT_EQ(events.shown.size(), 1u);
    EXPECT_THAT(events.shown[0].text, HasSubstr("invece di 20000: il file non è arrivato intero"));
    ASSERT_EQ(Recorded().size(), 1u);
    const std::string whole = Recorded()[0];
    EXPECT_EQ(test::ReadFileBytes(serverRoot.path() / whole), SiteFiles()[whole]);

    ASSERT_EQ(Again(server.Address()), PublishOutcome::Done) << testing::PrintToString(Messages());
    EXPECT_EQ(publisher.FilesSent(), 2);
    EXPECT_EQ(OnServer(), SiteFiles());
}

// A server that cannot tell the size of a file confirms nothing: every upload sends
// everything, as before there was a record.
TEST_F(RepublishTest, AServerWithoutSizeGetsEverythingEachTime) {
    Site(kFiles);
    test::FtpServer server(serverRoot.path(), LogFile(), Tls("nosize"));
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(Again(server.Address()), PublishOutcome::Done)
            << testing::PrintToString(Messages());
        EXPECT_EQ(publisher.FilesSent(), 4);
        EXPECT_EQ(OnServer(), SiteFiles());
        EXPECT_THAT(Recorded(), ElementsAre());
    }
}

// While a file that the record vouches for is being sent, the record is gone: a reader in
// between (an upload from elsewhere, this one cut short) never takes the half-sent file for
// the one recorded.
TEST_F(RepublishTest, TheRecordNeverVouchesForAFileBeingSent) {
    Site({{"index.html", "<HTML>indice</HTML>"}, {"menu.htm", "menu"}, {"foto.jpg", "foto"}});
    // The first upload stores the three files and the record; the fifth STOR never ends.
    test::FtpServer server(serverRoot.path(), LogFile(), Tls("hang:5"));
    client.SetRequestTimeout(std::chrono::seconds(30));
    ASSERT_EQ(Publish(server.Address()), PublishOutcome::Done);
    ASSERT_EQ(CountOf(server.Commands(), "STOR "), 4);

    WriteHostFile("C:\\MioLavoro\\index.html", "<HTML>indice nuovo</HTML>");
    bool recordWhileSending = true;
    events.onEvents = [&](int) {
        if (CountOf(server.Commands(), "STOR ") == 5 && !cancelled) {
            recordWhileSending = fs::exists(serverRoot.path() / PublishRecord::kName);
            publisher.Cancel();
            cancelled = true;
        }
    };
    EXPECT_EQ(Again(server.Address()), PublishOutcome::Failed);
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(recordWhileSending);
    events.onEvents = nullptr;

    // Without a record, everything goes again.
    ASSERT_EQ(Again(server.Address()), PublishOutcome::Done) << testing::PrintToString(Messages());
    EXPECT_EQ(publisher.FilesSent(), 3);
    EXPECT_EQ(OnServer(), SiteFiles());
}

// With the record brought up to date after every file, each file that arrived is in it when the
// next one starts, and the record read at any moment is a whole one.
TEST_F(RepublishTest, TheRecordFollowsTheFilesAsTheyArrive) {
    Site({{"a.htm", "a"}, {"b.htm", "b"}, {"c.htm", "c"}, {"d.htm", "d"}});
    test::FtpServer server(serverRoot.path(), LogFile(), OneLogin());
    publisher.SetSaveEvery(std::chrono::milliseconds(0));
    std::vector<std::size_t> recorded;
    display.onLabel = [&](const std::string& label) {
        if (label.rfind("SEND ", 0) == 0) recorded.push_back(Recorded().size());
    };
    ASSERT_EQ(Publish(server.Address()), PublishOutcome::Done)
        << testing::PrintToString(Messages());
    EXPECT_THAT(recorded, ElementsAre(0, 1, 2, 3));
    EXPECT_EQ(Recorded().size(), 4u);
}

// A record the server refuses to store leaves the files where they arrived: the upload ends
// well, saying that the record is behind only when the last save of it was refused too.
TEST_F(RepublishTest, ARefusedRecordIsToldOnlyWhenTheLastSaveOfItFailed) {
    // The second STOR is refused: the save at the end of a one-file upload, or the save after
    // the first file when the record is saved after every file.
    const struct {
        std::map<std::string, std::string> site;
        bool everyFile;
        bool told;
    } cases[] = {
        {{{"a.htm", "a"}}, false, true},
        {{{"a.htm", "a"}, {"b.htm", "b"}, {"c.htm", "c"}}, true, false},
    };
    for (const auto& c : cases) {
        fs::remove_all(Host("C:\\MioLavoro"));
        fs::remove_all(serverRoot.path());
        fs::create_directories(serverRoot.path());
        Site(c.site);
        test::FtpServer server(serverRoot.path(), LogFile(), OneLogin("refuse:2"));
        publisher.SetSaveEvery(c.everyFile ? std::chrono::milliseconds(0) : std::chrono::hours(1));
        display.labels.clear();
        ASSERT_EQ(Publish(server.Address()), PublishOutcome::Done)
            << testing::PrintToString(Messages());
        EXPECT_EQ(OnServer(), SiteFiles());
        const std::string summary = UploadSummary(int(c.site.size()), 0);
        if (c.told) {
            EXPECT_THAT(display.labels.back(), HasSubstr("Il registro della pubblicazione non si "
                                                         "è potuto aggiornare sul server"));
        } else {
            EXPECT_EQ(display.labels.back(), summary);
            EXPECT_EQ(Recorded().size(), c.site.size());
        }
    }
}

// An FTP server that renames over no file: the old record is removed, then the new one renamed.
TEST_F(RepublishTest, AServerThatRenamesOverNoFileGetsTheOldRecordRemovedFirst) {
    Site({{"a.htm", "a"}});
    test::FtpServer server(serverRoot.path(), LogFile(), Tls("norenameover"));
    ASSERT_EQ(Publish(server.Address()), PublishOutcome::Done);
    WriteHostFile("C:\\MioLavoro\\b.htm", "b");
    ASSERT_EQ(Again(server.Address()), PublishOutcome::Done) << testing::PrintToString(Messages());
    EXPECT_THAT(Recorded(), ElementsAre("a.htm", "b.htm"));
    EXPECT_FALSE(fs::exists(serverRoot.path() / PublishRecord::kNewName));
    EXPECT_THAT(server.Commands(), Contains("DELE .talvena-pubblicazione"));
}

} // namespace
} // namespace talvena
