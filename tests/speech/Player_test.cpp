// The dictation reader and its slice player on the virtual clock, with a test host that notes
// when each callback arrives.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/sound/Mixer.h"
#include "platform/sound/Sound.h"
#include "src/problem/speech/voice/Reading.h"
#include "tests/speech/FakeCues.h"
#include "tests/speech/ReaderClock.h"

namespace speech {
namespace {

using voice::Reading;

// Times are compared exactly, which works because they come from the virtual clock.
struct Call {
    double at;
    std::string what;
    bool operator==(const Call&) const = default;
};

// Lets GoogleTest print the calls when a comparison fails.
std::ostream& operator<<(std::ostream& os, const Call& c) { return os << c.what << "@" << c.at; }

class CueSequencePlayer : public testing::ReaderClock {
protected:
    void SetUp() override {
        ReaderClock::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it is checked
        // here before the reader is built.
        if (HasFatalFailure()) return;
        reader_ = std::make_unique<Reading>(std::function<void()>{}, recordings());
        reader_->complete = [this] { note("complete"); };
        reader_->zupanEvent = [this](const std::string& s) { note("z:" + s); };
        reader_->textEvent = [this] { note("text"); };
        reader_->teacherEvent = [this](int n) { note("t" + std::to_string(n)); };
    }
    void TearDown() override {
        reader_.reset();
        tq::Mixer::get().stopAll();
    }

    // The fake cue points, with a loud recording behind the fast reader's words.
    virtual std::vector<Recording> recordings() {
        auto r = testing::fakeDictationRecordings();
        // Index 3 is the fast reader. The constant 0.5 is the level the peak test expects on both
        // sides.
        r[3].sound = tq::Sound(std::vector<float>(2 * 44100 * 2, 0.5f));
        return r;
    }

    void note(const std::string& what) { calls_.push_back({now(), what}); }
    void advance(double ms) { clock_->advance(ms); }
    std::vector<std::string> whats() const {
        std::vector<std::string> out;
        for (const auto& c : calls_) out.push_back(c.what);
        return out;
    }
    Reading& r() { return *reader_; }

    std::unique_ptr<Reading> reader_;
    std::vector<Call> calls_;
};

// Fake words last 100 ms; level 3's pauses are 1000, 600, 800 and 300 ms.
TEST_F(CueSequencePlayer, EventsArriveWhereTheReadingReachesThem) {
    // As row 0 of 1, the reading has both opening and ending. The 300 is reached at 1800 + 300 =
    // 2100 and arrives at 2600. The 5 is reached at 3000 and arrives at 3500, after the t2 of
    // 3100, because teacher cues are not delayed.
    r().play(r().getSound(0, 305, 3, 0, 1));
    advance(10000);
    // t0, number (100), "+", pause 600, start word 100, t1, pause 1000, text, lead-in 300,
    // "300", hundreds word 100, "00", gap 800, "5", units word 100, "=", t2, pause 1000;
    // every zupan cue arrives 500 ms after it was reached.
    std::vector<Call> want = {
        {0, "t0"},       {600, "z:+"},  {800, "t1"},  {1800, "text"},   {2600, "z:300"},
        {2700, "z:00"},  {3100, "t2"},  {3500, "z:5"}, {3600, "z:="},   {4100, "complete"},
    };
    std::vector<Call> got = calls_;
    std::sort(got.begin(), got.end(), [](const Call& a, const Call& b) { return a.at < b.at; });
    std::sort(want.begin(), want.end(), [](const Call& a, const Call& b) { return a.at < b.at; });
    EXPECT_EQ(got, want);
}

TEST_F(CueSequencePlayer, ZupanCuesReachedTogetherArriveTogetherInOrder) {
    // None of these cues takes time, so the reading completes inside play, before the first zupan
    // text arrives. The kong cue sends nothing.
    r().play({r().zuNum[0][3], r().zuNum[1][4], r().kong, r().zuNum[0][10]});
    EXPECT_EQ(whats(), std::vector<std::string>{"complete"});
    advance(499);
    EXPECT_EQ(calls_.size(), 1u);
    advance(1);
    EXPECT_EQ(whats(), (std::vector<std::string>{"complete", "z:3", "z:-4", "z:10"}));
}

TEST_F(CueSequencePlayer, PausesLastWhatTheSpeedLevelSays) {
    for (int level = 1; level <= 8; ++level) {
        for (int k = 0; k < 4; ++k) {
            calls_.clear();
            double start = now();
            r().play({r().sound.table(level).time[static_cast<std::size_t>(k)]});
            // Longer than the longest pause in the tables, 2800 ms, so the completion has arrived
            // by then.
            advance(5000);
            ASSERT_EQ(calls_.size(), 1u);
            EXPECT_EQ(calls_[0].at - start, r().getTime(level, k)) << level << " " << k;
        }
    }
    EXPECT_EQ(r().getTime(7, 2), 2800);
}

TEST_F(CueSequencePlayer, StoppedReadingStillDeliversReachedZupanCues) {
    // The word lasts 500 ms. The stop at 100 ms cuts it, but the 3 was reached at 0 and still
    // arrives at 500. Had the reading gone on, the 5 would have arrived at 1000.
    auto word = std::make_shared<Spot>(3, 1000, 1500);
    r().play({r().zuNum[0][3], word, r().zuNum[0][5]});
    advance(100);
    r().stop();
    advance(399);
    EXPECT_TRUE(calls_.empty());
    advance(1);
    EXPECT_EQ(calls_, (std::vector<Call>{{500, "z:3"}}));
    advance(2000);
    EXPECT_EQ(calls_.size(), 1u) << "the reading never went on to the second cue";
}

TEST_F(CueSequencePlayer, ResumeSpeaksTheCurrentWordAgainFromItsStart) {
    auto word = r().sound.table(3).words(2)[3];  // 100 ms
    r().play({word, r().textSpot});
    advance(60);
    // false pauses and true resumes. The pause comes 60 ms into the word, yet after resuming it
    // takes the full 100 ms again, not the remaining 40.
    r().setPause(false);
    advance(1000);
    EXPECT_TRUE(calls_.empty());
    r().setPause(true);
    advance(99);
    EXPECT_TRUE(calls_.empty());
    advance(1);
    EXPECT_EQ(whats(), (std::vector<std::string>{"text", "complete"}));
    // After the end, resuming completes once more.
    r().setPause(true);
    EXPECT_EQ(whats(), (std::vector<std::string>{"text", "complete", "complete"}));
}

TEST_F(CueSequencePlayer, NewSequenceCutsTheSliceAndStartsAtItsFirstCue) {
    auto word = r().sound.table(3).words(2)[3];
    // The 1 is reached at once, so its delivery at 500 ms outlives the sequence. The old word
    // would have ended at 100 ms; the new one runs from 50 to 150.
    r().play({r().zuNum[0][1], word, r().textSpot});
    advance(50);
    r().play({r().teacherSpot[2], word});
    advance(50);
    EXPECT_EQ(whats(), std::vector<std::string>{"t2"}) << "the old slice's end timer never fires";
    advance(50);
    EXPECT_EQ(whats(), (std::vector<std::string>{"t2", "complete"}));
    advance(400);
    EXPECT_EQ(whats(), (std::vector<std::string>{"t2", "complete", "z:1"}));
}

TEST_F(CueSequencePlayer, EmptyAndEventOnlySequencesCompleteWithinPlay) {
    r().play({});
    EXPECT_EQ(whats(), std::vector<std::string>{"complete"});
    calls_.clear();
    // The kong and zero cues have no callback and take no time, so the events on either side
    // arrive within the same play call.
    r().play({r().teacherSpot[0], r().textSpot, r().kong, Level::zero(), r().teacherSpot[1]});
    EXPECT_EQ(whats(), (std::vector<std::string>{"t0", "text", "t1", "complete"}));
}

TEST_F(CueSequencePlayer, FailingOrUnsetHostSlotsAreSkipped) {
    r().textEvent = nullptr;
    r().teacherEvent = [](int) { throw std::runtime_error("host failed"); };
    r().zupanEvent = [](const std::string&) { throw std::runtime_error("host failed"); };
    // The word comes last, so a completion shows that the reading got past the unset slot and both
    // exceptions.
    r().play({r().textSpot, r().teacherSpot[1], r().zuNum[0][2], r().sound.table(3).words(2)[1]});
    advance(1000);
    EXPECT_EQ(whats(), std::vector<std::string>{"complete"});
    r().complete = [] { throw std::runtime_error("host failed"); };
    EXPECT_NO_THROW(r().play({}));
    r().complete = nullptr;
    EXPECT_NO_THROW(r().play({}));
}

TEST_F(CueSequencePlayer, LongRunsOfEventCuesDoNotDeepenTheStack) {
    int texts = 0;
    r().textEvent = [&] { ++texts; };
    Sequence seq;
    // Odd positions hold text cues, which makes 100000 events. No cue here takes time, so a player
    // that called itself for the next cue would nest 200000 deep.
    for (int i = 0; i < 200000; ++i) seq.push_back(i % 2 ? r().textSpot : r().kong);
    r().play(seq);
    EXPECT_EQ(texts, 100000);
    EXPECT_EQ(whats(), std::vector<std::string>{"complete"});
}

TEST_F(CueSequencePlayer, HostPlaysTheNextRowFromCompleteAndMayStopFromAnEvent) {
    auto word = r().sound.table(3).words(2)[2];
    int rows = 0;
    // play is called from inside the callback that ends the row before. The count stops it after
    // three rows of 100 ms, hence the last completion at 300.
    r().complete = [&] {
        note("complete");
        if (++rows < 3) r().play({r().textSpot, word});
    };
    r().play({r().textSpot, word});
    advance(1000);
    EXPECT_EQ(whats(), (std::vector<std::string>{"text", "complete", "text", "complete", "text", "complete"}));
    EXPECT_EQ(calls_.back().at, 300);

    calls_.clear();
    // stop runs while play is still handing out the first cue, so neither the teacher cue nor a
    // completion may follow.
    r().textEvent = [&] { note("text"); r().stop(); };
    r().complete = [&] { note("complete"); };
    r().play({r().textSpot, r().teacherSpot[0], word});
    advance(1000);
    EXPECT_EQ(whats(), std::vector<std::string>{"text"}) << "a stop from the host ends the reading there";
}

TEST_F(CueSequencePlayer, DelaySlotCancelsOnlyTheLatestCall) {
    std::vector<std::string> ran;
    r().sound.timePlay([&](const std::string& a) { ran.push_back(a); }, 100, "first");
    r().sound.timePlay([&](const std::string& a) { ran.push_back(a); }, 100, "second");
    // timeClose acts on the second call, the latest; the first keeps its timer and still runs.
    r().sound.timeClose();
    advance(200);
    EXPECT_EQ(ran, std::vector<std::string>{"first"});

    // After a zupan cue, the host's timeClose cancels that delivery, not its own earlier call.
    ran.clear();
    r().sound.timePlay([&](const std::string& a) { ran.push_back(a); }, 300, "host");
    r().play({r().zuNum[0][7]});
    // By now the latest delayed call is the delivery of the 7, so this drops z:7 and leaves the
    // host's own call waiting.
    r().sound.timeClose();
    advance(1000);
    EXPECT_EQ(ran, std::vector<std::string>{"host"});
    EXPECT_EQ(whats(), std::vector<std::string>{"complete"});
}

TEST_F(CueSequencePlayer, NothingScheduledRunsAfterTheReaderIsGone) {
    int ran = 0;
    r().sound.timePlay([&](const std::string&) { ++ran; }, 100);
    // Leaves a host call, a zupan delivery and the end of a slice pending together. Their
    // callbacks reach into the reader or the test, so destroying the reader has to cancel them.
    r().play({r().zuNum[0][7], r().sound.table(3).words(2)[1]});
    reader_.reset();
    advance(1000);
    EXPECT_EQ(ran, 0);
    EXPECT_TRUE(calls_.empty());
}

TEST_F(CueSequencePlayer, SliceCuesEndByTheirTimerAndZeroLengthCompletesAtOnce) {
    std::vector<int> completed;
    // The callback receives the index after the cue that ended: a cue played as 4 reports 5. Its
    // time is end minus start, 350 - 100 = 250 ms.
    SlicePlayer player([&](int next) { completed.push_back(next); }, {});
    player.play(std::make_shared<Spot>(2, 100, 350), 4);
    advance(249);
    EXPECT_TRUE(completed.empty());
    advance(1);
    EXPECT_EQ(completed, std::vector<int>{5});
    player.play(std::make_shared<Spot>(2, 0, 0), 7);
    EXPECT_EQ(completed, (std::vector<int>{5, 8})) << "a zero-length cue completes before play returns";
    EXPECT_EQ(Spot(13).length, 1000);
    EXPECT_EQ(Spot(2, 100, 350).toString(), "code=2, length=250, data=");
}

TEST_F(CueSequencePlayer, PeaksFollowThePlayingSliceAndReadZeroWhenIdle) {
    EXPECT_EQ(r().leftPeak(), 0);
    EXPECT_EQ(r().rightPeak(), 0);
    auto word = std::make_shared<Spot>(3, 1000, 1500);
    // The word runs from 0 to 500 ms and the pause for 1000 ms after it, so the checks at 200 and
    // 600 fall inside each.
    r().play({word, r().sound.table(3).time[0]});
    advance(200);
    EXPECT_NEAR(r().leftPeak(), 0.5, 1e-3);
    EXPECT_NEAR(r().rightPeak(), 0.5, 1e-3);
    advance(400);  // into the pause
    EXPECT_EQ(r().leftPeak(), 0);
    EXPECT_EQ(r().rightPeak(), 0);
}

TEST_F(CueSequencePlayer, TestDriverReadsRowsThenTheAnswer) {
    // Rows 3, 3 and -2 are followed by their answer 4, at level 6. The moves are those of the
    // guided rows: 3, then 5 and -2, then -5 and 3.
    r().test().play({3, 3, -2, 4}, 6);
    advance(60000);
    std::vector<std::string> z;
    for (const auto& c : calls_)
        if (c.what.rfind("z:", 0) == 0) z.push_back(c.what);
    EXPECT_EQ(z, (std::vector<std::string>{"z:+", "z:3", "z:5", "z:-2", "z:-5", "z:3", "z:="}));
    EXPECT_EQ(calls_.back().what, "t2") << "the answer reading ends the problem";
}

}  // namespace
}  // namespace speech
