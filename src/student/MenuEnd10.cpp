// The end view with 10 result rows.
#include "src/student/MenuEnd.h"

namespace practice {

const MenuEnd::Version MenuEnd::version{10, "MenuEnd10", false};

}  // namespace practice
