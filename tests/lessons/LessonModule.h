#pragma once
// A built lesson loaded as the shell loads a lecture, on the headless stage: its player, the
// segment shown, the seek bar's cells and the segments requested.
#include <gtest/gtest.h>

#include <cstdlib>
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

namespace lessontest {

class LessonModule : public ::testing::Test {
protected:
    LessonModule() {
        if (const char* install = std::getenv("TQ_INSTALL_DIR")) tq::Folders::setInstall(install);
        tq::Mixer::get().useNullDevice();
        tq::Mixer::get().stopAll();  // nor the last sound of an earlier test in the spectrum
        harness.stage().addChild(loader);
    }
    ~LessonModule() override {
        loader->unloadAndStop();
        tq::Folders::reset();
    }

    std::shared_ptr<tq::DisplayObjectContainer> player() const {
        return std::dynamic_pointer_cast<tq::DisplayObjectContainer>(loader->content());
    }
    // The player's children once segment 1 has arrived: the scene sequencer, then the bar.
    std::shared_ptr<tq::DisplayObjectContainer> sequencer() const {
        auto root = player();
        if (!root || root->numChildren() < 2) return nullptr;
        return std::dynamic_pointer_cast<tq::DisplayObjectContainer>(root->getChildAt(0));
    }
    std::shared_ptr<tq::DisplayObjectContainer> bar() const {
        auto root = player();
        if (!root || root->numChildren() < 2) return nullptr;
        return std::dynamic_pointer_cast<tq::DisplayObjectContainer>(root->getChildAt(1));
    }
    // The segment shown.
    std::shared_ptr<tq::MovieClip> segment() const {
        auto seq = sequencer();
        if (!seq || seq->numChildren() == 0) return nullptr;
        return std::dynamic_pointer_cast<tq::MovieClip>(seq->getChildAt(0));
    }
    std::string text(const char* name) const {
        auto s = segment();
        auto field = s ? s->getChild<tq::TextField>(name) : nullptr;
        return field ? field->text() : "(no " + std::string(name) + ")";
    }
    std::string barText(const char* name) const {
        auto field = bar() ? bar()->getChild<tq::TextField>(name) : nullptr;
        return field ? field->text() : "(no " + std::string(name) + ")";
    }
    bool playing() const { return bar() && bar()->getChildByName("btnStop")->visible(); }

    std::vector<std::string> requests() const {
        const std::string tag = "PlayMain.load.0  t_fileName: ";
        std::vector<std::string> names;
        for (const auto& line : harness.trace()) {
            if (auto at = line.find(tag); at != std::string::npos) names.push_back(line.substr(at + tag.size()));
        }
        return names;
    }

    // Lets time pass in steps of ms until done() holds (at most limit ms).
    template <class F>
    bool advanceUntil(F done, double ms = 1, double limit = 60000) {
        for (double t = 0; t < limit; t += ms) {
            if (done()) return true;
            harness.advance(ms);
        }
        return done();
    }

    // Loads the lesson and waits until every segment has arrived.
    bool open(const std::string& path, std::size_t segments) {
        loader->load(path);
        return advanceUntil([&] { return requests().size() >= segments; }, 10, 120000) &&
               advanceUntil([&] { return segment() != nullptr; }, 10, 120000);
    }

    // Presses scene `scene`'s cell of the seek bar where it holds frame `frame` of `numFrames`.
    void seek(const std::string& scene, int frame, int numFrames) {
        auto cell = bar()->getChild<tq::DisplayObjectContainer>("m_hit")->getChildByName(scene);
        ASSERT_TRUE(cell) << scene;
        const tq::Rectangle box = cell->getBounds(&harness.stage());
        const double x = (frame - 0.5) / (numFrames - 1);
        harness.tap(box.x + box.width * x, box.y + box.height / 2);
    }

    tq::Harness harness{1024, 768, 30};
    std::shared_ptr<tq::Loader> loader = std::make_shared<tq::Loader>();
};

}  // namespace lessontest
