// The settings record of the bead-moving demonstration, flashed numbers: the kind of problem (or the level).
#include "src/problem/Data.h"

namespace practice {

const Data::Version Data::version{"type", false};
double Data::speed = 0;

}  // namespace practice
