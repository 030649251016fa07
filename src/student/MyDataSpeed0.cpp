// The score record whose speed starts at 0.
#include "src/student/MyData.h"

namespace practice {

double MyData::speed = 0;

}  // namespace practice
