/*
 * Checks the kit's animated characters by moving virtual time and reading their frames, positions
 * and pixels. For the teacher, the peaks of a fake reader pass through a tick that holds and
 * smooths them into a mouth frame, while the same ticks run her blinking. Cue numbers go through
 * the function that init returns and move her gesture. She needs init with a reader before
 * playMove, or no tick starts. The balloons share one static phase, so their test sets it to a
 * known value before measuring.
 */
#include "KitFixture.h"

#include <cmath>

#include "src/problem/speech/VoiceReader.h"
#include "platform/display/Shape.h"
#include "src/student/kit/Panel.h"
#include "src/student/kit/Pepor.h"
#include "src/student/kit/Qiqiu.h"

namespace {

// A reading whose peaks the test sets.
class FakeReader : public speech::VoiceReader {
public:
    // Tests write these directly between ticks, and the two peak getters hand them to the teacher.
    // The playback overrides are empty, so nothing else changes the peaks.
    double left = 0, right = 0;
    void stop() override {}
    void setPause(bool) override {}
    double leftPeak() const override { return left; }
    double rightPeak() const override { return right; }
    void timePlay(std::function<void(const std::string&)>, double, std::string) override {}
    void timeClose() override {}
};

class TeacherFixture : public KitFixture {
protected:
    TeacherFixture() {
        teacher = place<practice::Pepor>("Pepor", 300, 220, "pepor");
        // The teacher is given a pointer to the fixture's own reader, so changing its fields
        // changes what the next tick hears. The returned function takes cue numbers.
        handler = teacher->init(&reader);
    }
    void ticks(int n) { harness.advance(n * practice::Pepor::TICK_MS); }

    FakeReader reader;
    std::shared_ptr<practice::Pepor> teacher;
    std::function<void(int)> handler;
};

TEST_F(TeacherFixture, TheMouthFollowsTheReadersPeaksAndClosesSmoothly) {
    teacher->playMove();
    reader.left = reader.right = 1.0 / 2;
    ticks(30);
    // A steady level of 1.0 opens the mouth toward frame 26: the smoothed level nears 1 from below.
    EXPECT_GT(teacher->level[0], 0.999);
    // The frames in this test fit 1 + floor(25 x level). After 30 ticks the level is just under 1,
    // so the result is 25, and frame 26 would need a full 1.
    EXPECT_EQ(teacher->zui->currentFrame(), 25);

    reader.left = reader.right = 0;
    // The held peak needs about 10 ticks to run down, and the smoothing uses the rest to bring the
    // level under 1/25, where the mouth is back on frame 1.
    ticks(40);
    EXPECT_EQ(teacher->zui->currentFrame(), 1);

    // One loud tick, then silence: the held peak drops 0.1 a tick, the mouth follows at 0.4.
    teacher->level[0] = teacher->level[1] = 0;
    reader.left = 1;
    ticks(1);
    reader.left = 0;
    std::vector<int> frames = {teacher->zui->currentFrame()};
    for (int i = 0; i < 3; ++i) {
        ticks(1);
        frames.push_back(teacher->zui->currentFrame());
    }
    // Each tick moves the level 0.4 of the way to the held peak. Peaks of 1, 0.9, 0.8 and 0.7 give
    // levels 0.4, 0.6, 0.68 and 0.688, so the frames are 11, 16, 18 and 18. The peak drops after
    // it is used, which is why it reads 0.6 once the fourth tick has used 0.7.
    EXPECT_EQ(frames, (std::vector<int>{11, 16, 18, 18}));
    EXPECT_NEAR(teacher->level[1], 0.6, 1e-9);
}

TEST_F(TeacherFixture, SheBlinksAtOnceThenEveryOneToTwoSeconds) {
    teacher->playMove();
    ticks(1);
    EXPECT_TRUE(teacher->yan->isPlaying());
    EXPECT_GE(teacher->blinkWait, 50);
    EXPECT_LE(teacher->blinkWait, 99);
    // Copied before time moves, so the checks below keep the wait drawn at the first blink even if
    // the next blink draws another.
    const int wait = teacher->blinkWait;
    ticks(wait);
    EXPECT_EQ(teacher->blinkCount, wait) << "no blink before wait + 1 ticks";
    ticks(1);
    EXPECT_EQ(teacher->blinkCount, 0);
    // Twenty ticks let the blink play out and are well short of the minimum wait of 50, so the
    // eyes are not caught in a following blink.
    ticks(20);
    EXPECT_EQ(teacher->yan->currentFrame(), 1) << "a blink comes back to open eyes";
    EXPECT_FALSE(teacher->yan->isPlaying());
    teacher->stopMove();
    EXPECT_FALSE(teacher->moving());
}

TEST_F(TeacherFixture, WithoutAReadingTheTickNeverRuns) {
    auto other = place<practice::Pepor>("Pepor", 600, 220);
    // A null reader is accepted here, and playMove then leaves the teacher still.
    other->init(nullptr);
    other->playMove();
    EXPECT_FALSE(other->moving());
}

TEST_F(TeacherFixture, CueZeroRestartsTheGestureAndOthersPlayOn) {
    EXPECT_EQ(teacher->currentFrame(), 1);
    // Each cue, and the frame where the gesture stops half a second later.
    const std::pair<int, int> steps[] = {{0, 12}, {1, 21}, {0, 12}, {2, 21}, {2, 1}};
    // The rows run on one teacher and each starts where the last stopped, so their order matters.
    // Cue 0 ends on 12 even from 21 because it restarts, while cue 2 sent twice goes from 12 to 21
    // and then round to 1.
    for (auto [number, rest] : steps) {
        handler(number);
        harness.advance(1000.0 / 30 * 15);
        EXPECT_EQ(teacher->currentFrame(), rest) << "cue " << number;
    }
    EXPECT_FALSE(teacher->isPlaying());
}

TEST_F(TeacherFixture, TheTeacherIsDrawnWithHerMouthOpen) {
    teacher->playMove();
    reader.left = reader.right = 0.5;
    ticks(30);
    auto image = shot("teacher-talking");
    // Inside the open mouth (44 below the face's centre) it is dark red, not skin.
    const std::uint32_t inMouth = image.pixel(300, 220 + 44);
    // Red must be strong and green weak at this point, which separates the inside of the mouth
    // from skin, where green is higher too.
    EXPECT_GT((inMouth >> 16) & 0xff, 0x80u);
    EXPECT_LT((inMouth >> 8) & 0xff, 0x70u) << std::hex << inMouth;
    handler(0);
    // Five frames in, the gesture is still under way, so the picture shows it in motion. It is
    // saved for viewing and no pixel of it is checked.
    harness.advance(1000.0 / 30 * 5);
    shot("teacher-waving");
}

TEST_F(KitFixture, BalloonsShareOnePhase) {
    practice::Qiqiu::i = 0;
    auto one = place<practice::Qiqiu>("Qiqiu", 100, 300);
    EXPECT_DOUBLE_EQ(one->isY, 300);
    EXPECT_NEAR(one->y(), 300 + std::sin(0.05) * 10, 1e-9) << "it moves once when placed";
    harness.advance(1000.0 / 30 * 10);
    // Each move adds 0.05 to the phase and sets y to the base plus 10 x sin(phase). One move on
    // placing and ten frames make 11 x 0.05 = 0.55.
    EXPECT_NEAR(practice::Qiqiu::i, 0.55, 1e-9);

    auto two = place<practice::Qiqiu>("Qiqiu", 200, 300);
    // Placing the second balloon has moved the phase as well, so it is set back before counting.
    // Ten frames of two balloons then give 20 x 0.05 = 1.0. The second balloon stands at the final
    // phase because it moves last in a frame.
    practice::Qiqiu::i = 0;
    harness.advance(1000.0 / 30 * 10);
    EXPECT_NEAR(practice::Qiqiu::i, 1.0, 1e-9) << "two balloons move the phase twice a frame";
    EXPECT_NEAR(two->y(), 300 + std::sin(1.0) * 10, 1e-9);

    harness.stage().removeChild(one.get());
    harness.stage().removeChild(two.get());
    const double y = one->y();
    harness.advance(1000);
    EXPECT_DOUBLE_EQ(one->y(), y) << "taken off, it stops for good";
    EXPECT_NEAR(practice::Qiqiu::i, 1.0, 1e-9);
}

// A scaled teacher in a panel that ends above her shoulders: her face shows, nothing of her
// below or beside the panel does.
TEST_F(TeacherFixture, KeptInsideItsPanelSheIsCutAtItsEdge) {
    teacher->setScaleX(0.95);
    teacher->setScaleY(0.95);
    // Taken before the panel exists and before any cutting, as the reference for the face colour
    // and for finding a spot on her body.
    const auto body = shot("teacher-whole");
    auto panel = std::make_shared<tq::Shape>();
    // The fill is fully transparent, so the panel gives bounds without colour and white pixels in
    // the cut picture are bare stage. Scaling 10 x 10 by 10 and 14 makes it span x 250 to 350 and
    // y 140 to 280. Both objects are scaled, so the cut must hold across two different coordinate
    // scales.
    panel->graphics().beginFill(0xFFFFFF, 0);
    panel->graphics().drawRect(0, 0, 10, 10);
    panel->graphics().endFill();
    panel->setX(250);
    panel->setY(140);
    panel->setScaleX(10);
    panel->setScaleY(14);
    harness.stage().addChildAt(panel, 0);
    // Somewhere on her below the panel's bottom (280) and somewhere on her face.
    int below = -1;
    // Stops at the first pixel in column 300 that is not white. Without such a point, a white
    // pixel after the cut would prove nothing.
    for (int y = 300; y < 768 && below < 0; y += 4)
        if (body.pixel(300, y) != 0xFFFFFFFF) below = y;
    ASSERT_GT(below, 0) << "the teacher reaches below 280";
    const std::uint32_t face = body.pixel(300, 220);
    practice::keepInside(*teacher, *panel);
    const auto cut = shot("teacher-cut");
    EXPECT_EQ(cut.pixel(300, below), 0xFFFFFFFFu);
    EXPECT_EQ(cut.pixel(300, 220), face);
    // Column 246 lies 4 pixels left of the panel. The check below it starts past 282, leaving 2
    // pixels of slack for a soft edge at 280.
    for (int y = 140; y < 768; y += 6) {
        EXPECT_EQ(cut.pixel(246, y), 0xFFFFFFFFu) << "left of the panel at " << y;
        if (y > 282) EXPECT_EQ(cut.pixel(300, y), 0xFFFFFFFFu) << "below the panel at " << y;
    }
}

}  // namespace
