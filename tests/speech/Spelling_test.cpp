// The recordings' text files are spelt as the words are said: espeak-ng reads Korean letter by
// letter and misses sound changes, so the files spell them out (윗알 as 위달, 백만 as 뱅만).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The Hangul syllables of a UTF-8 line, as code points (anything else as 0, a word break).
std::vector<char32_t> syllables(const std::string& line) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < line.size();) {
        const auto c = static_cast<unsigned char>(line[i]);
        if ((c & 0xF0) == 0xE0 && i + 2 < line.size()) {
            const char32_t cp = ((c & 0x0F) << 12) | ((line[i + 1] & 0x3F) << 6) | (line[i + 2] & 0x3F);
            out.push_back(cp >= 0xAC00 && cp <= 0xD7A3 ? cp : 0);
            i += 3;
        } else {
            out.push_back(0);
            i += (c & 0xE0) == 0xC0 ? 2 : (c & 0xF8) == 0xF0 ? 4 : 1;
        }
    }
    return out;
}

// Whether a stop consonant stands before ㄴ or ㅁ within a word: it is said as a nasal (국물
// [궁물], 입니다 [임니다]) and must be spelt so.
bool hasUnspeltNasal(const std::vector<char32_t>& s) {
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
        if (!s[i] || !s[i + 1]) continue;
        const int final = (s[i] - 0xAC00) % 28, nextInitial = (s[i + 1] - 0xAC00) / 588;
        if (nextInitial != 2 && nextInitial != 6) continue;  // ㄴ, ㅁ
        // ㄱ ㄲ ㄳ ㄷ ㄺ ㄿ ㅂ ㅄ ㅅ ㅆ ㅈ ㅊ ㅋ ㅌ ㅍ ㅎ
        for (int stop : {1, 2, 3, 7, 9, 14, 17, 18, 19, 20, 22, 23, 24, 25, 26, 27}) {
            if (final == stop) return true;
        }
    }
    return false;
}

TEST(SpeechSpelling, EveryRecordingSpellsTheSoundChangesItsWordsHave) {
    // Words whose change is no general rule: a linking ㄷ, an inserted ㄴ.
    const std::pair<const char*, const char*> words[] = {{"윗알", "위달"}, {"십육", "심뉵"}};
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(TQ_SOURCE) / "src/problem/speech")) {
        if (entry.path().extension() != ".txt" || entry.path().parent_path().filename() != "sounds") continue;
        ++files;
        std::ifstream in(entry.path());
        int n = 0;
        for (std::string line; std::getline(in, line);) {
            ++n;
            if (line.rfind('#', 0) == 0) continue;
            const std::string where = entry.path().filename().string() + ":" + std::to_string(n) + ": " + line;
            EXPECT_FALSE(hasUnspeltNasal(syllables(line))) << where << "\n  a stop before ㄴ or ㅁ is said as a nasal";
            for (const auto& [written, said] : words) {
                EXPECT_EQ(line.find(written), std::string::npos) << where << "\n  spell " << written << " as " << said;
            }
        }
    }
    EXPECT_EQ(files, 8) << "every recording's text file was read";
}

}  // namespace
