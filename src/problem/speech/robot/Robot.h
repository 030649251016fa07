#pragma once
#include <optional>
#include <vector>

#include "src/problem/speech/robot/MoveData.h"

namespace speech {

// The voice reader's own copy of the bead-move planner (the abacus engine keeps the other):
// turns a signed whole addend into single-rod bead moves by the five- and ten-complement rules
// of the soroban, and remembers the digit each rod holds afterwards.
// (zuPanSu: the rods' digits; zuNum: the running value; ment: the carry order.)
class Robot {
public:
    using Plan = std::vector<MoveData>;

    Robot();

    // Empties the digits; the running value becomes 0.
    void newVar();

    // The running value.
    long long num() const { return zuNum_; }

    // false: complement-first order (own rod, then the carry); true: ten-first order.
    bool ment() const { return mentType_; }
    void setMent(bool tenFirst);

    // The moves that add the addend, in the order a hand makes them, and the new running
    // value; no plan, and nothing changed, when the value would go below 0.
    std::optional<Plan> getData(long long addend);

    // Digits by place, units first; places never written read as 0.
    const std::vector<int>& zuPanSu() const { return zuPanSu_; }
    int digit(int place) const;

private:
    using Strategy = void (Robot::*)(int k, int place, bool add, Plan& out);

    void mentNext(int k, int place, bool add, Plan& out);  // complement first
    void mentPrev(int k, int place, bool add, Plan& out);  // ten first
    void planDigit(int k, int place, bool add, bool tenFirst, Plan& out);
    void zaShuFull(int cur, int next, int place, int k, bool add, Plan& out);
    void setDigit(int place, int value);

    std::vector<int> zuPanSu_;
    long long zuNum_ = 0;
    bool mentType_ = false;
    Strategy levMent_ = &Robot::mentNext;
};

}  // namespace speech
