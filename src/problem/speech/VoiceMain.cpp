/*
 * Makes the reader from a frame script and listens for keys on a stage the host supplies. Key
 * presses reach keyDown through a weak reference to the root, and the page callbacks run behind
 * guarded, so their exceptions stop there. The root holds one listener at a time, which addKey
 * moves and the destructor removes.
 */
#include "src/problem/speech/VoiceMain.h"

#include <utility>

#include "platform/app/KeyCodes.h"
#include "platform/display/KeyboardEvent.h"
#include "src/problem/speech/Guarded.h"

namespace speech {

VoiceMain::VoiceMain(MakeReader makeReader) : makeReader_(std::move(makeReader)) {
    addFrameScript(1, [this] {
        // Should the script run again, the first reader is kept.
        if (!sound_ && makeReader_) sound_ = makeReader_();
    });
}

VoiceMain::~VoiceMain() {
    if (auto stage = keyStage_.lock()) stage->removeEventListener(keyListener_);
}

void VoiceMain::addKey(const std::shared_ptr<tq::EventDispatcher>& stage) {
    // Detaching first keeps one key press from being handled through two stages; a null stage only
    // detaches.
    if (auto old = keyStage_.lock()) old->removeEventListener(keyListener_);
    keyStage_.reset();
    keyListener_ = 0;
    if (!stage) return;
    std::weak_ptr<tq::DisplayObject> self = weak_from_this();
    keyListener_ = stage->addEventListener(
        tq::KeyboardEvent::KEY_DOWN,
        [self](tq::Event& e) {
            auto root = std::dynamic_pointer_cast<VoiceMain>(self.lock());
            auto* key = dynamic_cast<tq::KeyboardEvent*>(&e);
            if (root && key) root->keyDown(key->keyCode());
        },
        self);
    keyStage_ = stage;
}

void VoiceMain::keyDown(int keyCode) {
    if (keyCode == tq::Keys::ENTER) {
        guarded("VoiceMain.nextPage", [&] {
            if (nextPage) nextPage();
        });
    } else if (keyCode == tq::Keys::ESCAPE) {
        guarded("VoiceMain.prevPage", [&] {
            if (prevPage) prevPage();
        });
    }
}

}  // namespace speech
