// The dictation voice module's entry point: "voice.mod".
#include "platform/module/ModuleEntry.h"
#include "src/problem/speech/VoiceMain.h"
#include "src/problem/speech/voice/Reading.h"
#include "src/problem/speech/voice/Recordings.h"

TQ_MODULE_ENTRY(context) {
    return speech::makeVoiceRoot<speech::voice::Reading>(speech::voice::recordings(context->library().get()));
}
