/*
 * Parses level text into numbered levels, each a list of rows of whole numbers. Each line loses
 * its # comment and outer blanks, then is either a level heading or a row for the latest level.
 * Problems are gathered as messages with line numbers beside whatever was read, so a caller has to
 * look at errors as well as levels.
 */
#include "src/student/levels/LevelText.h"

#include <charconv>

namespace levels {
namespace {

const std::string_view kLevelWord = "단계";

std::string_view trim(std::string_view s) {
    const auto blank = " \t\r";
    const auto first = s.find_first_not_of(blank);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(blank) - first + 1);
}

}  // namespace

LevelText LevelText::parse(std::string_view text) {
    LevelText out;
    int lineNo = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        // Without a newline end is npos, and substr then takes all the remaining text.
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Counted before blank lines are skipped, so messages give the line's place in the whole
        // text.
        ++lineNo;
        line = trim(line.substr(0, line.find('#')));
        if (line.empty()) continue;
        const auto where = "line " + std::to_string(lineNo) + ": ";

        // The heading needs something before the word, as in "1단계"; the word alone is treated as a
        // row.
        if (line.size() > kLevelWord.size() && line.substr(line.size() - kLevelWord.size()) == kLevelWord) {
            const auto digits = trim(line.substr(0, line.size() - kLevelWord.size()));
            int level = 0;
            const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
            // The ptr test refuses leftovers such as "2a", and levels must run 1, 2, 3 without
            // gaps. A wrong heading ends the parse, as the rows after it would land in the wrong
            // level.
            if (ec != std::errc{} || ptr != digits.data() + digits.size() ||
                level != static_cast<int>(out.levels.size()) + 1) {
                out.errors.push_back(where + "expected level " + std::to_string(out.levels.size() + 1));
                return out;
            }
            out.levels.emplace_back();
            continue;
        }
        if (out.levels.empty()) {
            out.errors.push_back(where + "a row before the first level");
            continue;
        }
        Row row;
        while (!line.empty()) {
            const auto gap = line.find_first_of(" \t");
            const auto word = line.substr(0, gap);
            int term = 0;
            const auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), term);
            if (ec != std::errc{} || ptr != word.data() + word.size()) {
                out.errors.push_back(where + "\"" + std::string(word) + "\" is not a whole number");
                // One bad word drops the whole row: "3 x 5" adds an error and no numbers, and
                // parsing goes on with the next line. A number too large for int is refused the
                // same way.
                row.clear();
                break;
            }
            row.push_back(term);
            line = gap == std::string_view::npos ? std::string_view{} : trim(line.substr(gap));
        }
        if (!row.empty()) out.levels.back().push_back(std::move(row));
    }
    return out;
}

}  // namespace levels
