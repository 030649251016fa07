/*
 * Defines the destructor out of line, so the vtable is emitted once.
 */
#include "src/problem/speech/DictationReader.h"

namespace speech {

DictationReader::~DictationReader() = default;

}  // namespace speech
