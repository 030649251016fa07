// The score record whose speed starts at 1.
#include "src/student/MyData.h"

namespace practice {

double MyData::speed = 1;

}  // namespace practice
