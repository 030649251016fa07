/*
 * Supplies the interface's out-of-line destructor and the fallback for readers without their own
 * timeCloseAll.
 */
#include "src/problem/speech/VoiceReader.h"

namespace speech {

VoiceReader::~VoiceReader() = default;

void VoiceReader::timeCloseAll() { timeClose(); }

}  // namespace speech
