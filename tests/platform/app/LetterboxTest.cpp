/*
 * Checks the arithmetic that fits a stage into a window and maps window positions back, and the
 * table from key names to key codes. Both are plain functions of their arguments, so no stage or
 * window is created.
 */
#include <gtest/gtest.h>

#include "platform/app/KeyCodes.h"
#include "platform/app/Letterbox.h"

namespace tq {
namespace {

TEST(Letterbox, FitsTheStageUniformlyAndCentresIt) {
    struct Case {
        double winW, winH, scale, offX, offY;
    };
    // Stage 800x600.
    const Case cases[] = {
        {800, 600, 1.0, 0, 0},       // same size
        {1600, 600, 1.0, 400, 0},    // wide window: bars left and right
        {800, 1200, 1.0, 0, 300},    // tall window: bars above and below
        {400, 300, 0.5, 0, 0},       // smaller
        {1920, 1080, 1.8, 240, 0},
    };
    // The smaller of the two ratios wins. For 1920x1080 they are 2.4 and 1.8, so the stage becomes
    // 1440 wide and the 480 left over is split into bars of 240.
    for (const auto& c : cases) {
        Letterbox box = Letterbox::fit(800, 600, c.winW, c.winH);
        EXPECT_DOUBLE_EQ(box.scale, c.scale) << c.winW << "x" << c.winH;
        EXPECT_DOUBLE_EQ(box.offsetX, c.offX) << c.winW << "x" << c.winH;
        EXPECT_DOUBLE_EQ(box.offsetY, c.offY) << c.winW << "x" << c.winH;
    }
}

// The offset is taken off before dividing by the scale: 960 - 240 = 720, and 720 / 1.8 = 400.
// Positions in a bar are not clamped, so 100 gives a negative stage x.
TEST(Letterbox, MapsWindowPixelsBackToStageUnits) {
    Letterbox box = Letterbox::fit(800, 600, 1920, 1080);
    EXPECT_DOUBLE_EQ(box.toStageX(240), 0);
    EXPECT_DOUBLE_EQ(box.toStageX(240 + 1.8 * 400), 400);
    EXPECT_DOUBLE_EQ(box.toStageY(1080), 600);
    EXPECT_LT(box.toStageX(100), 0);  // in the bar
}

// A window without size would give a scale of 0, and mapping back divides by the scale.
TEST(Letterbox, DegenerateSizesKeepScaleOne) {
    Letterbox box = Letterbox::fit(800, 600, 0, 0);
    EXPECT_DOUBLE_EQ(box.scale, 1);
}

TEST(KeyCodes, NamesAndWindowKeysMapToTheSameCodes) {
    struct Case {
        const char* name;
        int code;
    };
    const Case cases[] = {{"ENTER", 13}, {"ESCAPE", 27}, {"SPACE", 32}, {"LEFT", 37},
                          {"UP", 38},    {"RIGHT", 39},  {"DOWN", 40},  {"a", 65},
                          {"Z", 90},     {"7", 55},      {"BACKSPACE", 8}};
    // Letters give the code of their capital, so "a" is 65, and digits give their character code.
    // Unknown, empty or overlong names give no code at all.
    for (const auto& c : cases) EXPECT_EQ(keyCodeFromName(c.name), c.code) << c.name;
    EXPECT_FALSE(keyCodeFromName("ENTERX"));
    EXPECT_FALSE(keyCodeFromName(""));
    EXPECT_FALSE(keyCodeFromName("!"));
}

}  // namespace
}  // namespace tq
