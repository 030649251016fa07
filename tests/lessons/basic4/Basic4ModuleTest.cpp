// The basic-4 lesson as it is built and installed: four builds of sixteen segments each, and the
// complement-first catalog build on the virtual clock, as the shell plays a lecture (the scenario
// runner plays it whole).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/Harness.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/io/Folders.h"
#include "platform/module/Loader.h"
#include "platform/sound/Mixer.h"
#include "src/com/SegmentController.h"

namespace fs = std::filesystem;

namespace {

// One frame at the harness's 30 frames a second, about 33.3 ms. Used as the step of advanceUntil,
// it tests the condition once a frame.
constexpr double kFrame = 1000.0 / 30;

struct Build {
    const char* folder;  // in the install tree
    const char* stem;
    bool tenFirst;
};
// The same two stems stand in both folders, and in each the stem 0041 is the ten-first one.
constexpr Build kBuilds[] = {
    {"extern_resource/lecture_movies/05", "004", false},
    {"extern_resource/lecture_movies/05", "0041", true},
    {"extern_resource/lecture_movies/basic4_inline", "004", false},
    {"extern_resource/lecture_movies/basic4_inline", "0041", true},
};

class Basic4Module : public ::testing::Test {
protected:
    // Without TQ_INSTALL_DIR the install folder keeps its default. The mixer is reached through
    // get() and outlives a single test, so sounds left by an earlier one are stopped here.
    Basic4Module() {
        if (const char* install = std::getenv("TQ_INSTALL_DIR")) tq::Folders::setInstall(install);
        tq::Mixer::get().useNullDevice();
        tq::Mixer::get().stopAll();
    }
    // The body runs before the members are destroyed, so the loaders are stopped while the harness
    // still exists. The reset keeps this test's install folder from reaching the next one.
    ~Basic4Module() override {
        for (auto& l : loaders) l->unloadAndStop();
        tq::Folders::reset();
    }

    template <class F>
    bool advanceUntil(F done, double step = 10, double limit = 20000) {
        // The condition is tested before each step, so one that already holds costs no virtual
        // time, and it is tested once more when the limit is reached. The defaults give up after
        // 2000 steps of 10 ms.
        for (double t = 0; t < limit; t += step) {
            if (done()) return true;
            harness.advance(step);
        }
        return done();
    }

    // One segment module loaded on its own, as the player loads it.
    std::shared_ptr<tq::MovieClip> segment(const Build& build, int k) {
        auto loader = std::make_shared<tq::Loader>();
        // The fixture keeps the loader so that the destructor can unload it, even when a failed
        // assert ends the test early.
        loaders.push_back(loader);
        harness.stage().addChild(loader);
        loader->load(std::string("app:/") + build.folder + "/" + build.stem + "_" + std::to_string(k) + ".mod");
        advanceUntil([&] { return loader->content() != nullptr; });
        // A load that times out leaves no content, and the cast of a null pointer is null, so
        // callers assert the result before using it.
        return std::dynamic_pointer_cast<tq::MovieClip>(loader->content());
    }

    // Members are destroyed in reverse order, so the harness, declared first, outlives the
    // loaders.
    tq::Harness harness{1024, 768, 30};
    std::vector<std::shared_ptr<tq::Loader>> loaders;
};

// Skips and the end stop can be seen from outside a segment as frame labels, such as "skip 275" or
// "endStop".
bool hasLabel(const tq::MovieClip& clip, const std::string& name) {
    const auto& labels = clip.currentLabels();
    return std::any_of(labels.begin(), labels.end(), [&](const tq::FrameLabel& l) { return l.name == name; });
}

TEST_F(Basic4Module, EveryBuildHasSixteenSegmentsAndItsOrdersSceneList) {
    const fs::path install = tq::Folders::install();
    // Gathers one joined string per build, compared with each other after the loop.
    std::vector<std::string> helps;
    for (const Build& build : kBuilds) {
        const std::string name = std::string(build.folder) + "/" + build.stem;
        SCOPED_TRACE(name);
        EXPECT_TRUE(fs::exists(install / (name + ".mod")));
        for (int k = 1; k <= 16; ++k) EXPECT_TRUE(fs::exists(install / (name + "_" + std::to_string(k) + ".mod"))) << k;
        EXPECT_FALSE(fs::exists(install / (name + "_17.mod"))) << "no seventeenth segment";

        auto first = segment(build, 1);
        ASSERT_TRUE(first);
        // The raw pointer is a second view of the same object; first keeps it alive for as long as
        // the list reference below is in use.
        auto* controller = dynamic_cast<SegmentController*>(first.get());
        ASSERT_TRUE(controller);
        ASSERT_TRUE(controller->sceneList());
        const SceneList& list = *controller->sceneList();
        // The totals differ by 62 frames, exactly the difference in scene 6 (1817 against 1755),
        // so no other scene may change the sum.
        EXPECT_EQ(list.totalFrames, build.tenFirst ? 35870 : 35932);
        ASSERT_EQ(list.scenes.size(), 16u);
        std::string all;
        for (int k = 0; k < 16; ++k) {
            EXPECT_EQ(list.scenes[k].name, std::to_string(k + 1));
            // The separator keeps the scene borders in the string, so text moved from one scene to
            // its neighbour still counts as a difference.
            all += list.scenes[k].help + "|";
        }
        EXPECT_EQ(list.scenes[5].numFrames, build.tenFirst ? 1755 : 1817);
        helps.push_back(all);

        // The length promised by segment 1's list must agree with the timeline of the segment that
        // is really loaded, or the seek bar and the picture would part.
        auto sixth = segment(build, 6);
        ASSERT_TRUE(sixth);
        EXPECT_EQ(sixth->totalFrames(), build.tenFirst ? 1755 : 1817) << "scene 6's timeline";
        EXPECT_FALSE(dynamic_cast<SegmentController*>(sixth.get())->sceneList()) << "only segment 1 reports the list";

        auto fourth = segment(build, 4);
        ASSERT_TRUE(fourth);
        EXPECT_TRUE(hasLabel(*fourth, "skip 275"));
        EXPECT_EQ(hasLabel(*fourth, "skip 565"), build.tenFirst) << "segment 4 skips 523 to 565 in the ten-first builds";

        auto last = segment(build, 16);
        ASSERT_TRUE(last);
        EXPECT_TRUE(hasLabel(*last, "endStop"));
        // This build's segments are stopped before the next build loads its own. Clearing the list
        // keeps the destructor from unloading them a second time.
        for (auto& l : loaders) l->unloadAndStop();
        loaders.clear();
    }
    EXPECT_TRUE(std::all_of(helps.begin(), helps.end(), [&](const std::string& h) { return h == helps[0]; }))
        << "the help texts are the same in every build";
}

// The complement-first build the catalog opens (05/004), from its first frame to its end stop.
class Basic4Lesson : public Basic4Module {
protected:
    // Null until the lesson's content has loaded. The helpers bar() and shown() pass that null on,
    // so shown() can be polled from the first moment.
    std::shared_ptr<tq::DisplayObjectContainer> player() const {
        return std::dynamic_pointer_cast<tq::DisplayObjectContainer>(lesson->content());
    }
    std::shared_ptr<tq::DisplayObjectContainer> bar() const {
        auto root = player();
        return root ? root->getChild<tq::DisplayObjectContainer>("player") : nullptr;
    }
    std::shared_ptr<tq::MovieClip> shown() const {
        auto root = player();
        auto mc = root ? root->getChild<tq::DisplayObjectContainer>("mc") : nullptr;
        // An empty "mc" means that no scene is in view yet, which counts as not ready rather than
        // as a failure.
        if (!mc || mc->numChildren() == 0) return nullptr;
        return std::dynamic_pointer_cast<tq::MovieClip>(mc->getChildAt(0));
    }
    std::string subtitle() const {
        auto s = shown();
        auto txt = s ? s->getChild<tq::TextField>("txt") : nullptr;
        return txt ? txt->text() : "(none)";
    }
    // The state is read from the control bar: a visible btnStop counts as playing. The bar must
    // exist, so call this after the lesson has loaded.
    bool playing() const { return bar()->getChildByName("btnStop")->visible(); }
    // Presses the seek bar in scene `scene`'s cell at x percent of its width.
    void seek(const std::string& scene, double x) {
        auto cell = bar()->getChild<tq::DisplayObjectContainer>("m_hit")->getChildByName(scene);
        ASSERT_TRUE(cell);
        // The bounds are asked for in stage coordinates because the tap is given as a stage point.
        // At x = 50 it falls in the middle of the cell, half way down.
        const tq::Rectangle box = cell->getBounds(&harness.stage());
        harness.tap(box.x + box.width * x / 100, box.y + box.height / 2);
    }

    std::shared_ptr<tq::Loader> lesson = std::make_shared<tq::Loader>();
};

TEST_F(Basic4Lesson, EverySceneHandsOverToTheNextAndTheLessonRestsAtItsEndStop) {
    harness.stage().addChild(lesson);
    lesson->load("app:/extern_resource/lecture_movies/05/004.mod");
    ASSERT_TRUE(advanceUntil([&] { return shown() != nullptr; }));
    // The trace of the sixteenth file marks the last request. The loop below seeks into every
    // scene, so it waits for this and then gives one more virtual second.
    ASSERT_TRUE(advanceUntil([&] { return harness.traced("004_16.mod"); })) << "every segment asked for";
    harness.advance(1000);

    // Each scene played from just before its end: the next scene follows from its first frame.
    for (int k = 1; k < 16; ++k) {
        const std::string scene = std::to_string(k), next = std::to_string(k + 1);
        // At 99.5 percent a few frames remain: scene 6 with 1817 frames lands on 1 + int(1816 *
        // 0.995) = 1807, ten before its end. The limit of 4000 ms is about 120 frames, ample for
        // the handover.
        seek(scene, 99.5);
        ASSERT_EQ(shown()->currentSceneName(), scene);
        ASSERT_TRUE(advanceUntil([&] { return shown()->currentSceneName() == next; }, kFrame, 4000))
            << "scene " << scene << " hands over to " << next;
        // Meaningful only because the wait above steps frame by frame and so stops as soon as the
        // scene name changes.
        EXPECT_LE(shown()->currentFrame(), 2) << "scene " << next << " starts at its beginning";
    }

    // The end stop: the closing picture held, the player still playing, one second short.
    seek("16", 97);
    ASSERT_TRUE(advanceUntil([&] { return shown()->currentFrame() == 1111; }, kFrame, 4000));
    // Three seconds would be 90 frames of play, so an unchanged frame number afterwards shows that
    // the stop holds.
    harness.advance(3000);
    EXPECT_EQ(shown()->currentSceneName(), "16");
    EXPECT_EQ(shown()->currentFrame(), 1111);
    EXPECT_TRUE(playing());
    EXPECT_EQ(bar()->getChild<tq::TextField>("isTime")->text(), "19:56");
    // The full length is 35932 / 30 = 1197.7 seconds, shown as 19:57 with the fraction dropped.
    EXPECT_EQ(bar()->getChild<tq::TextField>("toTime")->text(), "19:57");

    // Seeks land on frame 1 + int((numFrames - 1) * x / 100) of the cell's scene, and play on.
    struct Seek {
        const char* scene;
        double x;
        int frame;
    } seeks[] = {{"12", 50, 771}, {"15", 20, 1312}, {"2", 75, 3201}};
    // The order goes forward to 12 and 15 and then back to 2, so seeks in both directions are
    // covered, starting from the end stop.
    for (const Seek& s : seeks) {
        seek(s.scene, s.x);
        ASSERT_TRUE(shown());
        EXPECT_EQ(shown()->currentSceneName(), s.scene);
        // One frame either way is accepted, since the tapped point need not give back exactly x
        // percent.
        EXPECT_NEAR(shown()->currentFrame(), s.frame, 1) << "scene " << s.scene;
    }
    harness.advance(1000);
    EXPECT_TRUE(playing()) << "a seek while playing plays on";

    // Nothing the controllers do failed, and this build names its scenes as they come and go.
    for (const auto& line : harness.trace()) EXPECT_EQ(line.rfind("Main.", 0), std::string::npos) << line;
    EXPECT_TRUE(harness.traced("15 0"));
}

}  // namespace
