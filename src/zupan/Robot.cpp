#include "src/zupan/Robot.h"

#include <cassert>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace zupan {

namespace {

// One rod going from cur by k beads' worth: the moves on it, the digit it then holds, and
// whether a carry (+1) or borrow (-1) goes to the next rod. Every rod change of a plan is one
// of these 180, so they are worked out once by the five- and ten-complement rules.
struct RodChange {
    struct Move {
        int n = 0;
        int f = 0;
    };
    Move moves[2];
    int count = 0;
    int next = 0;
    int carry = 0;
};

constexpr RodChange zaShuFull(int cur, int k, bool add) {
    RodChange r;
    int next = add ? cur + k : cur - k;
    if (next >= 10) {
        next -= 10;
        r.carry = 1;
    } else if (next < 0) {
        next += 10;
        r.carry = -1;
    }
    r.next = next;
    auto change = [&](int c) {
        if (c != 0) r.moves[r.count++] = {c > 0 ? c : -c, c > 0 ? 0 : 1};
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
    return r;
}

// [add][cur][k]; k 0 is never planned.
constexpr auto kRodChanges = [] {
    std::array<std::array<std::array<RodChange, 10>, 10>, 2> t{};
    for (int add = 0; add < 2; ++add)
        for (int cur = 0; cur < 10; ++cur)
            for (int k = 1; k < 10; ++k) t[add][cur][k] = zaShuFull(cur, k, add != 0);
    return t;
}();

}  // namespace

Robot::Robot() { newVar(); }

void Robot::newVar() {
    rods_.fill(0);
    used_ = 0;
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

void Robot::setDigit(int place, int value) {
    assert(place >= 0 && place < static_cast<int>(rods_.size()));
    rods_[static_cast<std::size_t>(place)] = value;
    if (place >= used_) used_ = place + 1;
}

long long Robot::wholePart(double value) {
    const double whole = std::trunc(std::fabs(value));
    if (std::isnan(whole)) return 0;
    // 2^63 is the first double beyond a long long.
    if (whole >= 9223372036854775808.0) return std::numeric_limits<long long>::max();
    return static_cast<long long>(whole);
}

std::optional<std::span<const MoveData>> Robot::getData(long long addend) {
    if (!getData(addend, plan_)) return std::nullopt;
    return std::span<const MoveData>(plan_);
}

bool Robot::getData(long long addend, Plan& out) {
    long long after = 0;
    if (__builtin_add_overflow(zuNum_, addend, &after) || after < 0) return false;
    const bool add = addend > 0;
    unsigned long long rest = add ? static_cast<unsigned long long>(addend)
                                  : 0ULL - static_cast<unsigned long long>(addend);
    int digits[20];
    int count = 0;
    for (; rest > 0; rest /= 10) digits[count++] = static_cast<int>(rest % 10);  // units first
    out.clear();
    for (int place = count - 1; place >= 0; --place) {
        if (digits[place] == 0) continue;
        const std::size_t groupStart = out.size();
        planDigit(digits[place], place, add, out);
        if (out.size() > groupStart) out[groupStart].s = 1;
    }
    zuNum_ = after;
    return true;
}

void Robot::planDigit(int k, int place, bool add, Plan& out) {
    const RodChange& c = kRodChanges[add][static_cast<std::size_t>(digit(place))][static_cast<std::size_t>(k)];
    // The carry is planned by the same rule, so a run of nines cascades upwards.
    if (c.carry < 0 || (c.carry > 0 && mentType_)) planDigit(1, place + 1, c.carry > 0, out);
    // Both moves written and only count kept: no branch on how many a rod makes.
    assert(out.size_ + c.count <= Plan::kCapacity);
    out.moves_[out.size_] = {place, c.moves[0].n, c.moves[0].f, 0};
    out.moves_[out.size_ + 1] = {place, c.moves[1].n, c.moves[1].f, 0};
    out.size_ += static_cast<std::size_t>(c.count);
    setDigit(place, c.next);
    if (c.carry > 0 && !mentType_) planDigit(1, place + 1, true, out);
}

}  // namespace zupan
