/*
 * Turns an addend into hand flights and rod changes. press asks the planner for a list of moves,
 * and nextMove takes them one at a time: the chosen moveHand function sets the pose and new digit,
 * handPress flies to the bead, handEnd pushes it, and the end of that flight calls nextMove again.
 * step_ tells which of these stages is running. The tilt, sweep and follow share one timer, whose
 * current step is initAni. build must have bound the frame and hand before a press.
 */
#include "src/zupan/ZupanRobotCore.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "platform/app/Console.h"
#include "platform/display/Stage.h"

namespace zupan {

namespace {

// Where the hand aims from a rod, by the kind of move (mrak).
constexpr tq::Point kOnesBeads{-20, 10};
constexpr tq::Point kFiveWithOnes{-5, 15};
constexpr tq::Point kFiveBead{-5, 15};

// The finger sweep flies at its own pace, whatever the hand speed.
constexpr double kSweepSpeed = 0.25;

// A pose label: its kind ("a", "d", "f", "x", or "e" before another label) and its number.
std::string poseLabel(std::string kind, int k) {
    kind += std::to_string(k);
    return kind;
}

}  // namespace

ZupanRobotCore::ZupanRobotCore() {
    timer_.addEventListener(tq::Timer::TIMER, [this](tq::Event&) { tick(); });
}

ZupanRobotCore::~ZupanRobotCore() = default;

void ZupanRobotCore::build(int style, int index, int total, double oneX, double geli) {
    auto frame = getChild<ZupanFrame>("zusan");
    auto placedHand = getChild<Hand>("hands");
    if (!frame || !placedHand) {
        tq::trace("ZupanRobot.reSet: the art lacks zusan or hands");
        return;
    }
    zusan = std::move(frame);
    hands = hand = std::move(placedHand);
    if (handAni) handAni->close();  // a rebuild from inside a flight's completion keeps it
    else handAni = std::make_unique<AniXY>(hand);
    setHitArea(hand->noHit());
    stopTick();
    dropPress();
    // Every build goes back to single moves, so combined motions have to be switched on again
    // afterwards.
    setMent(false);
    sn_ = index;
    geli_ = static_cast<int>(geli);
    zusan->reSet(style, total, oneX, geli);
    // Taken from the frame, which may have made fewer rods than were asked for.
    total_ = zusan->rodCount();
    mc_ = restPointFor(style);
    h_ = mc_;
    hand->setX(mc_.x + hand->spot.x);
    hand->setY(mc_.y + hand->spot.y);
}

void ZupanRobotCore::setAmsan(bool amsan) {
    // Works one way: true returns at once and brings back neither rods nor sound. The removed rods
    // stay in lineZ, so presses keep updating their numbers.
    if (amsan || !zusan) return;
    zusan->sound = zusan->noSound;
    for (const auto& zu : zusan->lineZ)
        if (zu) zusan->removeChild(zu.get());
}

void ZupanRobotCore::init() {
    // The tilt comes first because it stops the timer, which would end a sweep already started.
    tergi();
    negi();
}

void ZupanRobotCore::huiwei() {
    if (!hand) return;
    hand->setStyle("init");
    h_ = mc_;
    fly(h_, speedNum, {});
}

void ZupanRobotCore::tergi(bool sound) {
    stopTick();
    if (!zusan) return;
    for (int i = 0; i < total_; ++i)
        if (auto zu = zusan->rod(i)) zu->setNum(ZuSanR::LOOSE);
    if (sound) {
        click();
        click();
    }
}

void ZupanRobotCore::negi() {
    if (!zusan || !hand || total_ == 0) return;
    dropPress();
    isMove = true;
    hand->setStyle("init");
    const auto leftmost = zusan->rod(total_ - 1);
    h_ = {leftmost->x() - 30, leftmost->y() + 50};
    fly(h_, kSweepSpeed, {});
    startTick(&ZupanRobotCore::sweepPhase1);
    robot.newVar();
}

void ZupanRobotCore::setSpeed(double value) { speedNum = 0.3 + 0.7 * std::clamp(value, 0.0, 1.0); }

void ZupanRobotCore::setRobotMent(bool tenFirst) { robot.setMent(tenFirst); }

void ZupanRobotCore::setMent(bool combined) {
    moveHand = combined ? &ZupanRobotCore::handMant2 : &ZupanRobotCore::handMant1;
    xuNumFun = combined && robot.ment() ? &ZupanRobotCore::xuNumFunXian : &ZupanRobotCore::xuNumFunHou;
}

void ZupanRobotCore::handXY(double x, double y, AniXY::Complete complete) {
    h_ = {x, y};
    fly(h_, speedNum, std::move(complete));
}

void ZupanRobotCore::handInt(int i, AniXY::Complete complete) {
    if (!zusan || total_ == 0) return;
    const auto zu = zusan->rod(std::clamp(i, 0, total_ - 1));
    // h_ is not updated, so target() still reports the earlier point.
    fly({zu->x() - 5, h_.y}, speedNum, std::move(complete));
}

void ZupanRobotCore::press(long long addend, bool hui_) {
    hui = hui_;
    stopTick();
    isMove = true;
    G = 0;
    // Done before planning, so the moves start from the digits the planner holds.
    syncRods();
    if (!robot.getData(addend, plan_)) {
        tq::trace("ZupanRobot.press: " + std::to_string(addend) + " would take the abacus below 0");
        // An empty plan sends nextMove straight to its ending, so a refused addend still reaches
        // huiwei and endMove.
        plan_.clear();
    }
    nextMove();
}

void ZupanRobotCore::nextMove() {
    if (handAni) handAni->close();
    while (G < plan_.size()) {
        if (handInit()) {
            (this->*moveHand)();
            return;
        }
        ++G;  // a move off the rods is outside what callers may ask; skip it
    }
    // The press is fully closed before endMove runs, so the callback can start another press.
    step_ = Step::Idle;
    plan_.clear();
    isMove = false;
    if (hui) huiwei();
    callEndMove();
}

bool ZupanRobotCore::handInit() {
    p.remove();
    fill(m, plan_[G]);
    if (!m.zu) {
        tq::trace("ZupanRobot.press: no rod " + std::to_string(m.d));
        return false;
    }
    // When ones-beads join a digit below 5 the pose counts the beads already there: 2 plus 1 takes
    // "a3". Otherwise it counts only the beads moved.
    const int k = m.f == 0 && m.n != 5 && m.xu < 5 ? m.xu + m.n : m.n;
    hand->setStyle(poseLabel("a", k));
    return true;
}

void ZupanRobotCore::fill(NextData& record, const MoveData& entry) const {
    record.remove();
    // Plan places count from the unit rod: with sn_ 1, place 2 is rod 3.
    record.data(entry.d + sn_, entry.n, entry.f, entry.s);
    record.zu = zusan ? zusan->rod(record.d) : nullptr;
    // The remainder drops the colour form, so 17 reads as 7.
    record.xu = record.zu ? record.zu->num() % 10 : 0;
    record.fn = entry.f == 0 ? entry.n : -entry.n;
}

void ZupanRobotCore::handMant1() {
    // From here m.xu is the digit after the move; handPress aims by it and handEnd writes it.
    m.xu += m.fn;
    G += 1;
    handPress(Motion::Single);
}

void ZupanRobotCore::handMant2() {
    // Without a following entry p stays as handInit cleared it.
    if (G + 1 < plan_.size()) fill(p, plan_[G + 1]);
    const Motion motion = (this->*xuNumFun)();
    switch (motion) {
        case Motion::Single:
            m.xu += m.fn;
            G += 1;
            break;
        case Motion::D:
            p.t = true;
            // Only the rods are swapped; the digits stay put and are not yet updated. With 7 on
            // the own rod and 2 on the left, the pose is "d3", and handEnd writes 2 - from 7 - 5 -
            // on the own rod and 3 on the left.
            std::swap(m.zu, p.zu);  // m now holds the rod to the left, p the own rod
            hand->setStyle(poseLabel("d", p.xu % 5 + 1));
            G += 2;
            break;
        case Motion::F:
            m.xu += m.fn + p.fn;
            // Both moves count at once: 3 with +5 and -1 gives 7 and pose "f2"; 7 with -5 and +1
            // gives 3, also "f2".
            hand->setStyle(poseLabel("f", m.xu % 5 - m.f));
            G += 2;
            break;
        case Motion::X:
            m.xu += m.fn + p.fn;
            // For example, 8 with -1 and -5 leaves 2 and takes "x2".
            hand->setStyle(poseLabel("x", m.xu % 5));
            m.t = true;
            G += 2;
            break;
    }
    handPress(motion);
}

// Complement-first look-ahead: the five-bead taken away with a ones-bead added on the left
// ("d"), or the five-bead and the ones-beads of one rod moved opposite ways ("f").
ZupanRobotCore::Motion ZupanRobotCore::xuNumFunHou() const {
    if (p.f < 0) return Motion::Single;
    // A left rod at 4 or 9 has no ones-bead left to add, so the two moves stay separate.
    const bool d = m.n == 5 && m.f == 1 && p.n == 1 && p.f == 0 && p.d == m.d + 1 && p.zu && p.xu % 5 != 4;
    if (d) return Motion::D;
    const bool f = m.n == 5 && p.d == m.d && p.f != m.f && m.xu != 0;
    return f ? Motion::F : Motion::Single;
}

// Ten-first look-ahead: only moves on one rod that already holds beads combine, "f" within a
// digit's own moves, else ones-beads and the five-bead taken away together ("x").
ZupanRobotCore::Motion ZupanRobotCore::xuNumFunXian() const {
    if (p.f < 0 || m.xu == 0 || p.d != m.d) return Motion::Single;
    if (m.n == 5 && p.f != m.f && p.s == 0 && m.xu != 9) return Motion::F;
    if (p.n == 5 && m.f == 1 && p.f == 1) return Motion::X;
    return Motion::Single;
}

void ZupanRobotCore::handPress(Motion motion) {
    motion_ = motion;
    const tq::Point rod{m.zu->x(), m.zu->y()};
    switch (motion) {
        case Motion::D:
            h_ = {rod.x + kFiveBead.x, rod.y + kFiveBead.y + 30};
            break;
        case Motion::X:
            h_ = {rod.x + kOnesBeads.x, rod.y + kOnesBeads.y};
            break;
        case Motion::F:
            h_ = {rod.x + kFiveBead.x, rod.y + kFiveBead.y + 30 * m.f};
            break;
        case Motion::Single:
            // Uses the digit after the move: going from 2 to 3 aims 10 + 81 = 91 below the rod's
            // y, going from 3 to 2 aims 10 + 54 - 5 = 59.
            if (m.n < 5) h_ = {rod.x + kOnesBeads.x, rod.y + kOnesBeads.y + 27 * (m.xu % 5) - 5 * m.f};
            else if (m.n > 5) h_ = {rod.x + kFiveWithOnes.x, rod.y + kFiveWithOnes.y + 30 * m.f};
            else h_ = {rod.x + kFiveBead.x, rod.y + kFiveBead.y + 30 * m.f};
            break;
    }
    // Set before the flight starts, so its completion is what moves the step on to Waiting.
    step_ = Step::Approaching;
    fly(h_, speedNum, [this] {
        step_ = Step::Waiting;
        arrived();
    });
}

void ZupanRobotCore::handEnd() {
    // A cue with no move pending, or during a push, is ignored, so one move cannot be pushed
    // twice.
    if (step_ != Step::Approaching && step_ != Step::Waiting) return;
    double dy = 0;
    switch (motion_) {
        case Motion::D: dy = -15; break;
        case Motion::X: dy = 5; break;
        case Motion::F:
        case Motion::Single:
            if (m.n < 5) dy = m.f == 0 ? -15 : 20;
            else if (m.n == 5) dy = m.f == 0 ? 20 : -15;
            else dy = 5;
            break;
    }
    // h_ already holds the bead's point, so a push cued in mid-flight still aims from the bead and
    // not from the hand.
    h_.y += dy;
    hand->setStyle(std::string("e").append(hand->style()));
    click();
    if (motion_ == Motion::D) {
        m.zu->setNum(p.xu + 1 + frame);  // the ones-bead on the left rod
        p.zu->setNum(m.xu - 5 + frame);  // the five-bead on the own rod
    } else {
        // With the colour switch on, digit 3 is written as 13.
        m.zu->setNum(m.xu + frame);
    }
    step_ = Step::Pushing;
    fly(h_, speedNum, [this] { nextMove(); });
}

void ZupanRobotCore::syncRods() {
    if (!zusan) return;
    // Starts at the unit rod, so decimals to its right are left alone.
    for (int i = sn_; i < total_; ++i) {
        const int digit = robot.digit(i - sn_);
        // Only the digit is compared: a coloured 13 passes for 3, and a loose rod passes for 0 and
        // stays loose.
        if (auto zu = zusan->rod(i); zu && zu->num() % 10 != digit) zu->setNum(digit + frame);
    }
}

void ZupanRobotCore::showOnRods(double value) {
    if (step_ != Step::Idle) {
        // The rods now show the new number, so the rest of the plan has nothing to move.
        dropPress();
        if (handAni) handAni->close();
        isMove = false;
    }
    if (zusan) zusan->showNumber(value, sn_);
}

void ZupanRobotCore::dropPress() {
    plan_.clear();
    G = 0;
    // Idle makes handEnd ignore a late cue. The flight itself is not touched here; callers close
    // or replace it.
    step_ = Step::Idle;
}

void ZupanRobotCore::click() {
    if (zusan) zusan->sound.play();
}

void ZupanRobotCore::fly(tq::Point to, double speed, AniXY::Complete complete) {
    if (!handAni) return;
    // Targets are fingertip points; the pose's spot offset turns them into the hand's own
    // position.
    handAni->start(to.x + hand->spot.x, to.y + hand->spot.y, speed, std::move(complete));
}

void ZupanRobotCore::startTick(void (ZupanRobotCore::*step)()) {
    initAni = step;
    timer_.stop();
    timer_.start();
}

void ZupanRobotCore::follow(std::weak_ptr<tq::DisplayObject> target, double speedNum_) {
    if (target.expired()) {
        stopTick();
        return;
    }
    followTarget_ = std::move(target);
    followSpeed_ = speedNum_;
    startTick(&ZupanRobotCore::followTick);
}

void ZupanRobotCore::tick() {
    if (initAni) {
        // An exception is logged here and does not leave the timer's callback, and the redraw
        // below still happens.
        try {
            (this->*initAni)();
        } catch (const std::exception& e) {
            tq::trace(std::string("ZupanRobot.tick: ") + e.what());
        }
    }
    tq::Stage::requestRedraw();
}

void ZupanRobotCore::sweepPhase1() {
    if (std::fabs(hand->x() - h_.x) < 0.2) initAni = &ZupanRobotCore::sweepPhase2;
}

void ZupanRobotCore::sweepPhase2() {
    for (int i = 0; i < total_; ++i) {
        const auto zu = zusan->rod(i);
        // At most one rod clears per tick, the rightmost one passed that is not yet 0; others wait
        // for later ticks. Loose rods hold 20, so they count too.
        if (zu->x() - 10 < hand->x() && zu->num() != 0) {
            zu->setNum(0);
            click();
            break;
        }
    }
    // The target runs ahead of the hand: a stride of 0.4 with spacing 55 adds 22 per tick.
    h_.x += sweepStride() * geli_;
    const bool past = hand->x() > zusan->rod(0)->x() + 20;
    if (past && sweepEndsAtOnce()) {
        sweepPhase3();
        return;
    }
    fly(h_, kSweepSpeed, {});
    // In this variant the hand gets one more flight, and the sweep ends on the next tick.
    if (past) initAni = &ZupanRobotCore::sweepPhase3;
}

void ZupanRobotCore::sweepPhase3() {
    isMove = false;
    stopTick();
    huiwei();
}

void ZupanRobotCore::callEndMove() {
    // The host may have assigned an empty function, and calling one would throw.
    if (!endMove) return;
    try {
        endMove();
    } catch (const std::exception& e) {
        tq::trace(std::string("ZupanRobot.endMove: ") + e.what());
    }
}

}  // namespace zupan
