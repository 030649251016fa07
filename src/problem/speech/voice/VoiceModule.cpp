// The dictation voice module's entry point: "voice.mod".
#include "platform/module/ModuleEntry.h"
#include "src/problem/speech/VoiceMain.h"
#include "src/problem/speech/voice/Reading.h"
#include "src/problem/speech/voice/Recordings.h"

TQ_MODULE_ENTRY(context) {
    auto recordings = speech::voice::recordings(context->library().get());
    auto root = std::make_shared<speech::VoiceMain>(
        [recordings] { return std::make_unique<speech::voice::Reading>(std::function<void()>{}, recordings); });
    // The root shows its first frame as it is made, so the host finds its reader on arrival.
    tq::MovieClip::runPendingScripts(*root);
    return root;
}
