// An installed copy, laid out by `cmake --install` under a staging folder (DESTDIR) as the
// Debian package lays it out on a machine: both programs find their data from their own
// location and never write into it, the command-line tool builds the same site as the build
// tree's, the wizard starts from its desktop entry, the desktop files pass the freedesktop
// validators, and the package holds what the install puts there and nothing else.
#include "support/Shell.h"
#include "support/TestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

namespace talvena::test {
namespace {

// Every entry below a folder by its relative path: a file by its bytes, a folder as "/".
using Tree = std::map<std::string, std::string>;

Tree Snapshot(const fs::path& root) {
    Tree tree;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string relative = fs::relative(entry.path(), root).generic_string();
        tree[relative] = entry.is_directory() ? "/" : ReadFileBytes(entry.path());
    }
    return tree;
}

std::set<std::string> Files(const Tree& tree) {
    std::set<std::string> files;
    for (const auto& [path, bytes] : tree)
        if (bytes != "/") files.insert(path);
    return files;
}

// The value of a key of a desktop entry.
std::string DesktopKey(const fs::path& entry, const std::string& key) {
    std::ifstream in(entry);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
    return "";
}

class InstalledCopy : public ::testing::Test {
protected:
    // One install for the whole suite: the tests only read it, and each one checks that it
    // stayed as it was.
    static void SetUpTestSuite() {
        s_staging = std::make_unique<TempDir>();
        s_install = RunShell("DESTDIR=" + Quote(Root().string()) + " " + Quote(CMAKE_COMMAND) +
                                 " --install " + Quote(TALVENA_BUILD_DIR) + " --prefix /usr",
                             s_staging->path());
        s_installed = Snapshot(Root());
    }
    static void TearDownTestSuite() { s_staging.reset(); }
    static fs::path Root() { return s_staging->path() / "root"; }
    static fs::path Usr() { return Root() / "usr"; }

    void SetUp() override {
        ASSERT_EQ(s_install.status, 0) << s_install.out << s_install.err;
        fs::create_directories(Home());
    }
    void TearDown() override {
        EXPECT_TRUE(Snapshot(Root()) == s_installed) << "something wrote into the installed copy";
    }

    fs::path Home() const { return scratch.path() / "home"; }
    fs::path UserProjects() const { return Home() / ".local/share/talvena/Progetti"; }

    // A program run as a new user would run it: nothing of the test's environment but what is
    // given here, no locale, the installed programs first on the PATH.
    Outcome Run(const std::string& command, const std::string& environment = "") const {
        const std::string drives =
            "C=" + Home().string() + ";D=" + TALVENA_SOURCE_DIR + "/tools/preview-sample";
        return RunShell("env -i PATH=" + Quote((Usr() / "bin").string() + ":/usr/bin:/bin") +
                            " HOME=" + Quote(Home().string()) + " TALVENA_DRIVES=" + Quote(drives) +
                            " " + environment + " " + command,
                        scratch.path());
    }

    // The wizard started with the command of its desktop entry, its file (%f) being `file`,
    // on the offscreen platform; what it showed, as the probe reports it.
    std::string StartWizard(const std::string& file) const {
        std::string command =
            DesktopKey(Usr() / "share/applications/it.orvanti.Talvena.desktop", "Exec");
        const auto field = command.find("%f");
        EXPECT_NE(field, std::string::npos) << command;
        if (field != std::string::npos) command.replace(field, 2, file.empty() ? "" : Quote(file));
        const fs::path report = scratch.path() / "probe.txt";
        const Outcome o =
            Run("timeout 120 " + command,
                "QT_QPA_PLATFORM=offscreen QT_PLUGIN_PATH=" + Quote(TALVENA_PROBE_PLUGINS) +
                    " QT_QPA_GENERIC_PLUGINS=" + Quote("talvenaprobe:" + report.string()));
        EXPECT_EQ(o.status, 0) << o.err;
        return ReadFileBytes(report);
    }

    TempDir scratch;

    static inline std::unique_ptr<TempDir> s_staging;
    static inline Outcome s_install;
    static inline Tree s_installed;
};

TEST_F(InstalledCopy, TheCommandLineToolFindsItsDataAndBuildsTheSiteOfTheBuildTree) {
    const std::string installed = Quote((Usr() / "bin/talvena-cli").string()),
                      built = Quote(std::string(TALVENA_PROGRAM_DIR) + "/talvena-cli");
    const Outcome styles = Run(installed + " styles");
    ASSERT_EQ(styles.status, 0) << styles.err;
    EXPECT_THAT(styles.out, HasSubstr("Eventi\\Matrimonio\\Classico\n"));
    EXPECT_EQ(styles.out, Run(built + " styles").out);

    const std::string project = Quote((Home() / "Esempio.tvp").string());
    ASSERT_EQ(Run(built + " pack " + Quote(TALVENA_SOURCE_DIR "/tools/preview-sample/sample.json") +
                  " " + project)
                  .status,
              0);
    const Outcome site =
        Run(installed + " build " + project + " --out " + Quote((Home() / "installato").string()));
    ASSERT_EQ(site.status, 0) << site.err;
    EXPECT_EQ(site.err, "");
    ASSERT_EQ(Run(built + " build " + project + " --out " + Quote((Home() / "compilato").string()))
                  .status,
              0);
    const Tree fromInstalled = Snapshot(Home() / "installato");
    EXPECT_TRUE(fromInstalled.count("index.html"));
    EXPECT_TRUE(fromInstalled == Snapshot(Home() / "compilato"));
}

TEST_F(InstalledCopy, TheWizardStartsFromItsDesktopEntryOnTheWelcomePanel) {
    EXPECT_EQ(StartWizard(""), "window Orvanti Talvena 1.0\npanel picPanel(1)\n");
}

TEST_F(InstalledCopy, TheWizardKeepsProjectsInTheUsersDataFolderWhoeverRunsIt) {
    // The project panel lists the projects folder: the user's one, although the installed
    // data folder is writable by whoever may install (the tests may run as root).
    fs::create_directories(UserProjects());
    ASSERT_EQ(Run(Quote(std::string(TALVENA_PROGRAM_DIR) + "/talvena-cli") + " pack " +
                  Quote(TALVENA_SOURCE_DIR "/tools/preview-sample/sample.json") + " " +
                  Quote((UserProjects() / "Esempio.tvp").string()))
                  .status,
              0);
    const std::string shown = StartWizard((UserProjects() / "Esempio.tvp").string());
    EXPECT_THAT(shown, HasSubstr("panel picPanel(2)\n"));
    EXPECT_THAT(shown, HasSubstr("checked optPrjOpen\n"));
    EXPECT_THAT(shown, HasSubstr("list cboProject Esempio\n"));
    EXPECT_THAT(shown, Not(HasSubstr("message")));
}

TEST_F(InstalledCopy, TheWizardOpensAProjectFromElsewhereThroughTheUsersProjectsFolder) {
    // As a double click on a project that came by mail: the wizard keeps a copy under its
    // title among the user's projects and opens that.
    const fs::path mailed = Home() / "Scaricati" / "sito.tvp";
    fs::create_directories(mailed.parent_path());
    ASSERT_EQ(Run(Quote(std::string(TALVENA_PROGRAM_DIR) + "/talvena-cli") + " pack " +
                  Quote(TALVENA_SOURCE_DIR "/tools/preview-sample/sample.json") + " " +
                  Quote(mailed.string()))
                  .status,
              0);
    const std::string shown = StartWizard(mailed.string());
    EXPECT_THAT(shown, HasSubstr("panel picPanel(2)\n"));
    EXPECT_THAT(shown, HasSubstr("checked optPrjOpen\n"));
    EXPECT_THAT(shown, HasSubstr("list cboProject Il mio sito\n"));
    EXPECT_THAT(shown, Not(HasSubstr("message")));
    EXPECT_EQ(ReadFileBytes(UserProjects() / "Il mio sito.tvp"), ReadFileBytes(mailed));

    // A file that is no project says so, and nothing more is copied.
    const fs::path text = Home() / "Scaricati" / "lettera.tvp";
    WriteFileBytes(text, "Cara Anna,\n");
    EXPECT_THAT(StartWizard(text.string()),
                HasSubstr("non è un progetto di Talvena, oppure è danneggiato"));
    EXPECT_EQ(Files(Snapshot(UserProjects())), std::set<std::string>{"Il mio sito.tvp"});
}

TEST_F(InstalledCopy, HoldsTheProgramsAndFilesOfTheSourceTreeOnly) {
    // Where each installed folder comes from in the source tree; the programs and the
    // compressed manual pages are the only files the build makes.
    const std::pair<std::string, std::string> fromSource[] = {
        {"usr/share/talvena/", "data/"},
        {"usr/share/icons/", "packaging/icons/"},
        {"usr/share/applications/", "packaging/"},
        {"usr/share/metainfo/", "packaging/"},
        {"usr/share/mime/packages/", "packaging/"},
        {"usr/share/doc/talvena/", ""},
    };
    const std::set<std::string> built = {
        "usr/bin/talvena", "usr/bin/talvena-cli", "usr/libexec/talvena/talvena-publish",
        "usr/share/man/man1/talvena.1.gz", "usr/share/man/man1/talvena-cli.1.gz"};
    // The photo plugin lies in the system's library folder, whose name depends on the system.
    const auto isPhotoPlugin = [](const std::string& file) {
        const std::string tail = "/talvena/talvena-photos.so";
        return file.rfind("usr/lib", 0) == 0 && file.size() > tail.size() &&
               file.compare(file.size() - tail.size(), tail.size(), tail) == 0;
    };
    std::size_t data = 0, plugins = 0;
    for (const std::string& file : Files(s_installed)) {
        if (built.count(file)) continue;
        if (isPhotoPlugin(file)) {
            ++plugins;
            continue;
        }
        SCOPED_TRACE(file);
        bool mapped = false;
        for (const auto& [installed, source] : fromSource) {
            if (file.rfind(installed, 0) != 0) continue;
            mapped = true;
            data += installed == "usr/share/talvena/";
            const fs::path original =
                fs::path(TALVENA_SOURCE_DIR) / (source + file.substr(installed.size()));
            ASSERT_TRUE(fs::is_regular_file(original));
            EXPECT_TRUE(ReadFileBytes(original) == s_installed.at(file));
        }
        EXPECT_TRUE(mapped) << "not a file of the source tree";
    }
    for (const std::string& file : built)
        EXPECT_TRUE(s_installed.count(file)) << file;
    EXPECT_EQ(plugins, 1u) << "the photo plugin";
    std::size_t shipped = 0;
    for (const auto& entry : fs::recursive_directory_iterator(TALVENA_SOURCE_DIR "/data"))
        shipped += entry.is_regular_file();
    EXPECT_EQ(data, shipped);
}

TEST_F(InstalledCopy, TheDesktopFilesPassTheValidatorsAndAgree) {
    const fs::path desktop = Usr() / "share/applications/it.orvanti.Talvena.desktop";
    const Outcome entry = Run("desktop-file-validate " + Quote(desktop.string()));
    EXPECT_EQ(entry.status, 0);
    EXPECT_EQ(entry.out + entry.err, "");
    // The tree as a whole: the metadata, and the desktop entry and icon it leads to.
    const Outcome metadata = Run("appstreamcli validate-tree --no-net " + Quote(Root().string()));
    EXPECT_EQ(metadata.status, 0) << metadata.out << metadata.err;
    EXPECT_THAT(metadata.out, HasSubstr("Validation was successful"));

    // The MIME database built from the installed type knows a .tvp file; the desktop entry
    // opens that type and shows an icon that is installed, as is the type's own.
    const fs::path mime = scratch.path() / "mime";
    fs::copy(Usr() / "share/mime", mime, fs::copy_options::recursive);
    ASSERT_EQ(Run("update-mime-database " + Quote(mime.string())).status, 0);
    EXPECT_THAT(ReadFileBytes(mime / "globs2"),
                HasSubstr(":application/x-talvena-project:*.tvp\n"));
    EXPECT_EQ(DesktopKey(desktop, "MimeType"), "application/x-talvena-project;");
    for (const char* icon :
         {"apps/it.orvanti.Talvena.png", "mimetypes/application-x-talvena-project.png"})
        EXPECT_TRUE(fs::exists(Usr() / "share/icons/hicolor/48x48" / icon)) << icon;
    EXPECT_EQ(DesktopKey(desktop, "Icon"), "it.orvanti.Talvena");

    for (const char* page : {"talvena.1.gz", "talvena-cli.1.gz"}) {
        const Outcome manual = Run("zcat " + Quote((Usr() / "share/man/man1" / page).string()) +
                                   " | groff -man -Tutf8 -ww -z");
        EXPECT_EQ(manual.status, 0) << page;
        EXPECT_EQ(manual.err, "") << page;
        // The data folder they name is where the package puts it.
        const Outcome text = Run("zcat " + Quote((Usr() / "share/man/man1" / page).string()));
        EXPECT_THAT(text.out, HasSubstr("/usr/share/talvena")) << page;
        EXPECT_THAT(text.out, Not(HasSubstr("/usr/local"))) << page;
    }
}

TEST_F(InstalledCopy, ThePackageHoldsWhatTheInstallPutsThereReadOnly) {
    const Outcome made =
        Run(Quote(CPACK_COMMAND) + " --config " + Quote(TALVENA_BUILD_DIR "/CPackConfig.cmake") +
            " -B " + Quote((scratch.path() / "package").string()));
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    fs::path deb; // talvena_VERSION_ARCHITECTURE.deb, alone in its folder
    for (const auto& entry : fs::directory_iterator(scratch.path() / "package"))
        if (entry.path().extension() == ".deb") deb = entry.path();
    ASSERT_EQ(deb.filename().string().rfind("talvena_", 0), 0u) << deb;
    const Outcome listing = Run("dpkg-deb --contents " + Quote(deb.string()));
    ASSERT_EQ(listing.status, 0) << listing.err;

    // "-rw-r--r-- root/root 1234 2026-12-13 14:02 ./usr/share/talvena/ModelStyle.ini"
    std::set<std::string> files;
    std::istringstream lines(listing.out);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string mode, owner, size, date, time, path;
        fields >> mode >> owner >> size >> date >> time >> path;
        SCOPED_TRACE(line);
        EXPECT_EQ(owner, "root/root");
        ASSERT_EQ(path.rfind("./usr/", 0), 0u);
        if (mode[0] != '-') continue;
        files.insert(path.substr(2));
        const bool program =
            path.rfind("./usr/bin/", 0) == 0 || path.rfind("./usr/libexec/talvena/", 0) == 0;
        EXPECT_EQ(mode, program ? "-rwxr-xr-x" : "-rw-r--r--");
    }
    EXPECT_EQ(files, Files(s_installed));

    // What the programs link, found by dpkg-shlibdeps, and what they load without linking it.
    const std::string depends = Run("dpkg-deb --field " + Quote(deb.string()) + " Depends").out;
    for (const char* package :
         {"libqt6widgets6", "libcurl4", "libstdc++6", "fonts-liberation", "fonts-dejavu-core",
          "qt6-translations-l10n", "ca-certificates", "libvips", "libexiv2"})
        EXPECT_THAT(depends, HasSubstr(package));
}

} // namespace
} // namespace talvena::test
