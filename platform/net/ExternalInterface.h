#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tq {

// Calls into a hosting web page by function name. The application runs in no page, so there
// is never a host: every call reports that (an empty result).
class ExternalInterface {
public:
    static bool available() { return false; }
    // The function's result as text, or empty when there is no host to call.
    static std::optional<std::string> call(std::string_view function, const std::vector<std::string>& args);
};

}  // namespace tq
