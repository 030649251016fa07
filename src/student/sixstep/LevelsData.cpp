/*
 * Turns the embedded level text into six tables of text rows, each ending with its sum, and holds
 * the help texts in two wordings. setMent selects the wording and fills the static tables, data
 * hands out a reordered copy, and release empties everything again. Callers must run setMent
 * before they read help or draw rows.
 */
#include "src/student/sixstep/LevelsData.h"

#include <algorithm>

#include "shell/CDebug.h"
#include "src/problem/IssuesSixStep.h"
#include "src/student/levels/LevelText.h"

namespace sixstep {

// extern is needed because a const object at namespace scope would otherwise be private to this
// source file.
extern const char* const levelsText;  // levels.txt, embedded at build time

// dui and bu must stay above the help texts: statics in one source file are initialised from top
// to bottom, and the texts below are built from these two.
const std::string LevelsData::dui = "\n ※ 5에 대한 짝  1 + 4 , 2 + 3 \n ";
const std::string LevelsData::bu = "\n ※ 10 에 대한 보수  1 + 9, 2 + 8, 3 + 7, 4 + 6, 5 + 5  ";

namespace {
const std::string kHelp1 = "짝과 보수를 이용하지 않는 셈\n※ 아래알과 윗알만을 이용한 덧셈 뺄셈 ";
const std::string kHelp2 = "5주를 이용하는 덧셈(짝)\u00a0\u00a0\u00a0 " + LevelsData::dui + "① 5주를 더해주고\t② 짝을 빼준다.";
const std::string kHelp3 = "5주를 이용하는 뺄셈(짝)\u00a0\u00a0\u00a0 " + LevelsData::dui + "① 5주를 빼주고\t\t② 짝을 더해준다. ";
const std::string kHelp5 = "10주를 이용하는 뺄셈(보수)\n ① 10을 빼주고\t\t② 보수를 더해준다." + LevelsData::bu;
}  // namespace

const std::array<std::string, 7> LevelsData::help1 = {
    "", kHelp1, kHelp2, kHelp3,
    "10주를 이용하는 덧셈(보수)\n ① 보수를 빼주고\t\t② 10을 더해준다." + bu,
    kHelp5,
    "5주와 10주를 동시에 이용하는 덧셈과 뺄셈 ( 6, 7, 8, 9 )\n ▶덧셈\u00a0① 5주에서 보수를 빼주고\u00a0\u00a0 ② 10을 더해준다.\n"
    " ▶뺄셈\u00a0① 10을 빼주고\u00a0\u00a0 ② 5주를 이용하여 보수를 더해준다.",
};

// Differs from help1 only in entries 4 and 6, where the ten is added before the complement is
// taken away.
const std::array<std::string, 7> LevelsData::help2 = {
    "", kHelp1, kHelp2, kHelp3,
    "10주를 이용하는 덧셈(보수)\n ① 10을 더해주고\t\t\t② 보수를 빼준다." + bu,
    kHelp5,
    "5주와 10주를 동시에 이용하는 덧셈과 뺄셈 ( 6, 7, 8, 9 )\n ▶덧셈\u00a0① 10을 더해주고\u00a0\u00a0 ② 5주에서 보수를 빼준다.\n"
    " ▶뺄셈\u00a0① 10을 빼주고\u00a0\u00a0 ② 5주를 이용하여 보수를 더해준다.",
};

LevelsData::Table& LevelsData::table(int level) {
    static const std::array<Table*, 6> tables = {&level1, &level2, &level3, &level4, &level5, &level6};
    if (level < 1 || level > 6) {
        CDebug::out("ziru6zu.LevelsData.table.0  level out of range: " + std::to_string(level));
        level = std::clamp(level, 1, 6);
    }
    return *tables[level - 1];
}

void LevelsData::setMent(bool tenFirst) {
    help = tenFirst ? help2 : help1;
    const auto parsed = levels::LevelText::parse(levelsText);
    // Faults in the text are logged only; the levels that were parsed are still used.
    for (const auto& e : parsed.errors) CDebug::out("ziru6zu.LevelsData.ment.0  levels.txt " + e);
    for (int level = 1; level <= 6; ++level) {
        Table& t = table(level);
        // Clearing first keeps a second run from adding the rows twice. A level the text does not
        // contain is left with an empty table.
        t.clear();
        if (level > static_cast<int>(parsed.levels.size())) continue;
        for (const auto& terms : parsed.levels[level - 1]) {
            Row row;
            // The terms 3, 5 and -2 become the row "3", "5", "-2", "6".
            long sum = 0;
            for (int term : terms) {
                sum += term;
                row.push_back(std::to_string(term));
            }
            row.push_back(std::to_string(sum));
            t.push_back(std::move(row));
        }
    }
}

void LevelsData::release() {
    // Swapping with a temporary gives the storage back, while clear() may keep the capacity.
    for (Table* t : {&level1, &level2, &level3, &level4, &level5, &level6}) Table().swap(*t);
    for (auto& h : help) std::string().swap(h);
}

LevelsData::Table LevelsData::data(int level) {
    // Reordering a copy leaves the table itself in file order.
    Table copy = table(level);
    problem::sixstep::Issues::sort(copy);
    return copy;
}

}  // namespace sixstep
