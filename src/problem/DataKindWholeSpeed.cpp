// The settings record of the dictation calculation: the kind of problem; speed is a reading-speed level 1-5.
#include "src/problem/Data.h"

namespace practice {

const Data::Version Data::version{"type", true};
double Data::speed = 1;

}  // namespace practice
