/*
 * Passes Enter and Escape on a stage to two page slots. init drops the previous binding, then
 * listens on the given stage or R::stage; with neither, it stays unbound. close and the destructor
 * remove the listener.
 */
#include "src/event/practice/Keyboarder.h"

#include <exception>

#include "platform/app/KeyCodes.h"
#include "platform/display/KeyboardEvent.h"
#include "src/global/R.h"

namespace practice {

Keyboarder::~Keyboarder() { close(); }

void Keyboarder::init(std::shared_ptr<tq::Stage> stage) {
    close();
    if (!stage) stage = R::stage.lock();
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
    if (auto stage = main_.lock(); stage && listener_) stage->removeEventListener(listener_);
    // Zeroed so that a second close(), from init or the destructor, removes nothing.
    listener_ = 0;
    main_.reset();
}

void Keyboarder::onKey(int keyCode) {
    try {
        if (keyCode == tq::Keys::ENTER && nextPage) nextPage();
        if (keyCode == tq::Keys::ESCAPE && prevPage) prevPage();
    } catch (const std::exception&) {
        // A view without the page makes its key do nothing.
    }
}

}  // namespace practice
