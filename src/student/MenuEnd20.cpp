// The end view with 20 result rows.
#include "src/student/MenuEnd.h"

namespace practice {

const MenuEnd::Version MenuEnd::version{20, "MenuEnd20", true};

}  // namespace practice
