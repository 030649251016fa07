#pragma once

namespace tq {
class Library;
}

namespace practice {

// Registers the kit's behaviour classes for the symbols of a module's art that name them:
// "ButtonStyle_1", "ButtonStyle_2", "Pepor" and "Qiqiu". The clock comes in versions; a module
// registers the one it carries (MyTimer::registerClass).
void registerKitClasses(tq::Library& library);

}  // namespace practice
