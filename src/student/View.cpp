/*
 * Gives each view a number fixed at construction and puts it before every log line passed to
 * Main::out.
 */
#include "src/student/View.h"

#include <chrono>

#include "src/student/Main.h"

namespace practice {

namespace {

int creationNumber() {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::system_clock::now().time_since_epoch()).count();
    // 1700000012345 gives 12345; the numbers come round again every 100 seconds.
    return static_cast<int>(ms % 100000);
}

}  // namespace

View::View() : number(creationNumber()) {}

void View::out(const std::string& line) const { Main::out(std::to_string(number) + "  ", line); }

}  // namespace practice
