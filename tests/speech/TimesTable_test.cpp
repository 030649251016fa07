// The times-table voice's builders and reader on the virtual clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/Console.h"
#include "src/problem/speech/voice99/Reading.h"
#include "tests/speech/FakeCues.h"
#include "tests/speech/ReaderClock.h"

namespace speech {
namespace {

using voice99::Reading;

// Plays sequences from voice99::Reading on a virtual clock, with fake recordings in place of real
// ones. The builders return lists of cues that a test inspects directly or hands to play;
// advancing the clock then fires the two callbacks, which log each event in calls with its time
// since t0_. A test that plays a second time clears calls and moves t0_ to the present, so that
// its log counts from zero again.
class TimesTableReading : public testing::ReaderClock {
protected:
    void SetUp() override {
        ReaderClock::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so it has to be
        // looked for here before going on.
        if (HasFatalFailure()) return;
        reader.complete = [this] { calls.push_back("complete@" + formatNumber(now())); };
        reader.textEvent = [this](const std::string& d) { calls.push_back("text " + d + "@" + formatNumber(now())); };
    }
    Reading reader{{}, testing::fakeTimesTableRecordings()};
    std::vector<std::string> calls;
};

TEST_F(TimesTableReading, RecitationsLayNineLinesAtEachTempo) {
    // start is where the dan begins in the recording: 127000 for speed 2 plus nine lines of 1500
    // gives 140500 for dan 3.
    struct Case {
        int dan, speed;
        double tempo, start;
    } cases[] = {{2, 1, 1750, 0}, {3, 2, 1500, 140500}, {9, 3, 1250, 235500 + 7 * 9 * 1250}, {9, 1, 1750, 7 * 9 * 1750}};
    for (const auto& c : cases) {
        auto seq = reader.getSound_99D(c.dan, c.speed, false);
        // Nine groups of three cues: the text event with the line's index, the line itself, and a
        // 100 ms pause.
        ASSERT_EQ(seq.size(), 27u);
        for (int k = 0; k < 9; ++k) {
            const auto& text = seq[static_cast<std::size_t>(3 * k)];
            const auto& line = seq[static_cast<std::size_t>(3 * k + 1)];
            EXPECT_EQ(text->code(), Reading::textCode);
            EXPECT_EQ(text->data(), std::to_string(k));
            EXPECT_EQ(line->code(), 2);
            EXPECT_EQ(line->start(), c.start + k * c.tempo) << c.dan << " " << c.speed << " line " << k;
            EXPECT_EQ(line->length, c.tempo);
            EXPECT_EQ(seq[static_cast<std::size_t>(3 * k + 2)]->length, 100);
        }
    }
    // There is no dan 1 and no speed 4; the builder answers either with an empty sequence.
    EXPECT_TRUE(reader.getSound_99D(1, 2).empty());
    EXPECT_TRUE(reader.getSound_99D(5, 4).empty());
}

TEST_F(TimesTableReading, ARecitationHighlightsEachLineAsItStartsAndEndsOnItsPause) {
    reader.play(reader.getSound_99D(3, 2, true));
    clock_->advance(20000);
    std::vector<std::string> want;
    for (int k = 0; k < 9; ++k) want.push_back("text " + std::to_string(k) + "@" + std::to_string(k * 1600));
    // Each line takes 1500 + 100 = 1600, so the last starts at 12800 and its pause ends at 14400.
    // With true as the third argument the end comes 500 ms later; with false, right there.
    want.push_back("complete@14900");
    EXPECT_EQ(calls, want);

    calls.clear();
    t0_ = clock_->now();
    reader.play(reader.getSound_99D(3, 2, false));
    clock_->advance(20000);
    EXPECT_EQ(calls.back(), "complete@14400");
}

TEST_F(TimesTableReading, ProductEntrySkipsToThePair) {
    auto seq = reader.getSoundWenti_99D(4, 37, 2);
    ASSERT_EQ(seq.size(), 4u);
    EXPECT_EQ(seq[0]->start(), testing::fakeStart(0, 0, 4));
    EXPECT_EQ(seq[1]->data(), "");
    EXPECT_EQ(seq[2]->length, 300);
    EXPECT_EQ(seq[3]->start(), testing::fakeStart(3, 1, 37));
    // The second argument is the index of the cue to begin with, so the number, the text event and
    // the pause are passed over.
    reader.play(seq, 3);
    clock_->advance(1000);
    EXPECT_EQ(calls, std::vector<std::string>{"complete@100"}) << "only the pair is spoken";

    calls.clear();
    t0_ = clock_->now();
    reader.play(seq);
    clock_->advance(1000);
    // The number's word takes 100, the text event no time, the pause 300 and the pair 100, which
    // makes 500.
    EXPECT_EQ(calls, (std::vector<std::string>{"text @100", "complete@500"}));
}

TEST_F(TimesTableReading, AnswersAndProblemNumbers) {
    auto seq = reader.getSoundDaan(2, {6, 12, 81});
    std::vector<double> lengths;
    for (const auto& c : seq) lengths.push_back(c->length);
    // After the opening word and its 300 pause, each answer adds a text event, a 100 ms word and a
    // pause of 800, or 1000 after the last.
    EXPECT_EQ(lengths, (std::vector<double>{100, 300, 0, 100, 800, 0, 100, 800, 0, 100, 1000}));
    EXPECT_EQ(seq[0]->start(), testing::fakeStart(0, 0, 22));
    EXPECT_EQ(seq[9]->start(), testing::fakeStart(0, 1, 81));
    EXPECT_EQ(seq[8]->data(), "2");
    auto none = reader.getSoundDaan(0, {});
    ASSERT_EQ(none.size(), 2u);
    // With no answers the pause after the opening word is itself the last, so it is 1000 and not
    // 300.
    EXPECT_EQ(none[1]->length, 1000);
    auto number = reader.getSoundWenti(5);
    ASSERT_EQ(number.size(), 1u);
    EXPECT_EQ(number[0]->start(), testing::fakeStart(0, 0, 5));
}

TEST_F(TimesTableReading, UnsetTextSlotAndOtherEventCodesDoNotStopTheReading) {
    reader.textEvent = nullptr;
    auto zupan = std::make_shared<Spot>(Reading::zupanCode, 0, 0, "+");
    reader.play({reader.textSpot, zupan, reader.kong, reader.getSoundWenti(0)[0]});
    clock_->advance(1000);
    // Only the final word takes time; the three cues before it must pass without delay or a call.
    EXPECT_EQ(calls, std::vector<std::string>{"complete@100"});
}

TEST_F(TimesTableReading, TestPlaySpeaksAProductWordThenTheReadingGoesOn) {
    std::vector<std::string> lines;
    // The sink writes into a local vector, so the previous one is put back as soon as testPlay
    // returns.
    auto previous = tq::setTraceSink([&](std::string_view line) { lines.emplace_back(line); });
    reader.play(reader.getSoundWenti_99D(0, 23, 1));
    clock_->advance(50);
    // The 100 ms number is cut at 50 and not resumed: the test word runs to 150, where the text
    // event fires, then the 300 pause and the 100 ms pair end at 550.
    reader.testPlay(12);
    tq::setTraceSink(previous);
    EXPECT_EQ(lines, std::vector<std::string>{"testPlay 12: start=" + formatNumber(testing::fakeStart(0, 1, 12))});
    clock_->advance(2000);
    // The word's 100 ms, then the reading goes on after the problem number it cut.
    EXPECT_EQ(calls, (std::vector<std::string>{"text @150", "complete@550"}));
}

}  // namespace
}  // namespace speech
