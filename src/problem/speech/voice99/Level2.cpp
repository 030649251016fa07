#include "src/problem/speech/voice99/Level2.h"

#include <vector>

namespace speech::voice99 {

// The cue points follow from the tempo, so the recording is made to fit them.
Level2::Level2() {
    num.emplace_back();
    for (std::size_t speed = 1; speed <= 3; ++speed) {
        std::vector<SpotPtr> slots(10);
        slots[1] = std::make_shared<Spot>(CueCodes::timeCode, 0, tempo[speed]);
        for (int dan = 2; dan <= 9; ++dan) {
            const double start = base[speed] + (dan - 2) * lines * tempo[speed];
            slots[static_cast<std::size_t>(dan)] = std::make_shared<Spot>(code, start, start + lines * tempo[speed]);
        }
        num.emplace_back(std::move(slots));
    }
}

}  // namespace speech::voice99
