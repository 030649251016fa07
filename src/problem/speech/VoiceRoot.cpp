/*
 * Defines VoiceRoot's destructor out of line, which anchors the class's vtable here.
 */
#include "src/problem/speech/VoiceRoot.h"

namespace speech {

VoiceRoot::~VoiceRoot() = default;

}  // namespace speech
