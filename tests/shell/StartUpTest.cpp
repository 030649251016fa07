#include <gtest/gtest.h>
#include <zip.h>

#include "platform/io/Files.h"
#include "tests/shell/ShellHarness.h"

namespace {

class StartUp : public ShellTest {};

TEST_F(StartUp, UnpacksTheExpansionFileBeforeTheScreens) {
    const std::string id = "tq.kr.android.corvel.tallyquest";
    const auto obbFolder = dir / "documents" / "Android" / "obb" / id;
    ASSERT_TRUE(tq::createFolders(obbFolder));
    int err = 0;
    zip_t* z = zip_open((obbFolder / ("main.1000022." + id + ".obb")).c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(z, nullptr);
    static const char data[] = "module bytes";
    zip_file_add(z, "resource/a/b.mod", zip_source_buffer(z, data, sizeof data - 1, 0), 0);
    zip_file_add(z, "../outside.mod", zip_source_buffer(z, data, sizeof data - 1, 0), 0);
    ASSERT_EQ(zip_close(z), 0);
    // Another version code is not this application's file.
    ASSERT_TRUE(tq::writeFile(obbFolder / ("main.1000021." + id + ".obb"), "x"));

    startShell();
    EXPECT_EQ(tq::readFile(dir / "storage" / "Android" / "obb" / id / "resource/a/b.mod"), "module bytes");
    EXPECT_FALSE(tq::pathExists(dir / "storage" / "Android" / "obb" / "outside.mod"));
    EXPECT_NE(text("callback_txt").find("exists: true"), std::string::npos);
    EXPECT_EQ(area(), "login_frm");
}

TEST_F(StartUp, WithoutTheFileNothingIsUnpacked) {
    startShell();
    EXPECT_FALSE(tq::pathExists(dir / "storage" / "Android"));
    EXPECT_NE(text("callback_txt").find("exists: false"), std::string::npos);
}

}  // namespace
