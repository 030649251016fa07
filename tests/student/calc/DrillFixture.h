/*
 * Gives each drill test a virtual clock, a mixer without a device, a storage folder of its own and
 * a stage, and collects view switches in a list. Derived fixtures call SetUp first, then fetch the
 * reader with loadVoice and the art with library, register their classes and create the view. They
 * release that view before calling the base TearDown, which unloads the voice module the view
 * reads through. Nothing timed happens until the clock is advanced, directly or through the
 * helpers.
 */
#pragma once
// A drill's views built in-process from its merged art, with the built dictation voice module
// loaded through the platform's loader, all on virtual time. The frame's view switch is
// replaced by a recorder, so a test sees where a view moves on and with what.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/art/Library.h"
#include "platform/display/Stage.h"
#include "platform/io/Folders.h"
#include "platform/module/IOErrorEvent.h"
#include "platform/module/Loader.h"
#include "platform/sound/Mixer.h"
#include "platform/sound/Sound.h"
#include "platform/time/Clock.h"
#include "src/problem/speech/DictationReader.h"
#include "src/problem/speech/VoiceRoot.h"
#include "src/student/Main.h"
#include "src/student/kit/KitClasses.h"

class DrillFixture : public ::testing::Test {
protected:
    struct Switch {
        std::string name;
        nlohmann::json data;
    };

    void SetUp() override {
        tq::Clock::use(std::make_unique<tq::VirtualClock>());
        tq::Mixer::get().stopAll();
        tq::Mixer::get().closeDevice();
        const char* install = std::getenv("TQ_INSTALL_DIR");
        ASSERT_NE(install, nullptr);
        tq::Folders::setInstall(install);
        storage_ = std::filesystem::temp_directory_path() / ("tq-calc-" + std::to_string(::getpid()));
        std::filesystem::create_directories(storage_);
        tq::Folders::setStorage(storage_);
        stage = tq::Stage::create(1024, 768);
        // A static slot holding this, so TearDown must clear it before the fixture is gone. Tests
        // that need the frame's own switch clear it themselves.
        practice::Main::child = [this](const std::string& name, const nlohmann::json& data) {
            switches.push_back({name, data});
        };
    }
    void TearDown() override {
        practice::Main::child = nullptr;
        if (loader_) loader_->unloadAndStop();
        tq::Mixer::get().stopAll();
        tq::Folders::reset();
        std::error_code ec;
        std::filesystem::remove_all(storage_, ec);
    }

    tq::VirtualClock& clock() { return static_cast<tq::VirtualClock&>(tq::Clock::get()); }
    // Small steps, so timers that start further timers run in turn. Rounds up to 10 ms:
    // advance(25) moves 30.
    void advance(double ms) {
        for (double t = 0; t < ms; t += 10) clock().advance(10);
    }

    // The drill's art as its module carries it, with the abacus sounds.
    std::shared_ptr<tq::Library> library(const std::string& artFile, const std::string& soundDir = "") {
        // Null if the art does not parse. A sound file that cannot be loaded is passed over
        // without an error, so a test that needs the sound has to notice its absence itself.
        std::ifstream in(artFile);
        std::stringstream text;
        text << in.rdbuf();
        auto lib = tq::Library::parse(text.str());
        if (!lib) return nullptr;
        practice::registerKitClasses(*lib);
        for (const char* name : {"sound0", "sound1"})
            if (!soundDir.empty())
                if (auto s = tq::Sound::fromFile(soundDir + "/" + name + ".ogg")) lib->setSound(name, *s);
        return lib;
    }

    // Null if the load fails or the module's sound is not a DictationReader. The pointer does not
    // own the reader: use it only while loader_ keeps the module loaded.
    speech::DictationReader* loadVoice() {
        loader_ = std::make_shared<tq::Loader>();
        bool done = false;
        loader_->addEventListener(tq::Event::COMPLETE, [&](tq::Event&) { done = true; });
        loader_->addEventListener(tq::IOErrorEvent::IO_ERROR, [&](tq::Event&) { done = true; });
        loader_->load("app:/resource/images/main_office/fla/voice.mod");
        for (int i = 0; i < 1000 && !done; ++i) clock().advance(i == 0 ? 0 : 10);
        auto root = std::dynamic_pointer_cast<speech::VoiceRoot>(loader_->content());
        return root ? dynamic_cast<speech::DictationReader*>(root->sound()) : nullptr;
    }

    // Advances until pred holds, at most limitMs; whether it held.
    template <class Pred>
    bool until(Pred pred, double limitMs = 60000) {
        // Tests before advancing, so a condition that already holds costs no time; otherwise the
        // clock stops within 10 ms of its coming true.
        for (double t = 0; t < limitMs; t += 10) {
            if (pred()) return true;
            clock().advance(10);
        }
        return pred();
    }

    // Points into the vector, so the next recorded switch may invalidate it. Null before the first
    // one.
    const Switch* lastSwitch() const { return switches.empty() ? nullptr : &switches.back(); }

    std::shared_ptr<tq::Stage> stage;
    std::vector<Switch> switches;
    std::filesystem::path storage_;
    std::shared_ptr<tq::Loader> loader_;
};
