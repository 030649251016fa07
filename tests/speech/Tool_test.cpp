// The speech tool's own rules: fixed phrases sped up into their slot, and refusals for text
// files a teacher's edit could break.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(TQ_SOURCE) / "tests/fixtures/speech";

class SpeechTool : public ::testing::Test {
protected:
    void SetUp() override {
        out_ = fs::temp_directory_path() / ("speechtool-test-" + std::to_string(::getpid()));
        fs::create_directories(out_);
    }
    void TearDown() override { fs::remove_all(out_); }

    // Runs the tool on a fixture; its exit code, with its messages in err.
    int speak(const std::string& fixture, std::string& err) { return speakFile(kFixtures / fixture, err); }
    int speakFile(const fs::path& text, std::string& err, const std::vector<std::string>& options = {}) {
        const auto errFile = out_ / "stderr.txt";
        std::vector<std::string> args = {TQ_SPEECH_TOOL, text.string(), (out_ / "out.wav").string(),
                                         (out_ / "out.cues").string()};
        args.insert(args.end(), options.begin(), options.end());
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid;
        int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0) return -1;
        int status = 0;
        waitpid(pid, &status, 0);
        std::ifstream e(errFile);
        err.assign(std::istreambuf_iterator<char>(e), {});
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::map<std::string, std::pair<double, double>> cues() const {
        std::map<std::string, std::pair<double, double>> t;
        std::ifstream in(out_ / "out.cues");
        std::string list, start, end;
        int slot;
        while (in >> list >> slot >> start >> end) t[list + std::to_string(slot)] = {std::stod(start), std::stod(end)};
        return t;
    }

    // Peak of the written recording between two times.
    double peak(double fromMs, double toMs) const {
        std::ifstream in(out_ / "out.wav", std::ios::binary);
        std::string b((std::istreambuf_iterator<char>(in)), {});
        const std::size_t data = b.find("data") + 8;
        const std::size_t n = (b.size() - data) / 2;
        double p = 0;
        for (auto i = static_cast<std::size_t>(fromMs * 44.1); i < std::min(n, static_cast<std::size_t>(toMs * 44.1)); ++i) {
            std::int16_t v;
            std::memcpy(&v, b.data() + data + 2 * i, 2);
            p = std::max(p, std::abs(v) / 32768.0);
        }
        return p;
    }

    fs::path out_;
};

TEST_F(SpeechTool, FixedPhrasesAreSpedUpIntoTheirSlot) {
    std::string err;
    ASSERT_EQ(speak("fits.txt", err), 0) << err;
    auto t = cues();
    EXPECT_EQ(t["a1"], std::make_pair(2000.0, 2300.0));
    EXPECT_EQ(t["a2"], t["a1"]);
    EXPECT_EQ(t["b1"], std::make_pair(5000.0, 6400.0));
    EXPECT_GT(peak(2000, 2300), 0.05);
    EXPECT_LT(peak(2300, t["b0"].first), 0.01) << "nothing of the long phrase runs past its slot";
    EXPECT_LT(peak(t["a0"].second, 2000), 0.01);
    for (double line : {5000.0, 5700.0}) {
        EXPECT_GT(peak(line, line + 700), 0.05);
        EXPECT_LT(peak(line, line + 50), 0.01) << "each line opens on silence";
        EXPECT_LT(peak(line + 650, line + 700), 0.01) << "and closes on it";
    }
    EXPECT_EQ(std::fmod(t["b0"].first, 10), 0) << "free phrases start on whole milliseconds";
}

// A free phrase's slice holds its speech and next to no silence: espeak's lead and tail are cut
// (the end is rounded up to the 10 ms grid), so phrases said one after another follow closely.
TEST_F(SpeechTool, FreePhrasesAreTrimmedToTheirSpeech) {
    std::string err;
    const auto text = out_ / "edit.txt";
    std::ofstream(text) << "gap 0\na 0 하나\na 1 넣어요\na 2 칠의 보수\n";
    ASSERT_EQ(speakFile(text, err), 0) << err;
    std::ifstream in(out_ / "out.wav", std::ios::binary);
    const std::string wav((std::istreambuf_iterator<char>(in)), {});
    const std::size_t data = wav.find("data") + 8;
    auto loud = [&](std::size_t i) {
        std::int16_t v;
        std::memcpy(&v, wav.data() + data + 2 * i, 2);
        return std::abs(v) >= 328;  // 0.01 of full scale
    };
    for (const auto& [slot, cue] : cues()) {
        const auto begin = static_cast<std::size_t>(cue.first * 44.1), end = static_cast<std::size_t>(cue.second * 44.1);
        std::size_t first = begin, last = end;
        while (first < end && !loud(first)) ++first;
        while (last > first && !loud(last - 1)) --last;
        ASSERT_LT(first, last) << slot;
        EXPECT_LE((first - begin) / 44.1, 5) << slot << ": silence before the speech";
        EXPECT_LE((end - last) / 44.1, 15) << slot << ": silence after the speech";
    }
}

// Free phrases end on the 10 ms grid: one whose speech ends just before a fixed slot, but whose
// rounded end would not, is fitted in front of it instead of failing the build.
TEST_F(SpeechTool, FreePhraseEndingAtAFixedSlotIsFittedInFrontOfIt) {
    std::string err;
    const auto text = out_ / "edit.txt";
    std::ofstream(text) << "gap 100\na 0 하나 둘 셋\n";
    ASSERT_EQ(speakFile(text, err), 0) << err;
    const double end = cues()["a0"].second;
    std::ofstream(text) << "gap 100\na 0 하나 둘 셋\nb 0 @" << end - 0.05 << "-" << end + 1000 << " 넷\n";
    ASSERT_EQ(speakFile(text, err), 0) << err;
    auto t = cues();
    EXPECT_LE(t["a0"].second, t["b0"].first);
    EXPECT_EQ(t["b0"].first, end - 0.05);
    EXPECT_GT(peak(t["a0"].first, t["a0"].second), 0.05);
}

TEST_F(SpeechTool, RefusesTextFilesItCannotLayOut) {
    struct Case {
        const char* fixture;
        const char* says;
    } cases[] = {
        {"overlap.txt", "over the phrase before it"},
        {"unknown.txt", "refers to a slot not given before it"},
        {"twice.txt", "given twice"},
        {"missing.txt", "cannot read"},
        {"badtime.txt", "badtime.txt:3: bad time '12o0'"},
    };
    for (const auto& c : cases) {
        std::string err;
        EXPECT_EQ(speak(c.fixture, err), 1) << c.fixture;
        EXPECT_NE(err.find(c.says), std::string::npos) << c.fixture << ": " << err;
    }
}

// A phrase whose phonemes hold a misreading fails the run, every such phrase named: a lesson's
// narration by its label and line, a voice module's phrase by its file, list and slot.
TEST_F(SpeechTool, RefusesPhrasesTheVoiceMisreads) {
    const std::string list = (kFixtures / "misread.txt").string();
    const auto text = out_ / "narration.txt";
    std::ofstream(text) << "N 0 @0-2000 둘\nN 1 @2000-4000 하나 둘\nN 2 @4000-6000 셋 하나\n";
    std::string err;
    EXPECT_EQ(speakFile(text, err, {"--misreadings", list, "--label", "lesson basic9, scene 3"}), 1);
    EXPECT_NE(err.find("lesson basic9, scene 3, line 2: \"하나 둘\""), std::string::npos) << err;
    EXPECT_NE(err.find("lesson basic9, scene 3, line 3: \"셋 하나\""), std::string::npos) << err;
    EXPECT_NE(err.find("(misread.txt:2)"), std::string::npos) << err;
    EXPECT_EQ(err.find("line 1:"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(out_ / "out.cues")) << "nothing is written for a refused recording";

    std::ofstream(text) << "rate 175\nbu 0 둘\nbu 4 @3000/1000 셋 | 하나\n";
    EXPECT_EQ(speakFile(text, err, {"--misreadings", list}), 1);
    EXPECT_NE(err.find("narration.txt, list bu, slot 4, part 2: \"하나\""), std::string::npos) << err;

    // The words are given to the voice as the pronunciation table says them.
    std::ofstream(text) << "N 0 @0-3000 윗알을 내리고 6을 놓아요\n";
    EXPECT_EQ(speakFile(text, err, {"--label", "lesson basic9, scene 3"}), 0) << err;
}

}  // namespace
