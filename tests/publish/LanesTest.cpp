// The two connections of an upload driven by a scripted client, where the order in which their
// commands end can be set exactly, as a real server cannot be made to do.
#include "UploadFixture.h"

#include <set>

namespace talvena {
namespace {

// What both connections did, in order: "1 /images/ PUT x" (connection, folder, command).
struct Script {
    std::vector<std::string> log;
    // A command that ends only once `after` was started by the other connection, and fails.
    std::string failing, after;
    bool Started(int connection, const std::string& prefix) const {
        const std::string mark = std::to_string(connection) + " ";
        for (const std::string& line : log)
            if (line.rfind(mark, 0) == 0 && line.find(" " + prefix) != std::string::npos)
                return true;
        return false;
    }
};

class ScriptedClient : public TransferClient {
public:
    ScriptedClient(Script& script, int connection) : m_script(script), m_connection(connection) {}

    void SetURL(std::string_view) override {}
    void SetUserName(std::string_view) override {}
    void SetPassword(std::string_view) override {}
    bool Execute(std::string_view operation) override {
        m_command = std::string(operation);
        std::string where = "/";
        for (const std::string& folder : m_folder)
            where += folder + "/";
        m_script.log.push_back(std::to_string(m_connection) + " " + where + " " + m_command);
        if (m_command.rfind("CD \"", 0) == 0)
            m_folder.push_back(m_command.substr(4, m_command.size() - 5));
        else if (m_command == "CDUP" && !m_folder.empty())
            m_folder.pop_back();
        m_failed = false;
        return true;
    }
    bool StillExecuting() override {
        if (m_command != m_script.failing) return false;
        if (!m_script.Started(3 - m_connection, m_script.after)) return true;
        m_failed = true;
        return false;
    }
    bool LastCommandFailed() const override { return m_failed; }
    std::string ResponseInfo() const override { return m_failed ? "550 No." : "200 Ok."; }
    void Cancel() override {}
    void Close() override {}
    void SetSendSource(TreeFile) override {}
    void SetSendBytes(std::string) override {}
    std::optional<Stored> LastStored() const override { return Stored{1, {}, true}; }
    bool ReceivedFound() const override { return false; }
    const std::string& Received() const override { return m_received; }
    std::unique_ptr<TransferClient> NewConnection() override {
        return std::make_unique<ScriptedClient>(m_script, 2);
    }
    void AllowClearText(ClearText) override {}
    ClearText ClearTextNeeded() const override { return ClearText::Nothing; }

private:
    Script& m_script;
    int m_connection;
    std::string m_command, m_received;
    std::vector<std::string> m_folder;
    bool m_failed = false;
};

class LanesTest : public test::HostTest {
protected:
    test::ScriptedInteraction events;
    ScopedUI scoped{events};
    RecordingDisplay display;
};

// The first connection fails while the second one is entering a folder: the record saved after
// the failure, through the second connection, goes where the site starts, not into that folder.
TEST_F(LanesTest, TheRecordAfterAFailureIsSavedWhereTheSiteStarts) {
    WriteHostFile("C:\\MioLavoro\\a.htm", "a");
    WriteHostFile("C:\\MioLavoro\\images\\b.jpg", "b");
    Script script;
    script.failing = "SEND \"C:\\MioLavoro\\a.htm\" \"a.htm\"";
    script.after = "CD \"images\"";
    ScriptedClient client(script, 1);
    Publisher publisher(client, display);
    EXPECT_EQ(publisher.PublishSite({"127.0.0.1", "anna", "segreta", "", 10}, "C:\\MioLavoro"),
              PublishOutcome::Failed);
    ASSERT_TRUE(script.Started(2, script.after)) << testing::PrintToString(script.log);
    std::set<std::string> recordFolders;
    for (const std::string& line : script.log)
        if (line.find(" PUT ") != std::string::npos || line.find(" RENAME ") != std::string::npos)
            recordFolders.insert(line.substr(2, line.find(' ', 2) - 2));
    EXPECT_EQ(recordFolders, std::set<std::string>{"/"}) << testing::PrintToString(script.log);
}

} // namespace
} // namespace talvena
