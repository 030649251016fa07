/*
 * Turns written Korean into the spelling to be spoken, and looks for known misreadings in phoneme
 * text. The constructor reads both data texts line by line and throws on a malformed entry;
 * afterwards said() and misread() only read what it stored. said() makes three passes in a fixed
 * order: digits become words, the table respells, then neighbouring syllables are adjusted by
 * their finals and initials. Each pass works on the result of the one before, so the table can
 * match number words and the sound changes apply to respelled text.
 */
#include "Pronunciation.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "platform/io/Utf8.h"

namespace speech {

namespace {

// A carriage return counts as a blank, so files with CRLF line ends read the same. Text of blanks
// alone gives an empty string.
std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

// The lines of a data file without comments, each with its number.
std::vector<std::pair<int, std::string>> entries(const std::string& text) {
    std::vector<std::pair<int, std::string>> out;
    std::istringstream in(text);
    int n = 0;
    for (std::string line; std::getline(in, line);) {
        // Counted before blank and comment lines are dropped, so an error message names the line
        // as an editor shows it.
        ++n;
        // A # starts a comment anywhere in a line, so neither a word nor a pattern can contain
        // one.
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        line = trim(line);
        if (!line.empty()) out.push_back({n, line});
    }
    return out;
}

std::u32string decode(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte tells how many bytes follow; -1 marks one that cannot start a character. A
        // character cut off by the end of the text is treated the same way, byte by byte.
        const int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
        if (extra < 0 || i + std::size_t(extra) >= s.size()) {
            out.push_back(c);  // a stray byte stands for itself
            ++i;
            continue;
        }
        // ASCII is taken whole because the mask for extra 0 would be 3F and turn A (41) into 01.
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + std::size_t(k)]) & 0x3F);
        out.push_back(cp);
        i += std::size_t(extra) + 1;
    }
    return out;
}

std::string encode(const std::u32string& s) {
    std::string out;
    for (char32_t cp : s) tq::appendUtf8(out, cp);
    return out;
}

// Native numbers before a counter (한 개, 스물두 개); 1 to 99.
std::string nativeKorean(unsigned long long n) {
    static const char* ones[] = {"", "한", "두", "세", "네", "다섯", "여섯", "일곱", "여덟", "아홉"};
    static const char* tens[] = {"", "열", "스물", "서른", "마흔", "쉰", "예순", "일흔", "여든", "아흔"};
    // 스무 is for 20 itself; 22 is put together as 스물두. The tables end at 99, so the caller checks
    // the range.
    if (n == 20) return "스무";
    return std::string(tens[n / 10]) + ones[n % 10];
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Unicode lays the syllables out as AC00 + initial * 588 + vowel * 28 + final. 한 is D55C, 10588
// past AC00: 10588 / 588 gives initial 18 and 10588 % 28 gives final 4. The helpers below hold
// only for characters that pass this test.
bool hangul(char32_t c) { return c >= 0xAC00 && c <= 0xD7A3; }
int finalOf(char32_t c) { return int((c - 0xAC00) % 28); }
int initialOf(char32_t c) { return int((c - 0xAC00) / 588); }
char32_t withFinal(char32_t c, int f) { return c - char32_t(finalOf(c)) + char32_t(f); }
char32_t withInitial(char32_t c, int i) { return 0xAC00 + char32_t(i) * 588 + (c - 0xAC00) % 588; }

// Initials and finals by their place in the Hangul tables.
enum Initial { kG = 0, kN = 2, kD = 3, kM = 6, kS = 9, kSs = 10, kJ = 12, kCh = 14, kK = 15, kT = 16, kP = 17, kH = 18 };
// The values are used in arithmetic on code points, so they must stay the table positions. Finals
// without a name here, such as 5 and 10, are touched by no rule.
enum Final {
    fNone = 0, fG = 1, fGg = 2, fGs = 3, fN = 4, fNh = 6, fD = 7, fL = 8, fLg = 9, fLb = 11, fLh = 15,
    fM = 16, fB = 17, fBs = 18, fS = 19, fSs = 20, fNg = 21, fJ = 22, fCh = 23, fK = 24, fT = 25, fP = 26, fH = 27
};

// The sound changes between a syllable and the next one (a pair of the same word, or of two
// words one space apart).
void soundChange(char32_t& a, char32_t& b) {
    // Both must be Hangul syllables. At most one of the rules below applies to a pair, chosen by
    // the final and initial as they were on entry.
    const int f = finalOf(a), i = initialOf(b);
    const auto aspirated = [](int initial) { return initial == kG ? kK : initial == kD ? kT : initial == kJ ? kCh : initial; };
    // ㅎ with ㄱ ㄷ ㅈ is said ㅋ ㅌ ㅊ, with ㅅ as ㅆ (놓고 노코, 좋습니다 조씀니다).
    if ((f == fH || f == fNh || f == fLh) && (i == kG || i == kD || i == kJ || i == kS)) {
        // A double final loses only its ㅎ: 않다 becomes 안타 and 싫다 becomes 실타, while a plain ㅎ leaves
        // the syllable open.
        a = withFinal(a, f == fH ? fNone : f == fNh ? fN : fL);
        b = withInitial(b, i == kS ? kSs : aspirated(i));
        return;
    }
    // A stop before ㅎ is said aspirated (못해요 모태요, 맞히다 마치다).
    if (i == kH) {
        // The stop moves over into the next syllable, and rest is what stays behind: 밝히다 becomes
        // 발키다, with ㄹ left. With -1 the pair is unchanged, as after a vowel.
        int initial = -1, rest = fNone;
        if (f == fG) initial = kK;
        else if (f == fLg) initial = kK, rest = fL;
        else if (f == fB) initial = kP;
        else if (f == fLb) initial = kP, rest = fL;
        else if (f == fD || f == fS || f == fSs || f == fT) initial = kT;
        else if (f == fJ || f == fCh) initial = kCh;
        if (initial >= 0) {
            a = withFinal(a, rest);
            b = withInitial(b, initial);
        }
        return;
    }
    // A stop before ㄴ or ㅁ is said as a nasal (입니다 임니다, 읽는 잉는, 놓는 논는).
    if (i == kN || i == kM) {
        // Finals said as ㄱ become ㅇ, those said as ㄷ become ㄴ and those said as ㅂ become ㅁ; the
        // next syllable keeps its initial.
        switch (f) {
        case fG: case fGg: case fGs: case fLg: case fK: a = withFinal(a, fNg); break;
        case fD: case fS: case fSs: case fJ: case fCh: case fT: case fH: case fNh: a = withFinal(a, fN); break;
        case fB: case fBs: case fP: a = withFinal(a, fM); break;
        default: break;
        }
    }
}

}  // namespace

// Splits the number into groups of four digits, lowest first, and speaks them from the highest:
// 1230016 gives the parts 16 and 123, so 백이십삼만십육. The largest 64-bit value has 20 digits, five
// groups, which is what the group names cover.
std::string sinoKorean(unsigned long long n) {
    if (n == 0) return "영";
    static const char* digits[] = {"", "일", "이", "삼", "사", "오", "육", "칠", "팔", "구"};
    static const char* places[] = {"", "십", "백", "천"};
    static const char* groups[] = {"", "만", "억", "조", "경"};
    std::string out;
    std::vector<unsigned> parts;
    for (; n; n /= 10000) parts.push_back(unsigned(n % 10000));
    for (std::size_t g = parts.size(); g-- > 0;) {
        const unsigned part = parts[g];
        // An empty group drops its name too, so 100000000 is 일억 with no 만 after it.
        if (!part) continue;
        std::string words;
        for (int p = 3; p >= 0; --p) {
            // Dividing p times by ten brings the digit at place p to the end: for 123 and p = 1,
            // 12 and then 2.
            unsigned d = part;
            for (int k = 0; k < p; ++k) d /= 10;
            d %= 10;
            if (!d) continue;
            // 십, 백, 천 say no 일 before them, and neither does 만 standing alone.
            if (d != 1 || p == 0) words += digits[d];
            words += places[p];
        }
        if (g == 1 && part == 1) words.clear();
        out += words + groups[g];
    }
    return out;
}

// A table line is either a written word and its respelling, or "count" and a counter word, so
// "count" itself cannot be respelled. A pattern line is a regular expression, a blank, and free
// text.
Pronunciation::Pronunciation(const std::string& table, const std::string& misreadings, const std::string& tableName,
                             const std::string& listName) {
    for (const auto& [n, line] : entries(table)) {
        const std::string where = tableName + ":" + std::to_string(n);
        std::istringstream in(line);
        std::string first, second, more;
        in >> first >> second;
        if (second.empty() || (in >> more)) throw std::runtime_error(where + ": the words as written and as said expected");
        if (first == "count") {
            counters_.push_back(second);
            continue;
        }
        for (const auto& [written, said] : respell_) {
            if (written == first) throw std::runtime_error(where + ": \"" + first + "\" is respelled twice");
        }
        respell_.push_back({first, second});
    }
    // said() takes the first entry that fits, so a longer word has to stand before a shorter one
    // that begins it. Length is in bytes.
    std::stable_sort(respell_.begin(), respell_.end(),
                     [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    for (const auto& [n, line] : entries(misreadings)) {
        const std::string where = listName + ":" + std::to_string(n);
        // The pattern ends at the first blank and so cannot contain one. The line is already
        // trimmed, so some text always follows the blank.
        const auto space = line.find_first_of(" \t");
        if (space == std::string::npos) throw std::runtime_error(where + ": a pattern and what is wrong expected");
        Misreading m;
        m.pattern = line.substr(0, space);
        m.what = trim(line.substr(space));
        m.where = where;
        // Compiling here reports a bad pattern on loading, with its place, rather than at the
        // first line checked.
        try {
            m.match = std::regex(m.pattern);
        } catch (const std::regex_error&) {
            throw std::runtime_error(where + ": bad pattern " + m.pattern);
        }
        misreadings_.push_back(std::move(m));
    }
}

std::string Pronunciation::said(const std::string& written) const {
    // Numbers in words, joined to what follows them; before a counter, in native words.
    std::string s;
    // Going byte by byte is fine for UTF-8, since no byte of a multi-byte character is an ASCII
    // digit.
    for (std::size_t i = 0; i < written.size();) {
        if (!isDigit(written[i])) {
            s += written[i++];
            continue;
        }
        std::string figures;
        std::size_t j = i;
        while (j < written.size() && isDigit(written[j])) figures += written[j++];
        // Thousands marks: 1,000 is one number, but "8, 6" two.
        while (j + 3 < written.size() && written[j] == ',' && isDigit(written[j + 1]) && isDigit(written[j + 2]) &&
               isDigit(written[j + 3]) && (j + 4 >= written.size() || !isDigit(written[j + 4]))) {
            figures += written.substr(j + 1, 3);
            j += 4;
        }
        // Drops leading zeros but keeps the last figure: 007 becomes 7 and 000 becomes 0.
        figures.erase(0, std::min(figures.find_first_not_of('0'), figures.size() - 1));
        // Nineteen figures still fit in 64 bits, so std::stoull below cannot overflow.
        if (figures.size() > 19) {
            // Too long to be a number anyone says: figure by figure.
            for (char c : figures) s += sinoKorean(unsigned(c - '0')) + " ";
            i = j;
            continue;
        }
        const unsigned long long v = std::stoull(figures);
        // The counter must follow the figures directly, and a longer word beginning with it counts
        // as well. With 개 as a counter, 3개 becomes 세 개, but 100개 becomes 백개.
        bool counted = false;
        for (const auto& c : counters_) counted = counted || written.compare(j, c.size(), c) == 0;
        s += counted && v >= 1 && v <= 99 ? nativeKorean(v) + " " : sinoKorean(v);
        i = j;
    }

    // The table, longest words first.
    std::string r;
    for (std::size_t i = 0; i < s.size();) {
        bool hit = false;
        // Matches inside words too, and moves past the replaced text, so a respelling is not
        // itself respelled.
        for (const auto& [from, to] : respell_) {
            if (s.compare(i, from.size(), from) == 0) {
                r += to;
                i += from.size();
                hit = true;
                break;
            }
        }
        if (!hit) r += s[i++];
    }

    // The sound changes, within a word and across one space.
    std::u32string u = decode(r);
    // Goes left to right and changes in place, so a syllable altered as the second of a pair
    // enters the next pair altered: 좋습니다 becomes 조씁니다, then 조씀니다.
    for (std::size_t k = 0; k + 1 < u.size(); ++k) {
        if (!hangul(u[k])) continue;
        std::size_t next = k + 1;
        // Only one space is stepped over; a second space or a punctuation mark keeps the syllables
        // apart.
        if (u[next] == U' ' && next + 1 < u.size()) ++next;
        if (hangul(u[next])) soundChange(u[k], u[next]);
    }
    return encode(u);
}

const Pronunciation::Misreading* Pronunciation::misread(const std::string& phonemes) const {
    // Stress marks are taken out first, so patterns are written without them.
    std::string bare;
    for (char c : phonemes) {
        if (c != '\'' && c != ',') bare += c;
    }
    // A pattern may match anywhere unless it is anchored. The pointer returned is into
    // misreadings_ and lasts as long as this object.
    for (const auto& m : misreadings_) {
        if (std::regex_search(bare, m.match)) return &m;
    }
    return nullptr;
}

}  // namespace speech
