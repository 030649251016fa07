// The one step every spoken line passes through before espeak-ng speaks it: numbers written out
// with their particle, the pronunciation table's respellings and the regular sound changes; and
// the list of misreadings the phonemes of a spoken line are checked against.
#pragma once

#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace speech {

// A number in Sino-Korean words as they are written out (0 영, 16 십육, 10000 만).
std::string sinoKorean(unsigned long long n);

class Pronunciation {
public:
    struct Misreading {
        std::string pattern;
        std::regex match;
        std::string what;
        std::string where;  // file:line of its entry
    };

    // The texts of the table and of the misreadings list; a malformed line throws
    // std::runtime_error naming it.
    Pronunciation(const std::string& table, const std::string& misreadings,
                  const std::string& tableName = "pronunciation.txt",
                  const std::string& listName = "misreadings.txt");

    // The words as the voice is to be given them.
    std::string said(const std::string& written) const;

    // The first misreading in espeak's phonemes of a line, or none.
    const Misreading* misread(const std::string& phonemes) const;

private:
    std::vector<std::string> counters_;
    std::vector<std::pair<std::string, std::string>> respell_;  // longest written words first
    std::vector<Misreading> misreadings_;
};

}  // namespace speech
