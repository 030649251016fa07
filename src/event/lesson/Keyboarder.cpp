/*
 * Turns key presses on a stage into calls of the owner's slots. init binds one KEY_DOWN listener
 * after dropping an earlier one, onKey picks the slot by key code, and close or the destructor
 * unbinds. The slots are read at each press, so they can be set before or after init.
 */
#include "src/event/lesson/Keyboarder.h"

#include <exception>

#include "platform/app/KeyCodes.h"
#include "platform/display/KeyboardEvent.h"

namespace lesson {

Keyboarder::~Keyboarder() { close(); }

void Keyboarder::init(std::shared_ptr<tq::Stage> stage) {
    close();
    if (!stage) stage = tq::Stage::current();
    if (!stage) return;
    main_ = stage;
    listener_ = stage->addEventListener(
        tq::KeyboardEvent::KEY_DOWN,
        [this](tq::Event& e) {
            if (auto* key = e.as<tq::KeyboardEvent>()) onKey(key->keyCode());
        },
        alive_);
}

void Keyboarder::close() {
    // The stage is held weakly, so it may already be gone; then only the id is cleared.
    if (auto stage = main_.lock(); stage && listener_) stage->removeEventListener(listener_);
    listener_ = 0;
    main_.reset();
}

void Keyboarder::onKey(int keyCode) {
    try {
        switch (keyCode) {
        case tq::Keys::LEFT: if (jump) jump(-1); break;
        case tq::Keys::RIGHT: if (jump) jump(+1); break;
        case tq::Keys::UP: if (sound) sound(+1); break;
        case tq::Keys::DOWN: if (sound) sound(-1); break;
        case tq::Keys::SPACE: if (playStop) playStop(); break;
        default: break;
        }
    } catch (const std::exception&) {
        // A failing slot makes its key do nothing.
    }
}

}  // namespace lesson
