#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace problem {

// A problem: its terms in order (a subtracted term with a leading "-"), the result last. For
// multiplication [factor, factor, product]; for division [dividend, divisor, quotient] and,
// with remainders, the remainder last.
using Problem = std::vector<std::string>;
using ProblemSet = std::vector<Problem>;

// The problem generator (wenti: problem): random calculation problems, and exact arithmetic on
// numbers written as decimal texts, so a term keeps its digits on its way to the screen, the
// voice module and the marking. Static, like the rest of a module's class-wide state. Two
// copies differ only in comma (IssuesSixStep.h, IssuesFlash.h).
class IssuesCore {
public:
    enum Kind { ADD = 1, REDUCE = 2, MIXED = 3, MULTIPLY = 4, DIVIDE = 5 };

    // Division problems get a remainder (kind 5 only). No drill sets it.
    static inline bool shegn = false;

    // The random source: uniform in [0, 1). Every draw goes through below(), so tests can
    // replace it with a script and replay a draw exactly.
    static std::function<double()> random;
    // A whole number drawn uniformly from 0 to n - 1 (0 when n < 1).
    static int below(int n);
    // A fair coin: a draw below 0.5.
    static bool coin() { return random() < 0.5; }

    // kind 1 addition, 2 addition with subtractions, 3 both in turn, 4 multiplication, 5
    // division. counts: digits per term (kinds 4 and 5: of the two factors). The result is a
    // copy of the set drawn, each text given thousands separators when separators is set.
    static ProblemSet newIssues(int kind, const std::vector<int>& counts, int number, int subtractions = 0,
                                bool decimals = false, bool separators = true);
    // One addition problem.
    static Problem Add(const std::vector<int>& counts, int parity = 1);
    // One problem with exactly that many subtracted terms; more than terms - 1 are not possible
    // and count as terms - 1.
    static Problem Reduce(const std::vector<int>& counts, int subtractions, int parity = 1);

    // Shuffles in place: 4 x n moves, each taking the element at a drawn index out and putting it
    // back at an index drawn below n - 1 (drawn first). Lists of 0 or 1 stay as they are.
    template <class T>
    static std::vector<T>& sort(std::vector<T>& list);

    // 0 jia, 1 jian, 2 cheng of the two texts; "" for any other operation.
    static std::string count(int operation, const std::string& a, const std::string& b);
    // The exact sum (jia: add), difference (jian: take away; "0" when b is not smaller than a)
    // and product (cheng: multiply) of two decimal texts, in the shortest plain form. A text
    // that is not a number counts as 0.
    static std::string jia(const std::string& a, const std::string& b);
    static std::string jian(const std::string& a, const std::string& b);
    static std::string cheng(const std::string& a, const std::string& b);

    // The steps of a draw, in the order they draw.
    // The digits from startDigit to 9 in a random order.
    static std::string permutation(int startDigit);
    // While the text begins with "0", that zero moves to a drawn place 1 .. length - 1.
    static std::string moveLeadingZero(std::string digits);
    // At least minDigits digits, no two neighbours equal, never "01".
    static std::string digitString(std::size_t minDigits, int parity);
    // The terms read from the digits in the order of counts, skipping a one-digit window "0".
    static std::vector<std::string> cutTerms(const std::vector<int>& counts, const std::string& digits);
    // The digit counts shuffled, then the terms cut from a new digit string.
    static std::vector<std::string> terms(std::vector<int> counts, int parity);

protected:
    // Separators before every third digit of the whole part, counted from the right.
    static std::string groupThousands(const std::string& text);

private:
    static ProblemSet multiplication(int kind, const std::vector<int>& counts, int number, bool decimals);
};

template <class T>
std::vector<T>& IssuesCore::sort(std::vector<T>& list) {
    const int n = static_cast<int>(list.size());
    if (n < 2) return list;
    for (int step = 0; step < 4 * n; ++step) {
        const int s = below(n - 1);
        const int r = below(n);
        T moved = std::move(list[r]);
        list.erase(list.begin() + r);
        list.insert(list.begin() + s, std::move(moved));
    }
    return list;
}

}  // namespace problem
