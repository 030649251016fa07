#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/Harness.h"
#include "platform/art/Library.h"
#include "platform/display/Stage.h"
#include "platform/sound/Mixer.h"
#include "platform/sound/Sound.h"
#include "src/zupan/Hand.h"
#include "src/zupan/ZupanFrame.h"

// The abacus art and sounds as a module carries them, on a headless stage on virtual time.
// Clicks are counted as channels: with no audio device nothing is mixed, so none ends.
class AbacusFixture : public ::testing::Test {
protected:
    AbacusFixture() {
        const std::string art = readText(std::string(ZUPAN_ART_FILE));
        library = tq::Library::parse(art);
        for (const char* name : {"sound0", "sound1"}) {
            auto sound = tq::Sound::fromFile(std::string(ZUPAN_SOUND_DIR) + "/" + name + ".ogg");
            if (sound) library->setSound(name, *sound);
        }
        tq::Mixer::get().closeDevice();
        tq::Mixer::get().stopAll();
    }
    ~AbacusFixture() override { tq::Mixer::get().stopAll(); }

    static std::string readText(const std::string& path) {
        std::FILE* f = std::fopen(path.c_str(), "rb");
        std::string out;
        if (!f) return out;
        char buf[65536];
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) out.append(buf, n);
        std::fclose(f);
        return out;
    }

    int clicks() const { return static_cast<int>(tq::Mixer::get().playingCount()); }

    // Digits the rods show, leftmost rod first (a loose rod as 'L', the colour form as its digit).
    static std::string rods(const zupan::ZupanFrame& frame) {
        std::string out;
        for (int i = frame.rodCount() - 1; i >= 0; --i) {
            const int n = frame.rod(i)->num();
            out += n == 20 ? 'L' : static_cast<char>('0' + n % 10);
        }
        return out;
    }

    // Where the hand's pose point stands: the hand less the pose's fingertip offset.
    static tq::Point posePoint(const zupan::Hand& hand) {
        return {hand.x() - hand.spot.x, hand.y() - hand.spot.y};
    }

    static bool near(tq::Point a, tq::Point b, double tolerance = 0.01) {
        return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
    }

    tq::Harness harness{800, 600};
    std::shared_ptr<tq::Library> library;
};

namespace tq {
inline std::ostream& operator<<(std::ostream& os, const Point& p) { return os << "(" << p.x << ", " << p.y << ")"; }
}  // namespace tq
