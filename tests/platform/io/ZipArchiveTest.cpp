/*
 * Builds small archives with libzip and reads them back through ZipArchive, from a file and from
 * bytes in memory, expecting the same answers from both. Entries are reached by index or by name,
 * with a size cap that the caller passes to each read. The damage tests separate two stages: a
 * broken directory makes opening fail, while broken entry data lets the archive open and list, and
 * shows only when that entry is read.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include "platform/io/Files.h"
#include "platform/io/ZipArchive.h"
#include "tests/fixtures/TempDir.h"

using namespace tq;

namespace {

struct Member {
    std::string name;
    std::string data;  // ignored for folders
    bool store = false;
};

// Writes an archive with libzip's writer and returns its bytes.
std::string makeArchive(const std::filesystem::path& file, const std::vector<Member>& members) {
    int err = 0;
    zip_t* z = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    EXPECT_NE(z, nullptr);
    for (const auto& m : members) {
        // back() needs a non-empty name, so members must not have empty ones.
        if (m.name.back() == '/') {
            // libzip adds the closing slash of a folder name itself, so it is cut off here.
            zip_dir_add(z, m.name.substr(0, m.name.size() - 1).c_str(), ZIP_FL_ENC_UTF_8);
            continue;
        }
        // The final 0 means libzip neither copies nor frees the data. It reads the data in
        // zip_close, so the members must stay unchanged until then.
        zip_source_t* src = zip_source_buffer(z, m.data.data(), m.data.size(), 0);
        zip_int64_t index = zip_file_add(z, m.name.c_str(), src, ZIP_FL_ENC_UTF_8);
        EXPECT_GE(index, 0);
        zip_set_file_compression(z, static_cast<zip_uint64_t>(index), m.store ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
    }
    EXPECT_EQ(zip_close(z), 0);
    return readFile(file).value_or("");
}

// One repeated letter deflates to far less than a tenth of its size, which the rate check relies
// on.
const std::string kText(4000, 'a');

}  // namespace

TEST(ZipArchive, ListsEntriesInArchiveOrderAndReadsThem) {
    TempDir dir;
    std::string bytes = makeArchive(dir / "a.zip", {{"sounds/", ""},
                                                     {"sounds/가.txt", kText},
                                                     {"stored.bin", "0123456789", true},
                                                     {"empty", ""}});
    std::string error;
    std::unique_ptr<ZipArchive> both[] = {ZipArchive::open(dir / "a.zip", &error), ZipArchive::openBytes(bytes, &error)};
    for (const auto& archive : both) {
        ASSERT_TRUE(archive) << error;
        const auto& e = archive->entries();
        ASSERT_EQ(e.size(), 4u);
        EXPECT_EQ(e[0].name, "sounds/");
        EXPECT_TRUE(e[0].isFolder);
        EXPECT_EQ(e[1].name, "sounds/가.txt");
        EXPECT_FALSE(e[1].isFolder);
        EXPECT_EQ(e[1].size, kText.size());
        EXPECT_LT(e[1].compressionRate, 0.1);
        EXPECT_DOUBLE_EQ(e[2].compressionRate, 1.0);
        EXPECT_EQ(e[3].size, 0u);

        EXPECT_EQ(archive->read(1, 1 << 20), kText);
        EXPECT_EQ(archive->read("stored.bin", 10), "0123456789");
        EXPECT_EQ(archive->read("empty", 0), "");
        EXPECT_EQ(archive->find("missing"), -1);
        EXPECT_FALSE(archive->read("missing", 100));
        // The valid indexes run from 0 to 3, so 4 is the first one past the end.
        EXPECT_FALSE(archive->read(4, 100));
        EXPECT_FALSE(archive->read(-1, 100));

        // In place: a stored entry of an archive held in memory needs no copy; the rest are read.
        std::string storage;
        EXPECT_EQ(archive->view(2, 10, storage), "0123456789");
        // Storage stays empty only for the second archive, the one in memory, because the view
        // points straight into its bytes. The archive opened from a file has to read the entry
        // into storage first.
        EXPECT_EQ(storage.empty(), archive == both[1]);
        EXPECT_EQ(archive->view(1, 1 << 20, storage), kText);
        EXPECT_EQ(storage, kText);
        EXPECT_EQ(archive->view(3, 0, storage), "");
        EXPECT_FALSE(archive->view(4, 100, storage));
        // The cap holds for views too: the entry has 10 bytes, one more than allowed.
        EXPECT_FALSE(archive->view(2, 9, storage));
    }
}

TEST(ZipArchive, AnEntryOverTheSizeCapIsRefused) {
    TempDir dir;
    makeArchive(dir / "a.zip", {{"big.txt", kText}});
    auto archive = ZipArchive::open(dir / "a.zip");
    ASSERT_TRUE(archive);
    std::string error;
    EXPECT_FALSE(archive->read("big.txt", kText.size() - 1, &error));
    EXPECT_NE(error.find("limit"), std::string::npos) << error;
    EXPECT_EQ(archive->read("big.txt", kText.size()), kText);
}

TEST(ZipArchive, DamagedArchivesAreErrorsNotCrashes) {
    TempDir dir;
    std::string bytes = makeArchive(dir / "a.zip", {{"one.txt", kText}, {"two.bin", "plain stored bytes", true}});

    std::string error;
    // The record that ends a ZIP takes 22 bytes when it has no comment, so cutting 30 removes it
    // and the tail of the directory before it.
    EXPECT_FALSE(ZipArchive::openBytes(bytes.substr(0, bytes.size() - 30), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(ZipArchive::openBytes(bytes.substr(0, bytes.size() / 2)));
    EXPECT_FALSE(ZipArchive::openBytes(""));
    ASSERT_TRUE(writeFile(dir / "empty.zip", ""));
    EXPECT_FALSE(ZipArchive::open(dir / "empty.zip"));
    EXPECT_FALSE(ZipArchive::openBytes("PK\x03\x04 not really an archive"));
    EXPECT_FALSE(ZipArchive::open(dir / "missing.zip", &error));
    EXPECT_NE(error.find("missing.zip"), std::string::npos);

    // The directory is intact but the stored bytes of the second entry are not: listing works,
    // reading that entry reports the damage.
    std::string damaged = bytes;
    size_t at = damaged.find("plain stored bytes");
    ASSERT_NE(at, std::string::npos);
    // The entry is stored, so its text can be found as is in the archive. Changing one letter
    // keeps the length but no longer matches the recorded checksum.
    damaged[at] = 'P';
    auto archive = ZipArchive::openBytes(damaged, &error);
    ASSERT_TRUE(archive) << error;
    EXPECT_EQ(archive->entries().size(), 2u);
    EXPECT_EQ(archive->read("one.txt", 1 << 20), kText);
    error.clear();
    EXPECT_FALSE(archive->read("two.bin", 1 << 20, &error));
    EXPECT_FALSE(error.empty());
    std::string storage;
    error.clear();
    EXPECT_FALSE(archive->view(1, 1 << 20, storage, &error));
    EXPECT_NE(error.find("two.bin"), std::string::npos) << error;

    // The same for deflated bytes, in memory and in a file.
    damaged = bytes;
    // ZIP numbers are little-endian. The lambda refers to damaged, so it reads the fresh copy made
    // above.
    auto u16 = [&](size_t at) { return static_cast<unsigned char>(damaged[at]) | static_cast<unsigned char>(damaged[at + 1]) << 8; };
    // A local header has 30 fixed bytes, with the name length at offset 26 and the extra field's
    // length at 28, and the data follows both. For one.txt without an extra field this hits byte
    // 30 + 7 + 0 + 1 = 38, the second byte of the deflated data.
    damaged[30 + u16(26) + u16(28) + 1] ^= 0x21;
    ASSERT_TRUE(writeFile(dir / "damaged.zip", damaged));
    std::unique_ptr<ZipArchive> both[] = {ZipArchive::openBytes(damaged), ZipArchive::open(dir / "damaged.zip")};
    for (const auto& deflated : both) {
        ASSERT_TRUE(deflated);
        error.clear();
        EXPECT_FALSE(deflated->read("one.txt", 1 << 20, &error));
        EXPECT_NE(error.find("one.txt"), std::string::npos) << error;
        // Damage in one entry leaves its neighbour readable.
        EXPECT_EQ(deflated->read("two.bin", 1 << 20), "plain stored bytes");
    }
}
