#include <gtest/gtest.h>

#include <cstring>

#include "tests/shell/ShellHarness.h"
#include "platform/render/Renderer.h"

namespace {

// The fixture lesson played in the shell, its window picture kept from frame to frame beside
// one drawn whole each frame: blinks, mouth frames, subtitles, the hand, beads and the seek bar
// all come out as a whole redraw draws them, at a scale with fractional pixels, most of them
// drawn over a still picture of the backdrop and board that lie under the teacher.
class LessonFrames : public ShellTest {};

TEST_F(LessonFrames, EachFrameRedrawnWhereItChangedIsTheWholeRedraw) {
    tq::Folders::setInstall(std::getenv("TQ_INSTALL_DIR"));
    startShell();
    root().loadModule("extern_resource/test/lesson.mod", CnttData::Params{});
    tq::Matrix toPixels;
    toPixels.a = toPixels.d = 0.7;
    toPixels.tx = 7;
    toPixels.ty = 3;
    const int width = 910, height = 566;
    tq::Renderer kept, whole;
    tq::Image window(width, height), fresh(width, height);
    kept.drawFrame(h->stage(), window, toPixels, 0xFFFFFFFF, true);
    int redrawn = 0, overStill = 0;
    for (int frame = 0; frame < 300; ++frame) {
        h->advance(1000.0 / 30);
        if (!kept.drawFrame(h->stage(), window, toPixels, 0xFFFFFFFF, false).empty()) ++redrawn;
        if (kept.stillDrawings() > 0) ++overStill;
        whole.drawFrame(h->stage(), fresh, toPixels, 0xFFFFFFFF, true);
        for (int y = 0; y < height; ++y) {
            const unsigned char* a = window.data() + static_cast<std::size_t>(y) * window.stride();
            const unsigned char* b = fresh.data() + static_cast<std::size_t>(y) * fresh.stride();
            ASSERT_EQ(std::memcmp(a, b, static_cast<std::size_t>(width) * 4), 0) << "frame " << frame << ", row " << y;
        }
    }
    EXPECT_GT(redrawn, 100) << "the lesson plays";
    EXPECT_GT(overStill, 150);
}

}  // namespace
