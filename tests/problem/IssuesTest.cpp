/*
 * Tests the generator of arithmetic problems, whose terms and results are decimal texts. Random
 * draws come through one replaceable function, so a test can script each draw and expect an exact
 * problem, or seed an engine and check rules that must hold for whatever comes out. A problem
 * lists its terms first and its result last, except in division, where the dividend leads. The
 * text arithmetic is checked on fixed cases and also serves to recompute the results of generated
 * problems.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "src/problem/IssuesFlash.h"
#include "src/problem/IssuesSixStep.h"

namespace {

using problem::IssuesCore;
using problem::Problem;
using Issues = problem::flash::Issues;

// Replaces the generator's random source for one test: a script of draws, then, when the test
// asks for it, a seeded engine.
class IssuesFixture : public ::testing::Test {
protected:
    // The source is static and shared by all tests, so the previous one is kept here and put back
    // by the destructor. The replacement captures this fixture and must not outlive it.
    IssuesFixture() : saved_(IssuesCore::random) {
        IssuesCore::random = [this] {
            if (!script.empty()) {
                const double v = script.front();
                script.pop_front();
                return v;
            }
            if (seeded) return std::uniform_real_distribution<double>(0, 1)(engine);
            // A script that is too short does not stop the draw: it goes on with zeros and leaves
            // this mark, which the scripted tests check along with the script being used up.
            ranOut = true;
            return 0.0;
        };
        // A static switch as well, cleared on both sides of a test because one test below turns it
        // on.
        IssuesCore::shegn = false;
    }
    ~IssuesFixture() override {
        IssuesCore::random = saved_;
        IssuesCore::shegn = false;
    }

    // The draw that makes below(n) give k.
    static double pick(int k, int n) { return (k + 0.5) / n; }
    // A shuffle of n elements that leaves the list as it is (every move takes element 0 to 0).
    void keepOrder(int n) {
        // Each move takes two draws and the shuffle makes four moves per element: 3 elements need
        // 12 moves, which is 24 draws.
        for (int i = 0; i < 8 * n; ++i) script.push_back(0.0);
    }
    // The draws that make permutation(start) give target: each digit is inserted where it
    // stands among those inserted before it, and the shuffle keeps the order.
    void permutationGives(const std::string& target) {
        // A target of ten digits uses 0 to 9, one of nine digits uses 1 to 9. The target must hold
        // each digit of its range once.
        const int start = 10 - static_cast<int>(target.size());
        std::string inserted;
        for (int d = start; d <= 9; ++d) {
            const char c = static_cast<char>('0' + d);
            // Counts the digits already placed that stand left of this one in the target. For
            // 976258413, digit 1 goes to 0, 2 goes to 0 in front of it, and 3 goes to 2 behind
            // both, giving 213.
            int at = 0;
            for (char before : inserted)
                if (target.find(before) < target.find(c)) ++at;
            // The draw covers two more values than there are digits placed, one more than there
            // are places to insert. For digit 3 above that is pick(2, 4) = 0.625.
            script.push_back(pick(at, static_cast<int>(inserted.size()) + 2));
            inserted.insert(inserted.begin() + at, c);
        }
        keepOrder(static_cast<int>(target.size()));
    }
    void seed(unsigned s) {
        // The engine takes over once the script is empty, so scripted draws still come first.
        seeded = true;
        engine.seed(s);
    }

    std::deque<double> script;
    bool ranOut = false;
    bool seeded = false;
    std::mt19937 engine;

private:
    std::function<double()> saved_;
};

TEST_F(IssuesFixture, TheWorkedDigitStringAndAdditionReplayExactly) {
    permutationGives("976258413");
    permutationGives("5093867214");
    // Fourteen digits are asked for and nineteen come back, because whole permutations are joined:
    // nine digits without a 0, then ten with it.
    EXPECT_EQ(IssuesCore::digitString(14, 1), "9762584135093867214");
    EXPECT_TRUE(script.empty());

    // Digit counts 1, 2, 1 shuffled to 2, 1, 1: the first move takes the 2 to the front.
    script.push_back(pick(0, 2));
    script.push_back(pick(1, 3));
    // Eleven idle moves follow the first, completing the twelve made for three elements.
    for (int i = 1; i < 12; ++i) script.insert(script.end(), {0.0, 0.0});
    permutationGives("976258413");
    permutationGives("5093867214");
    // With the counts now 2, 1, 1, the digit string is cut from the left into 97, 6 and 2, which
    // add up to 105.
    EXPECT_EQ(Issues::Add({1, 2, 1}, 1), (Problem{"97", "6", "2", "105"}));
    EXPECT_TRUE(script.empty());
    EXPECT_FALSE(ranOut);
}

TEST_F(IssuesFixture, AOneDigitZeroWindowIsSkipped) {
    // After 38 the next one-digit window is 0. It is passed over without a draw, so the terms go
    // on with 5 and 1.
    const auto terms = IssuesCore::cutTerms({2, 1, 1}, "3805194726");
    EXPECT_EQ(terms, (std::vector<std::string>{"38", "5", "1"}));
    // A window that begins with 0 keeps its length: its zero moves inside.
    script.push_back(0.0);
    EXPECT_EQ(IssuesCore::cutTerms({2}, "0538"), (std::vector<std::string>{"50"}));
}

TEST_F(IssuesFixture, ReduceSubtractsWhenTheCoinSaysSoAndDrawsAgainWhenItNeverDoes) {
    // Scripts one whole attempt: the shuffle of the three counts, both permutations of the digit
    // string, then the coins. A rejected attempt starts from the beginning, so it needs all of
    // this again.
    auto draw = [this](std::initializer_list<double> coins) {
        keepOrder(3);
        permutationGives("976258413");
        permutationGives("5093867214");
        script.insert(script.end(), coins);
    };
    // The terms are 9, 7 and 6. One coin is enough, since the single subtraction is spent at 7 and
    // none is tossed at 6: 9 - 7 + 6 = 8.
    draw({0.2});  // the coin allows the subtraction at the second term
    EXPECT_EQ(Issues::Reduce({1, 1, 1}, 1), (Problem{"9", "-7", "6", "8"}));
    EXPECT_TRUE(script.empty());

    draw({0.7, 0.9});  // refused at 7 and at 6: thrown away
    draw({0.9, 0.1});  // refused at 7, taken at 6: 9 + 7 - 6
    EXPECT_EQ(Issues::Reduce({1, 1, 1}, 1), (Problem{"9", "7", "-6", "10"}));
    EXPECT_TRUE(script.empty());
    EXPECT_FALSE(ranOut);
}

TEST_F(IssuesFixture, MoreSubtractionsThanLaterTermsAreClampedSoADrawEnds) {
    seed(7);
    for (int i = 0; i < 50; ++i) {
        // Five subtractions are asked for, but the first term is never subtracted, so two terms
        // leave room for one. Without the clamp no draw could meet the count.
        const Problem p = Issues::Reduce({2, 1}, 5);
        ASSERT_EQ(p.size(), 3u);
        EXPECT_EQ(p[1][0], '-') << "one subtraction, the most two terms allow";
    }
}

TEST_F(IssuesFixture, ACountNoDrawCanMeetEndsWithFewerSubtractions) {
    // No attempt can reach two subtractions here, so the redrawing has to have an end. What comes
    // back is the plain sum of the three terms.
    IssuesCore::random = [] { return 0.99; };  // every coin refuses
    const Problem p = Issues::Reduce({1, 1, 1}, 2);
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p.back(), Issues::jia(Issues::jia(p[0], p[1]), p[2]));
}

TEST_F(IssuesFixture, ShuffleMovesElementsWithinTheList) {
    std::vector<char> list = {'a', 'b', 'c'};
    // The second draw of a move names the element taken. Index 2 goes to the front and a, b, c
    // becomes c, a, b; the remaining moves change nothing.
    script = {pick(0, 2), pick(2, 3)};  // the last one to the front
    for (int i = 1; i < 12; ++i) script.insert(script.end(), {0.0, 0.0});
    Issues::sort(list);
    EXPECT_EQ(list, (std::vector<char>{'c', 'a', 'b'}));

    seed(3);
    std::vector<int> many(20);
    for (int i = 0; i < 20; ++i) many[i] = i;
    auto shuffled = many;
    Issues::sort(shuffled);
    // The fixed seed makes this repeatable from run to run. Sorting afterwards shows that no
    // element was lost or doubled.
    EXPECT_NE(shuffled, many);
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, many);
    std::vector<int> one = {5}, none;
    // Lists of one element and of none are valid input and come back unchanged.
    EXPECT_EQ(Issues::sort(one), std::vector<int>{5});
    EXPECT_TRUE(Issues::sort(none).empty());
}

TEST(IssuesText, CommasGroupTheWholePartFromTheRight) {
    // The sign and the fraction take no part in the grouping, a trailing point is dropped, and
    // commas already present are removed first, so a wrongly grouped 1,2345 comes out as 12,345.
    const std::pair<const char*, const char*> cases[] = {
        {"1234567", "1,234,567"}, {"123456", "123,456"}, {"12345", "12,345"}, {"123", "123"},
        {"-1234.5", "-1,234.5"},  {"1234.", "1,234"},    {"", ""},           {"-5", "-5"},
        {"1,2345", "12,345"},     {"0.125", "0.125"}};
    for (auto [in, out] : cases) EXPECT_EQ(Issues::comma(in), out) << in;
    EXPECT_EQ(problem::sixstep::Issues::comma("1234567"), "1,234,567");
    EXPECT_EQ(problem::sixstep::Issues::comma("1,2345"), "1,2,345") << "the six-step copy leaves commas in";
}

TEST(IssuesText, ArithmeticOnDecimalTextsIsExact) {
    struct Case {
        int op;
        const char *a, *b, *want;
    };
    // Operation 0 adds, 1 subtracts, 2 multiplies, and 3 gives an empty text. Subtraction stops at
    // 0, so 3 - 7 is 0. Trailing zeros of a fraction go: 1.25 + 2.75 is 4. The value
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so arithmetic through double would
    // fail here.
    const Case cases[] = {
        {0, "0.1", "0.2", "0.3"},
        {0, "99", "1", "100"},
        {0, "1.25", "2.75", "4"},
        {0, "99999999999999999999", "1", "100000000000000000000"},
        {0, "9007199254740993", "0", "9007199254740993"},
        {1, "5", "5", "0"},
        {1, "3", "7", "0"},
        {1, "1000", "1", "999"},
        {1, "12345678901234567890", "1", "12345678901234567889"},
        {1, "1.5", "0.25", "1.25"},
        {2, "12", "34", "408"},
        {2, "1.5", "0.4", "0.6"},
        {2, "0.25", "4", "1"},
        {2, "0", "5", "0"},
        {2, "0.045", "0.2", "0.009"},
        {2, "123456789", "987654321", "121932631112635269"},
        {3, "1", "2", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Issues::count(c.op, c.a, c.b), c.want) << c.op << " " << c.a << " " << c.b;
    EXPECT_EQ(Issues::jian("4711", "4711"), "0");
}

// Digits of a term: its text without sign, point or separators.
std::string digitsOf(std::string t) {
    t.erase(std::remove_if(t.begin(), t.end(), [](char c) { return c == '-' || c == '.' || c == ','; }), t.end());
    return t;
}

TEST_F(IssuesFixture, SeededDrawsKeepTheirDigitCountsAndNeverGoBelowZero) {
    seed(2026);
    const std::vector<std::vector<int>> countLists = {{1, 1, 1}, {1, 2, 1}, {2, 2, 2, 2, 2}, {3, 1, 2, 1},
                                                      {7, 7, 7, 7, 7, 7, 7, 7, 7, 7}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}};
    for (const auto& counts : countLists) {
        for (int kind = 1; kind <= 3; ++kind) {
            // Kind 1 is pure addition and asks for none. The others ask for two, kept below the
            // number of terms because the first one stays positive.
            const int subtractions = std::min<int>(kind == 1 ? 0 : 2, static_cast<int>(counts.size()) - 1);
            const auto set = Issues::newIssues(kind, counts, 20, subtractions, false, false);
            ASSERT_EQ(set.size(), 20u);
            for (std::size_t i = 0; i < set.size(); ++i) {
                const Problem& p = set[i];
                ASSERT_EQ(p.size(), counts.size() + 1);
                std::vector<int> lengths;
                // The result is worked out again term by term from 0, so each intermediate total
                // is checked and not just the last.
                std::string running = "0";
                int minus = 0;
                for (std::size_t j = 0; j + 1 < p.size(); ++j) {
                    const std::string d = digitsOf(p[j]);
                    lengths.push_back(static_cast<int>(d.size()));
                    EXPECT_NE(d[0], '0') << p[j];
                    if (p[j][0] == '-') {
                        ++minus;
                        EXPECT_GT(j, 0u) << "the first term is never subtracted";
                        // Since subtraction stops at 0, this one comparison catches both an equal
                        // and a larger subtrahend.
                        EXPECT_EQ(Issues::jian(running, d) == "0", false) << "never down to 0";
                        running = Issues::jian(running, d);
                    } else {
                        running = Issues::jia(running, d);
                    }
                }
                EXPECT_EQ(p.back(), running);
                // The generator shuffles the digit counts among the terms, so the lengths are
                // compared as sorted lists.
                auto want = counts;
                std::sort(want.begin(), want.end());
                std::sort(lengths.begin(), lengths.end());
                EXPECT_EQ(lengths, want);
                // Kind 3 alternates: problems at even indexes add, those at odd indexes subtract.
                const bool reduce = kind == 2 || (kind == 3 && i % 2 == 1);
                EXPECT_EQ(minus, reduce ? subtractions : 0) << "kind " << kind << " problem " << i;
            }
        }
    }
}

TEST_F(IssuesFixture, SeparatorsAreTheOnlyDifferenceTheFlagMakes) {
    seed(11);
    const auto plain = Issues::newIssues(1, {4, 3, 4}, 10, 0, false, false);
    // The same seed repeats the same draws, so the two sets can be compared text by text.
    seed(11);
    const auto grouped = Issues::newIssues(1, {4, 3, 4}, 10, 0, false, true);
    ASSERT_EQ(plain.size(), grouped.size());
    for (std::size_t i = 0; i < plain.size(); ++i)
        for (std::size_t j = 0; j < plain[i].size(); ++j) EXPECT_EQ(grouped[i][j], Issues::comma(plain[i][j]));
}

TEST_F(IssuesFixture, TimesTableDrawsUseEveryPairOnceBeforeRepeating) {
    seed(5);
    const auto set = Issues::newIssues(4, {1, 1}, 70, 0, false, false);
    ASSERT_EQ(set.size(), 70u);
    std::set<std::pair<std::string, std::string>> first;
    // The set drops duplicates, so a pair that came twice within the first 64 problems would leave
    // it smaller. The 70 requested go six past that point, where repeats are allowed.
    for (int i = 0; i < 64; ++i) first.insert({set[i][0], set[i][1]});
    EXPECT_EQ(first.size(), 64u);
    for (const auto& p : set) EXPECT_EQ(p[2], Issues::cheng(p[0], p[1]));

    const auto division = Issues::newIssues(5, {1, 1}, 10, 0, false, false);
    // A division lists dividend, divisor and quotient, so the first entry must be the product of
    // the other two.
    for (const auto& p : division) EXPECT_EQ(p[0], Issues::cheng(p[1], p[2]));
}

TEST_F(IssuesFixture, ManyDigitFactorsAreNeverZeroOneOrTen) {
    seed(8);
    for (const auto& counts : {std::vector<int>{2, 1}, {3, 2}, {2, 2}}) {
        for (int kind : {4, 5}) {
            const auto set = Issues::newIssues(kind, counts, 40, 0, false, false);
            for (std::size_t i = 0; i < set.size(); ++i) {
                const auto& p = set[i];
                // Picks the two drawn factors: the first two entries of a multiplication, but the
                // divisor and quotient of a division, whose dividend is their product.
                const std::string f0 = kind == 4 ? p[0] : p[1], f1 = kind == 4 ? p[1] : p[2];
                for (const auto& f : {f0, f1}) {
                    EXPECT_TRUE(f != "0" && f != "1" && f != "10") << f;
                    if (f.size() == 1) {
                        EXPECT_TRUE(f[0] >= '2' && f[0] <= '9') << f;
                    }
                }
                EXPECT_EQ(kind == 4 ? p[2] : p[0], Issues::cheng(f0, f1));
                if (kind == 4 && counts == std::vector<int>{2, 1}) {
                    // With lengths 2 and 1, the two-digit factor stands first at even indexes and
                    // second at odd ones.
                    EXPECT_EQ(p[i % 2 == 0 ? 0 : 1].size(), 2u) << "odd problems swap the factors";
                }
            }
        }
    }
}

TEST_F(IssuesFixture, DecimalFactorsKeepExactProductsAndRemaindersStayBelowTheDivisor) {
    seed(12);
    const auto set = Issues::newIssues(4, {2, 1}, 30, 0, true, false);
    int fractions = 0;
    for (const auto& p : set) {
        EXPECT_EQ(p[2], Issues::cheng(p[0], p[1]));
        // Searching backwards from position 0 matches at the very start or not at all, so this
        // counts factors that begin with "0.", not ones like 10.5.
        for (int j = 0; j < 2; ++j) fractions += p[j].rfind("0.", 0) == 0;
    }
    EXPECT_GT(fractions, 0) << "mode 2 makes fractions below 1";

    // With this switch on, a division gains a fourth entry, the remainder.
    IssuesCore::shegn = true;
    for (bool decimals : {false, true}) {
        for (const auto& p : Issues::newIssues(5, {2, 1}, 30, 0, decimals, false)) {
            ASSERT_EQ(p.size(), 4u);
            const std::string& r = p[3];
            // Subtraction never goes below 0, so a result other than 0 proves the first number is
            // strictly larger. A remainder of 7 under a divisor of 7 would give 0 and fail the
            // second check.
            EXPECT_NE(Issues::jian(r, "0"), "0") << "remainder above 0";
            EXPECT_NE(Issues::jian(p[1], r), "0") << "remainder below the divisor " << p[1] << " " << r;
            EXPECT_EQ(p[0], Issues::jia(Issues::cheng(p[1], p[2]), r));
        }
    }
}

}  // namespace
