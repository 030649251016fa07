#pragma once
#include <functional>
#include <memory>

#include "platform/display/EventDispatcher.h"
#include "platform/display/Stage.h"

namespace practice {

// The practice views' key relay: Enter calls nextPage, Escape prevPage. An empty slot, or one
// that fails, makes its key do nothing; other keys are ignored.
class Keyboarder {
public:
    Keyboarder() = default;
    ~Keyboarder();
    Keyboarder(const Keyboarder&) = delete;
    Keyboarder& operator=(const Keyboarder&) = delete;

    std::function<void()> nextPage;
    std::function<void()> prevPage;

    // Listens on the given stage, or on the module's stage (R::stage) when none is given;
    // a bound relay lets go of its earlier stage first.
    void init(std::shared_ptr<tq::Stage> stage = nullptr);
    void close();

    std::shared_ptr<tq::Stage> main() const { return main_.lock(); }

private:
    void onKey(int keyCode);

    std::weak_ptr<tq::Stage> main_;
    tq::ListenerId listener_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace practice
