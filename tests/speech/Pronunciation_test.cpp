// The pronunciation step every spoken line passes through: numbers with their particle, the
// table's respellings, the regular sound changes, and the misreadings the build refuses.
#include "Pronunciation.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

// Runs speech::Pronunciation over the tables in tools/speech. One parsed object, built from both
// files on first use, serves the tests that respell text or look for misreadings. Respelling is
// checked as plain string equality, while the misreading test also runs espeak-ng, found on the
// PATH, and searches the phonemes it prints. Malformed tables are given inline as strings. The
// last test reads the table file by itself and compares it with the voice phrases in the source
// tree.
extern char** environ;

namespace {

namespace fs = std::filesystem;

const fs::path kTools = fs::path(TQ_SOURCE) / "tools/speech";

// A file that cannot be opened gives an empty string, not an error, so a wrong path shows up later
// as failed expectations.
std::string slurp(const fs::path& p) {
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), {}};
}

const speech::Pronunciation& course() {
    // Built once, on the first call. If the constructor throws on a malformed table, the static
    // stays unbuilt and the next call tries again, so each test that uses it fails.
    static const speech::Pronunciation p(slurp(kTools / "pronunciation.txt"), slurp(kTools / "misreadings.txt"));
    return p;
}

// What espeak-ng's Korean voice says for the words, as phonemes.
std::string phonemes(const std::string& words) {
    // The process id keeps test processes running side by side from writing over each other's
    // file.
    const fs::path out = fs::temp_directory_path() / ("pronunciation-test-" + std::to_string(::getpid()));
    // posix_spawnp takes mutable char pointers, so the words are copied into a string that
    // outlives the call.
    std::string w = words;
    std::vector<char*> argv = {const_cast<char*>("espeak-ng"), const_cast<char*>("-v"), const_cast<char*>("ko"),
                               const_cast<char*>("-q"), const_cast<char*>("-x"), w.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptor 1 is the child's standard output, where -x prints the phonemes.
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return "";
    int status = 0;
    // The file is complete only once the child has ended, so the wait has to come before the read.
    waitpid(pid, &status, 0);
    std::string text = slurp(out);
    fs::remove(out);
    for (char& c : text) {
        if (c == '\n') c = ' ';
    }
    return text;
}

TEST(SpeechPronunciation, NumbersAreSaidInWordsJoinedToTheirParticle) {
    // Zeros go unsaid (90205 is 90000 + 200 + 5), and a comma between digits groups them, while a
    // comma and a space separate numbers. Of the counters here 개 takes native words; 번 and 주 keep
    // the Sino-Korean ones.
    const std::pair<const char*, const char*> cases[] = {
        {"6을 놓아요.", "육을 놓아요."},
        {"보수 9를 빼요", "보수 구를 빼요"},
        {"이 수는 23이에요.", "이 수는 이십삼이에요."},
        {"2345예요", "이천삼백사십오예요"},
        {"90205예요", "구만이백오예요"},
        {"10000이에요 1000이에요", "만이에요 천이에요"},
        {"0이 되었지요?", "영이 되었지요?"},
        {"1,000을", "천을"},
        {"8, 6, 4", "팔, 육, 사"},
        {"16이에요", "심뉵이에요"},
        // before a counter, native words
        {"아래알 1개를 올려요", "아래알 한 개를 올려요"},
        {"아래알 4개와 윗알", "아래알 네 개와 위달"},
        {"20개", "스무 개"},
        {"1개씩", "한 개씩"},
        {"5번 문제", "오번 문제"},
        {"10주를", "십주를"},
    };
    for (const auto& [written, said] : cases) EXPECT_EQ(course().said(written), said) << written;
}

TEST(SpeechPronunciation, SoundChangesAreSpeltOut) {
    // For example, the ㄱ of 백 becomes ㅇ before the ㅁ of 만, and the ㅎ of 놓 merges with the ㄱ of 고
    // into ㅋ.
    const std::pair<const char*, const char*> cases[] = {
        {"윗알을 내려요", "위달을 내려요"},
        {"원입니다", "원임니다"},
        {"백만 십만 육만", "뱅만 심만 융만"},
        {"놓는 놓고 없는 읽는", "논는 노코 엄는 잉는"},
        {"그렇지 좋습니다", "그러치 조씀니다"},
        {"기억해요 못해요", "기어캐요 모태요"},
        {"마지막 문제", "마지망 문제"},  // across one space
        {"마지막, 문제", "마지막, 문제"},  // not across a pause
        {"넣기 아래알", "너키 아래알"},
        {"여덟", "여덜"},
    };
    for (const auto& [written, said] : cases) EXPECT_EQ(course().said(written), said) << written;
}

TEST(SpeechPronunciation, SinoKoreanNumbers) {
    // Digits group by ten thousand: 76483 is 7 만, then 6483. A one is dropped before 십, 백, 천 and a
    // lone 만, but kept in 일억 and at the end of 십일만.
    const std::pair<unsigned long long, const char*> cases[] = {
        {0, "영"},        {1, "일"},          {10, "십"},         {11, "십일"},
        {111, "백십일"},   {1000, "천"},       {10000, "만"},      {10001, "만일"},
        {21000, "이만천"}, {76483, "칠만육천사백팔십삼"}, {100000000, "일억"}, {110000, "십일만"},
    };
    for (const auto& [n, words] : cases) EXPECT_EQ(speech::sinoKorean(n), words) << n;
}

// The misreadings the issue found are caught in the phonemes of the plain words and are gone
// from the phonemes of the words as the step gives them.
TEST(SpeechPronunciation, TheVoiceMisreadsThePlainWordsAndNotTheRespeltOnes) {
    for (const char* written : {"윗알을 내려요.", "6을 놓아요.", "10이에요.", "함께 놓는 거예요.", "6을 놓고 빼요.",
                                "뺄 수 없는 수예요.", "수를 읽는 방법", "백만", "그렇지요"}) {
        const auto plain = phonemes(written);
        // The plain words have to be caught first; with patterns that match nothing, the check on
        // the respelt words would pass and prove nothing.
        EXPECT_NE(course().misread(plain), nullptr) << written << " [" << plain << "]";
        const auto said = phonemes(course().said(written));
        const auto* m = course().misread(said);
        EXPECT_EQ(m, nullptr) << written << " [" << said << "]: " << (m ? m->what : "");
    }
}

TEST(SpeechPronunciation, RefusesAMalformedTableOrList) {
    const struct {
        const char* table;
        const char* list;
        const char* says;
    } cases[] = {
        {"윗알 위달\n윗알\n", "", "pronunciation.txt:2: the words as written and as said expected"},
        {"윗알 위달 위다\n", "", "pronunciation.txt:1:"},
        {"윗알 위달\n# note\n윗알 위탈\n", "", "pronunciation.txt:3: \"윗알\" is respelled twice"},
        {"", "wisa\n", "misreadings.txt:1: a pattern and what is wrong expected"},
        {"", "# a list\n(wisa 윗알\n", "misreadings.txt:2: bad pattern (wisa"},
    };
    for (const auto& c : cases) {
        try {
            speech::Pronunciation p(c.table, c.list);
            ADD_FAILURE() << c.says << ": accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

// The voice modules' phrases are written as they are spelt, and the table says them: a phrase
// spelt as said would be a second source of the same respelling.
TEST(SpeechPronunciation, VoicePhrasesAreWrittenPlainly) {
    std::vector<std::string> saidForms;
    std::istringstream table(slurp(kTools / "pronunciation.txt"));
    for (std::string line; std::getline(table, line);) {
        std::istringstream in(line);
        std::string written, said;
        // Blank lines fail the extraction, and rows starting with "count" are no respellings, so
        // neither adds a said form.
        if (in >> written >> said && written[0] != '#' && written != "count") saidForms.push_back(said);
    }
    // With no said forms the loops below would compare nothing and pass.
    ASSERT_FALSE(saidForms.empty());
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(TQ_SOURCE) / "src/problem/speech")) {
        if (entry.path().extension() != ".txt" || entry.path().parent_path().filename() != "sounds") continue;
        ++files;
        std::ifstream in(entry.path());
        int n = 0;
        for (std::string line; std::getline(in, line);) {
            ++n;
            // Skipped only after n has been raised, so reported line numbers match the file.
            if (line.rfind('#', 0) == 0) continue;
            for (const auto& said : saidForms) {
                // This is a substring search, so a said form inside a longer word counts too.
                EXPECT_EQ(line.find(said), std::string::npos)
                    << entry.path().filename().string() << ":" << n << ": " << line << "\n  write it as spelt; the table says "
                    << said;
            }
        }
    }
    EXPECT_GT(files, 0);
}

}  // namespace
