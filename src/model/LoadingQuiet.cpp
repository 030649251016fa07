// The loading clip of the flashed numbers: no debug lines.
#include "src/model/Loading.h"

namespace practice {

const Loading::Version Loading::version{false};

}  // namespace practice
