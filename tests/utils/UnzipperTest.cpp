#include <gtest/gtest.h>
#include <zip.h>

#include "platform/io/Files.h"
#include "tests/fixtures/TempDir.h"
#include "utils/Unzipper.h"

namespace {

struct Member {
    std::string name;
    std::string data;
};

void makeArchive(const std::filesystem::path& file, const std::vector<Member>& members) {
    int err = 0;
    zip_t* z = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(z, nullptr);
    for (const auto& m : members) {
        if (m.name.back() == '/') {
            zip_dir_add(z, m.name.substr(0, m.name.size() - 1).c_str(), ZIP_FL_ENC_UTF_8);
            continue;
        }
        zip_source_t* src = zip_source_buffer(z, m.data.data(), m.data.size(), 0);
        ASSERT_GE(zip_file_add(z, m.name.c_str(), src, ZIP_FL_ENC_UTF_8), 0);
    }
    ASSERT_EQ(zip_close(z), 0);
}

class Unpacking : public ::testing::Test {
protected:
    TempDir dir;
    std::filesystem::path archive = dir / "main.obb";
    std::filesystem::path storage = dir / "storage";
    std::filesystem::path rel = "Android/obb/app.id";
    std::filesystem::path target(const std::string& name) { return storage / rel / name; }
};

TEST_F(Unpacking, WritesMissingFilesAndLeavesExistingOnes) {
    makeArchive(archive, {{"resource/", ""}, {"resource/a.mod", "AAA"}, {"resource/deep/b.mod", "BBB"}});
    auto first = Unzipper::unzipFile(archive, storage, rel);
    EXPECT_TRUE(first.opened);
    EXPECT_EQ(first.written, 2);
    EXPECT_EQ(tq::readFile(target("resource/deep/b.mod")), "BBB");  // no folder entry for deep/: made on the way

    // A later archive with changed contents does not replace what is there; a deleted file comes back.
    makeArchive(archive, {{"resource/a.mod", "NEW"}, {"resource/deep/b.mod", "NEW"}});
    std::filesystem::remove(target("resource/a.mod"));
    auto second = Unzipper::unzipFile(archive, storage, rel);
    EXPECT_EQ(second.written, 1);
    EXPECT_EQ(second.skippedExisting, 1);
    EXPECT_EQ(tq::readFile(target("resource/a.mod")), "NEW");
    EXPECT_EQ(tq::readFile(target("resource/deep/b.mod")), "BBB");

    auto third = Unzipper::unzipFile(archive, storage, rel);
    EXPECT_EQ(third.written, 0);
    EXPECT_EQ(third.skippedExisting, 2);
}

TEST_F(Unpacking, HostileNamesNeverLeaveTheTarget) {
    makeArchive(archive, {{"../escape.txt", "x"},
                          {"/abs.txt", "x"},
                          {"a/../../escape2.txt", "x"},
                          {"..\\escape3.txt", "x"},
                          {"ok/../fine.txt", "fine"}});
    auto result = Unzipper::unzipFile(archive, storage, rel);
    EXPECT_EQ(tq::readFile(target("fine.txt")), "fine");
    for (const char* outside : {"escape.txt", "escape2.txt", "escape3.txt"}) {
        EXPECT_FALSE(tq::pathExists(storage / "Android/obb" / outside)) << outside;
        EXPECT_FALSE(tq::pathExists(storage / outside)) << outside;
        EXPECT_FALSE(tq::pathExists(dir / outside)) << outside;
    }
    EXPECT_EQ(result.refused, 3);
    EXPECT_EQ(tq::readFile(target("abs.txt")), "x");  // a leading "/" only anchors the name at the target
}

TEST_F(Unpacking, AnUnreadableArchiveIsLoggedAndStartUpGoesOn) {
    ASSERT_TRUE(tq::writeFile(archive, "this is not a zip file"));
    auto result = Unzipper::unzipFile(archive, storage, rel);
    EXPECT_FALSE(result.opened);
    EXPECT_FALSE(Unzipper::unzipFile(dir / "missing.obb", storage, rel).opened);
}

}  // namespace
