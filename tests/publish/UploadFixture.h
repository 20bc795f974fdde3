// The fixture of the upload tests: a site in C:\MioLavoro, a real client and the upload with a
// display and an interaction service that record what the user would see.
#pragma once

#include "TestServers.h"
#include "publish/CurlTransferClient.h"
#include "publish/PublishRecord.h"
#include "publish/Publisher.h"
#include "support/TestSupport.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace talvena {

using test::CountOf;

class RecordingDisplay : public UploadDisplay {
public:
    void ShowProgress() override { shown = true; }
    void SetLabel(std::string_view text) override {
        labels.emplace_back(text);
        if (onLabel) onLabel(labels.back());
    }
    void SetProgressMax(int m) override { max = m; }
    void SetProgressValue(int v) override { values.push_back(v); }
    bool OpenSite(std::string_view url) override {
        opened.emplace_back(url);
        return true;
    }
    void TransferError() override { ++errors; }

    // The labels that are commands (the others are the server's answers and what the upload
    // says of its course).
    std::vector<std::string> Commands() const {
        static const std::vector<std::string> keywords = {"PWD", "SEND", "MKDIR",  "CD",    "CDUP",
                                                          "GET", "PUT",  "RENAME", "DELETE"};
        std::vector<std::string> out;
        for (const std::string& label : labels)
            if (std::find(keywords.begin(), keywords.end(), label.substr(0, label.find(' '))) !=
                keywords.end())
                out.push_back(label);
        return out;
    }

    std::function<void(const std::string&)> onLabel; // runs as each label is shown
    bool shown = false;
    std::vector<std::string> labels, opened;
    std::vector<int> values;
    int max = -1, errors = 0;
};

// The scripted service whose DoEvents can run something in the middle of an upload, as a
// window's pending events would.
class EventfulInteraction : public test::ScriptedInteraction {
public:
    void DoEvents() override {
        test::ScriptedInteraction::DoEvents();
        if (onEvents) onEvents(events);
    }
    std::function<void(int)> onEvents;
};

// Bytes that a text-mode transfer would change: line ends of every kind, NUL, high bytes.
inline std::string Picture(std::size_t size, int seed) {
    std::string bytes;
    const std::string cycle = "\r\n\n\r\0\xff\x80\x1a";
    for (std::size_t i = 0; bytes.size() < size; ++i)
        bytes += (i % 7 == 0) ? cycle[(i / 7) % cycle.size()] : char((i * 31 + seed) & 0xff);
    return bytes;
}

class UploadTest : public test::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        ScopedEvents();
        client.SetKnownHostsFile((work.path() / "known_hosts").string());
        client.SetRequestTimeout(std::chrono::seconds(10));
    }
    void TearDown() override {
        m_events.reset();
        HostTest::TearDown();
    }
    void ScopedEvents() { m_events = std::make_unique<ScopedUI>(events); }

    void Site(const std::map<std::string, std::string>& files) {
        for (const auto& [path, bytes] : files)
            WriteHostFile("C:\\MioLavoro\\" + path, bytes);
    }
    PublishOutcome Publish(const std::string& address, int position = 10,
                           const std::string& password = "segreta") {
        PublishFields fields{address, "anna", password, "http://anna.esempio.example/index.html",
                             position};
        return publisher.PublishSite(fields, "C:\\MioLavoro");
    }
    std::string Remote(const std::string& path) const {
        return test::ReadFileBytes(serverRoot.path() / path);
    }
    std::filesystem::path LogFile() const { return work.path() / "ftp.log"; }
    // Explicit TLS with a certificate that the client trusts, as a provider's server has.
    test::FtpServerOptions Tls(const std::string& fault = "") {
        const std::filesystem::path cert = work.path() / "cert.pem", key = work.path() / "key.pem";
        if (!std::filesystem::exists(cert)) {
            test::MakeCertificate(cert, key, "IP:127.0.0.1");
            client.SetExtraCAFile(cert.string());
        }
        return {test::FtpTls::Explicit, cert, key, fault};
    }
    // The same from a server that takes one login at a time: the upload then runs over one
    // connection, in one order.
    test::FtpServerOptions OneLogin(const std::string& fault = "") {
        test::FtpServerOptions options = Tls(fault);
        options.maxLogins = 1;
        return options;
    }
    // The server's tree without the record of what was published, as paths and bytes.
    std::map<std::string, std::string> OnServer() const {
        auto files = test::FolderContents(serverRoot.path());
        files.erase(PublishRecord::kName);
        files.erase(PublishRecord::kNewName);
        return files;
    }
    std::map<std::string, std::string> SiteFiles() const {
        return test::FolderContents(Host("C:\\MioLavoro"));
    }
    // The files that the record on the server lists, whichever site it names.
    std::vector<std::string> Recorded() const {
        PublishRecord::Reading reading;
        const auto record = PublishRecord::Parse(
            test::ReadFileBytes(serverRoot.path() / PublishRecord::kName), "", reading);
        std::vector<std::string> paths;
        if (record)
            for (const auto& [path, file] : record->Files())
                paths.push_back(path);
        return paths;
    }
    // The SEND commands of the last upload (the files it sent).
    int Sends() const {
        return int(std::count_if(display.labels.begin(), display.labels.end(),
                                 [](const std::string& l) { return l.rfind("SEND ", 0) == 0; }));
    }
    // The messages shown, as the user reads them.
    std::vector<std::string> Messages() const {
        std::vector<std::string> out;
        for (const auto& s : events.shown)
            out.push_back(s.text);
        return out;
    }

    test::TempDir serverRoot, work;
    EventfulInteraction events;
    CurlTransferClient client;
    RecordingDisplay display;
    Publisher publisher{client, display};

private:
    std::unique_ptr<ScopedUI> m_events;
};

} // namespace talvena
