/*
 * Defines the destructor out of line, so the vtable is emitted once.
 */
#include "src/problem/speech/TimesTableReader.h"

namespace speech {

TimesTableReader::~TimesTableReader() = default;

}  // namespace speech
