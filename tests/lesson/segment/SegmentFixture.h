/*
 * Gives each test its own library and headless stage, with helpers to build a segment, step whole
 * frames and fetch a named part. The frame rate follows from kFrameMs: 1000 / 20 is 50 frames a
 * second, so frames(3) advances 60 ms.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/app/Harness.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/sound/Mixer.h"
#include "src/Main.h"
#include "tests/fixtures/segment/SegmentArt.h"

// The test segment (SegmentArt.h) on a headless stage whose frames last 20 ms.
class SegmentFixture : public ::testing::Test {
protected:
    static constexpr double kFrameMs = 20;

    SegmentFixture() {
        library = makeSegmentLibrary();
        tq::Mixer::get().closeDevice();
    }
    // The mixer outlives the fixture, so sounds left playing would run on into the next test.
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
