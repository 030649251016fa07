#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/display/EventDispatcher.h"
#include "platform/display/MovieClip.h"
#include "src/problem/speech/Recording.h"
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

// The root of a build whose reader is `Reader`, over that build's recordings. The root shows
// its first frame as it is made, so the host finds its reader on arrival.
template <typename Reader>
std::shared_ptr<VoiceMain> makeVoiceRoot(std::vector<Recording> recordings) {
    auto root = std::make_shared<VoiceMain>([recordings = std::move(recordings)] {
        return std::make_unique<Reader>(std::function<void()>{}, recordings);
    });
    tq::MovieClip::runPendingScripts(*root);
    return root;
}

}  // namespace speech
