// Every row of the drills' fixed tables, checked by the rules of its level: each step is
// classified on the unit rod from the digit there before the step, as a teacher would.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "src/student/levels/LevelText.h"

namespace {

using Row = std::vector<int>;

enum Kind { Direct, Pair, Ten, Both };

Kind addKind(int u, int b);
Kind subKind(int u, int b);

// Adding b (1..9) to the unit rod showing u.
Kind addKind(int u, int b) {
    if ((b < 5 && u % 5 + b <= 4) || (b >= 5 && u < 5 && u + b <= 9)) return Direct;
    if (b < 5 && u < 5 && u + b >= 5 && u + b <= 9) return Pair;
    // A carry: 10 - b comes off the unit rod.
    return subKind(u, 10 - b) == Direct ? Ten : Both;
}

// Taking b (1..9) off the unit rod showing u.
Kind subKind(int u, int b) {
    if ((b < 5 && u % 5 >= b) || (b >= 5 && u >= b)) return Direct;
    if (b < 5 && u >= 5 && u - b < 5) return Pair;
    // A borrow: 10 - b goes on the unit rod.
    return addKind(u, 10 - b) == Direct ? Ten : Both;
}

struct Step {
    int term;
    Kind kind;
};

struct Walk {
    std::vector<Step> steps;
    int lo = 1 << 30, hi = -(1 << 30), sum = 0;
    bool has(Kind k, int sign = 0) const {
        for (auto& s : steps)
            if (s.kind == k && (sign == 0 || (s.term > 0) == (sign > 0))) return true;
        return false;
    }
    bool only(Kind k) const {
        for (auto& s : steps)
            if (s.kind != k) return false;
        return true;
    }
    bool any(bool (*pred)(const Step&)) const {
        for (auto& s : steps)
            if (pred(s)) return true;
        return false;
    }
};

Walk walk(const Row& row) {
    Walk w;
    for (int t : row) {
        const int u = w.sum % 10;
        w.steps.push_back({t, t > 0 ? addKind(u, t) : subKind(u, -t)});
        w.sum += t;
        w.lo = std::min(w.lo, w.sum);
        w.hi = std::max(w.hi, w.sum);
    }
    return w;
}

levels::LevelText readTable(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_TRUE(in.good() || in.eof()) << path;
    return levels::LevelText::parse(text.str());
}

struct LevelRule {
    int rows;
    std::set<std::size_t> terms;
    int lo, hi;        // running total
    int sumLo, sumHi;  // answers
    std::vector<Row> first;
    bool (*rule)(const Row&, const Walk&);
};

void checkTables(const std::string& path, const std::vector<LevelRule>& rules) {
    const auto table = readTable(path);
    EXPECT_TRUE(table.errors.empty()) << table.errors.front();
    ASSERT_EQ(table.levels.size(), rules.size()) << path;
    for (std::size_t l = 0; l < rules.size(); ++l) {
        const auto& rule = rules[l];
        const auto& rows = table.levels[l];
        const std::string level = "level " + std::to_string(l + 1);
        EXPECT_EQ(static_cast<int>(rows.size()), rule.rows) << level;
        for (std::size_t i = 0; i < rule.first.size() && i < rows.size(); ++i)
            EXPECT_EQ(rows[i], rule.first[i]) << level << " first row " << i;
        std::set<Row> seen;
        for (const auto& row : rows) {
            std::string shown = level + " row";
            for (int t : row) shown += " " + std::to_string(t);
            EXPECT_TRUE(seen.insert(row).second) << shown << " twice";
            EXPECT_TRUE(rule.terms.count(row.size())) << shown << ": terms";
            for (int t : row) EXPECT_TRUE(t != 0 && t >= -9 && t <= 9) << shown;
            if (row.empty()) continue;
            EXPECT_GT(row[0], 0) << shown << ": first term";
            const Walk w = walk(row);
            EXPECT_TRUE(w.lo >= rule.lo && w.hi <= rule.hi) << shown << ": running total " << w.lo << ".." << w.hi;
            EXPECT_TRUE(w.sum >= rule.sumLo && w.sum <= rule.sumHi) << shown << ": sum " << w.sum;
            if (rule.rule) EXPECT_TRUE(rule.rule(row, w)) << shown << ": not what the level exercises";
        }
    }
}

const std::string kSource = TQ_SOURCE_DIR;

TEST(SixStepLevelTables, EveryRowFollowsItsStep) {
    const std::vector<LevelRule> rules = {
        {53, {4}, 0, 9, 1, 9, {{3, 1, -2, 6}, {2, 2, -3, 7}, {4, -2, 1, 6}},
         [](const Row& r, const Walk& w) {
             bool minus = false;
             for (int t : r) minus |= t < 0;
             return w.only(Direct) && minus;
         }},
        {46, {4}, 1, 9, 1, 9, {{4, 2, 2, -7}, {3, 4, -6, 4}, {1, 4, 3, -7}},
         [](const Row&, const Walk& w) { return w.has(Pair, +1) && !w.has(Pair, -1) && !w.has(Ten) && !w.has(Both); }},
        {49, {4}, 1, 9, 1, 9, {{5, -4, 3, 2}, {5, -1, 4, -7}, {2, 3, 3, -4}},
         [](const Row&, const Walk& w) { return w.has(Pair, -1) && !w.has(Ten) && !w.has(Both); }},
        // Levels 4 and 5 leave the five-and-ten motion to level 6.
        {60, {4}, 1, 31, 10, 31, {{9, 9, 8, 5}, {8, 7, 3, 8}, {4, 7, 2, 7}},
         [](const Row&, const Walk& w) { return w.has(Ten, +1) && !w.has(Ten, -1) && !w.has(Both); }},
        {60, {4}, 1, 17, 1, 14, {{9, 3, -9, 4}, {8, 7, -8, 4}, {7, 4, -7, 3}},
         [](const Row&, const Walk& w) { return w.has(Ten, +1) && w.has(Ten, -1) && !w.has(Both); }},
        {50, {3}, 1, 23, 4, 23, {{3, 4, 6}, {5, 7, 4}, {9, 5, -7}},
         [](const Row&, const Walk& w) { return w.has(Both); }},
    };
    checkTables(kSource + "/src/student/sixstep/levels.txt", rules);
}

// The hand's moves of the demonstration, named as its help texts name them.
enum Move { Ones, Five, BigAdd, BigSub, FivePair, TenFive, TenSmall, Untaught };

Move moveOf(const Step& s) {
    const int b = s.term > 0 ? s.term : -s.term;
    if (s.kind == Direct) return b < 5 ? Ones : b == 5 ? Five : s.term > 0 ? BigAdd : BigSub;
    if (s.kind == Pair) return FivePair;
    if (s.kind == Ten && s.term > 0) return b == 5 ? TenFive : b < 5 ? TenSmall : Untaught;
    return Untaught;
}

Move moveOf(int u, int t) { return moveOf(Step{t, t > 0 ? addKind(u, t) : subKind(u, -t)}); }

// Each level: the moves a step may make (what this level and the ones before it taught, less
// what its motion flag would show wrongly) and the move every row must make.
struct DemoRule {
    std::set<Move> allowed;
    Move taught;
};

// Checked step by step: a row fails on the first step its level does not teach.
std::string demoFault(int level, const Row& row, const DemoRule& rule) {
    const Walk w = walk(row);
    int taught = 0, bigAdds = 0, bigSubs = 0;
    for (std::size_t i = 0; i < w.steps.size(); ++i) {
        const Move m = moveOf(w.steps[i]);
        if (!rule.allowed.count(m)) return "step " + std::to_string(i + 1) + " is not a move of this level";
        // Level 4 shows each step in two motions: adding 6 to 9 only sets the first term up.
        if (level == 4 && m == BigAdd && i > 0) return "step " + std::to_string(i + 1) + " adds 6 to 9";
        // The ten's levels teach adding over the ten.
        if (level >= 6 && w.steps[i].term < 0) return "step " + std::to_string(i + 1) + " takes away";
        taught += m == rule.taught;
        bigAdds += m == BigAdd;
        bigSubs += m == BigSub;
    }
    if (taught == 0) return "no step makes the level's move";
    if (level == 4 && bigSubs <= bigAdds) return "adds 6 to 9 as often as it takes them away";
    return "";
}

TEST(DemoLevelRows, EveryStepIsAMoveItsLevelTeaches) {
    const std::set<Move> sums = {Ones, Five, BigAdd, FivePair};
    const std::vector<DemoRule> demo = {
        {{Ones}, Ones},
        {{Ones, Five}, Five},
        {{Ones, Five, BigAdd}, BigAdd},
        {{Ones, Five, BigAdd, BigSub}, BigSub},
        // Shown in one motion: no 6 to 9 taken away, which level 4 shows in two.
        {sums, FivePair},
        {{Ones, Five, BigAdd, FivePair, TenFive}, TenFive},
        {{Ones, Five, BigAdd, FivePair, TenFive, TenSmall}, TenSmall},
    };
    const std::vector<LevelRule> rules = {
        {10, {4}, 0, 4, 0, 4, {{1, 1, 2, -3}}, nullptr},
        {10, {4}, 0, 9, 0, 9, {{1, 5, -5, 1}}, nullptr},
        {10, {3, 4}, 0, 9, 0, 9, {{6, -5, 7}}, nullptr},
        {10, {4}, 0, 9, 0, 9, {{9, -6, 5, -7}}, nullptr},
        {5, {4}, 1, 8, 1, 8, {{3, 2, -3, 4}}, nullptr},
        {5, {4}, 6, 24, 6, 24, {{6, 5, 6, 5}}, nullptr},
        {5, {4}, 6, 22, 6, 22, {{9, 1, 8, 2}}, nullptr},
    };
    checkTables(kSource + "/src/student/unjubup/levels.txt", rules);
    const auto table = readTable(kSource + "/src/student/unjubup/levels.txt");
    ASSERT_EQ(table.levels.size(), demo.size());
    for (std::size_t l = 0; l < demo.size(); ++l)
        for (const auto& row : table.levels[l]) {
            std::string shown = "level " + std::to_string(l + 1) + " row";
            for (int t : row) shown += " " + std::to_string(t);
            const std::string fault = demoFault(static_cast<int>(l + 1), row, demo[l]);
            EXPECT_TRUE(fault.empty()) << shown << ": " << fault;
        }
}

// The moves the rule names, on steps a teacher names without thinking.
TEST(DemoLevelRows, MovesNamedAsTheHelpTextsNameThem) {
    struct Case {
        int u, term;
        Move move;
    } cases[] = {
        {1, +3, Ones},     {7, -2, Ones},     {0, +5, Five},    {6, -5, Five},     {2, +7, BigAdd},
        {9, -6, BigSub},   {3, +2, FivePair}, {5, -3, FivePair}, {7, +5, TenFive},  {8, +3, TenSmall},
        {4, +6, Untaught}, {9, +9, Untaught}, {2, -3, Untaught}, {6, +6, Untaught},
    };
    for (const auto& c : cases) EXPECT_EQ(moveOf(c.u, c.term), c.move) << c.u << " " << c.term;
}

// The classifier itself, on steps a teacher names without thinking.
TEST(UnitRodSteps, ClassifiedAsTheTeacherNamesThem) {
    struct Case {
        int u, term;
        Kind kind;
    } cases[] = {
        {3, +1, Direct}, {4, +2, Pair},  {6, +2, Direct}, {2, +6, Direct}, {9, +9, Ten},
        {4, +7, Ten},    {7, +6, Both},  {5, +7, Both},   {5, -4, Pair},   {8, -7, Direct},
        {2, -9, Ten},    {4, -7, Both},  {5, -8, Ten},    {6, -5, Direct}, {0, +5, Direct},
    };
    for (const auto& c : cases) {
        const Kind k = c.term > 0 ? addKind(c.u, c.term) : subKind(c.u, -c.term);
        EXPECT_EQ(k, c.kind) << c.u << " " << c.term;
    }
}

TEST(LevelTextParse, ReportsFaultsByLine) {
    const auto ok = levels::LevelText::parse("# note\n1단계\n 3 1 -2 6\n\n2단계\n4 2 # comment\n");
    ASSERT_TRUE(ok.errors.empty());
    ASSERT_EQ(ok.levels.size(), 2u);
    EXPECT_EQ(ok.levels[0], (std::vector<Row>{{3, 1, -2, 6}}));
    EXPECT_EQ(ok.levels[1], (std::vector<Row>{{4, 2}}));

    const auto bad = levels::LevelText::parse("1단계\n3 x 2\n3단계\n1 2\n");
    ASSERT_EQ(bad.errors.size(), 2u);
    EXPECT_EQ(bad.errors[0], "line 2: \"x\" is not a whole number");
    EXPECT_EQ(bad.errors[1], "line 3: expected level 2");
}

}  // namespace
