#pragma once
#include <filesystem>
#include <optional>
#include <string_view>

namespace tq {

// Where an archive entry named `name` lands under `target`, judged by path components: "/"
// and "\" both separate, leading separators and "." are dropped, ".." takes one component
// back. Empty when the name would leave the target or names nothing below it.
std::optional<std::filesystem::path> resolveUnder(const std::filesystem::path& target,
                                                  std::string_view name);

}  // namespace tq
