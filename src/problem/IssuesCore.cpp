/*
 * Draws random calculation problems as lists of decimal texts and computes their results exactly
 * on the digits, without floating point. Terms are windows cut from shuffled digit strings; sums,
 * differences and products are then built from those texts through parse(), the digit helpers and
 * format(). For multiplication and division, decimal points go in first, then remainders.
 * Thousands separators come last of all, because parse() reads a text with a comma as 0. The order
 * of draws is part of the behaviour: moving one changes what a scripted random source replays.
 */
#include "src/problem/IssuesCore.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <random>

#include "platform/app/Console.h"

namespace problem {

namespace {

// A decimal number as text arithmetic needs it: the digits without a point, and how many of
// them stand after the point.
struct Decimal {
    bool negative = false;
    std::string digits = "0";  // no leading zeros except a lone "0"
    // The value is digits / 10^scale, so digits may be shorter than scale: "0.05" is "5" with
    // scale 2.
    int scale = 0;
};

void trimLeadingZeros(std::string& digits) {
    const auto first = digits.find_first_not_of('0');
    // An empty or all-zero text becomes "0", so digits is never left empty.
    digits = first == std::string::npos ? "0" : digits.substr(first);
}

// Not a number ("", "abc", "1,2") reads as 0.
Decimal parse(const std::string& text) {
    Decimal d;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) d.negative = text[i++] == '-';
    std::string whole, fraction;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && !point) {
            point = true;
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            (point ? fraction : whole) += c;
        } else {
            // A second point also lands here, so "1.2.3" reads as 0.
            return {};
        }
    }
    if (whole.empty() && fraction.empty()) return {};
    d.digits = whole + fraction;
    // Taken from the fraction before zeros are trimmed: "0.05" gives "005", then "5", still with
    // scale 2.
    d.scale = static_cast<int>(fraction.size());
    trimLeadingZeros(d.digits);
    // There is no negative zero; compare() looks at the signs first and would otherwise put -0
    // below 0.
    if (d.digits == "0") d.negative = false;
    return d;
}

// The shortest plain form: no trailing zeros after the point, a 0 before the point of a fraction.
std::string format(Decimal d) {
    std::string digits = d.digits;
    int scale = d.scale;
    // Stops at the point, so whole numbers keep their zeros: "1500" with scale 2 becomes "15", but
    // "100" with scale 0 stays.
    while (scale > 0 && digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
        --scale;
    }
    if (scale > 0 && digits == "0") scale = 0;
    // Pads until one digit stands before the point: "5" with scale 2 becomes "005", then "0.05".
    if (static_cast<int>(digits.size()) <= scale) digits.insert(0, scale - digits.size() + 1, '0');
    std::string out = digits;
    if (scale > 0) out.insert(out.size() - scale, ".");
    if (d.negative && out != "0") out.insert(0, "-");
    return out;
}

// Both to the same scale.
void align(Decimal& a, Decimal& b) {
    const int scale = std::max(a.scale, b.scale);
    // Appending zeros raises the scale without changing the value: 1.5 and 0.25 become "150" and
    // "25" at scale 2. A zero grows to "000" this way, hence the trimming below.
    a.digits.append(scale - a.scale, '0');
    b.digits.append(scale - b.scale, '0');
    a.scale = b.scale = scale;
    trimLeadingZeros(a.digits);
    trimLeadingZeros(b.digits);
}

// The longer text is the larger number only because neither has leading zeros; at equal length,
// text order is numeric order.
int compareMagnitude(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

std::string addDigits(const std::string& a, const std::string& b) {
    std::string out;
    int carry = 0;
    // Runs from the last digit and goes on while a carry is left, so "99" + "1" gets its third
    // digit. The digits come out reversed.
    for (std::size_t i = 0; i < std::max(a.size(), b.size()) || carry; ++i) {
        int sum = carry;
        if (i < a.size()) sum += a[a.size() - 1 - i] - '0';
        if (i < b.size()) sum += b[b.size() - 1 - i] - '0';
        out.push_back(static_cast<char>('0' + sum % 10));
        carry = sum / 10;
    }
    std::reverse(out.begin(), out.end());
    trimLeadingZeros(out);
    return out;
}

// a - b for a >= b.
std::string subtractDigits(const std::string& a, const std::string& b) {
    std::string out;
    int borrow = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        int d = a[a.size() - 1 - i] - '0' - borrow;
        if (i < b.size()) d -= b[b.size() - 1 - i] - '0';
        // d can be as low as -10, which must give digit 0 and still borrow. In 100 - 99 the digits
        // come out as 1, 0, 0 from the right, which is "1" after trimming.
        borrow = d < 0;
        out.push_back(static_cast<char>('0' + (d + 10) % 10));
    }
    std::reverse(out.begin(), out.end());
    trimLeadingZeros(out);
    return out;
}

// With equal signs the magnitudes are added. Otherwise the smaller is taken from the larger, as
// subtractDigits() requires, and the larger one's sign is kept: 3 + -5 gives 5 - 3 with a minus.
Decimal add(Decimal a, Decimal b) {
    align(a, b);
    Decimal out;
    out.scale = a.scale;
    if (a.negative == b.negative) {
        out.digits = addDigits(a.digits, b.digits);
        out.negative = a.negative;
    } else if (compareMagnitude(a.digits, b.digits) >= 0) {
        out.digits = subtractDigits(a.digits, b.digits);
        out.negative = a.negative;
    } else {
        out.digits = subtractDigits(b.digits, a.digits);
        out.negative = b.negative;
    }
    if (out.digits == "0") out.negative = false;
    return out;
}

int compare(Decimal a, Decimal b) {
    if (a.negative != b.negative) return a.negative ? -1 : 1;
    align(a, b);
    const int m = compareMagnitude(a.digits, b.digits);
    // Of two negative numbers, the one with the larger magnitude is the smaller.
    return a.negative ? -m : m;
}

// Digit by digit from the right, each product added where the two positions meet and carried on.
std::string multiplyDigits(const std::string& a, const std::string& b) {
    // cells[0] is the last digit. A product never has more digits than both factors together, so
    // the carry stays inside the vector.
    std::vector<int> cells(a.size() + b.size(), 0);
    for (std::size_t j = 0; j < b.size(); ++j) {
        for (std::size_t i = 0; i < a.size(); ++i) {
            std::size_t at = i + j;
            cells[at] += (a[a.size() - 1 - i] - '0') * (b[b.size() - 1 - j] - '0');
            // Carrying at once leaves every cell a single digit, which the output loop relies on.
            // For 99 x 9, 81 leaves 1 and 8, then 8 + 81 = 89 leaves 9 and 8: 891.
            while (cells[at] >= 10) {
                cells[at + 1] += cells[at] / 10;
                cells[at] %= 10;
                ++at;
            }
        }
    }
    std::string out;
    for (auto it = cells.rbegin(); it != cells.rend(); ++it) out.push_back(static_cast<char>('0' + *it));
    trimLeadingZeros(out);
    return out;
}

// The text divided by 10^k.
std::string shiftPoint(const std::string& text, int k) {
    Decimal d = parse(text);
    // Only the scale changes, so no digit is lost: "25" with k = 1 gives "2.5", and a negative k
    // moves the point to the right, "0.25" with -2 giving "25".
    d.scale += k;
    return format(d);
}

int decimalsOf(const std::string& text) {
    // Counts written places, trailing zeros included: "0.50" has 2.
    const auto point = text.find('.');
    return point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
}

bool isZeroOneOrTen(const std::string& window) {
    // Normalised first, so windows with leading zeros such as "01" or "010" are caught as well.
    const std::string v = format(parse(window));
    return v == "0" || v == "1" || v == "10";
}

double defaultRandom() {
    static std::mt19937_64 engine{std::random_device{}()};
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine);
}

}  // namespace

std::function<double()> IssuesCore::random = defaultRandom;

int IssuesCore::below(int n) {
    if (n < 1) return 0;
    const double r = random ? random() : defaultRandom();
    // The clamp holds the result in range even if a replaced source returns 1.0: with n = 10 that
    // gives 9, not 10.
    return std::clamp(static_cast<int>(r * n), 0, n - 1);
}

std::string IssuesCore::count(int operation, const std::string& a, const std::string& b) {
    switch (operation) {
    case 0: return jia(a, b);
    case 1: return jian(a, b);
    case 2: return cheng(a, b);
    default: return "";
    }
}

std::string IssuesCore::jia(const std::string& a, const std::string& b) { return format(add(parse(a), parse(b))); }

std::string IssuesCore::jian(const std::string& a, const std::string& b) {
    const Decimal x = parse(a), y = parse(b);
    // The result never goes below zero: "3" minus "5" is "0". Reduce() tests the order itself
    // before it subtracts.
    if (compare(y, x) >= 0) return "0";
    Decimal minusY = y;
    // Subtraction is addition of y with its sign turned; a zero must not get a minus.
    minusY.negative = !y.negative && y.digits != "0";
    return format(add(x, minusY));
}

std::string IssuesCore::cheng(const std::string& a, const std::string& b) {
    const Decimal x = parse(a), y = parse(b);
    Decimal out;
    out.digits = multiplyDigits(x.digits, y.digits);
    // Decimal places add up: 1.5 x 0.2 is 15 x 2 = 30 with scale 2, which format() shortens to
    // "0.3".
    out.scale = x.scale + y.scale;
    out.negative = x.negative != y.negative && out.digits != "0";
    return format(out);
}

std::string IssuesCore::groupThousands(const std::string& text) {
    std::string rest = text;
    bool negative = false;
    // The sign is taken out before counting, or "-123" would become "-,123".
    if (const auto minus = rest.find('-'); minus != std::string::npos) {
        negative = true;
        rest.erase(minus, 1);
    }
    const auto point = rest.find('.');
    const std::string whole = rest.substr(0, point);
    const std::string fraction = point == std::string::npos ? "" : rest.substr(point + 1);
    std::string grouped;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // Works on the text without parsing, so padded zeros of a remainder survive. In "1234567"
        // the commas fall where 6 and 3 digits are left: "1,234,567".
        const std::size_t fromRight = whole.size() - i;
        if (i > 0 && fromRight % 3 == 0) grouped += ',';
        grouped += whole[i];
    }
    std::string out = negative ? "-" : "";
    out += grouped;
    if (!fraction.empty()) out += "." + fraction;
    return out;
}

std::string IssuesCore::permutation(int startDigit) {
    std::vector<char> digits;
    for (int d = startDigit; d <= 9; ++d) {
        // The two highest draws both append, so the end is favoured; the shuffle afterwards mixes
        // the digits further.
        const int at = below(static_cast<int>(digits.size()) + 2);
        if (at >= static_cast<int>(digits.size()))
            digits.push_back(static_cast<char>('0' + d));
        else
            digits.insert(digits.begin() + at, static_cast<char>('0' + d));
    }
    sort(digits);
    return std::string(digits.begin(), digits.end());
}

std::string IssuesCore::moveLeadingZero(std::string digits) {
    // A text of zeros only would keep the loop running forever. Past this check, a leading zero
    // means at least two digits, so a place to move it to exists.
    if (digits.find_first_not_of('0') == std::string::npos) return digits;
    while (digits[0] == '0') {
        // The place counts in the shortened text, where length - 1 is its end: "05" can only
        // become "50".
        const int i = 1 + below(static_cast<int>(digits.size()) - 1);
        digits.erase(0, 1);
        digits.insert(digits.begin() + i, '0');
    }
    return digits;
}

std::string IssuesCore::digitString(std::size_t minDigits, int parity) {
    std::string out;
    // Pieces alternate between digits 1-9 and 0-9, parity 1 beginning without the zero. Whole
    // pieces are added, so the result may be longer than asked: 12 digits wanted with parity 1
    // gives 9 + 10 = 19.
    for (int k = 0; out.size() < minDigits; ++k) {
        std::string piece;
        do {
            piece = moveLeadingZero(permutation((parity + k) % 2));
        } while ((!out.empty() && piece[0] == out.back()) || piece.find("01") != std::string::npos);
        out += piece;
    }
    return out;
}

std::vector<std::string> IssuesCore::cutTerms(const std::vector<int>& counts, const std::string& digits) {
    std::vector<std::string> out;
    std::size_t at = 0;
    for (int n : counts) {
        if (n < 1) continue;
        const auto width = static_cast<std::size_t>(n);
        while (at + width <= digits.size() && format(parse(digits.substr(at, width))) == "0") ++at;
        // The digits ran out, so fewer terms than counts are returned; terms() notices this and
        // draws again.
        if (at + width > digits.size()) break;
        out.push_back(moveLeadingZero(digits.substr(at, width)));
        at += width;
    }
    return out;
}

std::vector<std::string> IssuesCore::terms(std::vector<int> counts, int parity) {
    // sort() is this class's shuffle, not an ordering. It mixes the local copy, so the term
    // lengths appear in random order and the caller's list is untouched.
    sort(counts);
    std::size_t sum = 0, wanted = 0;
    for (int n : counts) {
        if (n < 1) continue;
        sum += static_cast<std::size_t>(n);
        // Counts below 1 are left out just as in cutTerms(), or the sizes would never match and
        // the loop below would not end.
        ++wanted;
    }
    // The string keeps 10 digits in reserve for skipped zeros; running short only redraws.
    for (;;) {
        auto out = cutTerms(counts, digitString(10 + sum, parity));
        if (out.size() == wanted) return out;
    }
}

Problem IssuesCore::Add(const std::vector<int>& counts, int parity) {
    Problem problem = terms(counts, parity);
    // Without usable counts the problem is just the result "0".
    std::string sum = "0";
    for (const auto& t : problem) sum = jia(sum, t);
    problem.push_back(sum);
    return problem;
}

Problem IssuesCore::Reduce(const std::vector<int>& counts, int subtractions, int parity) {
    int termCount = 0;
    for (int n : counts) termCount += n >= 1;
    // The first term is never subtracted, so three terms allow at most two subtractions.
    int wanted = std::clamp(subtractions, 0, std::max(0, termCount - 1));
    // Digit counts and a coin can still make a large count unlikely (ten one-digit terms, nine
    // subtractions): after many draws the count drops by one rather than the check view hanging.
    constexpr int kDrawsPerCount = 5000;
    for (int draws = 0;; ++draws) {
        if (draws == kDrawsPerCount && wanted > 0) {
            tq::trace("Issues.Reduce: no draw with " + std::to_string(wanted) + " subtractions; trying one fewer");
            --wanted;
            draws = 0;
        }
        Problem problem = terms(counts, parity);
        if (problem.empty()) return problem;
        std::string running = problem[0];
        int due = wanted;
        for (std::size_t j = 1; j < problem.size(); ++j) {
            // The strict comparison keeps the running result above 0 after each subtraction. The
            // coin is tossed only where a subtraction is possible. With one wanted, 8, 3, 5 can
            // become 8, -3, 5 with result 10.
            if (due > 0 && compare(parse(running), parse(problem[j])) > 0 && coin()) {
                running = jian(running, problem[j]);
                problem[j] = "-" + problem[j];
                --due;
            } else {
                running = jia(running, problem[j]);
            }
        }
        // A draw that placed too few subtractions is thrown away whole. Once wanted has dropped to
        // 0, the next draw succeeds.
        if (due == 0) {
            problem.push_back(running);
            return problem;
        }
    }
}

ProblemSet IssuesCore::newIssues(int kind, const std::vector<int>& counts, int number, int subtractions,
                                 bool decimals, bool separators) {
    // A local set: one kept in a static would keep the drill's code open after it closes.
    ProblemSet list;
    for (int i = 0; i < number && kind >= ADD && kind <= MIXED; ++i) {
        // Parity alternates 1, 0, 1, 0, except that a mixed set begins with 0, 0. In a mixed set
        // every second problem, starting with the second, has subtractions.
        const int parity = kind == MIXED && i < 2 ? 0 : (i + 1) % 2;
        const bool reduce = kind == REDUCE || (kind == MIXED && i % 2 == 1);
        list.push_back(reduce ? Reduce(counts, subtractions, parity) : Add(counts, parity));
    }
    if (kind == MULTIPLY || kind == DIVIDE) list = multiplication(kind, counts, number, decimals);
    if (separators) {
        for (auto& problem : list)
            for (auto& text : problem) text = groupThousands(text);
    }
    return list;
}

ProblemSet IssuesCore::multiplication(int kind, const std::vector<int>& counts, int number, bool decimals) {
    const bool divide = kind == DIVIDE;
    const int a = counts.size() > 0 ? counts[0] : 1;
    const int b = counts.size() > 1 ? counts[1] : 1;
    ProblemSet set;
    if (number <= 0) return set;

    if (a == 1 && b == 1) {
        // Each round adds all 64 products of 2 to 9 in shuffled order, so no ordered pair repeats
        // within a round. For 70 problems two rounds are made and the list is cut to 70.
        while (static_cast<int>(set.size()) < number) {
            ProblemSet table;
            for (int x = 2; x <= 9; ++x)
                for (int y = 2; y <= 9; ++y) table.push_back({std::to_string(x), std::to_string(y), std::to_string(x * y)});
            sort(table);
            set.insert(set.end(), table.begin(), table.end());
        }
        set.resize(number);
        // Brings the product to the front as the dividend: 3, 4, 12 becomes 12, 3, 4.
        if (divide)
            for (auto& p : set) std::rotate(p.begin(), p.end() - 1, p.end());
    } else {
        std::string onePool, manyPool;
        std::size_t at = 0;
        auto factor = [&](int digits, int i) -> std::string {
            if (digits <= 1) {
                // Eight digits from 2 to 9 are added per call, more than one per problem, so index
                // i is always inside the pool.
                onePool += permutation(2);
                return std::string(1, onePool[i]);
            }
            const auto width = static_cast<std::size_t>(digits);
            for (;;) {
                manyPool += permutation(1);
                manyPool += permutation(0);
                // Loops back to add 19 more digits until the window fits.
                if (at + width > manyPool.size()) continue;
                const std::string window = manyPool.substr(at, width);
                // Trivial factors are passed over one digit at a time. "01" counts as one, and
                // moving its zero would have made it "10".
                if (isZeroOneOrTen(window)) {
                    ++at;
                    continue;
                }
                at += width;
                return moveLeadingZero(window);
            }
        };
        for (int i = 0; i < number; ++i) {
            const std::string f0 = factor(a, i);
            const std::string f1 = factor(b, i);
            // The dividend is the product of the drawn factors, so the division comes out even.
            // Multiplication swaps the factors in every second problem, so counts 3 and 2 also
            // give two-digit by three-digit.
            if (divide)
                set.push_back({cheng(f0, f1), f0, f1});
            else if (i % 2 == 0)
                set.push_back({f0, f1, cheng(f0, f1)});
            else
                set.push_back({f1, f0, cheng(f1, f0)});
        }
    }

    if (decimals) {
        // Each pair holds the modes of the two factors: 0 leaves the number whole, 1 puts the
        // point inside it, 2 makes it smaller than 1.
        std::vector<std::pair<int, int>> block;
        std::vector<int> switches;
        int switchCount = 0;
        auto changed = [&](const std::string& text, int mode) -> std::string {
            const int n = static_cast<int>(text.size());
            if (mode == 1) {
                if (n == 1) return coin() ? shiftPoint(text, 1) : text;
                std::string whole = text;
                // A final zero would vanish behind the point, so 1 to 8 is added: "40" may become
                // "43", then "4.3".
                if (whole.back() == '0') whole = jia(whole, std::to_string(1 + below(8)));
                return shiftPoint(whole, 1 + below(static_cast<int>(whole.size()) - 1));
            }
            if (mode == 2) {
                std::string digits = text;
                if (n >= 2) {
                    // Advances only for factors of two or more digits in this mode; two of the ten
                    // slots ask for extra zeros after the point.
                    const int slot = switches[switchCount++ % switches.size()];
                    if (slot == 1) {
                        // Zeros push digits off the end and the length stays: "47" becomes "04",
                        // later 0.04. At least one of the original digits remains.
                        const int z = n <= 3 ? 1 : 1 + below(n - 2);
                        digits = (std::string(z, '0') + digits).substr(0, n);
                        if (std::count(digits.begin(), digits.end(), '1') == 1 &&
                            digits.find_first_not_of("01") == std::string::npos)
                            digits[digits.find('1')] = static_cast<char>('0' + 2 + below(8));
                    }
                }
                const auto last = digits.find_last_not_of('0');
                // Trailing zeros would be dropped by format(), so the point moves further by their
                // number: "40" is shifted by 3 and gives 0.04, keeping two decimals.
                const int trailing = last == std::string::npos ? 0 : n - 1 - static_cast<int>(last);
                return shiftPoint(digits, n + trailing);
            }
            return text;
        };
        for (std::size_t p = 0; p < set.size(); ++p) {
            if (p % 10 == 0) {
                // Ten problems cover all nine mode pairs once, plus one extra pair with equal
                // modes.
                block = {{0, 0}, {1, 1}, {2, 2}, {0, 1}, {1, 0}, {0, 2}, {2, 0}, {1, 2}, {2, 1}};
                sort(block);
                const int same = below(3);
                block.push_back({same, same});
                switches = {1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
                sort(switches);
            }
            Problem& problem = set[p];
            if (divide)
                problem.erase(problem.begin());
            else
                problem.pop_back();
            const auto [m0, m1] = block[p % 10];
            problem[0] = changed(problem[0], m0);
            problem[1] = changed(problem[1], m1);
            // The old product no longer fits the changed factors, so it was removed above and is
            // computed anew here.
            const std::string product = cheng(problem[0], problem[1]);
            if (divide)
                problem.insert(problem.begin(), product);
            else
                problem.push_back(product);
        }
    }

    if (divide && shegn) {
        for (auto& problem : set) {
            const std::string& divisor = problem[1];
            const int d = decimalsOf(divisor);
            // The divisor as a whole number of its smallest decimal steps: 2.5 has d = 1 and 25
            // steps.
            const Decimal units = parse(shiftPoint(divisor, -d));
            // The divisor in steps of 10^-d; a remainder lies strictly between 0 and it.
            const int steps = units.scale == 0 && units.digits.size() < 9 ? std::stoi(units.digits) : 0;
            std::string r = "0";
            if (steps >= 2) {
                Decimal rem;
                // From 1 to steps - 1, so the remainder is never 0 and stays below the divisor:
                // for 2.5, 7 steps give 0.7.
                rem.digits = std::to_string(1 + below(steps - 1));
                rem.scale = d;
                r = format(rem);
                // Written with as many places as the divisor: for 1.25, a remainder of 50 steps
                // reads "0.50" and one of 100 steps "1.00".
                if (d > 0 && decimalsOf(r) < d) {
                    if (r.find('.') == std::string::npos) r += '.';
                    r.append(d - decimalsOf(r), '0');
                }
            }
            // Raising the dividend by r leaves the quotient valid: 2.5 x 3 = 7.5 becomes 8.2 with
            // remainder 0.7.
            problem[0] = jia(problem[0], r);
            problem.push_back(r);
        }
    }
    return set;
}

}  // namespace problem
