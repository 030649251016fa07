#include "src/zupan/Robot.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace zupan {

Robot::Robot() { newVar(); }

void Robot::newVar() {
    zuPanSu_.clear();
    zuNum_ = 0;
}

void Robot::setNum(long long value) {
    newVar();
    if (value == std::numeric_limits<long long>::min()) value = std::numeric_limits<long long>::max();  // its size does not fit
    unsigned long long rest = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                        : static_cast<unsigned long long>(value);
    zuNum_ = static_cast<long long>(rest);
    for (int place = 0; rest > 0; ++place, rest /= 10) setDigit(place, static_cast<int>(rest % 10));
}

void Robot::setMent(bool tenFirst) {
    mentType_ = tenFirst;
    levMent_ = tenFirst ? &Robot::mentPrev : &Robot::mentNext;
}

int Robot::digit(int place) const {
    return place >= 0 && place < static_cast<int>(zuPanSu_.size()) ? zuPanSu_[place] : 0;
}

void Robot::setDigit(int place, int value) {
    if (place >= static_cast<int>(zuPanSu_.size())) zuPanSu_.resize(place + 1, 0);
    zuPanSu_[place] = value;
}

long long Robot::wholePart(double value) {
    const double whole = std::trunc(std::fabs(value));
    if (std::isnan(whole)) return 0;
    // 2^63 is the first double beyond a long long.
    if (whole >= 9223372036854775808.0) return std::numeric_limits<long long>::max();
    return static_cast<long long>(whole);
}

std::optional<Robot::Plan> Robot::getData(long long addend) {
    long long after = 0;
    if (__builtin_add_overflow(zuNum_, addend, &after) || after < 0) return std::nullopt;
    const bool add = addend > 0;
    unsigned long long rest = add ? static_cast<unsigned long long>(addend)
                                  : 0ULL - static_cast<unsigned long long>(addend);
    int digits[20];
    int count = 0;
    for (; rest > 0; rest /= 10) digits[count++] = static_cast<int>(rest % 10);  // units first
    Plan plan;
    for (int place = count - 1; place >= 0; --place) {
        if (digits[place] == 0) continue;
        const std::size_t groupStart = plan.size();
        (this->*levMent_)(digits[place], place, add, plan);
        if (plan.size() > groupStart) plan[groupStart].s = 1;
    }
    zuNum_ = after;
    return plan;
}

void Robot::mentNext(int k, int place, bool add, Plan& out) { planDigit(k, place, add, false, out); }

void Robot::mentPrev(int k, int place, bool add, Plan& out) { planDigit(k, place, add, true, out); }

void Robot::planDigit(int k, int place, bool add, bool tenFirst, Plan& out) {
    const int cur = digit(place);
    const int next = add ? cur + k : cur - k;
    if (next >= 10) {
        // The carry is planned by the same rule, so a run of nines cascades upwards.
        if (tenFirst) planDigit(1, place + 1, true, tenFirst, out);
        zaShuFull(cur, next - 10, place, k, add, out);
        if (!tenFirst) planDigit(1, place + 1, true, tenFirst, out);
    } else if (next < 0) {
        planDigit(1, place + 1, false, tenFirst, out);
        zaShuFull(cur, next + 10, place, k, add, out);
    } else {
        zaShuFull(cur, next, place, k, add, out);
    }
}

void Robot::zaShuFull(int cur, int next, int place, int k, bool add, Plan& out) {
    auto change = [&](int c) {
        if (c != 0) out.push_back({place, std::abs(c), c > 0 ? 0 : 1, 0});
    };
    // A rod change that needs both the five-bead and ones-beads: which goes first.
    const bool onesFirst = add ? (cur + k >= 10 && k < 5) : (cur > 5 && k > 5);
    auto twoChanges = [&](int five, int ones) {
        if (onesFirst) {
            change(ones);
            change(five);
        } else {
            change(five);
            change(ones);
        }
    };

    if (cur == 0) {
        change(next);
    } else if (cur < 5) {
        if (next < 5 || next >= cur + 5) change(next - cur);
        else twoChanges(5, next - (cur + 5));
    } else if (cur == 5) {
        if (next > 5) change(next - 5);
        else if (next < 5) twoChanges(-5, next);
    } else {
        if (next >= 5) change(next - cur);
        else twoChanges(-5, next - (cur - 5));
    }
    setDigit(place, next);
}

}  // namespace zupan
