#pragma once
#include <optional>
#include <vector>

#include "src/zupan/MoveData.h"

namespace zupan {

// The bead-move planner: turns a signed whole addend into single-rod bead moves by the five-
// and ten-complement rules of the soroban, and remembers the digit each rod holds afterwards.
// (zuPanSu: the rods' digits; zuNum: the running value; ment: the carry order.)
class Robot {
public:
    using Plan = std::vector<MoveData>;

    Robot();

    // Empties the digits; the running value becomes 0.
    void newVar();

    // The running value; setting it rewrites the digits (a negative value counts as its size).
    long long num() const { return zuNum_; }
    void setNum(long long value);

    // false: complement-first order (own rod, then the carry); true: ten-first order.
    bool ment() const { return mentType_; }
    void setMent(bool tenFirst);

    // The moves that add the addend, in the order a hand makes them, and the new running
    // value; no plan, and nothing changed, when the value would go below 0 (or beyond what a
    // long long holds).
    std::optional<Plan> getData(long long addend);

    // The whole part of |value| as a value for the planner: 0 for NaN, at most the largest
    // long long, so that no value a controller is given can overflow the conversion.
    static long long wholePart(double value);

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

}  // namespace zupan
