#include "src/problem/speech/VoiceReader.h"

namespace speech {

VoiceReader::~VoiceReader() = default;

}  // namespace speech
