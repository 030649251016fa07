/*
 * Checks where the program's standard folders lie and how files are read, written, synced and
 * tidied up, against a real temporary folder per test. Failures come back as a false or missing
 * result, with a message where a string is passed in. The folder settings are shared by the whole
 * process, so the tests that touch them reset them before the first question and again at the end.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <set>

#include "platform/io/Files.h"
#include "platform/io/Folders.h"
#include "tests/fixtures/TempDir.h"

namespace fs = std::filesystem;
using namespace tq;

TEST(Folders, DefaultsFollowTheEnvironmentAndSettersWin) {
    TempDir home;
    fs::create_directories(home / ".config");
    // One entry is relative to $HOME and one is absolute, and a comment line stands before them,
    // so the reader has to expand the first, keep the second and skip the third kind.
    std::ofstream(home / ".config/user-dirs.dirs") << "# made by a test\n"
                                                    << "XDG_DOCUMENTS_DIR=\"$HOME/문서\"\n"
                                                    << "XDG_DESKTOP_DIR=\"/elsewhere/desk\"\n";
    ScopedEnv h("HOME", home.path().c_str());
    ScopedEnv c("XDG_CONFIG_HOME", nullptr);
    ScopedEnv d("XDG_DATA_HOME", "/data/home");
    ScopedEnv i("TQ_INSTALL_DIR", "/opt/tq");
    // The reset comes once the environment is in place, so the defaults are worked out from these
    // values and not from folders set earlier.
    Folders::reset();

    EXPECT_EQ(Folders::install(), fs::path("/opt/tq"));
    EXPECT_EQ(Folders::storage(), fs::path("/data/home/tallyquest"));
    EXPECT_EQ(Folders::documents(), home.path() / "문서");
    EXPECT_EQ(Folders::desktop(), fs::path("/elsewhere/desk"));
    EXPECT_EQ(Folders::user(), home.path());

    Folders::setStorage("/tmp/s");
    Folders::setDocuments("/tmp/d");
    Folders::setInstall("/tmp/i");
    EXPECT_EQ(Folders::storage(), fs::path("/tmp/s"));
    EXPECT_EQ(Folders::documents(), fs::path("/tmp/d"));
    EXPECT_EQ(Folders::install(), fs::path("/tmp/i"));
    // Folders set by hand would otherwise stay in force for the tests that run later in this
    // process.
    Folders::reset();
}

TEST(Folders, WithoutUserDirsFileDocumentsAndStorageLieUnderHome) {
    TempDir home;
    ScopedEnv h("HOME", home.path().c_str());
    ScopedEnv c("XDG_CONFIG_HOME", nullptr);
    ScopedEnv d("XDG_DATA_HOME", nullptr);
    ScopedEnv i("TQ_INSTALL_DIR", nullptr);
    Folders::reset();
    EXPECT_EQ(Folders::documents(), home.path() / "Documents");
    EXPECT_EQ(Folders::storage(), home.path() / ".local/share/tallyquest");
    // Beside the executable's folder: the test binary lies in <build>/tests.
    EXPECT_TRUE(isFolder(Folders::install() / "tests"));
    Folders::reset();
}

TEST(Files, CreateFoldersMakesParentsAndAcceptsAnExistingFolder) {
    TempDir dir;
    EXPECT_TRUE(createFolders(dir / "a/b/c"));
    EXPECT_TRUE(isFolder(dir / "a/b/c"));
    // A folder that is already there counts as success, so callers may ask again without checking
    // first.
    EXPECT_TRUE(createFolders(dir / "a/b/c"));

    ASSERT_TRUE(writeFile(dir / "file", "x"));
    std::string error;
    EXPECT_FALSE(createFolders(dir / "file/sub", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(pathExists(dir / "file"));
    EXPECT_FALSE(isFolder(dir / "file"));
}

TEST(Files, ReadGivesEveryByteAndFailsOnMissingFilesAndFolders) {
    TempDir dir;
    // The length is given because the bytes hold a zero; without it the string would end after
    // "bin".
    std::string bytes("bin\0ary\xff\n", 9);
    ASSERT_TRUE(writeFile(dir / "data", bytes));
    EXPECT_EQ(readFile(dir / "data"), bytes);

    ASSERT_TRUE(writeFile(dir / "empty", ""));
    EXPECT_EQ(readFile(dir / "empty"), std::string());

    std::string error;
    EXPECT_FALSE(readFile(dir / "missing", &error));
    EXPECT_NE(error.find("missing"), std::string::npos);
    // On Linux a folder can be opened for reading and only the read fails, so a successful open is
    // not enough to go by.
    EXPECT_FALSE(readFile(dir.path()));
}

TEST(Files, WriteReplacesTheFileByRenameAndLeavesNoTemporary) {
    TempDir dir;
    fs::path target = dir / "score.json";
    ASSERT_TRUE(writeFile(target, "old contents, rather long"));

    // A reader holding the old file keeps seeing it whole: the new one arrives by rename.
    int reader = ::open(target.c_str(), O_RDONLY);
    ASSERT_GE(reader, 0);
    ASSERT_TRUE(writeFile(target, "new"));
    char buffer[64] = {};
    ssize_t n = ::read(reader, buffer, sizeof buffer);
    ::close(reader);
    // A failed read gives -1, which would turn into a huge length, so it counts as 0 here. The
    // open descriptor stays with the old file; writing in place would have shown "new".
    EXPECT_EQ(std::string(buffer, n > 0 ? n : 0), "old contents, rather long");

    EXPECT_EQ(readFile(target), "new");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

// Only the one file's own temporaries go: not another file's, nor a name that merely looks alike.
TEST(Files, RemovingAFilesTemporariesLeavesEverythingElse) {
    TempDir dir;
    for (const char* name : {".scores.json.part-a1B2c3", ".scores.json.part-XXXXXX", "scores.json", ".lesson.json.part-a1B2c3",
                             ".scores.json.part-1", "scores.json.part-a1B2c3"})
        std::ofstream(dir / name) << "x";
    // Its ending has six characters like a real temporary's, so only its being a folder keeps it.
    fs::create_directory(dir / ".scores.json.part-folder");
    // The two that go have the leading dot, this file's name and exactly six characters after
    // ".part-". One character is too short, and a name without the dot does not match.
    EXPECT_EQ(removeTemporariesOf(dir / "scores.json"), 2);
    std::set<std::string> left;
    for (const auto& e : fs::directory_iterator(dir.path())) left.insert(e.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{"scores.json", ".lesson.json.part-a1B2c3", ".scores.json.part-1",
                                           "scores.json.part-a1B2c3", ".scores.json.part-folder"}));
}

TEST(Files, WriteIntoAMissingFolderFailsAndCreatesNothing) {
    TempDir dir;
    std::string error;
    EXPECT_FALSE(writeFile(dir / "no/such/file", "x", &error));
    EXPECT_FALSE(error.empty());
    // Not even the first missing folder is made: writing leaves that to createFolders, which has
    // to be called before it.
    EXPECT_FALSE(pathExists(dir / "no"));
}

// Many files are synced on several threads; one that cannot be is reported by name.
TEST(Files, SyncingManyFilesReportsTheOneThatCannotBe) {
    TempDir dir;
    std::vector<fs::path> files;
    for (int i = 0; i < 100; ++i) {
        files.push_back(dir / ("part" + std::to_string(i % 3)) / ("f" + std::to_string(i)));
        ASSERT_TRUE(createFolders(files.back().parent_path()));
        // Each write leaves out its own sync, and syncFiles makes up for it in one go for the
        // whole list.
        ASSERT_TRUE(writeFile(files.back(), std::to_string(i), nullptr, Sync::Later));
    }
    std::string error;
    EXPECT_TRUE(syncFiles(files, &error)) << error;
    EXPECT_TRUE(syncFiles({}, &error)) << error;

    // The folder part1 exists but this file was never written, so one entry among a hundred fails,
    // and the message must name it.
    files[57] = dir / "part1" / "gone";
    EXPECT_FALSE(syncFiles(files, &error));
    EXPECT_NE(error.find("gone"), std::string::npos) << error;
}
