/*
 * Builds small archives in a temporary folder, unpacks them with Unzipper and compares the
 * returned counts with the files on disk. Many tests unpack into the same target more than once,
 * because the result depends on what an earlier run left there: existing files, partial files and
 * the .unpacked marker. Others vary the entry names, the archive's validity and the size limit.
 * Paths in the checks go through target, which joins the storage root, the relative folder and the
 * entry name.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include "platform/io/Files.h"
#include "tests/fixtures/TempDir.h"
#include "utils/Unzipper.h"

namespace {

// A name ending in "/" stands for a folder entry, and its data is then ignored.
struct Member {
    std::string name;
    std::string data;
};

// Truncates an existing archive, so a test can call it again to put different contents under the
// same path. A failed ASSERT leaves this helper but not the test that called it.
void makeArchive(const std::filesystem::path& file, const std::vector<Member>& members) {
    int err = 0;
    zip_t* z = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(z, nullptr);
    for (const auto& m : members) {
        // Reading the last character requires a non-empty name. The slash is cut off because
        // libzip adds its own to folder entries.
        if (m.name.back() == '/') {
            zip_dir_add(z, m.name.substr(0, m.name.size() - 1).c_str(), ZIP_FL_ENC_UTF_8);
            continue;
        }
        // The final 0 tells libzip not to free the buffer. It reads the data as late as zip_close,
        // so the members must stay alive and unchanged until then; the caller's vector does.
        zip_source_t* src = zip_source_buffer(z, m.data.data(), m.data.size(), 0);
        ASSERT_GE(zip_file_add(z, m.name.c_str(), src, ZIP_FL_ENC_UTF_8), 0);
    }
    ASSERT_EQ(zip_close(z), 0);
}

class Unpacking : public ::testing::Test {
protected:
    // Declared first because the two paths below are built from it, and members are initialised in
    // order of declaration.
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
    // The archive has three entries, but the folder entry is not counted as written.
    EXPECT_EQ(first.written, 2);
    EXPECT_EQ(tq::readFile(target("resource/deep/b.mod")), "BBB");  // no folder entry for deep/: made on the way

    // A later archive with changed contents does not replace what is there; a deleted file comes back.
    makeArchive(archive, {{"resource/a.mod", "NEW"}, {"resource/deep/b.mod", "NEW"}});
    // "NEW" is as long as the "BBB" already on disk. The equal length matters, because with a
    // changed archive a file of another size would be written again, as the last test shows.
    std::filesystem::remove(target("resource/a.mod"));
    auto second = Unzipper::unzipFile(archive, storage, rel);
    EXPECT_EQ(second.written, 1);
    EXPECT_EQ(second.skippedExisting, 1);
    EXPECT_EQ(tq::readFile(target("resource/a.mod")), "NEW");
    EXPECT_EQ(tq::readFile(target("resource/deep/b.mod")), "BBB");

    auto third = Unzipper::unzipFile(archive, storage, rel);
    // Both files are present now, so the run has nothing to write and counts two skips.
    EXPECT_EQ(third.written, 0);
    EXPECT_EQ(third.skippedExisting, 2);
}

TEST_F(Unpacking, HostileNamesNeverLeaveTheTarget) {
    makeArchive(archive, {{"../escape.txt", "x"},
                          {"/abs.txt", "x"},
                          {"a/../../escape2.txt", "x"},
                          {"..\\escape3.txt", "x"},
                          {"ok/../fine.txt", "fine"}});
    // Three names climb above the target and are refused, one of them with a backslash, which
    // therefore counts as a separator. "ok/../fine.txt" also contains "..", but it resolves to
    // fine.txt inside the target and is written.
    auto result = Unzipper::unzipFile(archive, storage, rel);
    EXPECT_EQ(tq::readFile(target("fine.txt")), "fine");
    // A name could land one level up, at the storage root or beside it, so each is looked for in
    // all three places.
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
    // Content that is not a zip and a path that does not exist are both reported through opened,
    // so the caller gets a result to inspect.
    auto result = Unzipper::unzipFile(archive, storage, rel);
    EXPECT_FALSE(result.opened);
    EXPECT_FALSE(Unzipper::unzipFile(dir / "missing.obb", storage, rel).opened);
}

TEST_F(Unpacking, BombsAndOversizedArchivesAreRefusedEntryByEntry) {
    const std::string zeros(3 << 20, '\0');  // deflates a thousandfold
    std::string noise(2 << 20, 0);
    // Varies the bytes so that this member does not shrink as a run of zeros does. It has to pass
    // as ordinary data and use up most of the total.
    for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 2654435761u) >> 13);
    makeArchive(archive, {{"bomb.bin", zeros},
                          {"small-zeros.bin", std::string(4096, '\0')},  // too small to matter
                          {"a.txt", "AAAA"},
                          {"noise.bin", noise},
                          {"b.txt", "BBBB"}});
    // The total has room for noise.bin, the 4096 zeros and 6 bytes more. a.txt takes 4 of those,
    // leaving 2, so b.txt with 4 does not fit. The refused bomb uses none of the total, or
    // noise.bin would not fit either. That makes three written and two refused, and it depends on
    // the order of the entries.
    auto result = Unzipper::unzipFile(archive, storage, rel, {.totalBytes = (2 << 20) + 4096 + 6});
    EXPECT_FALSE(tq::pathExists(target("bomb.bin")));
    EXPECT_TRUE(tq::pathExists(target("small-zeros.bin")));
    EXPECT_EQ(tq::readFile(target("noise.bin")).value_or("").size(), noise.size());
    EXPECT_TRUE(tq::pathExists(target("a.txt")));
    EXPECT_FALSE(tq::pathExists(target("b.txt")));  // beyond the total
    EXPECT_EQ(result.written, 3);
    EXPECT_EQ(result.refused, 2);
}

TEST_F(Unpacking, HalfWrittenFilesOfAKilledRunAreRemovedFirst) {
    makeArchive(archive, {{"resource/a.mod", "AAA"}});
    ASSERT_TRUE(tq::createFolders(target("resource/deep")));
    // A leftover is recognised by a leading dot together with a ".part-" ending. The two kept
    // files each have one of these signs: .hidden has just the dot, and c.part-abcdef has just the
    // ending. The search also goes into subfolders and takes leftovers of files that are not in
    // the archive.
    ASSERT_TRUE(tq::writeFile(target("resource/.a.mod.part-x1Y2z3"), "half"));
    ASSERT_TRUE(tq::writeFile(target("resource/deep/.b.mod.part-abcdef"), "half"));
    ASSERT_TRUE(tq::writeFile(target("resource/.hidden"), "kept"));
    ASSERT_TRUE(tq::writeFile(target("resource/c.part-abcdef"), "kept"));
    auto result = Unzipper::unzipFile(archive, storage, rel);
    EXPECT_EQ(result.removedTemporaries, 2);
    EXPECT_FALSE(tq::pathExists(target("resource/.a.mod.part-x1Y2z3")));
    EXPECT_FALSE(tq::pathExists(target("resource/deep/.b.mod.part-abcdef")));
    EXPECT_TRUE(tq::pathExists(target("resource/.hidden")));
    EXPECT_TRUE(tq::pathExists(target("resource/c.part-abcdef")));
    EXPECT_EQ(tq::readFile(target("resource/a.mod")), "AAA");
    // writeFile leaves nothing of its own behind.
    int entries = 0;
    // Folders and the marker are left out of the count. The three that remain are a.mod, .hidden
    // and c.part-abcdef.
    for (auto& e : std::filesystem::recursive_directory_iterator(storage / rel)) {
        entries += e.is_regular_file() && e.path().filename() != ".unpacked";
    }
    EXPECT_EQ(entries, 3);
}

// Files are synced once at the end and a marker written last. Before a marker names this
// archive, a file cut short (a power loss before that sync) is written again; once it does, a
// start only checks that each file is there.
TEST_F(Unpacking, UntilMarkedWholeAFileOfTheWrongSizeIsWrittenAgain) {
    makeArchive(archive, {{"resource/a.mod", "AAAA"}, {"resource/b.mod", "BBBB"}});
    ASSERT_TRUE(tq::createFolders(target("resource")));
    ASSERT_TRUE(tq::writeFile(target("resource/a.mod"), ""));  // what a cut-off run can leave
    auto first = Unzipper::unzipFile(archive, storage, rel);
    // No marker exists yet, so sizes are compared: a.mod has 0 bytes where the archive has 4 and
    // is written again, and b.mod is simply missing.
    EXPECT_EQ(first.written, 2);
    EXPECT_EQ(tq::readFile(target("resource/a.mod")), "AAAA");
    ASSERT_TRUE(tq::pathExists(storage / rel / ".unpacked"));

    // The marker now names this archive, so b.mod keeps its single byte although the archive holds
    // four. Deleting a.mod shows that missing files are still restored.
    ASSERT_TRUE(tq::writeFile(target("resource/b.mod"), "B"));
    std::filesystem::remove(target("resource/a.mod"));
    auto marked = Unzipper::unzipFile(archive, storage, rel);
    EXPECT_EQ(marked.written, 1);  // the deleted one comes back
    EXPECT_EQ(marked.skippedExisting, 1);
    EXPECT_EQ(tq::readFile(target("resource/b.mod")), "B");

    // A changed archive no longer matches the marker.
    makeArchive(archive, {{"resource/a.mod", "AAAA"}, {"resource/b.mod", "BBBBB"}});
    auto changed = Unzipper::unzipFile(archive, storage, rel);
    // With the marker out of date, sizes count again. b.mod has 1 byte against 5 and is replaced,
    // while a.mod matches at 4 and is left alone.
    EXPECT_EQ(changed.written, 1);
    EXPECT_EQ(tq::readFile(target("resource/b.mod")), "BBBBB");
}

}  // namespace
