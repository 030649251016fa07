// The settings record of the six-step dictation: the course comes from the launch key type.
#include "src/problem/Data.h"

namespace practice {

const Data::Version Data::version{"newType", false};
double Data::speed = 0;

}  // namespace practice
