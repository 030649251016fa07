/*
 * Relies on the parser's discarded marker, so a literal null still yields a value.
 */
#include "platform/io/Json.h"

namespace tq {

std::optional<Json> parseJson(std::string_view text) {
    Json value = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

}  // namespace tq
