/*
 * Turns the parsed level list into rows of text and hands out shuffled copies of them. Everything
 * lives in static members, so setMent has to fill the tables and texts before data can return
 * rows, and release empties them again. The choice of method is remembered too, because data
 * consults it on each call.
 */
#include "src/student/unjubup/LevelsData7.h"

#include <algorithm>

#include "shell/CDebug.h"
#include "src/problem/IssuesSixStep.h"
#include "src/student/levels/LevelText.h"

namespace unjubup {

extern const char* const levelsText;  // levels.txt, embedded at build time

namespace {
const std::string kQuote = "\"";
}

const std::array<std::string, 8> LevelsData7::help1 = {
    "",
    "아래알만 더하고 뺄 때는 엄지 손가락 사용 ",
    "윗알만 더하고 뺄 때는 검지 손가락 사용 ",
    "6,7,8,9를 더할 때는 윗알(5주)와 아래알 (1주)를 동시에 사용한다.\n(동시동작)",
    "6,7,8,9를 뺄 때는 아래알(1주)를 먼저 엄지 손가락으로 빼주고 나서 \n윗알(5주)를 검지 손가락으로 빼준다. (구분동작)",
    "5주만을 이용하는 덧셈과 뺄셈에서는 윗알(5주)와 아래알 (1주)를\n엄지와 검지 손가락으로 동시에 사용 (동시동작)",
    kQuote + " 5 + 5 " + kQuote + " → 윗알(5주)와 10주를 더할 때는 엄지 검지 동시 사용\n(동시동작)",
    "10주를 이용하는 셈에서 1,2,3,4를 더할 때는\n먼저 아래알 쪽을 엄지 손가락으로 먼저 빼주고 " + kQuote + " 5 + 5 " +
        kQuote + "\n→ 윗알(5주)와 10주를 동시에 더한다. (동시동작)",
};

// Copies entries of help1, so it must stay below it: statics in one source file are initialised in
// the order they are defined.
const std::array<std::string, 8> LevelsData7::help2 = {
    help1[0], help1[1], help1[2], help1[3], help1[4], help1[5],
    "6,7,8,9를 뺄 때는 \n아래알과 윗알을 동시에 빼준다. (동시동작)",
    "",
};

const std::array<bool, 8> LevelsData7::ani1 = {false, false, false, true, false, true, true, true};

LevelsData7::Table& LevelsData7::table(int level) {
    static const std::array<Table*, 7> tables = {&level1, &level2, &level3, &level4, &level5, &level6, &level7};
    if (level < 1 || level > 7) {
        CDebug::out("LevelsData7.table.0  level out of range: " + std::to_string(level));
        level = std::clamp(level, 1, 7);
    }
    return *tables[level - 1];
}

void LevelsData7::setMent(bool second) {
    second_ = second;
    help = second ? help2 : help1;
    ani = ani1;  // both methods move alike
    const auto parsed = levels::LevelText::parse(levelsText);
    for (const auto& e : parsed.errors) CDebug::out("LevelsData7.ment.0  levels.txt " + e);
    for (int level = 1; level <= 7; ++level) {
        Table& t = table(level);
        t.clear();
        // A level that the text lacks keeps the empty table just cleared.
        if (level > static_cast<int>(parsed.levels.size())) continue;
        for (const auto& terms : parsed.levels[level - 1]) {
            Row row;
            long total = 0;
            for (int term : terms) {
                total += term;
                row.push_back(std::to_string(term));
            }
            // The total goes last: terms 5, 3, -2 become "5", "3", "-2", "6".
            row.push_back(std::to_string(total));
            t.push_back(std::move(row));
        }
    }
}

void LevelsData7::release() {
    // Swapping with a temporary gives up the storage itself; clear() could keep the capacity
    // allocated.
    for (Table* t : {&level1, &level2, &level3, &level4, &level5, &level6, &level7}) Table().swap(*t);
    for (auto& h : help) std::string().swap(h);
}

LevelsData7::Table LevelsData7::data(int level) {
    // Works on a copy, so the shuffle leaves the stored order alone.
    Table copy = table(second_ && level == 6 ? 4 : level);
    problem::sixstep::Issues::sort(copy);
    return copy;
}

}  // namespace unjubup
