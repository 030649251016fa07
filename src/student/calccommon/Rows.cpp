/*
 * Converts between the JSON passed from view to view and the string lists a game works on.
 */
#include "src/student/calccommon/Rows.h"

namespace calc {

std::vector<std::vector<std::string>> problemTexts(const nlohmann::json& problems) {
    std::vector<std::vector<std::string>> out;
    if (!problems.is_array()) return out;
    for (const auto& row : problems) {
        std::vector<std::string> texts;
        // A value that is not a string is kept as its JSON text, so the number 12 becomes "12".
        if (row.is_array())
            for (const auto& v : row) texts.push_back(v.is_string() ? v.get<std::string>() : v.dump());
        // Two texts are the least that hold a term and a result. Dropping a row moves later
        // problems up one index.
        if (texts.size() >= 2) out.push_back(std::move(texts));
    }
    return out;
}

nlohmann::json resultRows(const std::vector<std::array<std::string, 2>>& daanNums) {
    nlohmann::json rows = nlohmann::json::array();
    for (const auto& r : daanNums) rows.push_back({r[0], r[1]});
    return rows;
}

}  // namespace calc
