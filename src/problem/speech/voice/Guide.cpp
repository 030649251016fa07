/*
 * Cuts the guide's word lists from two recordings; zag alone comes from the help recording and
 * carries helpCode.
 */
#include "src/problem/speech/voice/Guide.h"

namespace speech::voice {

Guide::Guide(const CueSheet& guideVoice, const CueSheet& helpVoice)
    : addRe(makeList(guideVoice, "addRe", 11, code)),
      no(makeList(guideVoice, "no", 40, code)),
      no2(makeList(guideVoice, "no2", 20, code)),
      zag(makeList(helpVoice, "zag", 38, helpCode)) {
    da = makeList(guideVoice, "da", 40, code);
}

}  // namespace speech::voice
