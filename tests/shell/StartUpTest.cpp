/*
 * Checks that starting the shell unpacks a matching expansion file, a zip archive in the documents
 * folder, into the storage folder and reports the result on screen. The tests put the archive in
 * place first and then call startShell() themselves, since the base SetUp does not start the
 * shell.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include "platform/io/Files.h"
#include "tests/shell/ShellHarness.h"

namespace {

const std::string kId = "tq.kr.android.corvel.tallyquest";

// An expansion file in the documents folder with entries that each hold their own name.
void makeExpansionFile(const std::filesystem::path& file, const std::vector<std::string>& entries) {
    ASSERT_TRUE(tq::createFolders(file.parent_path()));
    int err = 0;
    zip_t* z = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(z, nullptr);
    for (const std::string& name : entries) {
        // The final 0 leaves the memory with the caller: libzip reads it only in zip_close, so the
        // names must live until then. That is why the loop takes them by reference.
        zip_source_t* data = zip_source_buffer(z, name.data(), name.size(), 0);
        ASSERT_GE(zip_file_add(z, name.c_str(), data, 0), 0);
    }
    ASSERT_EQ(zip_close(z), 0);
}

class StartUp : public ShellTest {
protected:
    std::filesystem::path obbFolder = dir / "documents" / "Android" / "obb" / kId;
    std::filesystem::path unpacked = dir / "storage" / "Android" / "obb" / kId;
};

TEST_F(StartUp, UnpacksTheExpansionFileBeforeTheScreens) {
    // The second entry tries to climb out of the target folder. Followed literally it would land
    // one level up, exactly where the test looks for it below.
    makeExpansionFile(obbFolder / ("main.1000022." + kId + ".obb"), {"resource/a/b.mod", "../outside.mod"});

    startShell();
    EXPECT_EQ(tq::readFile(unpacked / "resource/a/b.mod"), "resource/a/b.mod");
    EXPECT_FALSE(tq::pathExists(dir / "storage" / "Android" / "obb" / "outside.mod"));
    EXPECT_NE(text("callback_txt").find("exists: true"), std::string::npos);
    EXPECT_EQ(area(), "login_frm");
}

TEST_F(StartUp, AnExpansionFileOfAnotherVersionIsNotThisApplicationsFile) {
    // One version lower, one higher, and the right number with a digit added, which a mere prefix
    // comparison would accept.
    for (const char* version : {"1000021", "1000023", "10000220"}) {
        makeExpansionFile(obbFolder / ("main." + std::string(version) + "." + kId + ".obb"), {std::string("resource/") + version});
    }
    startShell();
    EXPECT_FALSE(tq::pathExists(unpacked));
    EXPECT_NE(text("callback_txt").find("exists: false"), std::string::npos);
}

TEST_F(StartUp, WithoutTheFileNothingIsUnpacked) {
    startShell();
    EXPECT_FALSE(tq::pathExists(dir / "storage" / "Android"));
    EXPECT_NE(text("callback_txt").find("exists: false"), std::string::npos);
}

}  // namespace
