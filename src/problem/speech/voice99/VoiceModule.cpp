// The times-table voice module's entry point: "voice99.mod".
#include "platform/module/ModuleEntry.h"
#include "src/problem/speech/VoiceMain.h"
#include "src/problem/speech/voice99/Reading.h"
#include "src/problem/speech/voice99/Recordings.h"

TQ_MODULE_ENTRY(context) {
    auto recordings = speech::voice99::recordings(context->library().get());
    auto root = std::make_shared<speech::VoiceMain>(
        [recordings] { return std::make_unique<speech::voice99::Reading>(std::function<void()>{}, recordings); });
    tq::MovieClip::runPendingScripts(*root);
    return root;
}
