/*
 * Cuts the guide's lists; da has 82 slots so that 81 fits.
 */
#include "src/problem/speech/voice99/Guide.h"

namespace speech::voice99 {

Guide::Guide(const CueSheet& guideVoice) : no(makeList(guideVoice, "no", 40, code)) {
    da = makeList(guideVoice, "da", 82, code);
}

}  // namespace speech::voice99
