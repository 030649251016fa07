/*
 * There is no hosting page, so every call yields an empty result.
 */
#include "platform/net/ExternalInterface.h"

namespace tq {

std::optional<std::string> ExternalInterface::call(std::string_view, const std::vector<std::string>&) {
    return std::nullopt;
}

}  // namespace tq
