#include <gtest/gtest.h>

#include "platform/app/Harness.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/module/Loader.h"
#include "platform/sound/Mixer.h"

// The abacus as a content module carries it: the engine linked into the module's code, its
// symbols merged into the module's art and its click among the module's sounds.
TEST(AbacusModule, ALoadedModulePressesOnItsOwnAbacus) {
    tq::Harness harness(800, 600);
    tq::Mixer::get().closeDevice();
    tq::Mixer::get().stopAll();
    auto loader = std::make_shared<tq::Loader>();
    harness.stage().addChild(loader);
    bool complete = false;
    loader->addEventListener("complete", [&](tq::Event&) { complete = true; });
    loader->load("resource/test/zupan.mod", {{"press", "9"}});
    harness.advance(100);
    ASSERT_TRUE(complete) << (harness.trace().empty() ? "" : harness.trace().back());

    harness.advance(8000);
    const auto frame = harness.find<tq::DisplayObjectContainer>("abacus.zusan", loader->content().get());
    ASSERT_TRUE(frame) << harness.message();
    std::string digits;
    for (const auto& child : frame->children()) {
        // The rods are the frame's timeline clips of 21 frames, leftmost first.
        auto rod = std::dynamic_pointer_cast<tq::MovieClip>(child);
        if (rod && rod->totalFrames() == 21) digits += static_cast<char>('0' + (rod->currentFrame() - 1) % 10);
    }
    EXPECT_EQ(digits, "0090");
    EXPECT_EQ(tq::Mixer::get().playingCount(), 1u) << "the five-bead and four ones-beads in one motion";
    loader->unloadAndStop();
    tq::Mixer::get().stopAll();
}
