// Art files: Library::parse, then every symbol built and its first frames shown. A refused file
// (ArtError) is a fine outcome; a crash, a leak or undefined behaviour is not.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/app/Console.h"
#include "platform/art/Library.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/time/Clock.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        tq::setTraceSink([](std::string_view) {});
        tq::Clock::use(std::make_unique<tq::VirtualClock>());
        return true;
    }();
    (void)ready;
    static std::shared_ptr<tq::Stage> stage = tq::Stage::create();

    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::shared_ptr<tq::Library> library;
    try {
        library = tq::Library::parse(text);
    } catch (const tq::ArtError&) {
        return 0;
    }
    // The symbols named in the file: the library lists none of its own.
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    for (const auto& [name, def] : doc["symbols"].items()) {
        auto object = library->create(name);
        if (auto clip = std::dynamic_pointer_cast<tq::MovieClip>(object)) {
            for (int frame = 2; frame <= std::min(clip->totalFrames(), 8); ++frame) clip->gotoAndStop(frame);
            stage->addChild(clip);
            tq::MovieClip::tickAll();
            stage->removeChild(clip.get());
        }
    }
    return 0;
}
