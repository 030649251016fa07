/*
 * Runs start once root itself reaches the stage, or after the Loader above it completes. The
 * references are read and written when the events fire, so what they name must outlive the
 * listeners.
 */
#include "src/student/StartOnStage.h"

#include "platform/module/Loader.h"

namespace practice {

void startOnStage(tq::DisplayObject& root, const bool& started, tq::ListenerId& loaderListener,
                  std::weak_ptr<const void> alive, std::function<void()> start) {
    root.addEventListener(tq::Event::ADDED_TO_STAGE, [&root, &started, &loaderListener, alive, start](tq::Event& e) {
        if (e.target() != &root || started) return;
        if (auto* loader = dynamic_cast<tq::Loader*>(root.parent()); loader && loader->loading()) {
            loaderListener = loader->addEventListener(tq::Event::COMPLETE, [&loaderListener, loader, start](tq::Event&) {
                // Removed before start runs, so a later COMPLETE cannot start it again.
                loader->removeEventListener(loaderListener);
                start();
            }, alive);
        } else {
            start();
        }
    });
}

}  // namespace practice
