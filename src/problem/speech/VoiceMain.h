#pragma once
#include <functional>
#include <memory>

#include "platform/display/EventDispatcher.h"
#include "platform/display/MovieClip.h"
#include "src/problem/speech/VoiceReader.h"
#include "src/problem/speech/VoiceRoot.h"

namespace speech {

// The root of a voice module, the same in both builds: a clip with no screen of its own that
// makes the build's reader when it shows its first frame and routes Enter and Escape on the
// stage to the host's pages.
class VoiceMain : public tq::MovieClip, public VoiceRoot {
public:
    using MakeReader = std::function<std::unique_ptr<VoiceReader>()>;

    explicit VoiceMain(MakeReader makeReader);
    ~VoiceMain() override;

    VoiceReader* sound() override { return sound_.get(); }
    void addKey(const std::shared_ptr<tq::EventDispatcher>& stage) override;

private:
    void keyDown(int keyCode);

    MakeReader makeReader_;
    std::unique_ptr<VoiceReader> sound_;
    std::weak_ptr<tq::EventDispatcher> keyStage_;
    tq::ListenerId keyListener_ = 0;
};

}  // namespace speech
