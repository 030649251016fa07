// The built voice modules, loaded through the platform's loader like a practice module loads
// them, reading problems aloud. The mixer is driven block by block so the reading is rendered
// to a WAV (speech_problem.wav, speech_table.wav beside the test) that can be looked at.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/KeyCodes.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/Stage.h"
#include "platform/io/Folders.h"
#include "platform/module/IOErrorEvent.h"
#include "platform/module/Loader.h"
#include "platform/sound/Mixer.h"
#include "platform/time/Clock.h"
#include "src/problem/speech/DictationReader.h"
#include "src/problem/speech/TimesTableReader.h"
#include "src/problem/speech/VoiceRoot.h"

namespace speech {
namespace {

namespace fs = std::filesystem;
// The clock steps by the mixer's own block length, so rendered audio and virtual time grow at the
// same rate and a cue's time can be looked up in the samples.
constexpr double kBlockMs = tq::Mixer::kBlockMs;

// Writes interleaved stereo floats as 16-bit PCM at 44.1 kHz. Each float becomes one two-byte
// sample, hence size times 2 for the data length. The RIFF length leaves out its own first 8
// bytes: 4 for WAVE, 24 for the format chunk and 8 for the data header give the 36. Integers go
// out in the host's byte order, so the header is right on a little-endian machine.
void writeWav(const fs::path& path, const std::vector<float>& stereo) {
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const auto bytes = static_cast<std::uint32_t>(stereo.size() * 2);
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(2);
    u32(44100);
    u32(44100 * 4);
    u16(4);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    // Clamped before scaling, since a mix can go past full scale: 1.2 would scale to 39320, which
    // wraps to a negative 16-bit value and clicks.
    for (float v : stereo) u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(std::fmax(-1.0f, std::fmin(1.0f, v)) * 32767))));
}

// Where each cue of a reading plays, from the start of the reading.
struct Span {
    // Milliseconds. A cue that takes no time has end equal to start.
    double start, end;
    int code;
};

class VoiceModules : public ::testing::Test {
protected:
    // A failed assertion here skips the test body, but TearDown still runs, which is why it checks
    // loader_ before using it. The process id in the folder name keeps test processes running side
    // by side out of each other's storage.
    void SetUp() override {
        tq::Clock::use(std::make_unique<tq::VirtualClock>());
        tq::Mixer::get().stopAll();
        tq::Mixer::get().closeDevice();  // the test mixes, block by block
        const char* install = std::getenv("TQ_INSTALL_DIR");
        ASSERT_NE(install, nullptr);
        tq::Folders::setInstall(install);
        storage_ = fs::temp_directory_path() / ("tq-speech-" + std::to_string(::getpid()));
        fs::create_directories(storage_);
        tq::Folders::setStorage(storage_);
        stage_ = tq::Stage::create(800, 600);
    }
    void TearDown() override {
        if (loader_) loader_->unloadAndStop();
        tq::Mixer::get().stopAll();
        tq::Folders::reset();
        std::error_code ec;
        fs::remove_all(storage_, ec);
    }

    // The cast holds because SetUp installed a VirtualClock.
    tq::VirtualClock& clock() { return static_cast<tq::VirtualClock&>(tq::Clock::get()); }

    // Drives the load by hand, as virtual time moves only when told to. Success and failure both
    // end the wait, and a failed load shows as a null result from the cast, so callers assert on
    // it. The first step is 0 ms, for work that is already due; the rest are 10 ms, so the wait
    // gives up after 9,990 ms.
    std::shared_ptr<VoiceRoot> load(const std::string& file) {
        loader_ = std::make_shared<tq::Loader>();
        bool done = false;
        loader_->addEventListener(tq::Event::COMPLETE, [&](tq::Event&) { done = true; });
        loader_->addEventListener(tq::IOErrorEvent::IO_ERROR, [&](tq::Event&) { done = true; });
        loader_->load("app:/resource/images/main_office/fla/" + file);
        for (int i = 0; i < 1000 && !done; ++i) clock().advance(i == 0 ? 0 : 10);
        return std::dynamic_pointer_cast<VoiceRoot>(loader_->content());
    }

    // Mixes, then lets a block's time pass: a channel started during a block sounds from the
    // next block on, so the render runs at most one block behind the clock.
    void render(double ms) {
        // Two floats to a frame, left and right.
        std::vector<float> block(2 * tq::Mixer::kBlockFrames);
        // Rounds up to whole blocks, so slightly more than ms may be rendered.
        for (double t = 0; t < ms; t += kBlockMs) {
            tq::Mixer::get().mix(block);
            audio_.insert(audio_.end(), block.begin(), block.end());
            clock().advance(kBlockMs);
        }
    }
    // Samples to frames, then 44.1 frames to the millisecond.
    double renderedMs() const { return audio_.size() / 2 / 44.1; }

    // Loudest absolute sample in the range. The time is cut to a whole frame before doubling, so
    // the index starts on a left sample: 1.5 ms gives 66.15, frame 66, index 132. The end is
    // clipped to what was rendered, and an empty range gives 0, which a silence check accepts.
    double peak(double fromMs, double toMs) const {
        auto a = static_cast<std::size_t>(std::max(0.0, fromMs) * 44.1) * 2;
        auto b = std::min(audio_.size(), static_cast<std::size_t>(toMs * 44.1) * 2);
        float p = 0;
        for (auto i = a; i < b; ++i) p = std::fmax(p, std::fabs(audio_[i]));
        return p;
    }

    // Every word sounds within its slice, and the longer pauses are silent.
    void expectSoundWhereTheCuesSay(const std::vector<Span>& spans, double offset) {
        for (const auto& s : spans) {
            // Skips the first block of the slice, because a sound may start up to a block late and
            // the one before it may still be ending there.
            const double from = offset + s.start + kBlockMs, to = offset + s.end;
            // Too little is left to judge. This also drops the cues without length, whose range is
            // negative.
            if (to - from < 40) continue;
            if (s.code <= 4) {
                EXPECT_GT(peak(from, to), 0.05) << "no speech at " << s.start;
            } else if (s.end - s.start >= 300) {
                EXPECT_LT(peak(from, to), 0.01) << "sound in the pause at " << s.start;
            }
        }
    }

    // Lays the cues end to end from at and leaves at on the end, so the next sequence continues
    // from there. Codes up to 4 and code 13 take time; others share the instant they fall on. With
    // lengths 400, none and 100 the spans are 0-400, 400-400 and 400-500. There is one span per
    // cue in the same order, so span i belongs to cue i.
    static std::vector<Span> spansOf(const Sequence& seq, double& at) {
        std::vector<Span> out;
        for (const auto& cue : seq) {
            const bool timed = cue->code() <= 4 || cue->code() == 13;
            const double length = timed ? cue->length : 0;
            out.push_back({at, at + length, cue->code()});
            at += length;
        }
        return out;
    }

    fs::path storage_;
    std::shared_ptr<tq::Stage> stage_;
    std::shared_ptr<tq::Loader> loader_;
    // Interleaved stereo, growing over successive render calls; index 0 is the first render's
    // start.
    std::vector<float> audio_;
};

TEST_F(VoiceModules, DictationModuleReadsAProblemAloud) {
    auto root = load("voice.mod");
    ASSERT_TRUE(root);
    auto* reader = dynamic_cast<DictationReader*>(root->sound());
    ASSERT_NE(reader, nullptr);

    const long long rows[] = {305, -47, 1200};
    std::vector<Sequence> seqs;
    for (int i = 0; i < 3; ++i) seqs.push_back(reader->getSound(0, rows[i], 3, i, 3));
    // The answer to the three rows: 305 - 47 + 1200 = 1458.
    seqs.push_back(reader->getSoundDaan(0, 1458));

    std::vector<Span> spans;
    std::vector<std::pair<double, std::string>> zupan;  // when the reading reached each cue
    double at = 0;
    for (const auto& seq : seqs) {
        auto part = spansOf(seq, at);
        for (std::size_t i = 0; i < seq.size(); ++i)
            if (seq[i]->code() == 10) zupan.emplace_back(part[i].start, seq[i]->data());
        spans.insert(spans.end(), part.begin(), part.end());
    }
    const double total = at;

    // Sequence 0 is started by hand below; the complete slot starts each later one as the one
    // before it ends, so the expected times run on without a gap.
    std::size_t next = 1;
    bool finished = false;
    std::vector<std::pair<double, std::string>> got;
    // Loading has already moved the clock, so cue times are measured from here.
    const double t0 = clock().now();
    reader->zupanEvent = [&](const std::string& s) { got.emplace_back(clock().now() - t0, s); };
    reader->complete = [&] {
        if (next < seqs.size()) reader->play(seqs[next++]);
        else finished = true;
    };
    reader->play(seqs[0]);
    // The extra second lets the last cues arrive after their 500 ms and leaves a silent tail to
    // check.
    render(total + 1000);
    EXPECT_TRUE(finished);

    // Fatal, because the loop below indexes both lists with one counter.
    ASSERT_EQ(got.size(), zupan.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].second, zupan[i].second);
        // Block-sized steps of the clock: each arrives in the block after its 500 ms.
        EXPECT_GE(got[i].first, zupan[i].first + 500 - 1e-6) << got[i].second;
        EXPECT_LT(got[i].first, zupan[i].first + 500 + kBlockMs) << got[i].second;
    }
    expectSoundWhereTheCuesSay(spans, 0);
    EXPECT_LT(peak(total + kBlockMs, renderedMs()), 0.01) << "silence once the reading is over";
    writeWav("speech_problem.wav", audio_);

    std::ofstream cues("speech_problem.cues");
    for (const auto& s : spans)
        if (s.code <= 4) cues << s.start << '\t' << s.end << '\n';
}

TEST_F(VoiceModules, TimesTableModuleRecitesATable) {
    auto root = load("voice99.mod");
    ASSERT_TRUE(root);
    auto* reader = dynamic_cast<TimesTableReader*>(root->sound());
    ASSERT_NE(reader, nullptr);
    auto seq = reader->getSound_99D(3, 2);
    double at = 0;
    auto spans = spansOf(seq, at);
    std::vector<std::string> lines;
    reader->textEvent = [&](const std::string& k) { lines.push_back(k); };
    bool finished = false;
    reader->complete = [&] { finished = true; };
    reader->play(seq);
    render(at + 500);
    EXPECT_TRUE(finished);
    EXPECT_EQ(lines, (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "8"}));
    // The full recital in milliseconds, summed from the cue lengths. A changed length or pause
    // shows here even if the audio checks still pass.
    EXPECT_DOUBLE_EQ(at, 14900);
    expectSoundWhereTheCuesSay(spans, 0);
    writeWav("speech_table.wav", audio_);
}

TEST_F(VoiceModules, KeysReachTheHostsPagesOnce) {
    auto root = load("voice.mod");
    ASSERT_TRUE(root);
    int next = 0, prev = 0;
    auto press = [&](int key) {
        tq::KeyboardEvent e(tq::KeyboardEvent::KEY_DOWN, key);
        stage_->dispatchEvent(e);
    };
    // Registered a second time on the same stage below; the counts of one show that a press is not
    // then handled twice.
    root->addKey(stage_);
    press(tq::Keys::ENTER);  // no slots set yet
    root->nextPage = [&] { ++next; };
    // The exception must not leave the dispatch: it would end the test here, before the next key
    // is pressed.
    root->prevPage = [&] { ++prev; throw std::runtime_error("the host failed"); };
    root->addKey(stage_);
    press(tq::Keys::ENTER);
    press(tq::Keys::ESCAPE);
    press(tq::Keys::SPACE);
    EXPECT_EQ(next, 1);
    EXPECT_EQ(prev, 1);
}

TEST_F(VoiceModules, NothingOfAStoppedModuleRunsLater) {
    auto root = load("voice.mod");
    ASSERT_TRUE(root);
    auto* reader = dynamic_cast<DictationReader*>(root->sound());
    ASSERT_NE(reader, nullptr);
    int calls = 0;
    reader->zupanEvent = [&](const std::string&) { ++calls; };
    reader->complete = [&] { ++calls; };
    // Leaves a delayed call and a running reading pending together, so the unload has to cancel
    // both.
    reader->timePlay([&](const std::string&) { ++calls; }, 100);
    reader->play(reader->getSound(0, 305, 3, 0, 1));
    loader_->unloadAndStop();
    // TearDown then finds no loader to unload again. root still holds the module's root object
    // during the render, so the silence comes from the stop and not from its destruction.
    loader_.reset();
    render(8000);
    EXPECT_EQ(calls, 0);
    EXPECT_LT(peak(0, renderedMs()), 0.01);
    root.reset();
}

}  // namespace
}  // namespace speech
