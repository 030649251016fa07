// The times-table voice module's entry point: "voice99.mod".
#include "platform/module/ModuleEntry.h"
#include "src/problem/speech/VoiceMain.h"
#include "src/problem/speech/voice99/Reading.h"
#include "src/problem/speech/voice99/Recordings.h"

TQ_MODULE_ENTRY(context) {
    return speech::makeVoiceRoot<speech::voice99::Reading>(speech::voice99::recordings(context->library().get()));
}
