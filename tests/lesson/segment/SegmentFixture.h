#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/app/Harness.h"
#include "platform/art/Library.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/sound/Mixer.h"
#include "src/Main.h"
#include "src/aniClip/Clips.h"

// A segment's art as a lesson module carries it: the abacus symbols plus one segment clip with
// subtitle fields, a board, the abacus placeholder and the hand's target, on a headless stage
// whose frames last 20 ms.
class SegmentFixture : public ::testing::Test {
protected:
    static constexpr double kFrameMs = 20;
    static constexpr const char* kSegmentArt = R"({
      "subtitleSource": {"type": "text", "text": "첫째 줄\r둘째 줄", "width": 300, "height": 30},
      "subtitle": {"type": "text", "text": "authored", "width": 300, "height": 30},
      "boardRow": {"type": "text", "width": 200, "height": 30},
      "zusanPlace": {"type": "clip", "class": "ZusanHolder",
                     "layers": [{"keys": [{"frame": 1, "shape": [{"rect": [0, 0, 10, 10], "fill": "#808080"}]}]},
                                {"keys": [{"frame": 1, "shape": [{"rect": [20, 0, 10, 10], "fill": "#808080"}]}]},
                                {"keys": [{"frame": 1, "shape": [{"rect": [40, 0, 10, 10], "fill": "#808080"}]}]}]},
      "target": {"type": "clip"},
      "Seg": {"type": "clip", "class": "TestSegment", "scene": "1", "frames": 420, "layers": [
        {"keys": [{"frame": 1, "symbol": "subtitleSource", "name": "Text", "y": -100}]},
        {"keys": [{"frame": 1, "symbol": "subtitle", "name": "txt", "y": 560}]},
        {"keys": [{"frame": 1, "symbol": "boardRow", "name": "T0", "x": 500, "y": 0}]},
        {"keys": [{"frame": 1, "symbol": "boardRow", "name": "T1", "x": 500, "y": 40}]},
        {"keys": [{"frame": 1, "symbol": "boardRow", "name": "T2", "x": 500, "y": 80}]},
        {"keys": [{"frame": 1, "symbol": "boardRow", "name": "T3", "x": 500, "y": 120}]},
        {"keys": [{"frame": 1, "symbol": "boardRow", "name": "T4", "x": 500, "y": 160}]},
        {"keys": [{"frame": 1, "symbol": "boardRow", "name": "T5", "x": 500, "y": 200}]},
        {"keys": [{"frame": 1, "symbol": "boardRow", "name": "TIMU0", "x": 500, "y": 240}]},
        {"keys": [{"frame": 1, "symbol": "boardRow", "name": "TIMU", "x": 500, "y": 280}]},
        {"keys": [{"frame": 1, "symbol": "zusanPlace", "name": "zusan", "x": 40, "y": 100}]},
        {"keys": [{"frame": 1, "symbol": "target", "name": "mc", "x": 300, "y": 300}]}
      ]}
    })";

    SegmentFixture() {
        std::ifstream in(ZUPAN_ART_FILE);
        std::stringstream text;
        text << in.rdbuf();
        nlohmann::json art = nlohmann::json::parse(text.str());
        art["stage"] = {{"width", 800}, {"height", 600}, {"frameRate", 30}};
        const nlohmann::json segmentArt = nlohmann::json::parse(kSegmentArt);
        for (auto& [name, symbol] : segmentArt.items()) art["symbols"][name] = symbol;
        library = tq::Library::parse(art.dump());
        library->registerClass<lesson::ZusanHolder>("ZusanHolder");
        library->registerClass<lesson::TableListMain>("TestSegment");
        lesson::Main::artLibrary = library;
        tq::Mixer::get().closeDevice();
    }
    ~SegmentFixture() override { tq::Mixer::get().stopAll(); }

    std::shared_ptr<lesson::Main> makeSegment() { return library->create<lesson::Main>("Seg"); }

    void frames(int n) { harness.advance(n * kFrameMs); }

    template <class T = tq::TextField>
    std::shared_ptr<T> part(lesson::Main& seg, const char* name) {
        return seg.getChild<T>(name);
    }

    tq::Harness harness{800, 600, 1000 / kFrameMs};
    std::shared_ptr<tq::Library> library;
};
