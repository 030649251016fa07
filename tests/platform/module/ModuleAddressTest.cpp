/*
 * Feeds tables of addresses to three pure-looking questions: what an address means relative to a
 * module, which file on disk it names, and what its last segment is. Resolving and naming work on
 * text alone, while the file lookup also depends on the install and storage folders, which the
 * fixture builds in a temporary directory for each test. An empty expected string stands for a
 * refusal in both tables.
 */
#include "platform/module/ModuleAddress.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/io/Folders.h"
#include "tests/fixtures/TempDir.h"

namespace fs = std::filesystem;
using tq::ModuleAddress;

// In the climbing case the base folder is resource/a/b, so two steps up leave resource, and the
// space in "za ro" comes out as %20. From resource/p.mod one step reaches the root and the next
// would leave it, which is refused. An escape already present stays as it is instead of having its
// percent sign escaped again.
TEST(ModuleAddress, ResolvesAgainstTheModulesOwnFolder) {
    struct Case {
        const char* base;
        const char* address;
        const char* expected;  // "" when refused
    } cases[] = {
        {"app:/", "resource/books/b1.mod", "app:/resource/books/b1.mod"},
        {"app:/extern_resource/movies/004.mod", "004_2.mod", "app:/extern_resource/movies/004_2.mod"},
        {"app:/resource/a/b/p.mod", "../voice.mod", "app:/resource/a/voice.mod"},
        {"app:/resource/a/b/p.mod", "../../za ro/voice.mod", "app:/resource/za%20ro/voice.mod"},
        {"app:/resource/a/p.mod?id=3", "./v.mod", "app:/resource/a/v.mod"},
        {"app:/resource/p.mod", "../../../x.mod", ""},
        {"app:/resource/p.mod", "app:/extern_resource/x.mod", "app:/extern_resource/x.mod"},
        {"app:/resource/p.mod", "/var/data/x.mod", "file:///var/data/x.mod"},
        {"file:///home/u/store/p.mod", "q.mod", "file:///home/u/store/q.mod"},
        {"app:/", "extern_resource/한.mod", "app:/extern_resource/%ED%95%9C.mod"},
        {"app:/", "extern_resource/%ED%95%9C.mod", "app:/extern_resource/%ED%95%9C.mod"},
        {"app:/", "http://example.com/x.mod", "http://example.com/x.mod"},
        {"", "resource/x.mod", "app:/resource/x.mod"},
    };
    for (const Case& c : cases) {
        auto got = ModuleAddress::resolve(c.base, c.address);
        SCOPED_TRACE(std::string(c.base) + " + " + c.address);
        if (*c.expected == '\0') {
            // The streamed value is evaluated only when the expectation fails, and then got holds
            // an address, so the dereference never meets an empty optional.
            EXPECT_FALSE(got.has_value()) << *got;
        } else {
            ASSERT_TRUE(got.has_value());
            EXPECT_EQ(*got, c.expected);
        }
    }
}

class ModuleAddressFiles : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(root_ / "install/resource/books");
        fs::create_directories(root_ / "install/extern_resource");
        fs::create_directories(root_ / "install/bin");
        fs::create_directories(root_ / "storage");
        fs::create_directories(root_ / "outside");
        // This link lies inside a content folder but leads out of it, so a check on the spelling
        // of the path alone would accept the address that goes through it.
        fs::create_symlink(root_ / "outside", root_ / "install/resource/link");
        tq::Folders::setInstall(root_ / "install");
        tq::Folders::setStorage(root_ / "storage");
    }
    void TearDown() override {
        // The folders are set through static calls and would otherwise outlast the fixture,
        // pointing at a directory that is gone.
        tq::Folders::reset();
    }
    TempDir rootDir_;  // this test's own, removed with it
    // Initialised from rootDir_, so it has to stay declared after it.
    fs::path root_ = rootDir_.path();
};

TEST_F(ModuleAddressFiles, OpensOnlyContentFoldersAndPrivateStorage) {
    const std::string storage = (root_ / "storage").string();
    const std::string outside = (root_ / "outside").string();
    struct Case {
        std::string address;
        std::string expected;  // relative to root_, "" when refused
    } cases[] = {
        {"app:/resource/books/b1.mod", "install/resource/books/b1.mod"},
        {"app:/extern_resource/movies/%ED%95%9C%20a.mod", "install/extern_resource/movies/한 a.mod"},
        {"app:/resource/books/b1.mod?id=3&no=4", "install/resource/books/b1.mod"},
        {"app:///resource/x.mod", "install/resource/x.mod"},
        {"file://" + storage + "/obb/x.mod", "storage/obb/x.mod"},
        {"file://localhost" + storage + "/x.mod", "storage/x.mod"},
        {"app:/bin/tallyquest", ""},
        {"app:/resource", ""},
        {"app:/resource/", ""},
        {"app:/resource/../bin/x.mod", ""},
        {"app:/resource/%2E%2E/bin/x.mod", ""},
        {"app:/resource/link/x.mod", ""},
        {"file://" + outside + "/x.mod", ""},
        {"file://otherhost" + storage + "/x.mod", ""},
        {"http://127.0.0.1/resource/x.mod", ""},
        {"resource/x.mod", ""},
        {"app:/resource/a%00b.mod", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        std::string why;
        auto got = ModuleAddress::file(c.address, &why);
        if (c.expected.empty()) {
            EXPECT_FALSE(got.has_value()) << *got;
            EXPECT_FALSE(why.empty());
        } else {
            ASSERT_TRUE(got.has_value()) << why;
            // No module file is ever created here, so a match shows that an allowed address yields
            // its path whether or not the file exists.
            EXPECT_EQ(*got, root_ / c.expected);
        }
    }
}

TEST_F(ModuleAddressFiles, AnEmptyStorageFolderHoldsNothing) {
    // An empty folder compared as a prefix would match every path, so it has to mean no storage at
    // all.
    tq::Folders::setStorage("");
    const std::string outside = (root_ / "outside").string();
    for (const std::string& address : {"file://" + outside + "/module.so", std::string("file:///etc/passwd")}) {
        std::string why;
        EXPECT_FALSE(ModuleAddress::file(address, &why).has_value()) << address;
        EXPECT_FALSE(why.empty());
    }
    // The install folder is still set, so content addresses keep working without storage.
    EXPECT_TRUE(ModuleAddress::file("app:/resource/books/b1.mod").has_value());
}

TEST(ModuleAddress, FileNameIsTheLastSegmentWithoutQuery) {
    EXPECT_EQ(ModuleAddress::fileName("app:/extern_resource/movies/004.mod?x=1"), "004.mod");
    EXPECT_EQ(ModuleAddress::fileName("app:/a.b/c"), "c");
}
