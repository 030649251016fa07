// The 20-row end view: rows a run leaves over are emptied and alls counts the rows.
#include <gtest/gtest.h>

#include "platform/app/Harness.h"
#include "platform/app/Runtime.h"
#include "platform/display/Stage.h"
#include "platform/io/Folders.h"
#include "src/student/Main.h"
#include "src/student/MyData.h"
#include "tests/fixtures/TempDir.h"
#include "tests/student/frame/FrameArt.h"

namespace practice {
namespace {

TEST(EndView20, BlanksTheRowsARunLeavesOver) {
    TempDir dir;
    // Storage goes to the temporary folder, and the service is set to a local port where no answer
    // is expected, so the score of this test stays out of the real queue and service.
    tq::Folders::setStorage(dir / "storage");
    tq::Runtime::setServiceAddress("http://127.0.0.1:1");
    Main::URL = "app:/resource/";
    tq::Harness h{1024, 768};
    auto end = frameArt()->create<MenuEnd>("MenuEnd20");
    ASSERT_TRUE(end);
    h.stage().addChild(end);
    auto text = [&](const std::string& name) { return end->getChild<tq::TextField>(name)->text(); };

    nlohmann::json rows = nlohmann::json::array();
    for (int i = 0; i < 20; ++i) rows.push_back({std::to_string(i), std::to_string(i)});
    end->setData(rows);
    EXPECT_EQ(text("fen"), "100");
    EXPECT_EQ(text("alls"), "20");
    EXPECT_EQ(text("o19"), "O");

    EXPECT_TRUE(h.screenshot("practice-end20.png"));
    // Twelve rows go into the view that has just shown twenty, so rows 12 to 19 still hold old
    // texts when setData runs.
    rows.erase(rows.begin() + 12, rows.end());
    end->setData(rows);
    EXPECT_EQ(text("alls"), "12");
    EXPECT_EQ(text("nums"), "12");
    // Points per row are whole: 100 / 12 is cut to 8, and 12 right answers give 96.
    EXPECT_EQ(text("fen"), "96");  // 8 points each
    EXPECT_EQ(text("l11"), "11");
    for (int i = 12; i < 20; ++i)
        for (const char* part : {"l", "m", "o"}) EXPECT_EQ(text(part + std::to_string(i)), "") << part << i;
    // The storage setting is global and the folder goes away with dir, so it is reset before the
    // test ends.
    tq::Folders::reset();
}

}  // namespace
}  // namespace practice
