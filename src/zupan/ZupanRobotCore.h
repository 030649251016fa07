#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/MovieClip.h"
#include "platform/display/Point.h"
#include "platform/time/Timer.h"
#include "src/zupan/AniXY.h"
#include "src/zupan/Hand.h"
#include "src/zupan/NextData.h"
#include "src/zupan/Robot.h"
#include "src/zupan/ZupanFrame.h"

namespace zupan {

// What every version of the abacus controller (ZupanRobot) shares: the frame with its rods, the
// hand, the planner, and the motions that tie them together. A press plans the addend and
// performs it move by move: the hand takes the move's pose, flies to the bead, pushes it with a
// click and the rod shows its new digit. The versions differ in what happens when the hand
// arrives at a bead, in the finger sweep's stride, the rest point, showing a number and
// following a target; each is its own class over this one.
//
// Words: zusan/zupan the abacus, tergi tilt, negi finger sweep, hui return home, ment combined
// motions, geli rod spacing, sn the unit rod.
class ZupanRobotCore : public tq::MovieClip {
public:
    ~ZupanRobotCore() override;

    std::shared_ptr<ZupanFrame> zusan;  // editor child: the frame

    bool isMove = false;  // a press or a finger sweep is running
    bool hui = true;      // the hand goes home when a press ends
    Robot robot;
    // Called when a press has ended, and by nothing else.
    std::function<void()> endMove = [] {};

    // false: mental mode, silent clicks and no rods on the frame. Needs the frame built.
    void setAmsan(bool amsan);

    // Tilt, then sweep.
    void init();
    // The hand goes home in its rest pose.
    void huiwei();
    // Stops a sweep or a follow; every rod shows its loose beads; two clicks when asked.
    void tergi(bool sound = true);
    // The finger sweep: empties the planner, clears every rod with a click as the hand passes.
    void negi();

    // Hand speed: a value clamped to 0..1, mapped to 0.3..1 of the remaining distance per step.
    double speed() const { return speedNum; }
    void setSpeed(double value);
    // The planner's carry order: true ten first. Set it before ment.
    void setRobotMent(bool tenFirst);
    // Combined motions on or off; the look-ahead rule follows the carry order in force now.
    void setMent(bool combined);

    // The colour switch: later pushes write their digits in the colour form.
    void setColor(bool on) { frame = on ? ZuSanR::COLOR : 0; }

    // The planner's running value.
    long long num() const { return robot.num(); }

    // The hand flies to a pose point; complete runs on arrival.
    void handXY(double x, double y, AniXY::Complete complete = {});
    // The hand flies beside rod i (clamped to the rods) at its current height, pose unchanged.
    void handInt(int i, AniXY::Complete complete = {});

    // Performs the addend on the abacus. At the end isMove is false, the hand goes home when
    // hui is true and endMove is called. A refused addend (the value would go below 0) ends the
    // same way at once, moving nothing.
    void press(long long addend, bool hui = true);

    int sn() const { return sn_; }
    int total() const { return total_; }
    int geli() const { return geli_; }
    const tq::Point& restPoint() const { return mc_; }
    // The last target point (h): where the current pose is sent.
    const tq::Point& target() const { return h_; }

protected:
    ZupanRobotCore();

    // The kinds of one plan step: one move, or two moves in one motion.
    enum class Motion { Single, D, F, X };
    enum class Step { Idle, Approaching, Waiting, Pushing };

    // Registers a version's classes for the abacus symbols: the controller over its kind of
    // frame, with the rods and the hand.
    template <class Controller, class Frame>
    static void registerVersion(tq::Library& library) {
        std::weak_ptr<const tq::Library> lib = library.weak_from_this();
        library.registerClass<Controller>("ZupanRobot");
        library.registerClass("Zupan", [lib] { return std::make_shared<Frame>(lib); });
        library.registerClass<ZuSanR>("ZuSanR");
        library.registerClass<Hand>("Hand");
    }

    // Binds the editor children, builds the frame and puts the hand at rest.
    void build(int style, int index, int total, double oneX, double geli);
    // The version's rest point, once the frame is built.
    virtual tq::Point restPointFor(int style) const = 0;
    // The hand has reached the bead of the move in progress.
    virtual void arrived() = 0;
    // The finger sweep's stride, in rod spacings per tick.
    virtual double sweepStride() const = 0;
    // Whether phase 3 of the sweep starts in the same tick that passes the last rod.
    virtual bool sweepEndsAtOnce() const = 0;
    // One tick of following a target.
    virtual void followStep() = 0;

    // The push of the move in progress: the finger moves on, the click, the rods change.
    void handEnd();
    // Stops the tick step.
    void stopTick() { timer_.stop(); }
    void startTick(void (ZupanRobotCore::*step)());
    // Follows target_ from the next tick on; no target stops the tick step.
    void follow(std::weak_ptr<tq::DisplayObject> target, double speedNum);
    // Shows a number on the rods and drops a press in progress.
    void showOnRods(double value);
    // Drops a press in progress without ending it.
    void dropPress();
    void click();

    std::shared_ptr<Hand> hands;  // editor child: the hand
    std::shared_ptr<Hand> hand;   // the bound hand
    std::unique_ptr<AniXY> handAni;
    std::weak_ptr<tq::DisplayObject> followTarget_;
    double followSpeed_ = 0.33;
    double speedNum = 0.2;
    int frame = 0;  // 10 while the colour switch is on
    Step step_ = Step::Idle;

private:
    void nextMove();
    void handMant1();
    void handMant2();
    // Fills m from the plan entry at G (clearing p) and takes the single-move pose.
    bool handInit();
    void handPress(Motion motion);
    void fill(NextData& record, const MoveData& entry) const;
    Motion xuNumFunHou() const;
    Motion xuNumFunXian() const;
    // Rods that disagree with the planner (a tilt, an earlier press cut short) are set to the
    // planner's digits, so every move lands on the digit it was planned from.
    void syncRods();
    void fly(tq::Point to, double speed, AniXY::Complete complete);
    void tick();
    void sweepPhase1();
    void sweepPhase2();
    void sweepPhase3();
    void followTick() { followStep(); }
    void callEndMove();

    int sn_ = 1;
    int total_ = 0;
    int geli_ = 55;
    std::size_t G = 0;
    Robot::Plan plan_;
    Motion motion_ = Motion::Single;
    void (ZupanRobotCore::*moveHand)() = &ZupanRobotCore::handMant1;
    Motion (ZupanRobotCore::*xuNumFun)() const = &ZupanRobotCore::xuNumFunHou;
    void (ZupanRobotCore::*initAni)() = nullptr;
    tq::Point h_;
    tq::Point mc_;
    NextData m, p;
    tq::Timer timer_{20};
};

}  // namespace zupan
