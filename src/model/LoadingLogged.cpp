// The loading clip of the six-step dictation: one debug line at each attempt.
#include "src/model/Loading.h"

namespace practice {

const Loading::Version Loading::version{true};

}  // namespace practice
