/*
 * Makes a level's help text and its practice numbers. data strings together random digit
 * arrangements from nansu and cuts the numbers out of that string, adding arrangements whenever it
 * runs short.
 */
#include "drills/reading/LevelsData.h"

#include <algorithm>

#include "src/problem/IssuesCore.h"

namespace reading {

const std::vector<std::string> LevelsData::laverText = {"0", "일", "십", "백", "천", "만", "십만"};

std::string LevelsData::help(int n) {
    // The clamp keeps the index on elements 1 to 6, so level 0 reads as 1.
    n = std::clamp(n, 1, static_cast<int>(laverText.size()) - 1);
    std::string t = laverText[static_cast<std::size_t>(n)] + "의 자리 수를 읽고\n답을 기입하는 방법입니다.";
    if (n >= 4) t += "\n컴마(,)를 정확히 찍어 주셔야 합니다.";
    return t;
}

std::string LevelsData::nansu(int first) {
    std::string digits;
    for (int d = first; d <= 9; ++d) {
        // Positions 0 .. length + 1; both of the last two put the digit at the end.
        const auto at = static_cast<std::size_t>(problem::IssuesCore::below(static_cast<int>(digits.size()) + 2));
        digits.insert(std::min(at, digits.size()), 1, static_cast<char>('0' + d));
    }
    return digits;
}

std::vector<long long> LevelsData::data(int n) {
    n = std::clamp(n, 1, LEVELS);
    std::string digits;
    int block = 0;
    // Odd blocks hold the digits 1 to 9, even blocks 0 to 9.
    auto grow = [&] { digits += nansu(++block % 2 == 1 ? 1 : 0); };
    while (digits.size() < static_cast<std::size_t>(MANY_DATA * n)) grow();
    std::vector<long long> numbers;
    std::size_t at = 0;
    // Skipped zeros use up digits beyond the first estimate, so the string is lengthened before a
    // cut that would come out short.
    while (numbers.size() < static_cast<std::size_t>(MANY_DATA)) {
        while (at + static_cast<std::size_t>(n) > digits.size()) grow();
        // Dropping one zero shifts the cut: at n = 2, "0573" gives 57, then 3 with the digit after
        // it.
        if (digits[at] == '0') {
            ++at;
            continue;
        }
        numbers.push_back(std::stoll(digits.substr(at, static_cast<std::size_t>(n))));
        at += static_cast<std::size_t>(n);
    }
    return numbers;
}

}  // namespace reading
