#pragma once
#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tq {
class MovieClip;
}

namespace calc {

// A problem set as the check view hands it over: one list of texts per problem, the result
// last; a row of fewer than two texts is dropped.
std::vector<std::vector<std::string>> problemTexts(const nlohmann::json& problems);
// The end view's rows: [expected, entered] per problem.
nlohmann::json resultRows(const std::vector<std::array<std::string, 2>>& daanNums);

}  // namespace calc
