/*
 * Holds the drill's tables and builds the board text from them. data shuffles a level's rows,
 * ruleText picks the template that fits a row, and board fills in the digit and, if asked, the
 * answer. Searches in the text work on UTF-8 bytes while marks count characters, so each position
 * is converted before it is stored.
 */
#include "drills/pairs/LevelsData.h"

#include "src/problem/IssuesCore.h"

namespace pairs {

namespace {

// Characters before the byte offset (UTF-8 continuation bytes do not count).
int charIndex(const std::string& s, std::size_t bytes) {
    int n = 0;
    for (std::size_t i = 0; i < bytes && i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) ++n;
    return n;
}

// The search goes on behind the inserted text, so a replacement that contains the searched text
// cannot loop forever.
void replaceAll(std::string& s, const std::string& from, const std::string& to) {
    for (auto at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
}

// A missing element reads as 0, so a short row does not go out of bounds.
int item(const Row& row, std::size_t i) { return i < row.size() ? row[i] : 0; }

const std::string& digitWord(int d) {
    static const std::string none;
    return d >= 1 && d <= 9 ? LevelsData::numStr[static_cast<std::size_t>(d)] : none;
}

}  // namespace

const std::vector<std::string> LevelsData::help = {
    "0",
    "5에 대한 짝과\n10에 대한 보수 익히기",
    "5주를 이용한 덧셈 익히기",
    "5주를 이용한 뺄셈 익히기",
    "10주를 이용한 덧셈 익히기",
    "10주를 이용한 뺄셈 익히기",
    "5주와 10주를 동시에\n이용한 덧셈과 뺄셈 익히기",
};

const std::vector<std::vector<std::string>> LevelsData::laverText = {
    {"0"},
    {"a의 짝은 ?", "a의 보수는 ?"},
    {" a를 더할 때는,\n\n① 5를 더해주고\n② a의 짝 ? 을 빼준다."},
    {" a를 뺄 때는,\n\n① 5를 빼주고 \n② a의 짝 ? 을 더해준다."},
    {" a를 더할 때는,\n\n① a의 보수 ? 을 빼주고\n② 10을 더해준다.", " a를 더할 때는,\n\n① 10을 더해주고\n② a의 보수 ? 을 빼준다."},
    {" a를 뺄 때는,\n\n① 10을 빼주고\n② a의 보수 ? 을 더해준다."},
    {" a를 더할 때는,\n\n① 5에서\n   a의 보수 ? 을 빼주고\n② 10을 더해준다.",
     " a를 더할 때는,\n\n① 10을 더해주고\n② 5에서\n   a의 보수 ? 을 빼준다.",
     " a를 뺄 때는,\n\n① 10을 빼주고\n② 5를 이용해서\n   a의 보수 ? 을 더해준다."},
};

const std::vector<std::string> LevelsData::numStr = {"0", "1 을", "2 를", "3 을", "4 를", "5 를", "6 을", "7 을", "8 을", "9 를"};

// In za both numbers add up to 5, in bosu to 10. ruleText tells the two apart by that sum.
const std::vector<Row> LevelsData::za = {{1, 4}, {2, 3}, {3, 2}, {4, 1}};
const std::vector<Row> LevelsData::bosu = {{1, 9}, {2, 8}, {3, 7}, {4, 6}, {5, 5}, {6, 4}, {7, 3}, {8, 2}, {9, 1}};
// The digits 6 to 9 appear once with kind 7 and once with kind 6.
const std::vector<Row> LevelsData::bosu2 = {{6, 4, 7}, {7, 3, 7}, {8, 2, 7}, {9, 1, 7},
                                            {6, 4, 6}, {7, 3, 6}, {8, 2, 6}, {9, 1, 6}};

std::vector<Row> LevelsData::data(int level) {
    std::vector<Row> rows;
    switch (level) {
    case 1:
        rows = za;
        rows.insert(rows.end(), bosu.begin(), bosu.end());
        break;
    case 2:
    case 3: rows = za; break;
    case 4:
    case 5: rows = bosu; break;
    case 6: rows = bosu2; break;
    default: break;
    }
    return problem::IssuesCore::sort(rows);
}

const std::string& LevelsData::ruleText(int level, const Row& row, bool tenFirst) {
    std::size_t index = 0;
    // On level 1 the row {1, 4} sums to 5 and takes the pair text; {1, 9} sums to 10 and takes the
    // complement text.
    if (level == 1) index = item(row, 0) + item(row, 1) < 10 ? 0 : 1;
    else if (level == 4) index = tenFirst ? 1 : 0;
    else if (level == 6) index = item(row, 2) == 7 ? 2 : tenFirst ? 1 : 0;
    // A level out of range takes the placeholder entry 0, and an index past the level's texts
    // takes its first one.
    const auto& texts = laverText[static_cast<std::size_t>(level >= 1 && level <= LEVELS ? level : 0)];
    return texts[index < texts.size() ? index : 0];
}

LevelsData::Board LevelsData::board(int level, const Row& row, bool tenFirst, bool answerShown) {
    Board b;
    if (level < 1 || level > LEVELS) return b;
    const std::string a = std::to_string(item(row, 0));
    const std::string answer = std::to_string(item(row, 1));
    const double size = level == 1 ? 35 : 22;
    std::string t = ruleText(level, row, tenFirst);
    // The form with the particle goes first; replacing the bare "a" earlier would leave nothing
    // for it to match. With 6, "a를" becomes "6 을".
    replaceAll(t, "a를", digitWord(item(row, 0)));
    replaceAll(t, "a", a);
    int p = -1;
    if (answerShown) {
        // The place of the question mark is taken before it is replaced. The answer digit lands on
        // the same spot, so the index still holds afterwards.
        if (auto q = t.find('?'); q != std::string::npos) p = charIndex(t, q);
        // Longer form first again: with answer 4, "? 을" becomes "4 를".
        replaceAll(t, "? 을", digitWord(item(row, 1)));
        replaceAll(t, "?", answer);
    }
    b.text = t;
    auto mark = [&](std::size_t byte, int chars, double markSize, std::optional<std::uint32_t> color) {
        if (byte == std::string::npos) return;
        const int at = charIndex(t, byte);
        b.marks.push_back({at, at + chars, markSize, color});
    };
    mark(t.find(a), 1, size, DIGIT_COLOR);
    if (level >= 2) {
        mark(t.find("①"), 1, size, STEP_COLOR);
        mark(t.find("②"), 1, size, STEP_COLOR);
        // The blank line under the heading is kept low.
        if (auto comma = t.find(','); comma != std::string::npos) mark(comma + 1, 2, BLANK_LINE_SIZE, std::nullopt);
    }
    if (p >= 0) b.marks.push_back({p, p + 1, size, ANSWER_COLOR});
    return b;
}

}  // namespace pairs
