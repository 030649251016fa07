#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace tq {

using Json = nlohmann::json;

// Parses without throwing: empty for text that is not one valid JSON value.
std::optional<Json> parseJson(std::string_view text);

}  // namespace tq
