#pragma once
#include <functional>
#include <memory>

#include "platform/display/DisplayObject.h"
#include "platform/display/EventDispatcher.h"

namespace practice {

// Calls start when root first arrives on the stage, or, when it arrives while the module file
// holding it is still loading, once that load completes. Its listeners are tied to alive;
// started says whether root has started already, loaderListener keeps the load listener.
void startOnStage(tq::DisplayObject& root, const bool& started, tq::ListenerId& loaderListener,
                  std::weak_ptr<const void> alive, std::function<void()> start);

}  // namespace practice
