#pragma once
#include <exception>
#include <string>

#include "platform/app/Console.h"

namespace speech {

// Calls a host callback; a failure is written to the console and goes no further.
template <typename Fn>
void guarded(const char* what, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        tq::trace(std::string(what) + ": " + e.what());
    } catch (...) {
        tq::trace(std::string(what) + ": failed");
    }
}

}  // namespace speech
