#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "src/zupan/ZupanRobotA.h"

namespace calc {

// The queue of zupan cue texts a dictation game has received and not yet carried out, and its
// runner (also the abacus's end-of-move callback): cues run one at a time, in arrival order,
// and only while the abacus is still. "+" sweeps the abacus clear, "=" sends the hand home, a
// run of zeros points the hand at that rod, any other number is pressed.
class ZupanCues {
public:
    std::shared_ptr<zupan::practice_a::ZupanRobot> zupan;
    std::deque<std::string> queue;
    // Called after "=" has sent the hand home.
    std::function<void()> onEquals;

    void push(const std::string& cue) {
        queue.push_back(cue);
        run();
    }
    void clear() { queue.clear(); }
    void run();
    // A new game: no cue waits, the rods are loose and the abacus is still, also when the last
    // game was closed in mid-motion (a cancelled sweep never ends by itself).
    void reset();
};

}  // namespace calc
