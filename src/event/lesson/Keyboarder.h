#pragma once
#include <functional>
#include <memory>

#include "platform/display/EventDispatcher.h"
#include "platform/display/Stage.h"

namespace lesson {

// The lesson player's key relay: arrows and space become calls of three slots. An empty slot,
// or one that fails, makes its key do nothing.
class Keyboarder {
public:
    Keyboarder() = default;
    ~Keyboarder();
    Keyboarder(const Keyboarder&) = delete;
    Keyboarder& operator=(const Keyboarder&) = delete;

    std::function<void(int direction)> jump;   // LEFT -1, RIGHT +1
    std::function<void(int direction)> sound;  // UP +1, DOWN -1
    std::function<void()> playStop;            // SPACE

    // Listens on the given stage, or on the stage in use when none is given.
    void init(std::shared_ptr<tq::Stage> stage = nullptr);
    void close();

    std::shared_ptr<tq::Stage> main() const { return main_.lock(); }

private:
    void onKey(int keyCode);

    std::weak_ptr<tq::Stage> main_;
    tq::ListenerId listener_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace lesson
